// Luna3D: render states, targets, clears and present; depth surfaces.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Luna.h"
#include "Luna3D.h"
#include "backend.h"
#include "gl_program.h"
#include "luna_core.h"
#include "render_state.h"
#include "textures.h"
#include "video_driver.h"

namespace luna::sdl {
namespace {

RenderState gState;
Target gTarget;
BackBuffer gBack;
GLuint gSamplers[2] = {0, 0};
bool gReady = false;
bool gPresented = false;
// Frames go straight into the window while it shows the back buffer 1:1,
// until a capture asks for the offscreen buffer.
bool gDirect = false;
bool gWindowShown = false;  // a window with depth, on a display
bool gKeepOffscreen = false;
// Static initialisation runs at process start.
const std::chrono::steady_clock::time_point gProcessStart = std::chrono::steady_clock::now();

// The back buffer, top row first, drawn over the window's letterbox.
const char* kPresentVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
    vUV = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kPresentFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = vec4(texture(uTexture, vUV).rgb, 1.0); }
)";
struct Present {
    GLuint program = 0, vao = 0;
};
Present gPresent;

struct Surface {
    bool live = false;
    int width = 0, height = 0;
};
std::vector<Surface> gSurfaces;

// Clears wait for the first draw that needs them: one that a later clear or
// a replayed target replaces costs nothing.
struct PendingClear {
    GLuint fbo;
    std::optional<float> depth;
    std::optional<uint32_t> colour;
};
std::vector<PendingClear> gPending;

PendingClear* FindPending(GLuint fbo) {
    for (PendingClear& p : gPending)
        if (p.fbo == fbo) return &p;
    return nullptr;
}

PendingClear& Pending(GLuint fbo) {
    if (PendingClear* p = FindPending(fbo)) return *p;
    return gPending.emplace_back(PendingClear{fbo, std::nullopt, std::nullopt});
}

void SetPendingColour(GLuint fbo, uint32_t argb) { Pending(fbo).colour = argb; }
void SetPendingDepth(GLuint fbo, float depth) { Pending(fbo).depth = depth; }

// Direct3D blend factors used by name.
constexpr int kSourceAlpha = 5;
constexpr int kInverseSourceAlpha = 6;

