// Drawing of sprite objects: 2D batches of quads and 3D sprite quads.
#include <cmath>
#include <vector>

#include "Luna.h"
#include "LunaSprite.h"
#include "backend.h"
#include "gl_matrices.h"
#include "gl_program.h"
#include "luna_core.h"
#include "render_state.h"
#include "textures.h"

namespace luna::sdl {
namespace {

// Build2D writes four of these a quad, with positions already in target pixels and texture
// coordinates from 0 to 1. BufferFor describes this layout to GL through offsetof, so a changed or
// added field must be matched there and in the inputs of kVertex2D.
struct Vertex2D {
    float x, y, u, v;
    uint32_t colour;  // ARGB
};
// Positions are world coordinates: Build3D has applied the quad's own matrix, so a whole batch
// shares one view-projection uniform.
struct Vertex3D {
    float x, y, z, u, v;
    uint32_t colour;
};

// The vertex array remembers the attribute layout and the index buffer, so BufferFor sets them
// again only when is3D differs from the batch drawn. The field bytes is the room allocated so far
// and never shrinks before shutdown.
struct BatchBuffer {
    GLuint vao = 0, vbo = 0;
    size_t bytes = 0;
    bool is3D = false;
};

// Pixel positions become clip coordinates. On a 640x480 target, (320, 120) gives n = (0, -0.5). A
// texture target keeps that, so its row 0 is the top one; the window negates y to 0.5, in the
// upper half.
const char* kVertex2D = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColour;
uniform vec2 uTargetSize;
uniform float uFlipY;  // -1 for the window: bottom row first
out vec2 vUV;
out vec4 vColour;
void main() {
    vec2 n = aPos / uTargetSize * 2.0 - 1.0;
    gl_Position = vec4(n.x, n.y * uFlipY, 0.0, 1.0);
    vUV = aUV;
    vColour = aColour;
}
)";

const char* kVertex3D = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * vec4(aPos, 1.0);
    vUV = aUV;
    vColour = aColour;
}
)";

// The alpha test variant discards texels of alpha 0.
const char* kFragmentTested = R"(#version 330 core
in vec2 vUV;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec4 c = texture(uTexture, vUV) * vColour;
    if (c.a < 0.5 / 255.0) discard;
    fragColour = c;
}
)";

// A quad over plain opaque white texels is its own colour: no texture read.
const char* kFragmentSolid = R"(#version 330 core
in vec2 vUV;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// Without discard: the simple shape that software rasterisers run fastest.
const char* kFragmentPlain = R"(#version 330 core
in vec2 vUV;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUV) * vColour; }
)";

// Follows the two results of AlphaTested, 0 and 1, as an index into p2D, targetSize and flipY.
constexpr int kSolid = 2;  // the 2D program without a texture

// Arrays are indexed by the variant, and uniform locations are kept for each program because every
// linked program has its own.
struct Programs {
    // Set before the first build, so a failed build is neither repeated nor logged again at each
    // draw.
    bool tried = false;
    bool ready = false;         // every program built
    GLuint p2D[3] = {0, 0, 0};  // plain, alpha tested, solid
    GLuint p3D[2] = {0, 0};
    GLint targetSize[3] = {-1, -1, -1}, flipY[3] = {-1, -1, -1}, viewProjection[2] = {-1, -1};
    GLuint indices = 0;
    // Quads the index buffer can serve now; EnsureIndices raises it together with the buffer.
    size_t indexQuads = 0;
};
Programs gGl;
std::vector<BatchBuffer> gBuffers;  // by sprite handle
// Kept between draws so that resize can reuse the memory of earlier batches. The contents matter
// only from a build to the upload right after it.
std::vector<Vertex2D> gScratch2D;
std::vector<Vertex3D> gScratch3D;

