// block.bmp: four colour bands of plain, excited and sealed crystals.
#include <cmath>
#include <string>

#include "font.h"
#include "painters.h"

namespace gen {

namespace {

struct Crystal {
    Rgba base;
    Rgba dark;
    Rgba light;
};

const Crystal kCrystals[4] = {
    {Rgb(232, 52, 60), Rgb(120, 18, 34), Rgb(255, 170, 160)},   // red: round
    {Rgb(56, 208, 88), Rgb(16, 96, 44), Rgb(180, 255, 170)},    // green: diamond
    {Rgb(64, 128, 255), Rgb(22, 44, 140), Rgb(170, 210, 255)},  // blue: square
    {Rgb(246, 212, 48), Rgb(140, 96, 12), Rgb(255, 248, 180)},  // yellow: octagon
};

// Inside test of the crystal's outline, relative to the cell centre (pixel units).
bool InShape(int colour, float dx, float dy) {
    float ax = std::fabs(dx), ay = std::fabs(dy);
    switch (colour) {
        case 0: return dx * dx + dy * dy <= 6.6f * 6.6f;
        case 1: return ax + ay <= 7.6f;
        case 2: return ax <= 6.0f && ay <= 6.0f;
        default: return ax <= 6.6f && ay <= 6.6f && ax + ay <= 9.2f;
    }
}

// The crystal's own mark, telling the colours apart without hue.
bool InMark(int colour, float dx, float dy) {
    float ax = std::fabs(dx), ay = std::fabs(dy);
    switch (colour) {
        case 0: return dx * dx + dy * dy <= 2.2f * 2.2f;                           // dot
        case 1: return ax + ay <= 3.1f && ax + ay >= 1.4f;                         // small diamond ring
        case 2: return (ax <= 3.0f && ay <= 3.0f) && (ax >= 1.5f || ay >= 1.5f);   // square ring
        default: return (ax <= 0.9f && ay <= 3.2f) || (ay <= 0.9f && ax <= 3.2f);  // plus
    }
}

enum class Look { Plain, Excited, Sealed };

// The colours of a look: excited crystals glow, sealed ones are dimmed.
Crystal LookColours(const Crystal& k, Look look) {
    if (look == Look::Excited) return {Lighten(k.base, 0.35f), k.base, Rgb(255, 255, 255)};
    if (look == Look::Sealed) {
        return {Mix(Scale(k.base, 0.55f), Rgb(70, 70, 90), 0.45f), Rgb(30, 28, 44),
                Mix(k.base, Rgb(160, 160, 180), 0.5f)};
    }
    return k;
}

// The outline of one colour's crystal with a connector bar from the centre
// to each linked edge (bits 1 right, 2 down, 4 left, 8 up).
struct CrystalOutline {
    int colour;
    int links;

    bool Inside(int x, int y) const {
        float dx = x + 0.5f - 8.0f, dy = y + 0.5f - 8.0f;
        if (InShape(colour, dx, dy)) return true;
        if ((links & 1) && dx >= 0 && std::fabs(dy) <= 3.5f) return true;
        if ((links & 2) && dy >= 0 && std::fabs(dx) <= 3.5f) return true;
        if ((links & 4) && dx <= 0 && std::fabs(dy) <= 3.5f) return true;
        if ((links & 8) && dy <= 0 && std::fabs(dx) <= 3.5f) return true;
        return false;
    }

    // A texel whose neighbour (nx, ny) is outside; a connector runs on across
    // its linked edge of the cell.
    bool OnEdge(int nx, int ny, int edgeLink) const {
        const bool leavesCell = nx < 0 || nx > 15 || ny < 0 || ny > 15;
        return !Inside(nx, ny) && !(leavesCell && (links & edgeLink));
    }

