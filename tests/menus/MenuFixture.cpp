// Helpers of the menu suites: reading text back, title navigation, top-outs.
#include "MenuFixture.h"
#include <algorithm>
#include "support/GlyphText.h"
#include <cmath>
#include "frame/GameResources.h"
#include "frame/ObjectFuncs.h"
#include "support/GridFixture.h"

namespace menutest {
namespace {

// Turns queued font quads back into text, so tests can check drawn words, and provides shortcuts
// for menu steps, fades and top-outs. RowQuads picks the quads of one line and sorts them by x,
// CharOf maps a source rectangle back to its character, and Row and RowX build on these. They read
// whatever is queued at that moment, so a test calls ClearBatches, then draws, then reads.
char GlyphChar(int g) {
    const char c = glyphtext::CharOfGlyph(g);
    return c ? c : ' ';
}

// The character of a font quad: a small digit or a glyph of the grid.
char CharOf(const LunaQuad& q) {
    const int col = static_cast<int>(q.src.x) / 8;
    if (q.src.y == 0.0f) return static_cast<char>('0' + col);
    // Glyphs sit 16 to a row in 8-pixel cells below the digit strip: source (16, 24) is row 2,
    // column 2, so glyph 34.
    const int row = (static_cast<int>(q.src.y) - 8) / 8;
    return GlyphChar(row * 16 + col);
}

std::vector<LunaQuad> RowQuads(float y, uint32_t colour, float h) {
    std::vector<LunaQuad> row;
    for (const LunaQuad& q : LunaHeadless::Queued(GameResources::hsfontBatch)) {
        // Position and height are compared exactly, so a y that is off by a fraction finds
        // nothing.
        if (q.rotated || q.dst.y != y || q.dst.h != h) continue;
        if (colour != kAnyColour && q.colour != colour) continue;
        row.push_back(q);
    }
    std::stable_sort(row.begin(), row.end(), [](const LunaQuad& a, const LunaQuad& b) { return a.dst.x < b.dst.x; });
    return row;
}

}  // namespace

std::string Row(float y, uint32_t colour, float glyphHeight) {
    const std::vector<LunaQuad> row = RowQuads(y, colour, glyphHeight);
    std::string text;
    for (size_t i = 0; i < row.size(); ++i) {
        // Glyphs 16 wide at x 0 and 16 touch, while 0 and 32 leave a gap and get one blank,
        // however wide the gap is. The half pixel absorbs rounding.
        if (i > 0 && row[i].dst.x - row[i - 1].dst.x > row[i - 1].dst.w + 0.5f) text += ' ';
        text += CharOf(row[i]);
    }
    return text;
}

float RowX(float y, uint32_t colour, float glyphHeight) {
    const std::vector<LunaQuad> row = RowQuads(y, colour, glyphHeight);
    return row.empty() ? -1.0f : row.front().dst.x;
}

void ClearBatches() { g_Game.resources.BeginBatches(); }

// Steps down until the cursor matches, so entry must be one that moving down can reach.
void ChooseMainEntry(int entry, int player) {
    while (g_Title.mainCursor != entry) Tap(player, BTN_DOWN);
    Press(player, BTN_A);
}

const ObjectRecord* NewestFadeOut() {
    // Newer fades stand in front of older ones in the live list.
    for (const ObjectRecord* r : g_Game.liveList) {
        if (r->state == OBJ_LIVE && r->action == &OF_A_FadeOut::instance) return r;
    }
    return nullptr;
}

int LiveFades() {
    int n = 0;
    for (const ObjectRecord* r : g_Game.liveList) {
        if (r->state == OBJ_LIVE && (r->action == &OF_A_FadeOut::instance || r->action == &OF_A_FadeIn::instance)) ++n;
    }
    return n;
}

void ForceTopOut(Player& player) {
    SetGrid(player, 0, std::vector<std::string>(25, "B"));
    player.state = PS_LANDED;
    player.waitCounter = 0;
}

}  // namespace menutest