GLenum BlendFactor(int d3d) {
    switch (d3d) {
        case 1: return GL_ZERO;
        case 2: return GL_ONE;
        case 3: return GL_SRC_COLOR;
        case 4: return GL_ONE_MINUS_SRC_COLOR;
        case 5: return GL_SRC_ALPHA;
        case 6: return GL_ONE_MINUS_SRC_ALPHA;
        case 7: return GL_DST_ALPHA;
        case 8: return GL_ONE_MINUS_DST_ALPHA;
        case 9: return GL_DST_COLOR;
        case 10: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

// Whether the window shows the back buffer 1:1, without bars.
bool WindowFits() {
    Window& w = GetWindow();
    if (!w.window) return false;
    int ww = 0, wh = 0;
    WindowPixelSize(ww, wh);
    return ww == gBack.width && wh == gBack.height;
}

bool CanDrawToWindow() { return gWindowShown && !gKeepOffscreen && WindowFits(); }

// The offscreen back buffer, made when first needed: frames that go
// straight into the window never use it.
bool MakeOffscreenBackBuffer() {
    if (gBack.fbo) return true;
    gBack.colour = NewTexture(gBack.width, gBack.height, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (MakeFramebuffer(gBack.colour, gBack.width, gBack.height, 1.0f, gBack.depth, gBack.fbo)) return true;
    glDeleteTextures(1, &gBack.colour);
    gBack.colour = 0;
    Luna::LogError("offscreen back buffer could not be created");
    return false;
}

void BindBackBuffer() {
    // Without an offscreen buffer the frame goes into the window as it is.
    if (!gDirect && !MakeOffscreenBackBuffer()) gDirect = true;
    GLuint fbo = gDirect ? 0 : gBack.fbo;
    gTarget = Target{INVALID_HANDLE, fbo, gBack.width, gBack.height, gBack.width, gBack.height};
    if (!gReady) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, gBack.width, gBack.height);
}

// Recorded commands of the render targets (see render_state.h).
struct Commands {
    std::vector<std::function<void()>> list;
    bool replaces = false;  // begins with a clear of colour and depth to an opaque colour
    bool opaque = true;     // every command leaves alpha at 1
};
struct TargetRecording {
    LTEXTURE target = INVALID_HANDLE;
    Commands now;     // not yet in the target's pixels
    Commands before;  // the last recording, while the new one has no command yet
};
std::vector<TargetRecording> gRecordings;
LTEXTURE gRecorded = INVALID_HANDLE;  // the bound target whose commands are recorded

TargetRecording* FindRecording(LTEXTURE target) {
    for (TargetRecording& r : gRecordings)
        if (r.target == target) return &r;
    return nullptr;
}

TargetRecording& RecordingFor(LTEXTURE target) {
    if (TargetRecording* r = FindRecording(target)) return *r;
    gRecordings.push_back(TargetRecording{target, {}, {}});
    return gRecordings.back();
}

void DropRecording(LTEXTURE target) {
    std::erase_if(gRecordings, [&](const TargetRecording& r) { return r.target == target; });
}

// The bound target's recording ends; its commands stay pending.
void EndRecording() {
    if (gRecorded == INVALID_HANDLE) return;
    if (TargetRecording* r = FindRecording(gRecorded)) {
        if (r->now.list.empty()) {
            r->now = std::move(r->before);
            r->before = Commands{};
        }
        if (r->now.list.empty()) DropRecording(gRecorded);
    }
    gRecorded = INVALID_HANDLE;
}

void Play(const Commands& commands) {
    for (const auto& command : commands.list) command();
}

// Makes the target current for drawing into its pixels.
bool BindTargetPixels(LTEXTURE target) {
    TextureObject* t = GetTexture(target);
    if (!t || !EnsureTargetStorage(*t)) return false;
    gTarget = Target{target, t->fbo, t->width, t->height, t->storeWidth, t->storeHeight};
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(0, 0, t->storeWidth, t->storeHeight);
    return true;
}

// Plays commands into the target's pixels; the current target stays.
void PlayIntoTarget(LTEXTURE target, const Commands& commands) {
    if (commands.list.empty()) return;
    const Target saved = gTarget;
    if (BindTargetPixels(target)) Play(commands);
    if (saved.texture == target) return;  // it stays bound, now with its pixels
    gTarget = saved;
    glBindFramebuffer(GL_FRAMEBUFFER, gTarget.fbo);
    glViewport(0, 0, gTarget.viewWidth, gTarget.viewHeight);
}

void ClearNow(uint32_t flags, uint32_t colour, float depth) {
    if (flags & 2) SetPendingDepth(gTarget.fbo, depth);
    if (flags & 1) {
        SetPendingColour(gTarget.fbo, colour);
        NoteDraw();
    }
}

}  // namespace

bool RecordingTarget() { return gRecorded != INVALID_HANDLE; }

void RecordCommand(std::function<void()> command, bool opaque) {
    if (gRecorded == INVALID_HANDLE) return;
    TargetRecording& r = RecordingFor(gRecorded);
    if (r.now.list.empty() && !r.before.list.empty()) {
        // The new recording builds on the last one: that goes into the pixels.
        PlayIntoTarget(r.target, r.before);
        r.before = Commands{};
    }
    r.now.opaque = r.now.opaque && opaque;
    r.now.list.push_back(std::move(command));
}

bool HasRecorded(LTEXTURE target) {
    const TargetRecording* r = FindRecording(target);
    return r && (!r->now.list.empty() || !r->before.list.empty());
}

void RealiseRecorded(LTEXTURE target) {
    TargetRecording* found = FindRecording(target);
    if (!found) return;
    TargetRecording r = std::move(*found);
    DropRecording(target);
    PlayIntoTarget(target, r.before);
    PlayIntoTarget(target, r.now);
    if (gRecorded == target) {
        // Still bound: what follows draws straight into its pixels.
        gRecorded = INVALID_HANDLE;
        BindTargetPixels(target);
    }
}

void RealiseRecorded() {
    while (!gRecordings.empty()) RealiseRecorded(gRecordings.front().target);
}

bool ReplayInsteadOfQuad(LTEXTURE target) {
    const TargetRecording* r = FindRecording(target);
    if (!r || gRecorded == target) return false;
    const Commands& c = r->now;
    if (c.list.empty() || !c.replaces || !c.opaque) return false;
    if (gTarget.texture != INVALID_HANDLE || !KeepsOpaque(gState)) return false;
    // The quad leaves the back buffer's depth alone: the replay's depth
    // must not outlast it, so the back buffer's pending clear is kept.
    const PendingClear* pending = FindPending(gTarget.fbo);
    if (!pending || !pending->depth) return false;
    const float depth = *pending->depth;
    Play(c);
    SetPendingDepth(gTarget.fbo, depth);
    return true;
}

void ForgetRecorded(LTEXTURE target) {
    DropRecording(target);
    if (gRecorded == target) gRecorded = INVALID_HANDLE;
}

long MillisecondsSinceStart() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gProcessStart)
            .count());
}

