// Textures without pixels on a GPU: size, source file and the texts drawn.
#include "Luna.h"
#include "LunaFile.h"
#include "LunaTexture.h"
#include "headless_state.h"
#include "luna_core.h"

namespace luna::headless {

namespace {
// Replaces GPU textures with a table of sizes, file names and drawn texts. Loading decodes the
// image to check it and learn its size, then lets the pixels go. LunaFont::DrawText adds texts
// through AddFontText, ColorFill empties the list, and FontTexts reads it. Handles that are not
// live give zero sizes or empty results, and changes to them are ignored.
constexpr size_t kMaxFontTexts = 4096;

struct TextureObject {
    bool live = false;
    int width = 0;
    int height = 0;
    std::string file;
    std::vector<LunaFontTextRecord> texts;
};

std::vector<TextureObject> g_textures;

TextureObject* Find(LTEXTURE texture) { return FindLive(g_textures, texture); }

LTEXTURE Add(int width, int height, const std::string& file) {
    return AddLive(g_textures, TextureObject{true, width, height, file, {}});
}
}  // namespace

bool TextureLive(LTEXTURE texture) { return Find(texture) != nullptr; }

std::string TextureFile(LTEXTURE texture) {
    TextureObject* object = Find(texture);
    return object ? object->file : std::string();
}

const std::vector<LunaFontTextRecord>& FontTexts(LTEXTURE texture) {
    // A shared empty list gives callers something to refer to for a dead handle. For a live one
    // the reference points into the table, so do not keep it while textures are created or
    // released.
    static const std::vector<LunaFontTextRecord> none;
    TextureObject* object = Find(texture);
    return object ? object->texts : none;
}

void AddFontText(LTEXTURE texture, LunaFontTextRecord record) {
    if (TextureObject* object = Find(texture)) AppendBounded(object->texts, std::move(record), kMaxFontTexts);
}

void ResetTextures() { g_textures.clear(); }

}  // namespace luna::headless

LTEXTURE LunaTexture::CreateFromFile(const char* file, int, uint32_t colourKey) {
    if (!file || !*file) return INVALID_HANDLE;
    std::vector<uint8_t> bytes;
    if (!LunaFile::Load(file, bytes)) {
        Luna::LogError(std::string("texture not loaded: ") + file);
        return INVALID_HANDLE;
    }
    luna::Image image;
    std::string error;
    if (!luna::DecodeImage(bytes, image, error)) {
        Luna::LogError(std::string("texture not loaded: ") + file + " (" + error + ")");
        return INVALID_HANDLE;
    }
    luna::ApplyColourKey(image, colourKey);
    return luna::headless::Add(image.width, image.height, file);
}

LTEXTURE LunaTexture::Create(int width, int height, int) {
    if (width <= 0 || height <= 0) return INVALID_HANDLE;
    return luna::headless::Add(width, height, "");
}

LTEXTURE LunaTexture::CreateRenderTarget(int width, int height, int format) { return Create(width, height, format); }

void LunaTexture::ColorFill(LTEXTURE texture, uint32_t) {
    // A fill covers what was drawn before, so the recorded texts go; the colour is not kept.
    if (auto* object = luna::headless::Find(texture)) object->texts.clear();
}

int LunaTexture::GetWidth(LTEXTURE texture) {
    auto* object = luna::headless::Find(texture);
    return object ? object->width : 0;
}

int LunaTexture::GetHeight(LTEXTURE texture) {
    auto* object = luna::headless::Find(texture);
    return object ? object->height : 0;
}

void LunaTexture::Release(LTEXTURE texture) {
    // The slot is blanked, not removed, so the handles of other textures stay valid; its texts go
    // as well.
    if (auto* object = luna::headless::Find(texture)) *object = luna::headless::TextureObject{};
}
