// Reading bitmap-font glyphs back as characters.
#pragma once

namespace glyphtext {

// The character a glyph of the font grid stands for; 0 for a glyph that no
// character selects (79, the space, reads as ' ').
char CharOfGlyph(int glyph);

}  // namespace glyphtext
