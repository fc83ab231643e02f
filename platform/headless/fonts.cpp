// The bitmap-font sprite (file and pages only) and the system font, whose
// texts are recorded on their destination texture.

#include "Luna.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "headless_state.h"

namespace luna::headless {

namespace {
// Keeps two handle tables: bitmap-font sprites, which own the texture pages loaded for them, and
// system fonts, which hold only a destination texture. No glyph is drawn. Between Begin and End
// one font is current, and DrawText passes its text to AddFontText for that font's destination, so
// the text ends up in the texture's list and not here.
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
    if (!luna::LoadFontPages(file, pageExtension, 0, object.pages)) return INVALID_HANDLE;
    return luna::AddLive(hl::g_fontSprites, std::move(object));
}

void LunaFontSprite::ResetBuffer(LFONTSPRITE, int) {}
void LunaFontSprite::UpdateBuffer(LFONTSPRITE) {}
void LunaFontSprite::Rendering(LFONTSPRITE) {}

void LunaFontSprite::Release(LFONTSPRITE handle) {
    auto* object = luna::FindLive(hl::g_fontSprites, handle);
    if (!object) return;
    // The font sprite owns its pages, so they are released before the slot is blanked and the list
    // is lost.
    for (LTEXTURE page : object->pages) LunaTexture::Release(page);
    *object = hl::FontSpriteObject{};
}

LFONT LunaFont::Create(const char*, int, int, int) {
    return luna::AddLive(hl::g_fonts, hl::FontObject{true, INVALID_HANDLE});
}

void LunaFont::SetDestination(LFONT font, LTEXTURE texture) {
    if (auto* object = luna::FindLive(hl::g_fonts, font)) object->destination = texture;
}

// A handle that is not live ends the current drawing, so later texts are dropped and do not reach
// the previous font's texture.
void LunaFont::Begin(LFONT font, int) { hl::g_drawing = luna::FindLive(hl::g_fonts, font) ? font : INVALID_HANDLE; }

void LunaFont::DrawText(int x, int y, uint32_t colour, const char* utf8) {
    // The destination is read at each call, so a SetDestination after Begin affects the next text.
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