// The 2D programs by variant (plain, alpha tested, solid), and the 3D ones
// for the first two.
bool BuildPrograms() {
    const char* fragments[3] = {kFragmentPlain, kFragmentTested, kFragmentSolid};
    const char* names[3] = {"sprite shader: ", "sprite shader: ", "sprite solid shader: "};
    for (int i = 0; i < 3; ++i) {
        std::string error;
        gGl.p2D[i] = BuildProgram(kVertex2D, fragments[i], error);
        if (!gGl.p2D[i]) Luna::LogError(names[i] + error);
        // The solid variant has no 3D program, so the 3D arrays have two entries and index 2 must
        // not reach them.
        if (i < 2) {
            gGl.p3D[i] = BuildProgram(kVertex3D, fragments[i], error);
            if (!gGl.p3D[i]) Luna::LogError("sprite 3D shader: " + error);
            if (!gGl.p3D[i]) return false;
            gGl.viewProjection[i] = glGetUniformLocation(gGl.p3D[i], "uViewProjection");
        }
        // Programs built before a failure stay in gGl, where SpritesShutdown finds and deletes
        // them.
        if (!gGl.p2D[i]) return false;
        gGl.targetSize[i] = glGetUniformLocation(gGl.p2D[i], "uTargetSize");
        gGl.flipY[i] = glGetUniformLocation(gGl.p2D[i], "uFlipY");
    }
    return true;
}

bool EnsurePrograms() {
    if (gGl.tried) return gGl.ready;
    gGl.tried = true;
    gGl.ready = BuildPrograms();
    // The index buffer's name must exist before EnsureIndices fills it and BufferFor attaches it
    // to a vertex array, so both run only after this has succeeded.
    if (gGl.ready) glGenBuffers(1, &gGl.indices);
    return gGl.ready;
}

// Whether texels of alpha 0 must be discarded: not when alpha blending
// leaves the target unchanged for them anyway and no depth is written.
int AlphaTested(bool writesDepth) {
    const RenderState& s = State();
    if (!s.alphaTest) return 0;
    // With this blend pair a texel of alpha 0 adds nothing and keeps the target's colour, so
    // discarding it would change nothing. Once depth is written, the same texel would still hide
    // what is drawn behind it later, and the discard is needed.
    bool alphaBlend = s.blendEnable && s.srcBlend == 5 && s.dstBlend == 6;
    return alphaBlend && !writesDepth ? 0 : 1;
}

// Shared quad indices, grown only when a larger batch appears.
void EnsureIndices(size_t quads) {
    if (quads <= gGl.indexQuads) return;
    std::vector<uint32_t> data(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        // Quad 2 starts at vertex 8 and gets the indices 8, 9, 10 and 8, 10, 11: two triangles
        // sharing the diagonal from top-left to bottom-right. This relies on the corner order of
        // Build2D and Build3D.
        uint32_t b = static_cast<uint32_t>(q * 4);
        uint32_t* i = &data[q * 6];
        i[0] = b;
        i[1] = b + 1;
        i[2] = b + 2;
        i[3] = b;
        i[4] = b + 2;
        i[5] = b + 3;
    }
    // The copy target is used because binding to GL_ELEMENT_ARRAY_BUFFER would alter whichever
    // vertex array is bound. The buffer keeps its name when it grows, so vertex arrays already
    // pointing at it stay valid.
    glBindBuffer(GL_COPY_WRITE_BUFFER, gGl.indices);
    glBufferData(GL_COPY_WRITE_BUFFER, data.size() * sizeof(uint32_t), data.data(), GL_STATIC_DRAW);
    gGl.indexQuads = quads;
}

// The persistent buffer of a sprite object, grown to the room asked for.
void BufferFor(LSPRITE handle, bool is3D, size_t bytes) {
    // New entries start with zero names, which mark them as not made yet. Resizing can move the
    // entries, so the reference below is taken after it.
    if (static_cast<size_t>(handle) >= gBuffers.size()) gBuffers.resize(handle + 1);
    BatchBuffer& b = gBuffers[handle];
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        b.is3D = !is3D;  // forces the layout below
    }
    // Both bindings are left in place on return: Upload writes through the array buffer and the
    // draw call uses the vertex array.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // New storage drops the old contents, which is fine because Upload rewrites the batch on each
    // draw. The buffer name is unchanged, so the attribute pointers need no update.
    if (bytes > b.bytes) {
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
        b.bytes = bytes;
    }
    // Also taken when a handle that served a 2D sprite now serves a 3D one, or the reverse: the
    // same buffer is then read with the other stride.
    if (b.is3D != is3D) {
        b.is3D = is3D;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gGl.indices);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        if (is3D) {
            GLsizei stride = sizeof(Vertex3D);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, x)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, u)));
            glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex3D, colour)));
        } else {
            GLsizei stride = sizeof(Vertex2D);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
            // The colour is a 32-bit ARGB value, which lies in memory as B, G, R, A on a
            // little-endian machine. GL_BGRA puts the channels back in order, and GL_TRUE maps 0
            // to 255 onto 0.0 to 1.0.
            glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex2D, colour)));
        }
    }
}

