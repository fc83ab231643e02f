// 2D sprite batches and 3D sprites. Both kinds share one handle space, so
// LunaSprite3D::Rendering draws either.
#pragma once
#include <cstdint>
#include "LunaTypes.h"
#include "LunaStyle.h"

// One queued quad, as a batch keeps it.
struct LunaQuad {
    RECTF dst;
    RECTF src;
    float z;
    uint32_t colour;
    int32_t angle;  // 0 for DrawSquare
    bool rotated;   // queued with DrawSquareRotate
};

// One queued 3D sprite quad.
struct LunaQuad3D {
    float matrix[16];  // the style's transform
    float x, y, z, w, h;
    RECTF src;
    uint32_t colour;
};

class LunaSprite {
public:
    // Room for vertexCount / 6 quads.
    static LSPRITE Create(int vertexCount, int textureStages, int sort);
    static void SetTexture(LSPRITE sprite, int stage, LTEXTURE texture);
    static void ResetBuffer(LSPRITE sprite);   // empties the queue
    static void UpdateBuffer(LSPRITE sprite);  // closes the queue for drawing
    // Rectangles are x, y, w, h; the source in texels (a negative width
    // mirrors). Both are copied at the call. A quad beyond the capacity is
    // dropped.
    static void DrawSquare(LSPRITE sprite, const RECTF& dst, float z, const RECTF& src, uint32_t colour,
                           int stages = 1);
    // The same quad turned clockwise by angle (65536 a turn) about its centre.
    static void DrawSquareRotate(LSPRITE sprite, const RECTF& dst, float z, const RECTF& src, uint32_t colour,
                                 int32_t angle, int stages = 1, float offsetX = 0.0f, float offsetY = 0.0f);
    static void Rendering(LSPRITE sprite);
    static int GetQuadCount(LSPRITE sprite);
    static int GetCapacity(LSPRITE sprite);
    static void Release(LSPRITE sprite);
};

class LunaSprite3D {
public:
    static LSPRITE3D Create(int vertexCount, int textureStages);
    static void SetTexture(LSPRITE3D sprite, int stage, LTEXTURE texture);
    static void ResetBuffer(LSPRITE3D sprite);
    static void UpdateBuffer(LSPRITE3D sprite);
    // A w x h quad centred on (x, y, z), turned by style.
    static void DrawSquare(LSPRITE3D sprite, const LunaStyle& style, float x, float y, float z, float w, float h,
                           const RECTF& src, uint32_t colour, int stages = 1);
    // Draws the queued primitives of any sprite object (2D or 3D).
    static void Rendering(LSPRITE3D sprite);
    static void Release(LSPRITE3D sprite);
};

class LunaFontSprite {
public:
    // Loads a font file and its pages (page names + pageExtension).
    static LFONTSPRITE CreateFromFile(const char* file, const char* pageExtension, int unused1, int count, int unused2,
                                      int format);
    static void ResetBuffer(LFONTSPRITE sprite, int unused = 0);
    static void UpdateBuffer(LFONTSPRITE sprite);
    static void Rendering(LFONTSPRITE sprite);
    static void Release(LFONTSPRITE handle);
};

// The system font: UTF-8 text drawn into a destination texture.
class LunaFont {
public:
    static LFONT Create(const char* face, int size, int weight, int italic);
    static void SetDestination(LFONT font, LTEXTURE texture);
    static void Begin(LFONT font, int unused = 1);
    // Draws with the font of the last Begin; '\n' breaks lines.
    static void DrawText(int x, int y, uint32_t colour, const char* utf8);
    static void End(LFONT font = INVALID_HANDLE);
    static void Release(LFONT font);
};
