// LunaFontSprite: loads a bitmap-font file ("LFD 1") and its page textures.
// Nothing is ever queued on it, so rendering draws nothing.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "luna_core.h"

namespace {

struct FontSprite {
    bool live = false;
    std::vector<LTEXTURE> pages;
};
std::vector<FontSprite> gFontSprites;

FontSprite* Get(LFONTSPRITE handle) { return luna::FindLive(gFontSprites, handle); }

}  // namespace

LFONTSPRITE LunaFontSprite::CreateFromFile(const char* file, const char* pageExtension, int, int, int, int format) {
    if (!file) return INVALID_HANDLE;
    FontSprite sprite;
    try {
        std::vector<uint8_t> bytes;
        if (!LunaFile::Load(file, bytes)) {
            Luna::LogError(std::string("font file not found: ") + file);
            return INVALID_HANDLE;
        }
        std::vector<std::string> names;
        if (!luna::ParseFontPages(bytes, names)) {
            Luna::LogError(std::string("font file unreadable: ") + file);
            return INVALID_HANDLE;
        }
        sprite.live = true;
        uint64_t texels = 0;
        for (const std::string& name : names) {
            const std::string pageFile = name + (pageExtension ? pageExtension : "");
            LTEXTURE page = LunaTexture::CreateFromFile(pageFile.c_str(), format, 0xFF000000u);
            if (page == INVALID_HANDLE) continue;
            if (!luna::PageWithinFontBudget(page, texels, file, pageFile)) break;
            sprite.pages.push_back(page);
        }
        return luna::AddLive(gFontSprites, std::move(sprite));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    for (LTEXTURE page : sprite.pages) LunaTexture::Release(page);
    Luna::LogError(std::string("font file not loaded: ") + file + " (out of memory)");
    return INVALID_HANDLE;
}

void LunaFontSprite::ResetBuffer(LFONTSPRITE, int) {}
void LunaFontSprite::UpdateBuffer(LFONTSPRITE) {}
void LunaFontSprite::Rendering(LFONTSPRITE) {}

void LunaFontSprite::Release(LFONTSPRITE handle) {
    FontSprite* sprite = Get(handle);
    if (!sprite) return;
    for (LTEXTURE page : sprite->pages) LunaTexture::Release(page);
    *sprite = FontSprite{};
}
