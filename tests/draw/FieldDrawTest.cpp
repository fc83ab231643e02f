// Field drawing: cell images, the aim preview by state, chip, banners, name.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "draw/DrawFixture.h"

using drawtest::At;
using drawtest::Count;
using drawtest::Quads;
using drawtest::Row;

namespace {

// Checks how a field cell and a player's side of the screen are drawn, by reading the queued quads
// back. The first test draws lone cells; the others start from the player that FieldDrawTest
// prepares, aiming over an empty field, and change a few of its values before calling Draw. Draw
// empties the batches, draws side 0 and returns blockBatch, from which Lines and Colour pick the
// aim lines and crystals. Text, chip and backing sit in other batches and are read after that
// call.
TEST(FieldCellDraw, SourceByContentLinksExcitementAndSeal) {
    harness::Boot(3, true);
    // The source is 16 * links across and 64 * (content - 1) down, plus 16 if excited: content 3
    // with links 15, excited, gives 240, 144. A seal takes over from both links and excitement: it
    // picks 16 * (seal - 1) across, with the seal capped at 15, and 32 below the content's first
    // row. Seal 20 on content 2 thus gives 240, 96.
    const struct {
        int content;
        uint32_t links;
        bool excited;
        int seal;
        float sx, sy;
    } cases[] = {
        {1, 0, false, 0, 0, 0},     {2, 5, false, 0, 80, 64},   {3, 15, true, 0, 240, 144},
        {4, 0, false, 1, 0, 224},   {1, 3, false, 15, 224, 32}, {2, 0, false, 16, 240, 96},
        {2, 9, false, 20, 240, 96}, {2, 4, true, 3, 32, 96},    {4, 8, true, 0, 128, 208},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.content) + " " + std::to_string(c.links) + " " + std::to_string(c.seal));
        g_Game.resources.BeginBatches();
        FieldCell cell{};
        cell.x = 100;
        cell.y = 200;
        cell.content = c.content;
        cell.links = c.links;
        cell.excited = c.excited;
        cell.seal = c.seal;
        cell.Draw();
        const Quads q = drawtest::Queued(GameResources::blockBatch);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_TRUE(drawtest::SameRect(q[0].dst, {92, 192, 16, 16}));
        EXPECT_TRUE(drawtest::SameRect(q[0].src, {c.sx, c.sy, 16, 16}));
        EXPECT_EQ(q[0].colour, 0xFFFFFFFFu);
    }
    g_Game.resources.BeginBatches();
    FieldCell empty{};
    empty.Draw();
    EXPECT_TRUE(drawtest::Queued(GameResources::blockBatch).empty());
}

class FieldDrawTest : public DrawTest {
protected:
    static constexpr float ox = 32, oy = 80;
    static constexpr int c = 3;  // columns 3 and 4: x 80 and 96

    // Leaves a known piece and field: contents 1 and 2 side by side at the bottom of the piece,
    // nothing above them, and colour 3 for the pieces drawn from the sequence, so a preview of
    // those can be told from the piece in hand.
    void SetUp() override {
        DrawTest::SetUp();
        Player& p = Side(0);
        for (auto& column : p.fields[0]) {
            for (FieldCell& cell : column) cell.content = 0;
        }
        p.state = PS_AIMING;
        p.cursorLine = c;
        p.swapTimer = 0;
        p.waitCounter = 0;
        p.frameCounter = 0;
        p.shownAnnounced = 0;
        p.announcedNeutralize = 0;
        const int piece[4] = {1, 2, 0, 0};
        std::memcpy(p.piece, piece, sizeof piece);
        for (int i = 0; i < 256; ++i) p.colourSequence[i] = 3;
        for (int i = 0; i < 16; ++i) p.shapePattern[i] = 0;
        p.pieceCounter = 6;
    }
    static Quads Draw() {
        ClearBatches();
        Side(0).Draw();
        return drawtest::Queued(GameResources::blockBatch);
    }
    static Quads Lines(const Quads& q) {
        Quads out;
        for (const LunaQuad& quad : q) {
            if (quad.dst.w == 2) out.push_back(quad);
        }
        return out;
    }
    // Width 16 keeps the lines out. Crystals are opaque white and ghosts see-through, so the
    // colour alone then separates them.
    static Quads Colour(const Quads& q, uint32_t colour) {
        Quads out;
        for (const LunaQuad& quad : q) {
            if (quad.dst.w == 16 && quad.colour == colour) out.push_back(quad);
        }
        return out;
    }
};

