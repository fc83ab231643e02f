// Bitmap-font digits and text, and the character chips.
#include <string>
#include "FrameTestSupport.h"
#include "frame/GameResources.h"
#include "frame/GameText.h"

using namespace frametest;

namespace {

class TextTest : public BootedGame {
protected:
    // The live queue, not a copy. Nothing empties it between two draws of a test, so the quads add
    // up.
    const std::vector<LunaQuad>& Font() { return LunaHeadless::Queued(GameResources::hsfontBatch); }
    // Glyph numbers of the queued quads, from their source cells.
    std::vector<int> Glyphs() {
        // The glyph grid has 16 cells of 8 by 8 in a row and starts at y = 8. A source of (120,
        // 40) gives 15 + 4 * 16 = 79. It does not fit the digits of DrawNumber, whose cells lie
        // outside this grid.
        std::vector<int> out;
        for (const LunaQuad& q : Font())
            out.push_back(static_cast<int>(q.src.x) / 8 + (static_cast<int>(q.src.y) - 8) / 8 * 16);
        return out;
    }
};

struct NumberCase {
    const char* name;
    int32_t n;
    std::vector<int> digits;  // ones digit first
};

class DrawNumberDigits : public TextTest, public ::testing::WithParamInterface<NumberCase> {};

// The given x is the left edge of the ones digit, and each further digit goes one width to the
// left. 1234 at x = 100 puts 4 at 100, 3 at 92, 2 at 84 and 1 at 76.
TEST_P(DrawNumberDigits, RightAlignedFromTheOnesDigit) {
    const NumberCase& c = GetParam();
    DrawNumber(100, 20, c.n, 8, 8, 0xFFFFFFFF, 0);
    // Must end the test on a mismatch, as the loop indexes the queue by the expected count.
    ASSERT_EQ(Font().size(), c.digits.size());
    for (size_t k = 0; k < c.digits.size(); ++k) {
        EXPECT_FLOAT_EQ(Font()[k].dst.x, 100.0f - 8.0f * k) << k;
        EXPECT_FLOAT_EQ(Font()[k].src.x, 8.0f * c.digits[k]) << k;
        EXPECT_FLOAT_EQ(Font()[k].src.y, 0.0f);
    }
}

// Zero still draws one digit, while a negative number draws nothing. The largest value also rounds
// up as a float, to 2147483648, but that has ten digits too and so gains no extra zero. The case
// names become test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, DrawNumberDigits,
                         ::testing::Values(NumberCase{"zero", 0, {0}}, NumberCase{"negative", -7, {}},
                                           NumberCase{"one", 1, {1}}, NumberCase{"ten", 10, {0, 1}},
                                           NumberCase{"n1234", 1234, {4, 3, 2, 1}},
                                           // The float count rounds 999999999 up to 1e9: one leading zero more.
                                           NumberCase{"float_rounding", 999999999, {9, 9, 9, 9, 9, 9, 9, 9, 9, 0}},
                                           NumberCase{"largest", 2147483647, {7, 4, 6, 3, 8, 4, 7, 4, 1, 2}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TextTest, TallDigitsTakeEightBySixteenCellsAtThirtyTwo) {
    DrawNumber(50, 60, 37, 12, 20, 0xFF00FF00, 1);
    ASSERT_EQ(Font().size(), 2u);
    // The ones digit 7 comes from x = 7 * 8 = 56. The 8 by 16 cell is stretched to 12 by 20, and
    // the tens digit moves left by the drawn width, not the cell's: 50 - 12 = 38.
    const LunaQuad& ones = Font()[0];
    EXPECT_FLOAT_EQ(ones.src.x, 56);
    EXPECT_FLOAT_EQ(ones.src.y, 32);
    EXPECT_FLOAT_EQ(ones.src.w, 8);
    EXPECT_FLOAT_EQ(ones.src.h, 16);
    EXPECT_FLOAT_EQ(ones.dst.w, 12);
    EXPECT_FLOAT_EQ(ones.dst.h, 20);
    EXPECT_FLOAT_EQ(Font()[1].dst.x, 38);
    EXPECT_EQ(ones.colour, 0xFF00FF00u);
}

TEST(GlyphTable, EveryByte) {
    const std::string listed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.:+-*/0123456789<>@_()'";
    // Runs in step with the listed characters: letters from 0, punctuation from 26, digits from
    // 32. After 41 the numbers jump, so the last seven have to be spelled out.
    const int glyphs[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                          34, 35, 36, 37, 38, 39, 40, 41, 45, 46, 47, 61, 62, 63, 77};
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(GlyphOf(static_cast<uint8_t>(listed[i])), glyphs[i]) << listed[i];
    // Every other byte, lower case, space and zero included, maps to 79. The search does not match
    // the string's terminator, so byte 0 is checked too.
    for (int byte = 0; byte < 256; ++byte) {
        if (listed.find(static_cast<char>(byte)) != std::string::npos) continue;
        EXPECT_EQ(GlyphOf(static_cast<uint8_t>(byte)), 79) << byte;
    }
}

TEST_F(TextTest, StringLaysGlyphsAlongAndKeepsUnknownBytesAsBlanks) {
    DrawString(10, 30, "Ab c", 8, 8, 0xFFFFFFFF);
    // Lower case letters and the space have no glyph of their own, but each still takes a place,
    // so the text after them keeps its position.
    EXPECT_EQ(Glyphs(), (std::vector<int>{0, 79, 79, 79}));
    ASSERT_EQ(Font().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Font()[i].dst.x, 10.0f + 8.0f * i);
    // Glyph 79 lies on the last row of the grid.
    EXPECT_FLOAT_EQ(Font()[1].src.x, 120);
    // 79 is 4 * 16 + 15, which gives x = 15 * 8 = 120 and y = 8 + 4 * 8 = 40.
    EXPECT_FLOAT_EQ(Font()[1].src.y, 40);
}

TEST_F(TextTest, StringStopsAtEightyGlyphsAndDrawsNothingWhenEmpty) {
    DrawString(0, 0, "", 8, 8, 0xFFFFFFFF);
    EXPECT_TRUE(Font().empty());
    const std::string hundred(100, 'X');
    DrawString(0, 0, hundred.c_str(), 4, 8, 0xFFFFFFFF);
    ASSERT_EQ(Font().size(), 80u);
    // The last glyph kept is number 79 counted from zero, at 79 * 4 = 316.
    EXPECT_FLOAT_EQ(Font().back().dst.x, 79.0f * 4);
    DrawStringRotated(0, 0, hundred.c_str(), 4, 8, 0xFFFFFFFF, 0);
    // The first 80 quads are still queued, so the rotated string added 80 and has the same limit.
    EXPECT_EQ(Font().size(), 160u);
}

TEST_F(TextTest, RotatedStringRunsAlongItsAngle) {
    // An angle of 16384 is a quarter turn: the second glyph keeps x = 100 and moves down by its
    // width to y = 58. The positions are compared with a tolerance because the rotation leaves
    // small float errors.
    DrawStringRotated(100, 50, "AB", 8, 8, 0xFFFFFFFF, 16384);
    ASSERT_EQ(Font().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Font()[i].rotated);
        EXPECT_EQ(Font()[i].angle, 16384);
        EXPECT_NEAR(Font()[i].dst.x, 100.0f, 1e-3);
        EXPECT_NEAR(Font()[i].dst.y, 50.0f + 8.0f * i, 1e-3);
    }
    EXPECT_EQ(Glyphs(), (std::vector<int>{0, 1}));
}

struct ChipCase {
    const char* name;
    int32_t kind, anim;
    RECTF src, dst;  // dst for the point (100, 200)
};

class CharaChip : public TextTest, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(CharaChip, SourceAndPlacementByKind) {
    const ChipCase& c = GetParam();
    g_Game.DrawCharaChip(100, 200, c.kind, c.anim, 0xFFABCDEF);
    const auto& quads = LunaHeadless::Queued(GameResources::charachipBatch);
    // One chip is one quad. The check also guards the access to the first element.
    ASSERT_EQ(quads.size(), 1u);
    const LunaQuad& q = quads[0];
    EXPECT_FLOAT_EQ(q.src.x, c.src.x);
    EXPECT_FLOAT_EQ(q.src.y, c.src.y);
    EXPECT_FLOAT_EQ(q.src.w, c.src.w);
    EXPECT_FLOAT_EQ(q.src.h, c.src.h);
    EXPECT_FLOAT_EQ(q.dst.x, c.dst.x);
    EXPECT_FLOAT_EQ(q.dst.y, c.dst.y);
    EXPECT_FLOAT_EQ(q.dst.w, c.dst.w);
    EXPECT_FLOAT_EQ(q.dst.h, c.dst.h);
    EXPECT_EQ(q.colour, 0xFFABCDEFu);
}

// Kinds 0 to 7 take the row kind * 64, kinds 8 to 11 start again at the top from x = 256. The step
// is anim / 8, wrapping after four: 31 gives step 3 at x = 144, 40 gives 5, so step 1 at 256 + 48
// = 304. Chips of 48 by 64 and 32 by 32 are centred on the point. Those of 48 by 48 keep the top
// edge 32 above it, so they reach only 16 below.
INSTANTIATE_TEST_SUITE_P(Kinds, CharaChip,
                         ::testing::Values(ChipCase{"first", 0, 0, {0, 0, 48, 64}, {76, 168, 48, 64}},
                                           ChipCase{"k7_step3", 7, 31, {144, 448, 48, 64}, {76, 168, 48, 64}},
                                           ChipCase{"k9_anim40", 9, 40, {304, 64, 48, 64}, {76, 168, 48, 64}},
                                           ChipCase{"k11_wraps", 11, 32, {256, 192, 48, 64}, {76, 168, 48, 64}},
                                           ChipCase{"k12", 12, 99, {192, 0, 32, 32}, {84, 184, 32, 32}},
                                           ChipCase{"k13", 13, 0, {224, 0, 32, 32}, {84, 184, 32, 32}},
                                           ChipCase{"k14", 14, 0, {192, 128, 48, 48}, {76, 168, 48, 48}},
                                           ChipCase{"k15", 15, 0, {192, 176, 48, 48}, {76, 168, 48, 48}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