const RenderState& State() { return gState; }
const Target& CurrentTarget() { return gTarget; }

void UseDepth() {
    PendingClear* p = FindPending(gTarget.fbo);
    if (!p || !p->depth) return;
    glClearDepth(*p->depth);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    p->depth.reset();
}

void ForgetPendingClears(GLuint fbo) {
    std::erase_if(gPending, [&](const PendingClear& p) { return p.fbo == fbo; });
}

void UseColour() { ApplyPendingColour(gTarget.fbo); }

void ApplyPendingColour(GLuint fbo) {
    PendingClear* p = FindPending(fbo);
    if (!p || !p->colour) return;
    const uint32_t argb = *p->colour;
    p->colour.reset();
    if (fbo != gTarget.fbo) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    ClearColour(argb);
    if (fbo != gTarget.fbo) glBindFramebuffer(GL_FRAMEBUFFER, gTarget.fbo);
}

void DropPendingColour(GLuint fbo) {
    if (PendingClear* p = FindPending(fbo)) p->colour.reset();
}
const BackBuffer& GetBackBuffer() { return gBack; }
bool BackBufferIsWindow() { return gDirect; }
bool TargetIsWindow() { return gDirect && gTarget.texture == INVALID_HANDLE; }

void KeepBackBufferOffscreen(bool now) {
    gKeepOffscreen = true;
    if (!now || !gDirect || !MakeOffscreenBackBuffer()) return;
    gDirect = false;
    if (gTarget.texture == INVALID_HANDLE) BindBackBuffer();
}
GLuint CurrentSampler() { return gSamplers[gState.linearFilter ? 1 : 0]; }

void ClearColour(uint32_t argb) {
    Rgba c = ToRgba(argb);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ApplyBlend(const RenderState& state) {
    if (state.blendEnable) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(state.srcBlend), BlendFactor(state.dstBlend));
    } else {
        glDisable(GL_BLEND);
    }
}
void ApplyBlend() { ApplyBlend(gState); }

bool KeepsOpaque(const RenderState& state) {
    return !state.blendEnable || (state.srcBlend == kSourceAlpha && state.dstBlend == kInverseSourceAlpha);
}

