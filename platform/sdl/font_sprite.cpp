// LunaFontSprite: loads a bitmap-font file ("LFD 1") and its page textures.
// Nothing is ever queued on it, so rendering draws nothing.
#include <string>
#include <vector>

#include "Luna.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "luna_core.h"

namespace {

// Holds the page textures named by a bitmap-font file under one handle, from CreateFromFile until
// Release hands each page back to LunaTexture. The buffer and rendering calls between the two are
// empty and leave the handle's state alone.
struct FontSprite {
    bool live = false;
    std::vector<LTEXTURE> pages;
};
std::vector<FontSprite> gFontSprites;

FontSprite* Get(LFONTSPRITE handle) { return luna::FindLive(gFontSprites, handle); }

}  // namespace

LFONTSPRITE LunaFontSprite::CreateFromFile(const char* file, const char* pageExtension, int, int, int, int format) {
    if (!file) return INVALID_HANDLE;
    FontSprite sprite{true, {}};
    if (!luna::LoadFontPages(file, pageExtension, format, sprite.pages)) return INVALID_HANDLE;
    return luna::AddLive(gFontSprites, std::move(sprite));
}

void LunaFontSprite::ResetBuffer(LFONTSPRITE, int) {}
void LunaFontSprite::UpdateBuffer(LFONTSPRITE) {}
void LunaFontSprite::Rendering(LFONTSPRITE) {}

void LunaFontSprite::Release(LFONTSPRITE handle) {
    FontSprite* sprite = Get(handle);
    if (!sprite) return;
    // The sprite owns its pages, and the reset below only forgets their handles.
    for (LTEXTURE page : sprite->pages) LunaTexture::Release(page);
    *sprite = FontSprite{};
}
