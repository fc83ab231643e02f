// Bitmap-font text on the hsfont batch.
#pragma once
#include <cstdint>

// Glyph number of a text byte (79 for anything the font lacks).
int32_t GlyphOf(uint8_t ch);
void DrawNumber(float x, float y, int32_t n, float w, float h, uint32_t colour, int32_t style);
void DrawChar(float x, float y, uint8_t ch, float w, float h, uint32_t colour);
void DrawString(float x, float y, const char* text, float w, float h, uint32_t colour);
void DrawCharRotated(float x, float y, uint8_t ch, float w, float h, uint32_t colour, int32_t angle);
void DrawStringRotated(float x, float y, const char* text, float w, float h, uint32_t colour, int32_t angle);