// Scale toward the vanishing point: nearer than 32767 grows, farther shrinks.
float VanishingScale(float z) {
    const RenderState& s = State();
    if (!s.vanishing || z == 32767.0f) return 1.0f;
    float denominator = s.vanishFov + (z - 32767.0f);
    // The floor keeps the divisor away from zero and below for quads at or behind the eye, and so
    // limits growth to 20 times. With vanishFov 1000, a z of 33767 gives 1000 / 2000 = 0.5, and a
    // z of 32267 gives 1000 / 500 = 2.
    float floor = s.vanishFov * 0.05f;
    return s.vanishFov / (denominator > floor ? denominator : floor);
}

void Build2D(const SpriteObject& sprite, const TextureObject& texture) {
    // Division by the size relies on RenderSprite having refused textures without a positive width
    // and height. In a texture 256 wide, a source x of 64 and width of 32 give u from 0.25 to
    // 0.375.
    const float iw = 1.0f / texture.width, ih = 1.0f / texture.height;
    const RenderState& s = State();
    gScratch2D.resize(sprite.quads.size() * 4);
    Vertex2D* v = gScratch2D.data();
    for (const LunaQuad& q : sprite.quads) {
        float u0 = q.src.x * iw, v0 = q.src.y * ih;
        float u1 = (q.src.x + q.src.w) * iw, v1 = (q.src.y + q.src.h) * ih;
        float cx = q.dst.x + q.dst.w * 0.5f, cy = q.dst.y + q.dst.h * 0.5f;
        float hx = q.dst.w * 0.5f, hy = q.dst.h * 0.5f;
        // Corners as offsets from the centre: top-left, top-right, bottom-right, bottom-left.
        float ox[4] = {-hx, hx, hx, -hx};
        float oy[4] = {-hy, -hy, hy, hy};
        if (q.rotated && q.angle != 0) {
            // Clockwise on screen (y grows downward).
            float a = static_cast<float>(q.angle & 0xFFFF) * (6.28318530718f / 65536.0f);
            float c = std::cos(a), sn = std::sin(a);
            for (int k = 0; k < 4; ++k) {
                float x = ox[k], y = oy[k];
                ox[k] = x * c - y * sn;
                oy[k] = x * sn + y * c;
            }
        }
        float scale = VanishingScale(q.z);
        if (scale != 1.0f) {
            // The centre moves toward or away from the vanishing point and the offsets scale by
            // the same factor, so the quad keeps its shape and rotation.
            cx = s.vanishX + (cx - s.vanishX) * scale;
            cy = s.vanishY + (cy - s.vanishY) * scale;
            for (int k = 0; k < 4; ++k) {
                ox[k] *= scale;
                oy[k] *= scale;
            }
        }
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        for (int k = 0; k < 4; ++k) *v++ = Vertex2D{cx + ox[k], cy + oy[k], us[k], vs[k], q.colour};
    }
}

void Build3D(const SpriteObject& sprite, const TextureObject& texture) {
    const float iw = 1.0f / texture.width, ih = 1.0f / texture.height;
    gScratch3D.resize(sprite.quads3D.size() * 4);
    Vertex3D* v = gScratch3D.data();
    for (const LunaQuad3D& q : sprite.quads3D) {
        glm::mat4 m = glm::make_mat4(q.matrix);
        float u0 = q.src.x * iw, v0 = q.src.y * ih;
        float u1 = (q.src.x + q.src.w) * iw, v1 = (q.src.y + q.src.h) * ih;
        float hx = q.w * 0.5f, hy = q.h * 0.5f;
        // Local y grows downward like the 2D quads; the style turns it.
        const float ox[4] = {-hx, hx, hx, -hx};
        const float oy[4] = {-hy, -hy, hy, hy};
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        for (int k = 0; k < 4; ++k) {
            // The matrix acts on corners around the quad's own centre, and the position is added
            // afterwards, so a rotation in the matrix turns the quad in place.
            glm::vec4 p = m * glm::vec4(ox[k], oy[k], 0.0f, 1.0f);
            *v++ = Vertex3D{p.x + q.x, p.y + q.y, p.z + q.z, us[k], vs[k], q.colour};
        }
    }
}

