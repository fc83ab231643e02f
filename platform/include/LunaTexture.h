// Textures: loaded (BMP, TGA), created, render targets.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

class LunaTexture {
public:
    // Loaded through LunaFile from the current load path. Texels equal to
    // colourKey (ARGB, opaque black 0xFF000000) become transparent; TGA
    // alpha is kept. -1 when the file is missing or unreadable (logged).
    static LTEXTURE CreateFromFile(const char* file, int format, uint32_t colourKey);
    static LTEXTURE Create(int width, int height, int format);
    static LTEXTURE CreateRenderTarget(int width, int height, int format);
    static void ColorFill(LTEXTURE texture, uint32_t colour);
    static int GetWidth(LTEXTURE texture);  // 0 for -1
    static int GetHeight(LTEXTURE texture);
    static void Release(LTEXTURE texture);
};