TEST_F(FieldDrawTest, SwapSlidesTheColumnsBackIntoPlace) {
    // The offset is the timer squared: 3 gives 9. At 4 it is 16, so each column is drawn exactly
    // at the other's place.
    const struct {
        int timer;
        float offset;
    } cases[] = {{0, 0}, {1, 1}, {3, 9}, {4, 16}};
    for (const auto& s : cases) {
        SCOPED_TRACE(s.timer);
        Side(0).swapTimer = s.timer;
        const Quads q = Draw();
        const float left = 80 + s.offset, right = 96 - s.offset;
        // The line is 2 wide and starts 7 in, the middle of a 16-wide column. It runs 368 down
        // from y 80 to 448, where the lowest row begins.
        EXPECT_EQ(Count(q, {left + 7, oy, 2, 368}, {4, 4, 1, 1}), 1);
        EXPECT_EQ(Count(q, {right + 7, oy, 2, 368}, {4, 68, 1, 1}), 1);
        EXPECT_EQ(Count(q, {left, oy - 16, 16, 16}, {0, 0, 16, 16}), 1);
        EXPECT_EQ(Count(q, {right, 448, 16, 16}, {0, 64, 16, 16}), 1);
    }
}

TEST_F(FieldDrawTest, AimingShowsLinesCrystalsAndGhosts) {
    Side(0).swapTimer = 3;
    const Quads q = Draw();
    const Quads lines = Lines(q);
    ASSERT_EQ(lines.size(), 2u);
    for (const LunaQuad& l : lines) EXPECT_EQ(l.colour, 0x80FFFFFFu);
    const Quads crystals = Colour(q, 0xFFFFFFFF);
    ASSERT_EQ(crystals.size(), 2u);
    EXPECT_TRUE(drawtest::SameRect(crystals[0].dst, {89, 64, 16, 16}));
    EXPECT_TRUE(drawtest::SameRect(crystals[1].dst, {87, 64, 16, 16}));
    EXPECT_TRUE(drawtest::SameRect(crystals[1].src, {0, 64, 16, 16}));
    const Quads ghosts = Colour(q, 0x80FFFFFF);
    ASSERT_EQ(ghosts.size(), 2u);
    EXPECT_TRUE(drawtest::SameRect(ghosts[0].dst, {89, 448, 16, 16}));
    EXPECT_TRUE(drawtest::SameRect(ghosts[1].dst, {87, 448, 16, 16}));
}

TEST_F(FieldDrawTest, TopCrystalShortensItsLineAndAddsAGhostAbove) {
    // Two ghosts now stack up in the left column, at 448 and 432, so its line ends one row
    // earlier: 368 - 16 = 352.
    Side(0).piece[PIECE_TL] = 1;
    const Quads q = Draw();
    EXPECT_EQ(Count(q, {87, oy, 2, 352}, {4, 4, 1, 1}), 1);
    EXPECT_EQ(Count(q, {103, oy, 2, 368}, {4, 68, 1, 1}), 1);
    EXPECT_EQ(Colour(q, 0xFFFFFFFF).size(), 3u);
    EXPECT_EQ(Count(q, {80, oy - 32, 16, 16}, {0, 0, 16, 16}), 1);
    EXPECT_EQ(Count(q, {80, 432, 16, 16}, {0, 0, 16, 16}), 1);
}