void BindTexture(const TextureObject& texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glBindSampler(0, CurrentSampler());
}

// Writes the built vertices (four a quad) into the sprite's buffer. Its room
// doubles from 64 quads as batches grow, rather than being made for the
// sprite's whole capacity, which few batches come near.
template <typename Vertex>
void Upload(LSPRITE handle, const std::vector<Vertex>& vertices, bool is3D) {
    const size_t quads = vertices.size() / 4;
    // A batch of 100 quads gets room for 128, which is 128 * 4 * 20 = 10240 bytes of 2D vertices.
    // Doubling keeps reallocations rare while a batch grows slowly.
    size_t room = 64;
    while (room < quads) room *= 2;
    EnsureIndices(room);
    BufferFor(handle, is3D, room * 4 * sizeof(Vertex));
    // Only the vertices in use are written; the rest of the room stays undefined and the draw's
    // index count never reaches it.
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertices.size() * sizeof(Vertex), vertices.data());
}

// Whether every quad of the batch samples only plain opaque white texels.
bool AllOverWhite(const SpriteObject& sprite, const TextureObject& texture) {
    // White texels multiplied by the vertex colour give the vertex colour, so a batch that passes
    // can use the solid program. One quad that fails sends the whole batch to the textured one, as
    // it is a single draw call.
    for (const LunaQuad& q : sprite.quads)
        if (!texture.white.Covers(q.src.x, q.src.y, q.src.w, q.src.h)) return false;
    return true;
}

