// LunaModelEx: X-file models read by the model reader, drawn with an effect file.

#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <new>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaModelEx.h"
#include "backend.h"
#include "effect_file.h"
#include "gl_matrices.h"
#include "gl_program.h"
#include "luna_core.h"
#include "render_state.h"
#include "xfile_reader.h"

namespace luna::sdl {
namespace {

// Loads models into GL buffers and draws them, at once or through a recorded command. A load
// stores a bounding box and an opacity flag with each mesh, which later decide culling, draw order
// and blending. Models sit in gModels and are reached by handle; a model holds a copy of its
// effect's program name, while gEffects owns the program. Translation stores an offset,
// TransformUpdate makes it the world matrix and Rendering uses that matrix. SetShader and Release
// realise recorded draws first, because those look the model up again when they run.
struct Mesh {
    // Plain GL names with no destructor: a copied Mesh shares them, so they are freed explicitly
    // through DeleteMeshes.
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Number of indices, not of triangles: 12 triangles make 36.
    GLsizei count = 0;
    glm::vec4 material{1.0f};
    glm::vec3 low{0.0f}, high{0.0f};  // bounding box
    bool opaque = true;               // material and vertex colours all of alpha 1
};

// A program of 0 means no effect, and DrawModel then falls back to the built-in one. A location of
// -1 is a uniform the program lacks; GL ignores writes to it, so an effect may leave out uniforms
// it does not need.
struct Effect {
    GLuint program = 0;
    GLint world = -1, view = -1, projection = -1, lightDir = -1, lightColour = -1;
    GLint fogNear = -1, fogFar = -1, fogColour = -1, material = -1;
};

struct Model {
    bool live = false;
    std::vector<Mesh> meshes;
    Effect effect;
    // Waits here until TransformUpdate; changing it alone does not move the model.
    glm::vec3 translation{0.0f};
    glm::mat4 world{1.0f};
};

std::vector<Model> gModels;
// Kept apart from gEffects, so ModelsShutdown deletes its program separately.
Effect gBuiltIn;

Model* Get(LMODEL handle) { return luna::FindLive(gModels, handle); }

Effect MakeEffect(GLuint program) {
    Effect e;
    e.program = program;
    e.world = glGetUniformLocation(program, "uWorld");
    e.view = glGetUniformLocation(program, "uView");
    e.projection = glGetUniformLocation(program, "uProjection");
    e.lightDir = glGetUniformLocation(program, "uLightDir");
    e.lightColour = glGetUniformLocation(program, "uLightColour");
    e.fogNear = glGetUniformLocation(program, "uFogNear");
    e.fogFar = glGetUniformLocation(program, "uFogFar");
    e.fogColour = glGetUniformLocation(program, "uFogColour");
    e.material = glGetUniformLocation(program, "uMaterial");
    return e;
}

// Builds on first use, which needs a current context. After a failed build the program stays 0, so
// the next call tries and logs again.
const Effect& BuiltIn() {
    if (!gBuiltIn.program) {
        std::string error;
        GLuint program = BuildProgram(kBuiltInEffectVertex, kBuiltInEffectFragment, error);
        if (!program) Luna::LogError("built-in effect: " + error);
        gBuiltIn = MakeEffect(program);
    }
    return gBuiltIn;
}

// Effect programs by their source, kept while the renderer lives: a model
// loaded again, or another with the same effect, needs no compiling.
std::vector<std::pair<std::string, Effect>> gEffects;

// The effect of the source, built on first use; none (no program) when it
// does not build.
Effect EffectOf(const std::string& vertex, const std::string& fragment, std::string& error) {
    // The zero byte keeps the two parts apart in the key: without it "ab" with "c" and "a" with
    // "bc" would be the same effect.
    const std::string source = vertex + '\0' + fragment;
    for (const auto& [text, effect] : gEffects)
        if (text == source) return effect;
    const GLuint program = BuildProgram(vertex, fragment, error);
    // A failure is not remembered, so the same source is compiled again at the next request and
    // fills error again.
    if (!program) return Effect{};
    gEffects.emplace_back(source, MakeEffect(program));
    return gEffects.back().second;
}

// Without a context there is nothing to call GL on, so just the records are dropped. The list ends
// up empty either way, and a second call does nothing.
void DeleteMeshes(std::vector<Mesh>& meshes) {
    if (GetWindow().context) {
        for (Mesh& mesh : meshes) {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vbo);
            glDeleteBuffers(1, &mesh.ibo);
        }
    }
    meshes.clear();
}

// Leaves the effect's program alone, since other models may hold the same one. The fresh Model
// also clears live and resets the transform.
void FreeModel(Model& m) {
    DeleteMeshes(m.meshes);
    m = Model{};
}

// Needs a current context. Makes one pass over the vertices for the box and the opacity, then
// fills the buffers; the caller owns the GL names returned.
Mesh Upload(const MeshData& source) {
    Mesh mesh;
    mesh.material = glm::make_vec4(source.material);
    mesh.opaque = source.material[3] >= 1.0f;
    for (size_t i = 0; i < source.vertices.size(); ++i) {
        const ModelVertex& v = source.vertices[i];
        const glm::vec3 p = glm::make_vec3(v.position);
        // The first vertex seeds the box. Starting from the default zeros would stretch it to the
        // origin: x values of 5 and 7 must give 5..7, not 0..7.
        mesh.low = i == 0 ? p : glm::min(mesh.low, p);
        mesh.high = i == 0 ? p : glm::max(mesh.high, p);
        // One vertex with alpha below 1 makes the whole mesh count as translucent.
        mesh.opaque = mesh.opaque && v.colour[3] >= 1.0f;
    }
    const std::vector<ModelVertex>& vertices = source.vertices;
    const std::vector<uint32_t>& indices = source.indices;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(ModelVertex), vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be bound first, and the index buffer
    // must stay bound until the vertex array is released below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    // Locations 0, 1 and 2 carry position, normal and colour; an effect's vertex shader has to
    // read them there.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<void*>(offsetof(ModelVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<void*>(offsetof(ModelVertex, colour)));
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(indices.size());
    return mesh;
}

// Whether a box, under the clip transform, lies wholly beyond one side of
// the view volume.
bool OutsideView(const glm::mat4& clip, const glm::vec3& low, const glm::vec3& high) {
    // Corners are counted per side, because a box may have every corner outside and still cross
    // the view. With an identity clip, x from 2 to 3 puts all 8 corners past the right side and
    // the box is dropped; x from -3 to 3 puts 4 past each side and it is kept.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose low or high per axis: 5 is binary 101, so high x, low y, high
        // z. Comparing with w rather than dividing by it also works for corners behind the camera.
        const glm::vec4 p = clip * glm::vec4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                             corner & 4 ? high.z : low.z, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int side : outside)
        if (side == 8) return true;
    return false;
}

