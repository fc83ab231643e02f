// LunaFont: UTF-8 text drawn with SDL_ttf into a texture's CPU copy.
// Every face name maps to IPAGothic, found through fontconfig.
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <vector>

#include "Luna.h"
#include "LunaSprite.h"
#include "backend.h"
#include "luna_core.h"
#include "textures.h"

namespace luna::sdl {
namespace {

// The face is opened when the first text is drawn: fontconfig's lookup
// and the font file stay out of start-up, and out of memory in games that
// never draw system text.
struct Font {
    // Create sets this and Release's reset clears it.
    bool live = false;
    int size = 0;
    bool tried = false;  // opening the face was attempted
    TTF_Font* face = nullptr;
    // Kept as a handle and looked up again by each DrawText and End, so no texture pointer is held
    // between calls.
    LTEXTURE destination = INVALID_HANDLE;
};
std::vector<Font> gFonts;
LFONT gCurrent = INVALID_HANDLE;
// Set by DrawText and read by End: however many texts are drawn after one Begin, the texture is
// uploaded once.
bool gDirty = false;
bool gTtf = false;

Font* Get(LFONT handle) { return luna::FindLive(gFonts, handle); }

constexpr int kDefaultSize = 16;

// Fontconfig offers its nearest face when the wanted one is absent, so a match alone proves
// nothing: the family is compared and a substitute logged. The path is empty when no file is
// found.
std::string FindFaceFile() {
    if (!FcInit()) return {};
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
    // Both substitutions complete the pattern and have to come before the match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // The string belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) != "IPAGothic")
            Luna::LogError(std::string("font IPAGothic not installed; using ") + reinterpret_cast<char*>(family));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

// Source over destination, both ARGB with straight alpha.
uint32_t Over(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return dst;
    uint32_t da = dst >> 24;
    // Half-opaque white (a = 128) over opaque black: outA = 128 + 255 * 127 / 255 = 255, and each
    // channel becomes 255 * 128 / 255 = 128.
    uint32_t outA = a + da * (255 - a) / 255;
    if (outA == 0) return 0;
    // Each colour is weighted by its own alpha and divided by the result's. Over an empty pixel
    // (da = 0) this gives s * a / a = s, so glyph edges are not darkened by the pixel's stored
    // colour.
    auto mix = [&](uint32_t s, uint32_t d) { return (s * a + d * da * (255 - a) / 255) / outA; };
    return (outA << 24) | (mix(r, (dst >> 16) & 0xFF) << 16) | (mix(g, (dst >> 8) & 0xFF) << 8) | mix(b, dst & 0xFF);
}

void DrawLine(TTF_Font* face, TextureObject& target, int x, int y, uint32_t colour, const std::string& line) {
    if (line.empty()) return;
    // Only the rendered alpha is read below; the text's colour comes from the colour argument.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, line.c_str(), white);
    if (!rendered) return;
    // In this format each pixel is one 32-bit value with alpha in the top byte, which the shifts
    // below rely on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return;
    uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF, alpha = colour >> 24;
    std::vector<uint32_t>& pixels = CpuPixels(target);
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= target.height) continue;
        // The pitch counts bytes and may include padding, so rows are stepped in bytes, not
        // pixels.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                static_cast<size_t>(row) * surface->pitch);
        uint32_t* dst = &pixels[static_cast<size_t>(ty) * target.width];
        for (int col = 0; col < surface->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= target.width) continue;
            // The glyph's coverage scaled by the text's alpha: 128 and 128 give 128 * 128 / 255 =
            // 64.
            uint32_t coverage = (src[col] >> 24) * alpha / 255;
            dst[tx] = Over(dst[tx], r, g, b, coverage);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

TTF_Font* Face(Font& f) {
    if (f.tried) return f.face;
    // Set before anything can fail, so a font that cannot be opened is logged once and not tried
    // again.
    f.tried = true;
    if (!gTtf) {
        if (TTF_Init() != 0) {
            Luna::LogError(std::string("fonts: ") + TTF_GetError());
            return nullptr;
        }
        gTtf = true;
    }
    // Looked up once per process and shared by fonts of every size; an empty result is kept too.
    static const std::string file = FindFaceFile();
    f.face = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), f.size);
    if (!f.face) Luna::LogError("font not found: IPAGothic");
    return f.face;
}

}  // namespace

void FontsShutdown() {
    // Faces have to be closed before TTF_Quit ends the library they belong to.
    for (Font& f : gFonts)
        if (f.face) TTF_CloseFont(f.face);
    gFonts.clear();
    gCurrent = INVALID_HANDLE;
    if (gTtf) TTF_Quit();
    gTtf = false;
}

}  // namespace luna::sdl

using namespace luna::sdl;

// Only the size counts, and zero or less becomes 16. The face itself waits for Face.
LFONT LunaFont::Create(const char*, int size, int, int) {
    return luna::AddLive(gFonts, Font{true, size > 0 ? size : kDefaultSize, false, nullptr, INVALID_HANDLE});
}

void LunaFont::SetDestination(LFONT font, LTEXTURE texture) {
    if (Font* f = Get(font)) f->destination = texture;
}

void LunaFont::Begin(LFONT font, int) {
    gCurrent = Get(font) ? font : INVALID_HANDLE;
    gDirty = false;
}

void LunaFont::DrawText(int x, int y, uint32_t colour, const char* utf8) {
    Font* f = Get(gCurrent);
    TextureObject* target = f ? GetTexture(f->destination) : nullptr;
    if (!f || !target || !utf8 || !target->created) return;
    TTF_Font* face = Face(*f);
    if (!face) return;
    int skip = TTF_FontLineSkip(face);
    std::string text = utf8;
    size_t start = 0;
    // The bound includes text.size() so that the last line is reached. "a\n" gives "a", then an
    // empty line at 2, then start = 3 ends the loop. Empty lines draw nothing but still move y
    // down.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        DrawLine(face, *target, x, y, colour, text.substr(start, end - start));
        y += skip;
        start = end + 1;
    }
    gDirty = true;
}

void LunaFont::End(LFONT font) {
    // INVALID_HANDLE stands for the font given to Begin.
    Font* f = Get(font == INVALID_HANDLE ? gCurrent : font);
    if (f && gDirty) {
        if (TextureObject* target = GetTexture(f->destination)) UploadPixels(*target);
    }
    gDirty = false;
    gCurrent = INVALID_HANDLE;
}

void LunaFont::Release(LFONT font) {
    Font* f = Get(font);
    if (!f) return;
    // The reset below would drop the pointer without closing the face.
    if (f->face) TTF_CloseFont(f->face);
    *f = Font{};
    if (gCurrent == font) gCurrent = INVALID_HANDLE;
}
