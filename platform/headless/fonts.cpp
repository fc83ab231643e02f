// The bitmap-font sprite (file and pages only) and the system font, whose
// texts are recorded on their destination texture.
#include <new>
#include <stdexcept>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "headless_state.h"

namespace luna::headless {

namespace {
struct FontSpriteObject {
    bool live = false;
    std::vector<LTEXTURE> pages;
};

struct FontObject {
    bool live = false;
    LTEXTURE destination = INVALID_HANDLE;
};

std::vector<FontSpriteObject> g_fontSprites;
std::vector<FontObject> g_fonts;
LFONT g_drawing = INVALID_HANDLE;  // the font of the last Begin
}  // namespace

void ResetFonts() {
    g_fontSprites.clear();
    g_fonts.clear();
    g_drawing = INVALID_HANDLE;
}

}  // namespace luna::headless

namespace hl = luna::headless;

LFONTSPRITE LunaFontSprite::CreateFromFile(const char* file, const char* pageExtension, int, int, int, int) {
    if (!file || !*file) return INVALID_HANDLE;
    hl::FontSpriteObject object{true, {}};
    try {
        std::vector<uint8_t> bytes;
        std::vector<std::string> names;
        if (!LunaFile::Load(file, bytes)) {
            Luna::LogError(std::string("font not loaded: ") + file);
            return INVALID_HANDLE;
        }
        if (!luna::ParseFontPages(bytes, names)) {
            Luna::LogError(std::string("font not loaded: ") + file + " (not an LFD 1 file)");
            return INVALID_HANDLE;
        }
        uint64_t texels = 0;
        for (const auto& name : names) {
            const std::string pageFile = name + (pageExtension ? pageExtension : "");
            LTEXTURE page = LunaTexture::CreateFromFile(pageFile.c_str(), 0, 0xFF000000u);
            if (!luna::PageWithinFontBudget(page, texels, file, pageFile)) break;
            object.pages.push_back(page);
        }
        return luna::AddLive(hl::g_fontSprites, std::move(object));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    for (LTEXTURE page : object.pages) LunaTexture::Release(page);
    Luna::LogError(std::string("font not loaded: ") + file + " (out of memory)");
    return INVALID_HANDLE;
}

void LunaFontSprite::ResetBuffer(LFONTSPRITE, int) {}
void LunaFontSprite::UpdateBuffer(LFONTSPRITE) {}
void LunaFontSprite::Rendering(LFONTSPRITE) {}

void LunaFontSprite::Release(LFONTSPRITE handle) {
    auto* object = luna::FindLive(hl::g_fontSprites, handle);
    if (!object) return;
    for (LTEXTURE page : object->pages) LunaTexture::Release(page);
    *object = hl::FontSpriteObject{};
}

LFONT LunaFont::Create(const char*, int, int, int) {
    return luna::AddLive(hl::g_fonts, hl::FontObject{true, INVALID_HANDLE});
}

void LunaFont::SetDestination(LFONT font, LTEXTURE texture) {
    if (auto* object = luna::FindLive(hl::g_fonts, font)) object->destination = texture;
}

void LunaFont::Begin(LFONT font, int) { hl::g_drawing = luna::FindLive(hl::g_fonts, font) ? font : INVALID_HANDLE; }

void LunaFont::DrawText(int x, int y, uint32_t colour, const char* utf8) {
    auto* object = luna::FindLive(hl::g_fonts, hl::g_drawing);
    if (!object || !utf8) return;
    hl::AddFontText(object->destination, LunaFontTextRecord{x, y, colour, utf8});
}

void LunaFont::End(LFONT) { hl::g_drawing = INVALID_HANDLE; }

void LunaFont::Release(LFONT font) {
    auto* object = luna::FindLive(hl::g_fonts, font);
    if (!object) return;
    *object = hl::FontObject{};
    if (hl::g_drawing == font) hl::g_drawing = INVALID_HANDLE;
}
