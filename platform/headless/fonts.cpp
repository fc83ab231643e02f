// The bitmap-font sprite (file and pages only) and the system font, whose
// texts are recorded on their destination texture.
#include <sstream>
#include "Luna.h"
#include "LunaFile.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "headless_state.h"

namespace luna::headless {

namespace {
constexpr int kMaxPages = 64;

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

template <typename T>
T* Find(std::vector<T>& table, int32_t handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= table.size()) return nullptr;
    T* object = &table[static_cast<size_t>(handle)];
    return object->live ? object : nullptr;
}

template <typename T>
int32_t Add(std::vector<T>& table, T object) {
    size_t slot = 0;
    while (slot < table.size() && table[slot].live) ++slot;
    if (slot == table.size()) table.emplace_back();
    table[slot] = std::move(object);
    return static_cast<int32_t>(slot);
}

// "LFD 1", then "pages N" and one "page NAME" line per page.
bool ParsePages(const std::vector<uint8_t>& bytes, std::vector<std::string>& pages) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != "LFD 1") return false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string key, value;
        fields >> key >> value;
        if (key == "page" && !value.empty() && pages.size() < kMaxPages) pages.push_back(value);
    }
    return true;
}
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
    std::vector<uint8_t> bytes;
    std::vector<std::string> names;
    if (!LunaFile::Load(file, bytes)) {
        Luna::LogError(std::string("font not loaded: ") + file);
        return INVALID_HANDLE;
    }
    if (!hl::ParsePages(bytes, names)) {
        Luna::LogError(std::string("font not loaded: ") + file + " (not an LFD 1 file)");
        return INVALID_HANDLE;
    }
    hl::FontSpriteObject object{true, {}};
    for (const auto& name : names) {
        object.pages.push_back(LunaTexture::CreateFromFile((name + (pageExtension ? pageExtension : "")).c_str(), 0,
                                                           0xFF000000u));
    }
    return hl::Add(hl::g_fontSprites, std::move(object));
}

void LunaFontSprite::ResetBuffer(LFONTSPRITE, int) {}
void LunaFontSprite::UpdateBuffer(LFONTSPRITE) {}
void LunaFontSprite::Rendering(LFONTSPRITE) {}

void LunaFontSprite::Release(LFONTSPRITE sprite) {
    auto* object = hl::Find(hl::g_fontSprites, sprite);
    if (!object) return;
    for (LTEXTURE page : object->pages) LunaTexture::Release(page);
    *object = hl::FontSpriteObject{};
}

LFONT LunaFont::Create(const char*, int, int, int) { return hl::Add(hl::g_fonts, hl::FontObject{true, INVALID_HANDLE}); }

void LunaFont::SetDestination(LFONT font, LTEXTURE texture) {
    if (auto* object = hl::Find(hl::g_fonts, font)) object->destination = texture;
}

void LunaFont::Begin(LFONT font, int) { hl::g_drawing = hl::Find(hl::g_fonts, font) ? font : INVALID_HANDLE; }

void LunaFont::DrawText(int x, int y, uint32_t colour, const char* utf8) {
    auto* object = hl::Find(hl::g_fonts, hl::g_drawing);
    if (!object || !utf8) return;
    hl::AddFontText(object->destination, LunaFontTextRecord{x, y, colour, utf8});
}

void LunaFont::End(LFONT) { hl::g_drawing = INVALID_HANDLE; }

void LunaFont::Release(LFONT font) {
    auto* object = hl::Find(hl::g_fonts, font);
    if (!object) return;
    *object = hl::FontObject{};
    if (hl::g_drawing == font) hl::g_drawing = INVALID_HANDLE;
}
