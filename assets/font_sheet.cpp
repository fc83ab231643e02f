// hsfont.bmp: digits, the glyph grid, tall digits and the number labels.
#include <string>

#include "font.h"
#include "painters.h"

namespace gen {

char GridChar(int g) {
    if (g < 26) return static_cast<char>('A' + g);
    if (g >= 32 && g <= 41) return static_cast<char>('0' + g - 32);
    switch (g) {
        case 26: return '.';
        case 27: return ':';
        case 28: return '+';
        case 29: return '-';
        case 30: return '*';
        case 31: return '/';
        case 45: return '<';
        case 46: return '>';
        case 47: return '@';
        case 61: return '_';
        case 62: return '(';
        case 63: return ')';
        case 77: return '\'';
        default: return 0;
    }
}

namespace {

// The tall digits cover these grid cells.
bool UnderTallDigits(int g) { return (g >= 48 && g <= 57) || (g >= 64 && g <= 73); }

}  // namespace

Image PaintFontSheet() {
    Image img(128, 64);
    TextStyle plain;
    for (int d = 0; d < 10; ++d) DrawGlyph(img, 8 * d, 0, static_cast<char>('0' + d), plain);
    for (int g = 0; g < 80; ++g) {
        char ch = GridChar(g);
        if (ch && !UnderTallDigits(g)) DrawGlyph(img, (g % 16) * 8, (g / 16) * 8 + 8, ch, plain);
    }
    TextStyle tall;
    tall.scaleY = 2;
    tall.colour = Rgb(255, 255, 255);
    tall.bottom = Rgb(200, 220, 255);
    for (int d = 0; d < 10; ++d) DrawGlyph(img, 8 * d, 32, static_cast<char>('0' + d), tall);
    // Number labels: plural form (its first 20 texels the singular), colours, largest group.
    Rgba label = Rgb(255, 255, 255);
    DrawMicro(img, 80, 25, "CHAIN", label);
    DrawMicro(img, 100, 25, "S", label);
    DrawMicro(img, 80, 33, "COLOR", label);
    DrawMicro(img, 80, 41, "LINK", label);
    DrawMicro(img, 84, 50, "NEUTRALIZE", label);
    img.Fill(84, 55, 39, 1, Rgb(120, 200, 255));
    // The fades stretch this texel over the screen.
    img.Set(1, 1, Rgb(255, 255, 255));
    img.AvoidKey();
    return img;
}

}  // namespace gen