bool RendererInit(int width, int height) {
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // The offscreen video driver has no display: its frames are for captures.
    const char* driver = SDL_GetCurrentVideoDriver();
    gWindowShown = depthBits >= 16 && !IsUnseenDriver(driver);
    gBack.width = width;
    gBack.height = height;
    glGenSamplers(2, gSamplers);
    for (int i = 0; i < 2; ++i) {
        GLint filter = i ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(gSamplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(gSamplers[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(gSamplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(gSamplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gReady = true;
    gPresented = false;  // each start logs its first frame
    WatchWindowSize(GetWindow().window);
    gDirect = CanDrawToWindow();
    if (!gDirect && !MakeOffscreenBackBuffer()) return false;
    BindBackBuffer();
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void RendererShutdown() {
    if (!gReady) return;
    StopWatchingWindowSize();
    CaptureShutdown();
    if (gPresent.program) glDeleteProgram(gPresent.program);
    if (gPresent.vao) glDeleteVertexArrays(1, &gPresent.vao);
    gPresent = Present{};
    glDeleteSamplers(2, gSamplers);
    if (gBack.fbo) {
        ForgetPendingClears(gBack.fbo);
        glDeleteFramebuffers(1, &gBack.fbo);
        glDeleteRenderbuffers(1, &gBack.depth);
        glDeleteTextures(1, &gBack.colour);
    }
    gBack = BackBuffer{};
    gTarget = Target{};
    gRecordings.clear();
    gRecorded = INVALID_HANDLE;
    gReady = false;
    gDirect = gKeepOffscreen = false;
}

// The next frame's back buffer: the window when it can be.
void ChooseBackBuffer() {
    gDirect = CanDrawToWindow() || !MakeOffscreenBackBuffer();
    if (gTarget.texture == INVALID_HANDLE) {
        BindBackBuffer();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, gTarget.fbo);
        glViewport(0, 0, gTarget.viewWidth, gTarget.viewHeight);
    }
}

void PresentBackBuffer() {
    Window& w = GetWindow();
    if (!gReady || !w.window) return;
    if (gDirect) {
        // A window resized during the frame keeps showing the last one.
        if (WindowFits()) SDL_GL_SwapWindow(w.window);
        ChooseBackBuffer();
        return;
    }
    if (!gPresent.program) {
        std::string error;
        gPresent.program = BuildProgram(kPresentVertex, kPresentFragment, error);
        if (!gPresent.program) Luna::LogError("present shader: " + error);
        glGenVertexArrays(1, &gPresent.vao);
    }
    int ww = 0, wh = 0;
    WindowPixelSize(ww, wh);
    // Largest 4:3 rectangle centred in the window.
    int dw = ww, dh = ww * 3 / 4;
    if (dh > wh) {
        dh = wh;
        dw = wh * 4 / 3;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (dw != ww || dh != wh) {  // black bars
        glViewport(0, 0, ww, wh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A textured quad rather than a blit: its shader stays in the driver's cache.
    glViewport((ww - dw) / 2, (wh - dh) / 2, dw, dh);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ReleaseCompilerBeforeDraw();
    glUseProgram(gPresent.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gBack.colour);
    bool exact = dw == gBack.width && dh == gBack.height;
    glBindSampler(0, gSamplers[exact ? 0 : 1]);
    glBindVertexArray(gPresent.vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    SDL_GL_SwapWindow(w.window);
    ChooseBackBuffer();
}

}  // namespace luna::sdl

using namespace luna::sdl;

void Luna3D::EnableFullColor() {}

void Luna3D::SetAlphaTestEnable(bool enable) { gState.alphaTest = enable; }

void Luna3D::SetRenderState(int state, int value) {
    switch (state) {
        case D3DRS_ZENABLE: gState.zEnable = value != 0; break;
        case D3DRS_ZWRITEENABLE: gState.zWrite = value != 0; break;
        case D3DRS_SRCBLEND: gState.srcBlend = value; break;
        case D3DRS_DESTBLEND: gState.dstBlend = value; break;
        case D3DRS_CULLMODE: gState.cullMode = value; break;
        case D3DRS_ALPHABLENDENABLE: gState.blendEnable = value != 0; break;
        default: break;
    }
}

void Luna3D::SetFilterEnable(bool linear) { gState.linearFilter = linear; }

void Luna3D::SetBlendingType(int type) {
    if (type == 1) {
        gState.blendEnable = true;
        gState.srcBlend = kSourceAlpha;
        gState.dstBlend = kInverseSourceAlpha;
    } else if (type == 7) {
        gState.blendEnable = true;
        gState.srcBlend = 10;  // inverted destination colour
        gState.dstBlend = 1;   // zero
    }
}

void Luna3D::Clear(uint32_t flags, uint32_t colour, float depth, uint32_t) {
    if (!gReady || (flags & 3) == 0) return;
    flags &= 3;
    depth = std::clamp(depth, 0.0f, 1.0f);
    if (!RecordingTarget()) {
        ClearNow(flags, colour, depth);
        return;
    }
    const bool opaqueColour = (colour >> 24) == 0xFF;
    TargetRecording& r = RecordingFor(gRecorded);
    if (r.now.list.empty() && flags == 3 && opaqueColour) {
        r.before = Commands{};  // all of it replaced
        r.now.replaces = true;
    }
    RecordCommand([flags, colour, depth] { ClearNow(flags, colour, depth); }, opaqueColour || !(flags & 1));
}

bool Luna3D::BeginScene() { return gReady; }
void Luna3D::EndScene() {}

void Luna3D::SetRenderTarget(LTEXTURE target) {
    TextureObject* t = GetTexture(target);
    if (!gReady || !t || !t->renderTarget) return;
    if (gRecorded != target) {
        EndRecording();
        TargetRecording& r = RecordingFor(target);
        if (!r.now.list.empty()) {
            r.before = std::move(r.now);
            r.now = Commands{};
        }
        gRecorded = target;
    }
    // Nothing is drawn while recording: the target's pixels may not exist yet.
    gTarget = Target{target, t->fbo, t->width, t->height, t->storeWidth, t->storeHeight};
}

void Luna3D::ResetRenderTarget() {
    EndRecording();
    BindBackBuffer();
}

// Each target carries its own depth buffer; the surface only records its size.
void Luna3D::SetDepthStencilSurface(LSURFACE) {}
void Luna3D::SetZWriteEnable(bool enable) { gState.zWrite = enable; }
void Luna3D::SetZBufferEnable(bool enable) { gState.zEnable = enable; }

void Luna3D::SetVanishingPoint2D(bool enable, float x, float y, float fov) {
    gState.vanishing = enable;
    gState.vanishX = x;
    gState.vanishY = y;
    gState.vanishFov = fov > 1.0f ? fov : 1.0f;
}

void Luna3D::SetCamera(LCAMERA camera) {
    if (luna::GetCamera(camera)) luna::SetCurrentCamera(camera);
}

void Luna3D::SetLightEnable(int light, bool enable) {
    if (light >= 0 && light < 8) luna::Light(light).enabled = enable;
}

void Luna3D::SetFog(float nearDistance, float farDistance, uint32_t colour) {
    luna::FogState& fog = luna::Fog();
    fog.nearDistance = nearDistance;
    fog.farDistance = farDistance;
    fog.colour = colour;
}

void Luna3D::Refresh(int) {
    if (!gReady) return;
    ApplyPendingColour(gDirect ? 0 : gBack.fbo);  // a frame of nothing but its clear
    CaptureAtPresent();
    PresentBackBuffer();
    if (!gPresented) {
        gPresented = true;
        Luna::Log("first frame presented " + std::to_string(MillisecondsSinceStart()) + " ms after start");
    }
}

LSURFACE LunaSurface::CreateDepthStencil(int width, int height, int) {
    if (width <= 0 || height <= 0) return INVALID_HANDLE;
    return luna::AddLive(gSurfaces, Surface{true, width, height});
}

void LunaSurface::Release(LSURFACE surface) {
    if (Surface* s = luna::FindLive(gSurfaces, surface)) s->live = false;
}