    bool Rimmed(int x, int y) const {
        return !Inside(x, y) && (Inside(x - 1, y) || Inside(x + 1, y) || Inside(x, y - 1) || Inside(x, y + 1));
    }
};

// A texel inside the outline: dark edges down-right, light edges up-left,
// facet shading and the colour's mark within.
Rgba CrystalTexel(const CrystalOutline& outline, const Crystal& c, Look look, int x, int y) {
    if (outline.OnEdge(x + 1, y, 1) || outline.OnEdge(x, y + 1, 2)) return c.dark;
    if (outline.OnEdge(x - 1, y, 4) || outline.OnEdge(x, y - 1, 8)) return c.light;
    float dx = x + 0.5f - 8.0f, dy = y + 0.5f - 8.0f;
    if (InMark(outline.colour, dx, dy))
        return look == Look::Sealed ? Mix(c.base, c.dark, 0.5f) : Mix(c.base, c.light, 0.75f);
    // Facet shading: lighter up-left, deeper down-right.
    float f = (dx + dy) / 16.0f;
    return f < -0.2f ? Mix(c.base, c.light, 0.35f) : f > 0.25f ? Mix(c.base, c.dark, 0.3f) : c.base;
}

// A white rim and sparkle: glowing.
void PaintGlow(Image& img, int ox, int oy, const CrystalOutline& outline, Rgba base) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (outline.Rimmed(x, y)) img.Set(ox + x, oy + y, Lighten(base, 0.6f));
    img.Set(ox + 5, oy + 4, Rgb(255, 255, 255));
    img.Set(ox + 4, oy + 5, Rgb(255, 255, 255));
    img.Set(ox + 5, oy + 5, Rgb(255, 255, 255));
    img.Set(ox + 6, oy + 5, Rgb(255, 255, 255));
    img.Set(ox + 5, oy + 6, Rgb(255, 255, 255));
}

// One 16x16 crystal cell at (ox, oy) with the given link bits.
void PaintCrystal(Image& img, int ox, int oy, int colour, int links, Look look) {
    const Crystal colours = LookColours(kCrystals[colour], look);
    const CrystalOutline outline{colour, links};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (outline.Inside(x, y)) img.Set(ox + x, oy + y, CrystalTexel(outline, colours, look, x, y));
        }
    if (look == Look::Excited) PaintGlow(img, ox, oy, outline, kCrystals[colour].base);
}

// The turns left on a sealed crystal: micro digits on a dark plate.
void PaintSealMark(Image& img, int ox, int oy, int turns) {
    std::string text = turns >= 16 ? "" : std::to_string(turns);
    int w = static_cast<int>(text.size()) * 4 - 1;
    if (turns >= 16) {
        // A padlock.
        img.Fill(ox + 4, oy + 8, 8, 6, Rgb(200, 200, 215));
        img.Frame(ox + 4, oy + 8, 8, 6, Rgb(40, 38, 60));
        img.Frame(ox + 5, oy + 3, 6, 6, Rgb(200, 200, 215));
        img.Fill(ox + 7, oy + 10, 2, 2, Rgb(40, 38, 60));
        return;
    }
    int x = ox + 8 - (w + 1) / 2, y = oy + 5;
    img.Fill(x - 1, y - 1, w + 2, 7, Rgb(24, 22, 36));
    DrawMicro(img, x, y, text, Rgb(255, 255, 255));
}

}  // namespace

Image PaintBlockSheet() {
    Image img(256, 256);
    for (int c = 0; c < 4; ++c) {
        int band = 64 * c;
        for (int bits = 0; bits < 16; ++bits) {
            PaintCrystal(img, 16 * bits, band, c, bits, Look::Plain);
            PaintCrystal(img, 16 * bits, band + 16, c, bits, Look::Excited);
        }
        for (int turns = 1; turns <= 16; ++turns) {
            int x = 16 * (turns - 1);
            PaintCrystal(img, x, band + 32, c, 0, Look::Sealed);
            PaintSealMark(img, x, band + 32, turns);
        }
        // The aim lines read this texel: the crystal's own colour.
        img.Set(4, band + 4, kCrystals[c].base);
    }
    img.AvoidKey();
    return img;
}

}  // namespace gen
