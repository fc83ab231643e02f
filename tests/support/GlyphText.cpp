// Reading bitmap-font glyphs back as characters.
#include "support/GlyphText.h"

namespace glyphtext {

// Turns a font glyph index back into its character: letters and digits by offset (35 gives '3'),
// the other characters by table, and 0 for an index outside these, negative ones included.
char CharOfGlyph(int g) {
    if (g >= 0 && g <= 25) return static_cast<char>('A' + g);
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
        case 79: return ' ';
        default: return 0;
    }
}

}  // namespace glyphtext
