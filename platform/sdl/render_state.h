// Render states and the current target of the GL renderer.
#pragma once
#include <epoxy/gl.h>
#include <cstdint>
#include <functional>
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
// A framebuffer deleted: its pending clears go too.
void ForgetPendingClears(GLuint fbo);
// Colour clears are put off the same way: UseColour applies the current
// target's before a draw, ApplyPendingColour a framebuffer's before its
// pixels are read; DropPendingColour forgets it when a fill covers it all.
void UseColour();
void ApplyPendingColour(GLuint fbo);
void DropPendingColour(GLuint fbo);
// Applies the blend state of State() (or of the given state) to GL.
void ApplyBlend();
void ApplyBlend(const RenderState& state);
// Whether drawing with this state leaves a target's alpha at 1 where the
// colours drawn are opaque: no blending, or the usual alpha blending.
bool KeepsOpaque(const RenderState& state);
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

// Drawing into a render target is recorded and put off until something
// needs the target's pixels. When the first such use is a quad that covers
// the whole back buffer with the whole target, opaque, the commands are
// replayed straight into the back buffer instead: the same picture at the
// back buffer's own resolution, without filling the target and without the
// filtered composite. Any other use plays them into the target first.
//
// Whether commands for the current target are being recorded now.
bool RecordingTarget();
// Records a command for the current target; opaque: it leaves the target's
// alpha at 1 where it was 1. Commands run later with the state they capture
// and with CurrentTarget() set to where they draw.
void RecordCommand(std::function<void()> command, bool opaque);
// Plays a target's recorded commands into its pixels now, for a use that
// needs them (or those of all targets, before what they refer to goes away).
void RealiseRecorded(LTEXTURE target);
void RealiseRecorded();
// Whether target has recorded commands not yet in its pixels.
bool HasRecorded(LTEXTURE target);
// The recorded commands of target replayed into the back buffer in place of
// a quad covering all of it: false (and nothing drawn) when they cannot
// stand for it.
bool ReplayInsteadOfQuad(LTEXTURE target);
// A target's pixels are gone: its recording too.
void ForgetRecorded(LTEXTURE target);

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
