// LunaFontSprite: loads a bitmap-font file ("LFD 1") and its page textures.
// Nothing is ever queued on it, so rendering draws nothing.
#include <sstream>
#include <vector>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaSprite.h"
#include "LunaTexture.h"

namespace {

struct FontSprite {
    bool live = false;
    std::vector<LTEXTURE> pages;
};
std::vector<FontSprite> gFontSprites;

FontSprite* Get(LFONTSPRITE handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= gFontSprites.size() || !gFontSprites[handle].live)
        return nullptr;
    return &gFontSprites[handle];
}

// The page names of a font file; false when it is not one.
bool ParsePages(const std::string& text, std::vector<std::string>& pages) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != "LFD 1") return false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string key, value;
        words >> key >> value;
        if (key == "page" && !value.empty()) pages.push_back(value);
    }
    return true;
}

}  // namespace

LFONTSPRITE LunaFontSprite::CreateFromFile(const char* file, const char* pageExtension, int, int, int, int format) {
    if (!file) return INVALID_HANDLE;
    std::vector<uint8_t> bytes;
    if (!LunaFile::Load(file, bytes)) {
        Luna::LogError(std::string("font file not found: ") + file);
        return INVALID_HANDLE;
    }
    std::vector<std::string> names;
    if (!ParsePages(std::string(bytes.begin(), bytes.end()), names)) {
        Luna::LogError(std::string("font file unreadable: ") + file);
        return INVALID_HANDLE;
    }
    FontSprite sprite;
    sprite.live = true;
    for (const std::string& name : names) {
        LTEXTURE page = LunaTexture::CreateFromFile((name + (pageExtension ? pageExtension : "")).c_str(), format,
                                                    0xFF000000u);
        if (page != INVALID_HANDLE) sprite.pages.push_back(page);
    }
    for (size_t i = 0; i < gFontSprites.size(); ++i) {
        if (!gFontSprites[i].live) {
            gFontSprites[i] = std::move(sprite);
            return static_cast<LFONTSPRITE>(i);
        }
    }
    gFontSprites.push_back(std::move(sprite));
    return static_cast<LFONTSPRITE>(gFontSprites.size() - 1);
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
