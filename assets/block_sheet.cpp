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

// One 16x16 crystal cell at (ox, oy) with the given link bits.
void PaintCrystal(Image& img, int ox, int oy, int colour, int links, Look look) {
    const Crystal& k = kCrystals[colour];
    Rgba base = k.base, dark = k.dark, light = k.light;
    if (look == Look::Excited) {
        base = Lighten(k.base, 0.35f);
        dark = k.base;
        light = Rgb(255, 255, 255);
    } else if (look == Look::Sealed) {
        base = Mix(Scale(k.base, 0.55f), Rgb(70, 70, 90), 0.45f);
        dark = Rgb(30, 28, 44);
        light = Mix(k.base, Rgb(160, 160, 180), 0.5f);
    }
    auto inside = [&](int x, int y) {
        float dx = x + 0.5f - 8.0f, dy = y + 0.5f - 8.0f;
        if (InShape(colour, dx, dy)) return true;
        // Connectors: a bar from the centre to each linked edge.
        if ((links & 1) && dx >= 0 && std::fabs(dy) <= 3.5f) return true;
        if ((links & 2) && dy >= 0 && std::fabs(dx) <= 3.5f) return true;
        if ((links & 4) && dx <= 0 && std::fabs(dy) <= 3.5f) return true;
        if ((links & 8) && dy <= 0 && std::fabs(dx) <= 3.5f) return true;
        return false;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!inside(x, y)) continue;
            bool edgeL = !inside(x - 1, y) && !(x == 0 && (links & 4));
            bool edgeT = !inside(x, y - 1) && !(y == 0 && (links & 8));
            bool edgeR = !inside(x + 1, y) && !(x == 15 && (links & 1));
            bool edgeB = !inside(x, y + 1) && !(y == 15 && (links & 2));
            Rgba c = base;
            if (edgeR || edgeB) c = dark;
            else if (edgeL || edgeT) c = light;
            else {
                float dx = x + 0.5f - 8.0f, dy = y + 0.5f - 8.0f;
                // Facet shading: lighter up-left, deeper down-right.
                float f = (dx + dy) / 16.0f;
                c = f < -0.2f ? Mix(base, light, 0.35f) : f > 0.25f ? Mix(base, dark, 0.3f) : base;
                if (InMark(colour, dx, dy)) c = look == Look::Sealed ? Mix(base, dark, 0.5f) : Mix(base, light, 0.75f);
            }
            img.Set(ox + x, oy + y, c);
        }
    if (look == Look::Excited) {
        // A white rim and sparkle: glowing.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (!inside(x, y) && (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)))
                    img.Set(ox + x, oy + y, Lighten(k.base, 0.6f));
        img.Set(ox + 5, oy + 4, Rgb(255, 255, 255));
        img.Set(ox + 4, oy + 5, Rgb(255, 255, 255));
        img.Set(ox + 5, oy + 5, Rgb(255, 255, 255));
        img.Set(ox + 6, oy + 5, Rgb(255, 255, 255));
        img.Set(ox + 5, oy + 6, Rgb(255, 255, 255));
    }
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
