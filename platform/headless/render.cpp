// The render device without a GPU: every pass is recorded as events.
#include "Luna3D.h"
#include "LunaSprite.h"
#include "headless_state.h"
#include "luna_core.h"

namespace luna::headless {

namespace {
// Collects render calls as events in g_render.current until Refresh calls PresentFrame, which
// closes the list with a Present event and makes it the last frame. Calls that name a target,
// camera or sprite are recorded only if the handle is found, and camera, light and fog calls also
// update state kept outside g_render. Depth surfaces are just slots marked used or free. Setters
// with an empty body have no event kind and leave no trace.
constexpr size_t kMaxFrameEvents = 65536;

struct RenderState {
    std::vector<LunaRenderEvent> current;
    std::vector<LunaRenderEvent> last;
    bool beginSceneFails = false;
    // The index is the surface handle; true means in use.
    std::vector<bool> surfaces;
};

RenderState g_render;
}  // namespace

void Record(LunaRenderEvent::Kind kind, int32_t handle, int32_t count, uint32_t colour, float v0, float v1, float v2,
            float v3) {
    if (g_render.current.size() >= kMaxFrameEvents) return;  // a frame never presented stays bounded
    g_render.current.push_back(LunaRenderEvent{kind, handle, count, colour, {v0, v1, v2, v3}});
}

void PresentFrame() {
    // Pushed directly, not through Record, so that a frame already at the limit of 65536 events
    // still ends with Present.
    g_render.current.push_back(LunaRenderEvent{LunaRenderEvent::Present, -1, 0, 0, {0, 0, 0, 0}});
    // After the swap, current holds the older frame, which the clear drops. References from
    // CurrentEvents and LastEvents stay bound to their vectors, so what they show changes here.
    g_render.last.swap(g_render.current);
    g_render.current.clear();
}

void ResetRender() { g_render = RenderState{}; }
bool BeginSceneFails() { return g_render.beginSceneFails; }
void SetBeginSceneFails(bool fails) { g_render.beginSceneFails = fails; }
const std::vector<LunaRenderEvent>& CurrentEvents() { return g_render.current; }
const std::vector<LunaRenderEvent>& LastEvents() { return g_render.last; }

}  // namespace luna::headless

using luna::headless::Record;
using Event = LunaRenderEvent;

void Luna3D::EnableFullColor() {}
void Luna3D::SetAlphaTestEnable(bool) {}
void Luna3D::SetRenderState(int, int) {}
void Luna3D::SetFilterEnable(bool linear) { Record(Event::Filter, -1, linear ? 1 : 0); }
void Luna3D::SetBlendingType(int type) { Record(Event::Blend, -1, type); }

void Luna3D::Clear(uint32_t flags, uint32_t colour, float depth, uint32_t) {
    // The flags travel in count and the depth in values[0]; the stencil value is not recorded.
    Record(Event::Clear, -1, static_cast<int32_t>(flags), colour, depth);
}

// The event's count is 1 when the scene began, 0 when it failed.
bool Luna3D::BeginScene() {
    bool ok = !luna::headless::BeginSceneFails();
    Record(Event::BeginScene, -1, ok ? 1 : 0);
    return ok;
}

void Luna3D::EndScene() { Record(Event::EndScene); }

void Luna3D::SetRenderTarget(LTEXTURE target) {
    if (luna::headless::TextureLive(target)) Record(Event::SetTarget, target);
}

void Luna3D::ResetRenderTarget() { Record(Event::ResetTarget); }
void Luna3D::SetDepthStencilSurface(LSURFACE) {}
void Luna3D::SetZWriteEnable(bool) {}
void Luna3D::SetZBufferEnable(bool) {}
void Luna3D::SetVanishingPoint2D(bool, float, float, float) {}

void Luna3D::SetCamera(LCAMERA camera) {
    // An unknown camera leaves the current one in place and adds no event.
    if (!luna::GetCamera(camera)) return;
    luna::SetCurrentCamera(camera);
    Record(Event::Camera, camera);
}

// The event's handle is the light, its count 1 for on.
void Luna3D::SetLightEnable(int light, bool enable) {
    // Lights run from 0 to 7; the test must come before luna::Light is asked for the entry.
    if (light < 0 || light >= 8) return;
    luna::Light(light).enabled = enable;
    Record(Event::Light, light, enable ? 1 : 0);
}

void Luna3D::SetFog(float nearDistance, float farDistance, uint32_t colour) {
    luna::Fog() = luna::FogState{nearDistance, farDistance, colour};
    Record(Event::Fog, -1, 0, colour, nearDistance, farDistance);
}

void Luna3D::Refresh(int) { luna::headless::PresentFrame(); }

LSURFACE LunaSurface::CreateDepthStencil(int width, int height, int) {
    if (width <= 0 || height <= 0) return INVALID_HANDLE;
    auto& surfaces = luna::headless::g_render.surfaces;
    // Takes the lowest free slot: with used, free, used the result is 1; with all three used the
    // table grows and the result is 3.
    size_t slot = 0;
    while (slot < surfaces.size() && surfaces[slot]) ++slot;
    if (slot == surfaces.size()) surfaces.push_back(false);
    surfaces[slot] = true;
    return static_cast<LSURFACE>(slot);
}

void LunaSurface::Release(LSURFACE surface) {
    auto& surfaces = luna::headless::g_render.surfaces;
    if (surface >= 0 && static_cast<size_t>(surface) < surfaces.size()) surfaces[static_cast<size_t>(surface)] = false;
}

void LunaSprite::Rendering(LSPRITE sprite) {
    luna::SpriteObject* object = luna::GetSprite(sprite);
    if (!object) return;
    // The is3D flag picks the list to count, which lets LunaSprite3D::Rendering share this method.
    // A batch without quads still gives an event, with count 0.
    size_t count = object->is3D ? object->quads3D.size() : object->quads.size();
    Record(Event::Render, sprite, static_cast<int32_t>(count));
}

void LunaSprite3D::Rendering(LSPRITE3D sprite) { LunaSprite::Rendering(sprite); }
