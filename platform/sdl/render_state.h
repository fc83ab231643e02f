// Render states and the current target of the GL renderer.
#pragma once
#include <epoxy/gl.h>
#include <cstdint>
#include "LunaTypes.h"

namespace luna::sdl {

struct RenderState {
    bool alphaTest = false;
    bool blendEnable = false;
    int srcBlend = 5;  // Direct3D blend values
    int dstBlend = 6;
    bool linearFilter = false;
    bool zEnable = true;
    bool zWrite = true;
    int cullMode = 1;
    bool vanishing = false;
    float vanishX = 320, vanishY = 240, vanishFov = 128;
};
const RenderState& State();

// The framebuffer drawn into now: the back buffer or a render target.
struct Target {
    LTEXTURE texture = INVALID_HANDLE;  // -1: the back buffer
    GLuint fbo = 0;
    int width = 0;  // in the texel units quads are given in
    int height = 0;
    int viewWidth = 0;  // stored pixels
    int viewHeight = 0;
};
const Target& CurrentTarget();
// Depth clears are put off until something tests depth: a clear nobody
// reads costs nothing. UseDepth applies the current target's pending clear.
void UseDepth();
// A framebuffer deleted: its pending clear goes too.
void ForgetDepth(GLuint fbo);
// Applies the blend state of State() to GL.
void ApplyBlend();
// An ARGB colour as GL's 0..1 channels.
struct Rgba {
    float r, g, b, a;
};
inline Rgba ToRgba(uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
            ((argb >> 24) & 0xFF) / 255.0f};
}
// Clears the colour of the bound framebuffer.
void ClearColour(uint32_t argb);
// The sampler for State().linearFilter.
GLuint CurrentSampler();
// Marks the back buffer as drawn since the last present.
void NoteDraw();
// Called by Refresh before the back buffer is shown.
void CaptureAtPresent();
void CaptureShutdown();

struct BackBuffer {
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
};
const BackBuffer& GetBackBuffer();
// Whether the back buffer is the window itself (bottom row first) this frame.
bool BackBufferIsWindow();
// Whether the current target is the window.
bool TargetIsWindow();
// Frames go to the offscreen back buffer from now on (now: from this draw
// on, else from the next present).
void KeepBackBufferOffscreen(bool now);

}  // namespace luna::sdl
