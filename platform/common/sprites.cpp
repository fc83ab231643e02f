// The sprite store: batches of 2D quads and 3D sprite quads, one handle space.
#include <memory>
#include "Luna.h"
#include "LunaSprite.h"
#include "luna_core.h"

namespace luna {

namespace {
// A handle is an index into this vector, shared by 2D and 3D sprites. Released slots stay in
// place, so the other handles keep their meaning, and the unique_ptr keeps an object's address
// steady while the vector grows.
std::vector<std::unique_ptr<SpriteObject>> g_sprites;

// Takes the lowest slot that is empty or no longer live, and appends one if there is none. With
// slots 0 to 2 in use and slot 1 not live, the next handle is 1, so a handle kept after its
// release can come to name a different sprite.
int32_t NewSprite(bool is3D, int vertexCount) {
    size_t slot = 0;
    while (slot < g_sprites.size() && g_sprites[slot] && g_sprites[slot]->live) ++slot;
    if (slot == g_sprites.size()) g_sprites.push_back(nullptr);
    auto& object = g_sprites[slot];
    object = std::make_unique<SpriteObject>();
    object->live = true;
    object->is3D = is3D;
    // The queue grows with use and keeps its room between frames: most
    // batches never come near their capacity.
    object->capacity = vertexCount > 0 ? vertexCount / 6 : 0;
    return static_cast<int32_t>(slot);
}

// A handle of the other kind is treated like a missing one, so a 2D draw on a 3D sprite queues
// nothing.
SpriteObject* Batch(LSPRITE handle, bool is3D) {
    SpriteObject* object = GetSprite(handle);
    return object && object->is3D == is3D ? object : nullptr;
}

// True when the quad fits; the first dropped quad of a frame is logged.
bool HasRoom(SpriteObject& object, int32_t handle, size_t queued) {
    // The capacity counts quads, six vertices each: a sprite created with 20 vertices holds 20 / 6
    // = 3 quads, and the fourth is dropped because 3 < 3 fails.
    if (queued < static_cast<size_t>(object.capacity)) return true;
    if (!object.overflowLogged) {
        // Stays set until Reset, so a batch that overflows by hundreds of quads logs one line per
        // filling.
        object.overflowLogged = true;
        Luna::LogError("sprite " + std::to_string(handle) + ": quads beyond the capacity of " +
                       std::to_string(object.capacity) + " dropped");
    }
    return false;
}

// Texture, kind and capacity survive; only the queued quads and the two flags are cleared, ready
// for the next filling.
void Reset(SpriteObject& object) {
    object.quads.clear();
    object.quads3D.clear();
    object.closed = false;
    object.overflowLogged = false;
}
}  // namespace

// The pointer is for use within the call: ResetSprites, or NewSprite reusing the slot, destroys
// the object behind it.
SpriteObject* GetSprite(int32_t handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= g_sprites.size()) return nullptr;
    SpriteObject* object = g_sprites[static_cast<size_t>(handle)].get();
    return object && object->live ? object : nullptr;
}

// Numbering starts at 0 again, so handles from before must not be used afterwards.
void ResetSprites() { g_sprites.clear(); }

}  // namespace luna

using luna::SpriteObject;

LSPRITE LunaSprite::Create(int vertexCount, int, int) { return luna::NewSprite(false, vertexCount); }

void LunaSprite::SetTexture(LSPRITE sprite, int stage, LTEXTURE texture) {
    SpriteObject* object = luna::GetSprite(sprite);
    if (object && stage == 0) object->texture = texture;
}

void LunaSprite::ResetBuffer(LSPRITE sprite) {
    if (SpriteObject* object = luna::GetSprite(sprite)) luna::Reset(*object);
}

void LunaSprite::UpdateBuffer(LSPRITE sprite) {
    if (SpriteObject* object = luna::GetSprite(sprite)) object->closed = true;
}

void LunaSprite::DrawSquare(LSPRITE sprite, const RECTF& dst, float z, const RECTF& src, uint32_t colour, int) {
    SpriteObject* object = luna::Batch(sprite, false);
    if (!object || !luna::HasRoom(*object, sprite, object->quads.size())) return;
    object->quads.push_back(LunaQuad{dst, src, z, colour, 0, false});
}

// The angle is only stored with the quad; the true flag at the end tells it from a DrawSquare
// quad, which carries angle 0 and false.
void LunaSprite::DrawSquareRotate(LSPRITE sprite, const RECTF& dst, float z, const RECTF& src, uint32_t colour,
                                  int32_t angle, int, float, float) {
    SpriteObject* object = luna::Batch(sprite, false);
    if (!object || !luna::HasRoom(*object, sprite, object->quads.size())) return;
    object->quads.push_back(LunaQuad{dst, src, z, colour, angle, true});
}

int LunaSprite::GetQuadCount(LSPRITE sprite) {
    SpriteObject* object = luna::GetSprite(sprite);
    if (!object) return 0;
    return static_cast<int>(object->is3D ? object->quads3D.size() : object->quads.size());
}

// The result is in quads, not in the vertices given to Create: 600 vertices read back as 100.
int LunaSprite::GetCapacity(LSPRITE sprite) {
    SpriteObject* object = luna::GetSprite(sprite);
    return object ? object->capacity : 0;
}

// Overwrites the object in place and leaves its slot in the vector, since erasing it would shift
// the handles behind it.
void LunaSprite::Release(LSPRITE sprite) {
    if (SpriteObject* object = luna::GetSprite(sprite)) *object = SpriteObject{};
}

LSPRITE3D LunaSprite3D::Create(int vertexCount, int) { return luna::NewSprite(true, vertexCount); }

// The 2D function serves both kinds, because it looks the handle up with GetSprite and does not
// check is3D.
void LunaSprite3D::SetTexture(LSPRITE3D sprite, int stage, LTEXTURE texture) {
    LunaSprite::SetTexture(sprite, stage, texture);
}

void LunaSprite3D::ResetBuffer(LSPRITE3D sprite) { LunaSprite::ResetBuffer(sprite); }
void LunaSprite3D::UpdateBuffer(LSPRITE3D sprite) { LunaSprite::UpdateBuffer(sprite); }

void LunaSprite3D::DrawSquare(LSPRITE3D sprite, const LunaStyle& style, float x, float y, float z, float w, float h,
                              const RECTF& src, uint32_t colour, int) {
    SpriteObject* object = luna::Batch(sprite, true);
    if (!object || !luna::HasRoom(*object, sprite, object->quads3D.size())) return;
    LunaQuad3D quad{};
    const float* matrix = style.Matrix();
    // The matrix is copied, so the caller may change or reuse the style for the next quad without
    // moving this one.
    for (int i = 0; i < 16; ++i) quad.matrix[i] = matrix[i];
    quad.x = x;
    quad.y = y;
    quad.z = z;
    quad.w = w;
    quad.h = h;
    quad.src = src;
    quad.colour = colour;
    object->quads3D.push_back(quad);
}

void LunaSprite3D::Release(LSPRITE3D sprite) { LunaSprite::Release(sprite); }
