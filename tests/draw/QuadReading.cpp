// Reading queued quads back: text rows, quads at a place, batch snapshots.
#include "draw/QuadReading.h"
#include <algorithm>
#include <cmath>
#include "LunaHeadless.h"
#include "support/GlyphText.h"

namespace drawtest {
namespace {

// Turns queued quads back into characters, rows and counts, so tests can state what the screen
// shows. Row relies on CharOf to drop quads that are not font cells, while At and Count compare
// rectangles alone; places match within 0.01 pixel.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

char CharOf(const LunaQuad& q) {
    const int col = static_cast<int>(q.src.x) / 8;
    if (q.src.w != 8) return 0;
    if (q.src.h == 16 && q.src.y == 32 && col <= 9) return static_cast<char>('0' + col);
    if (q.src.h != 8) return 0;
    if (q.src.y == 0 && col <= 9) return static_cast<char>('0' + col);
    const int row = (static_cast<int>(q.src.y) - 8) / 8;
    // The grid has 16 columns and five rows, starting at y 8: source (24, 16) is glyph 1 x 16 + 3
    // = 19. The y test is needed because division cuts toward zero, which would turn y 4 into row
    // 0.
    if (q.src.y < 8 || row > 4) return 0;
    return glyphtext::CharOfGlyph(row * 16 + col);
}

std::string Row(const Quads& quads, float y) {
    Quads row;
    for (const LunaQuad& q : quads) {
        if (!q.rotated && Near(q.dst.y, y) && CharOf(q) != 0) row.push_back(q);
    }
    std::stable_sort(row.begin(), row.end(), [](const LunaQuad& a, const LunaQuad& b) { return a.dst.x < b.dst.x; });
    std::string text;
    float right = 0.0f;
    for (size_t i = 0; i < row.size(); ++i) {
        // Half a pixel of slack keeps rounding from splitting a word.
        if (i > 0 && row[i].dst.x > right + 0.5f) text += ' ';
        text += CharOf(row[i]);
        right = row[i].dst.x + row[i].dst.w;
    }
    return text;
}

Quads At(const Quads& quads, float x, float y) {
    Quads out;
    for (const LunaQuad& q : quads) {
        if (Near(q.dst.x, x) && Near(q.dst.y, y)) out.push_back(q);
    }
    return out;
}

bool SameRect(const RECTF& a, const RECTF& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.w, b.w) && Near(a.h, b.h);
}

int Count(const Quads& quads, const RECTF& dst, const RECTF& src) {
    return static_cast<int>(std::count_if(
        quads.begin(), quads.end(), [&](const LunaQuad& q) { return SameRect(q.dst, dst) && SameRect(q.src, src); }));
}

Quads Queued(LSPRITE batch) { return LunaHeadless::Queued(batch); }

}  // namespace drawtest
