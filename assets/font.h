// Our own bitmap fonts: a 5x7 face and a 3x5 micro face, as data.
#pragma once
#include <string>

#include "image.h"

namespace gen {

struct TextStyle {
    int scaleX = 1;  // texels per font pixel
    int scaleY = 1;
    bool bold = true;    // each pixel also sets its right neighbour (5x7 face)
    bool shadow = true;  // ink one texel below and right
    Rgba colour = Rgb(255, 255, 255);
    Rgba bottom = Rgb(255, 255, 255);  // vertical gradient toward this (same as colour: flat)
    Rgba ink = kInk;
};

// Draws one 5x7 glyph with its top-left at (x, y); returns false for an unknown character.
bool DrawGlyph(Image& image, int x, int y, char ch, const TextStyle& style);
// Width in font pixels of a glyph as drawn.
int GlyphWidth(char ch, const TextStyle& style);
// Text in the 5x7 face, advance per character in texels (0: each glyph's own width plus one).
void DrawText(Image& image, int x, int y, const std::string& text, int advance, const TextStyle& style);
int TextWidth(const std::string& text, int advance, const TextStyle& style);
// Character of each glyph cell of hsfont.bmp's grid (0..79); 0 for cells nothing selects.
char GridChar(int glyph);
// Text in the 3x5 face, four texels per character, no shadow.
void DrawMicro(Image& image, int x, int y, const std::string& text, Rgba colour);

}  // namespace gen