TEST_F(FieldDrawTest, GhostOverAFullColumnSitsOnThePiece) {
    // 24 rows of 16 fill the whole 384 of the field, which leaves no room for a line.
    for (int row = 0; row < 24; ++row) Side(0).fields[0][c][row].content = 3;
    const Quads q = Draw();
    // The line over the full column is left out; the ghost lands at oy - 16.
    const Quads lines = Lines(q);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].dst.x, 103.0f);
    const Quads ghosts = Colour(q, 0x80FFFFFF);
    ASSERT_EQ(ghosts.size(), 2u);
    EXPECT_TRUE(drawtest::SameRect(ghosts[0].dst, {80, oy - 16, 16, 16}));
}

TEST_F(FieldDrawTest, PreviewByState) {
    // pieceCounter 6: shape 1 (a top-left crystal); piece 5, the one in hand
    // before play: shape 2 (a top-right crystal).
    Side(0).shapePattern[5] = 2;
    Side(0).shapePattern[6] = 1;
    // While a turn resolves, only faint full-height lines show. In PS_TURN_END and PS_RESET the
    // piece is drawn 4 pixels higher for each unit of waitCounter: 10 lifts it by 40, 120 by 480.
    // The left line is 352 when the piece has a top-left crystal and 368 when it has not. A reset
    // with the counter at 0 shows no preview.
    const struct {
        int state, wait;
        size_t lines;
        uint32_t lineColour;
        float lineHeight;  // of the left column
        size_t crystals, ghosts;
        float crystalY;  // of the bottom-left crystal
        uint32_t ghostColour;
    } cases[] = {
        {PS_FALLING, 0, 2, 0x40FFFFFF, 384, 0, 0, 0, 0},
        {PS_LANDED, 0, 2, 0x40FFFFFF, 384, 0, 0, 0, 0},
        {PS_ERASING, 3, 2, 0x40FFFFFF, 384, 0, 0, 0, 0},
        {PS_TURN_END, 10, 2, 0x60FFFFFF, 352, 3, 3, oy - 16 - 40, 0x60FFFFFF},
        {PS_RESET, 120, 2, 0x60FFFFFF, 368, 3, 3, oy - 16 - 480, 0x60FFFFFF},
        {PS_RESET, 0, 0, 0, 0, 0, 0, 0, 0},
        {PS_WON, 0, 0, 0, 0, 0, 0, 0, 0},
        {PS_OUT, 0, 0, 0, 0, 0, 0, 0, 0},
        {PS_WIN_BANNER, 0, 0, 0, 0, 0, 0, 0, 0},
        {PS_LOSE_BANNER, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& s : cases) {
        SCOPED_TRACE(std::to_string(s.state) + " " + std::to_string(s.wait));
        Side(0).state = s.state;
        Side(0).waitCounter = s.wait;
        const Quads q = Draw();
        const Quads lines = Lines(q);
        ASSERT_EQ(lines.size(), s.lines);
        if (s.lines) {
            EXPECT_EQ(lines[0].colour, s.lineColour);
            EXPECT_EQ(lines[0].dst.h, s.lineHeight);
            // Source row 132 belongs to content 3, the colour in the sequence, not to the contents
            // 1 and 2 in hand.
            EXPECT_TRUE(drawtest::SameRect(lines[0].src, {4, 64 * 3 - 60, 1, 1}));
        }
        const Quads crystals = Colour(q, 0xFFFFFFFF);
        ASSERT_EQ(crystals.size(), s.crystals);
        if (s.crystals) {
            EXPECT_EQ(crystals[0].dst.y, s.crystalY);
        }
        EXPECT_EQ(Colour(q, s.ghostColour).size(), s.ghosts);
    }
}

TEST_F(FieldDrawTest, CrystalRowsAboveTheFieldShowOutsideTheTurn) {
    // Row r is drawn at y 448 - 16 * r, so rows from 24 up lie above the field. While aiming or
    // erasing, one of these two crystals is left out.
    Side(0).fields[0][0][27].content = 1;  // drawn at y 16
    Side(0).fields[0][0][28].content = 1;  // drawn at y 0
    Side(0).fields[0][11][0].content = 2;
    const struct {
        int state;
        size_t cells;
    } cases[] = {{PS_AIMING, 2}, {PS_ERASING, 2}, {PS_TURN_END, 3}, {PS_WON, 3}, {PS_LOSE_BANNER, 3}};
    for (const auto& s : cases) {
        SCOPED_TRACE(s.state);
        Side(0).state = s.state;
        const Quads q = Draw();
        // Columns 0 and 11 lie away from the aimed columns 3 and 4, so no preview crystal is
        // counted here.
        const size_t cells = At(q, 32, 16).size() + At(q, 32, 0).size() + At(q, 208, 448).size();
        EXPECT_EQ(cells, s.cells);
    }
}

TEST_F(FieldDrawTest, ChipAndBannerByState) {
    // LOSE starts 30 to the right of its centred place at x 64 and closes in by half a pixel a
    // frame: 22.5 off at frame 15, 0 at frame 60. Frame 135 stands where frame 15 did, 120 frames
    // earlier.
    const struct {
        int state, frame;
        size_t chips;
        uint32_t chipColour;
        const char* banner;
        float bannerX, bannerY;
    } cases[] = {
        {PS_AIMING, 0, 1, 0xFFFFFFFF, "", 0, 0},           {PS_OUT, 0, 1, 0xFF000000, "", 0, 0},
        {PS_WIN_BANNER, 0, 1, 0xFFFFFFFF, "WIN", 80, 208}, {PS_WIN_BANNER, 90, 1, 0xFFFFFFFF, "WIN", 80, 144},
        {PS_LOSE_BANNER, 0, 0, 0, "LOSE", 94, 368},        {PS_LOSE_BANNER, 15, 0, 0, "LOSE", 86.5f, 368},
        {PS_LOSE_BANNER, 60, 0, 0, "LOSE", 64, 368},       {PS_LOSE_BANNER, 135, 0, 0, "LOSE", 86.5f, 368},
    };
    for (const auto& s : cases) {
        SCOPED_TRACE(std::to_string(s.state) + " " + std::to_string(s.frame));
        Side(0).state = s.state;
        Side(0).frameCounter = s.frame;
        Draw();
        const Quads chips = drawtest::Queued(GameResources::charachipBatch);
        ASSERT_EQ(chips.size(), s.chips);
        if (s.chips) {
            EXPECT_EQ(chips[0].colour, s.chipColour);
            // Centred over the two aimed columns, 24 above the field.
            EXPECT_FLOAT_EQ(chips[0].dst.x + chips[0].dst.w / 2, 96);
        }
        const Quads text = Text();
        std::string banner;
        float x = 0, y = 0;
        for (const LunaQuad& q : text) {
            // Banner letters are the glyphs 32 wide; the first one gives the position of the whole
            // word.
            if (q.dst.w == 32) {
                if (banner.empty()) {
                    x = q.dst.x;
                    y = q.dst.y;
                }
                banner += drawtest::CharOf(q);
            }
        }
        EXPECT_EQ(banner, s.banner);
        if (s.banner[0]) {
            EXPECT_NEAR(x, s.bannerX, 0.01);
            EXPECT_NEAR(y, s.bannerY, 0.01);
        }
    }
}

TEST_F(FieldDrawTest, BackingAnnouncedAttackAndName) {
    Side(0).shownAnnounced = 12;
    std::strcpy(Side(0).name, "TEST");
    Draw();
    const Quads e1 = Effect1();
    ASSERT_EQ(Count(e1, {ox, oy, 192, 384}, {0, 0, 15, 15}), 1);
    EXPECT_EQ(e1[0].colour, 0x80000000u);
    EXPECT_EQ(At(Effect2(), ox + 64, oy - 80).size(), 1u);
    const Quads text = Text();
    const char* name = "TEST";
    // The name reads upward: each letter stands 8 higher than the one before and is turned by
    // 0xC000, three quarters of 65536.
    for (int i = 0; i < 4; ++i) {
        const Quads glyph = At(text, ox - 8, oy + 374 - 8.0f * i);
        ASSERT_EQ(glyph.size(), 1u) << i;
        EXPECT_EQ(drawtest::CharOf(glyph[0]), name[i]);
        EXPECT_EQ(glyph[0].angle, 0xC000);
    }
}

}  // namespace