void Render2D(LSPRITE handle, const SpriteObject& sprite, const TextureObject& texture) {
    size_t quads = sprite.quads.size();
    Build2D(sprite, texture);
    Upload(handle, gScratch2D, false);
    const Target& target = CurrentTarget();
    // False because the depth mask is turned off below.
    int variant = AlphaTested(false);
    // The solid program cannot discard, so it may replace only the plain variant.
    if (variant == 0 && AllOverWhite(sprite, texture)) variant = kSolid;
    glUseProgram(gGl.p2D[variant]);
    glUniform2f(gGl.targetSize[variant], static_cast<float>(target.width), static_cast<float>(target.height));
    glUniform1f(gGl.flipY[variant], TargetIsWindow() ? -1.0f : 1.0f);
    // Quads land in batch order, later ones on top. These states persist in GL and Render3D sets
    // them differently, so they are set again for each batch.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    ApplyBlend();
    BindTexture(texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
}

void Render3D(LSPRITE handle, const SpriteObject& sprite, const TextureObject& texture) {
    const CameraObject* camera = GetCamera(CurrentCamera());
    // Without a camera there is no view or projection, so the batch is dropped before anything is
    // built or uploaded.
    if (!camera) return;
    size_t quads = sprite.quads3D.size();
    Build3D(sprite, texture);
    Upload(handle, gScratch3D, true);
    glm::mat4 vp = GlProjection(camera->projection, !TargetIsWindow()) * glm::make_mat4(camera->view);
    if (State().zEnable) UseDepth();
    // Both flags are needed: GL writes no depth while the depth test is disabled, whatever the
    // depth mask says.
    int variant = AlphaTested(State().zEnable && State().zWrite);
    glUseProgram(gGl.p3D[variant]);
    glUniformMatrix4fv(gGl.viewProjection[variant], 1, GL_FALSE, glm::value_ptr(vp));
    if (State().zEnable) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // Equal depth passes, so of two quads in the same plane the later one shows.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(State().zWrite ? GL_TRUE : GL_FALSE);
    glDisable(GL_CULL_FACE);
    ApplyBlend();
    BindTexture(texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
}

// Whether the batch is one plain quad showing the whole texture over the
// whole back buffer: opaque where the texture is.
bool CoversBackBuffer(const SpriteObject& sprite, const TextureObject& texture) {
    const Target& target = CurrentTarget();
    // An invalid texture handle in the target stands for the back buffer.
    if (target.texture != INVALID_HANDLE || sprite.quads.size() != 1) return false;
    const LunaQuad& q = sprite.quads[0];
    const float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
    // The comparisons are exact on purpose: a quad that is shifted, scaled, tinted or turned at
    // all must go through normal drawing, because replaying the source's commands would not show
    // that change.
    return q.dst.x == 0 && q.dst.y == 0 && q.dst.w == w && q.dst.h == h && q.src.x == 0 && q.src.y == 0 &&
           q.src.w == static_cast<float>(texture.width) && q.src.h == static_cast<float>(texture.height) &&
           q.colour == 0xFFFFFFFFu && (!q.rotated || q.angle == 0) && VanishingScale(q.z) == 1.0f;
}

void RenderSprite(LSPRITE handle) {
    const SpriteObject* sprite = GetSprite(handle);
    if (!sprite || !GetWindow().context) return;
    // Only the list matching the sprite's kind counts. Later steps may rely on at least one quad.
    if ((sprite->is3D ? sprite->quads3D.size() : sprite->quads.size()) == 0) return;
    TextureObject* texture = GetTexture(sprite->texture);
    // No picture without its texture; never sample the target being drawn.
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    if (texture->renderTarget && CurrentTarget().texture == sprite->texture) return;
    // A created texture has no GL texture until something needs it, and this draw is about to
    // sample it.
    RealiseCreated(*texture);
    if (!EnsurePrograms()) return;
    ReleaseCompilerBeforeDraw();
    if (RecordingTarget()) RealiseRecorded(CurrentTarget().texture);  // sprites draw into the target's pixels
    // A recorded source may have commands not yet drawn into its pixels. They are either replayed
    // straight into the back buffer, which replaces this quad, or drawn into the texture so that
    // it can be sampled.
    if (texture->renderTarget && HasRecorded(sprite->texture)) {
        if (!sprite->is3D && CoversBackBuffer(*sprite, *texture) && ReplayInsteadOfQuad(sprite->texture)) {
            NoteDraw();
            return;
        }
        RealiseRecorded(sprite->texture);
    }
    if (texture->renderTarget) {
        // A target nobody has drawn into gets its storage here, cleared to transparent black, so
        // sampling it is well defined. A colour clear still pending on it must then be carried out
        // before it is read.
        if (!EnsureTargetStorage(*texture)) return;
        ApplyPendingColour(texture->fbo);
    }
    UseColour();
    if (sprite->is3D) Render3D(handle, *sprite, *texture);
    else Render2D(handle, *sprite, *texture);
    // The index buffer binding belongs to the vertex array, so leaving it bound would let a later
    // element buffer binding elsewhere change this sprite's buffer.
    glBindVertexArray(0);
    NoteDraw();
}

}  // namespace

void SpritesShutdown() {
    // GL names can only be deleted while their context exists, so this must run before the
    // window's context is destroyed.
    if (!GetWindow().context) return;
    for (BatchBuffer& b : gBuffers) {
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
        if (b.vbo) glDeleteBuffers(1, &b.vbo);
    }
    gBuffers.clear();
    for (GLuint p : gGl.p2D)
        if (p) glDeleteProgram(p);
    for (GLuint p : gGl.p3D)
        if (p) glDeleteProgram(p);
    if (gGl.indices) glDeleteBuffers(1, &gGl.indices);
    // Clears tried and indexQuads too, so a later draw would build the programs and indices
    // afresh.
    gGl = Programs{};
}

}  // namespace luna::sdl

// Both entry points share one path, and the sprite object's own is3D flag picks the 2D or 3D
// drawing.
void LunaSprite::Rendering(LSPRITE sprite) { luna::sdl::RenderSprite(sprite); }
void LunaSprite3D::Rendering(LSPRITE3D sprite) { luna::sdl::RenderSprite(sprite); }