// The order to draw a model's meshes in: nearest first when every mesh is
// opaque and written to depth (the picture is the same in any order, and
// fragments behind what is drawn already are rejected before shading);
// otherwise the file's order.
const std::vector<size_t>& DrawOrder(const Model& model, const glm::mat4& clip, bool anyOrder) {
    // Reused between calls to spare allocations. The returned reference holds its order only until
    // the next call.
    static std::vector<size_t> order;
    static std::vector<float> depth;
    order.resize(model.meshes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    for (const Mesh& mesh : model.meshes) anyOrder = anyOrder && mesh.opaque;
    if (!anyOrder) return order;
    depth.resize(model.meshes.size());
    // Under a perspective projection the clip w of a box's centre grows with its distance from the
    // camera. Depths of 5, 2 and 9 give the order 1, 0, 2.
    for (size_t i = 0; i < model.meshes.size(); ++i)
        depth[i] = (clip * glm::vec4((model.meshes[i].low + model.meshes[i].high) * 0.5f, 1.0f)).w;
    std::stable_sort(order.begin(), order.end(), [](size_t a, size_t b) { return depth[a] < depth[b]; });
    return order;
}

// Direct3D's cull modes (1 none, 2 clockwise, 3 counter-clockwise, as seen
// on a screen whose y grows downward). The window shows GL's picture with y
// upward, mirroring the winding; targets keep their top row first and so
// keep it.
void ApplyCull(int cullMode) {
    if (cullMode != 2 && cullMode != 3) {
        glDisable(GL_CULL_FACE);
        return;
    }
    const bool cullCounterClockwise = cullMode == 3;
    const bool mirrored = TargetIsWindow();
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // GL's front is counter-clockwise here. Mode 3 on a texture target gives true != false and
    // culls the front faces; in the window it gives true != true and culls the back faces, as the
    // winding is mirrored there.
    glCullFace(cullCounterClockwise != mirrored ? GL_FRONT : GL_BACK);
}

// Draws a model into the current target with the state given.
void DrawModel(const Model& model, const glm::mat4& world, const luna::CameraObject& camera,
               const luna::LightState& light, const luna::FogState& fog, const RenderState& state) {
    const Effect& effect = model.effect.program ? model.effect : BuiltIn();
    if (!effect.program) return;
    ReleaseCompilerBeforeDraw();
    glm::vec3 direction(light.direction.x, light.direction.y, light.direction.z);
    // A zero vector has no direction, and normalising it would divide by zero. Otherwise (0, 3, 4)
    // becomes (0, 0.6, 0.8).
    if (glm::length(direction) > 0.0f) direction = glm::normalize(direction);
    // A disabled light is passed as black, so the effect needs no switch of its own.
    glm::vec3 colour = light.enabled ? glm::vec3(light.r, light.g, light.b) : glm::vec3(0.0f);
    glm::mat4 projection = GlProjection(camera.projection, !TargetIsWindow());

    glUseProgram(effect.program);
    glUniformMatrix4fv(effect.world, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix4fv(effect.view, 1, GL_FALSE, camera.view);
    glUniformMatrix4fv(effect.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3fv(effect.lightDir, 1, glm::value_ptr(direction));
    glUniform3fv(effect.lightColour, 1, glm::value_ptr(colour));
    glUniform1f(effect.fogNear, fog.nearDistance);
    glUniform1f(effect.fogFar, fog.farDistance);
    Rgba fogColour = ToRgba(fog.colour);
    glUniform4f(effect.fogColour, fogColour.r, fogColour.g, fogColour.b, fogColour.a);
    UseColour();
    if (state.zEnable) UseDepth();
    if (state.zEnable) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With the depth test disabled GL writes no depth either, whatever this mask says.
    glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
    ApplyCull(state.cullMode);
    // An opaque mesh blended over the target only replaces it: it is drawn
    // without blending, which the software rasteriser does at less cost.
    const bool skipBlend = KeepsOpaque(state);
    // What earlier draws left in GL's blend state is not relied on: -1 matches neither 0 nor 1, so
    // the first mesh drawn sets it.
    int blending = -1;  // not yet set
    // The projection is already remapped to GL's depth, which OutsideView's test of z against
    // -w..w relies on. Culling presumes that the effect places vertices with these same three
    // matrices; one that moves them further could lose visible meshes.
    const glm::mat4 clip = projection * glm::make_mat4(camera.view) * world;
    for (const size_t index : DrawOrder(model, clip, state.zEnable && state.zWrite && skipBlend)) {
        const Mesh& mesh = model.meshes[index];
        if (OutsideView(clip, mesh.low, mesh.high)) continue;
        const int blend = skipBlend && mesh.opaque ? 0 : 1;
        if (blend != blending) {
            if (blend) ApplyBlend(state);
            else glDisable(GL_BLEND);
            blending = blend;
        }
        glUniform4fv(effect.material, 1, glm::value_ptr(mesh.material));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    // Tells the capture code that the back buffer has changed since the last present, even when
    // every mesh was culled.
    NoteDraw();
}

}  // namespace

// Has to run while the context still exists, or the GL objects are not deleted here. Models free
// their meshes alone; the shared programs follow once each.
void ModelsShutdown() {
    for (Model& m : gModels)
        if (m.live) FreeModel(m);
    gModels.clear();
    if (GetWindow().context) {
        if (gBuiltIn.program) glDeleteProgram(gBuiltIn.program);
        for (const auto& entry : gEffects) glDeleteProgram(entry.second.program);
    }
    gEffects.clear();
    gBuiltIn = Effect{};
}

}  // namespace luna::sdl

using namespace luna::sdl;

namespace {

// Logs its own reason when the file is missing, empty or unreadable; running out of memory leaves
// it as an exception for CreateFromFile.
LMODEL LoadModel(const char* file) {
    std::vector<uint8_t> bytes;
    if (!LunaFile::Load(file, bytes) || bytes.empty()) {
        Luna::LogError(std::string("model not found: ") + file);
        return INVALID_HANDLE;
    }
    std::vector<luna::MeshData> meshes;
    std::string why;
    if (!luna::ReadXFile(bytes.data(), bytes.size(), meshes, why)) {
        Luna::LogError(std::string("model unreadable: ") + file + " (" + why + ")");
        return INVALID_HANDLE;
    }
    bytes = std::vector<uint8_t>();  // the text goes before the buffers are made
    Model model;
    model.live = true;
    model.meshes.reserve(meshes.size());  // nothing to fail once the buffers are made
    for (const luna::MeshData& mesh : meshes) model.meshes.push_back(Upload(mesh));
    try {
        return luna::AddLive(gModels, std::move(model));
    } catch (...) {
        DeleteMeshes(model.meshes);  // no slot for it: its buffers go
        throw;
    }
}

}  // namespace

// The four numbers are ignored. Both memory exceptions fall through to the one log line at the
// end; other exceptions pass to the caller.
LMODEL LunaModelEx::CreateFromFile(const char* file, int, int, int, int) {
    if (!file || !GetWindow().context) return INVALID_HANDLE;
    try {
        return LoadModel(file);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    Luna::LogError(std::string("model not loaded: ") + file + " (out of memory)");
    return INVALID_HANDLE;
}

void LunaModelEx::SetShader(LMODEL handle, const char* effectFile, uint32_t, int) {
    Model* model = Get(handle);
    if (!model || !effectFile) return;
    RealiseRecorded();  // draws recorded with the old effect keep it
    // Cleared before loading, so each failure below leaves program 0 and the model draws with the
    // built-in effect.
    model->effect = Effect{};
    std::vector<uint8_t> bytes;
    const bool found = luna::LoadFrom("x", effectFile, bytes);
    std::string vertex, fragment, error;
    if (!found) {
        error = "not found";
    } else if (!SplitEffect(std::string(bytes.begin(), bytes.end()), vertex, fragment)) {
        error = "no @vertex and @fragment parts";
    } else if (Effect effect = EffectOf(vertex, fragment, error); effect.program) {
        model->effect = effect;
        return;
    }
    Luna::LogError(std::string("effect ") + effectFile + ": " + error + "; using the built-in effect");
}

void LunaModelEx::TransformInit(LMODEL handle) {
    if (Model* model = Get(handle)) {
        model->translation = glm::vec3(0.0f);
        model->world = glm::mat4(1.0f);
    }
}

// Replaces the offset rather than adding to it: 1 and then 2 along x gives 2.
void LunaModelEx::Translation(LMODEL handle, float x, float y, float z) {
    if (Model* model = Get(handle)) model->translation = glm::vec3(x, y, z);
}

// Builds the matrix from identity each time, so nothing accumulates; the angle-like and other
// extra arguments have no effect.
void LunaModelEx::TransformUpdate(LMODEL handle, float, bool, int) {
    if (Model* model = Get(handle)) model->world = glm::translate(glm::mat4(1.0f), model->translation);
}

void LunaModelEx::Rendering(LMODEL handle) {
    const Model* model = Get(handle);
    const luna::CameraObject* camera = luna::GetCamera(luna::CurrentCamera());
    if (!model || !camera || !GetWindow().context) return;
    if (!RecordingTarget()) {
        DrawModel(*model, model->world, *camera, luna::Light(0), luna::Fog(), State());
        return;
    }
    // The command counts as opaque only if the state keeps opaque pixels and no mesh is
    // translucent.
    bool opaque = KeepsOpaque(State());
    for (const Mesh& mesh : model->meshes) opaque = opaque && mesh.opaque;
    RecordCommand(
        [handle, world = model->world, camera = *camera, light = luna::Light(0), fog = luna::Fog(), state = State()] {
            if (const Model* m = Get(handle)) DrawModel(*m, world, camera, light, fog, state);
        },
        opaque);
}

void LunaModelEx::Release(LMODEL handle) {
    if (Model* model = Get(handle)) {
        RealiseRecorded();  // draws recorded with it go into their target first
        FreeModel(*model);
    }
}
