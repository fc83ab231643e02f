// The UI palette drawn from the colour schemes.
#include <array>
#include <cstring>
#include "FrameTestSupport.h"
#include "LunaMath.h"
#include "menus/Script_CharactorSelect.h"

using namespace frametest;

namespace {

class PaletteTest : public BootedGame {
protected:
    // Both names refer to the one global scene, so a palette left by an earlier pick stays there
    // until it is overwritten.
    Script_CharactorSelect& select = g_CharactorSelect;
    UiPalette& palette = g_CharactorSelect.palette;

    // Entry of scheme p that UI colour k holds, or -1.
    int EntryOf(int p, int k) const {
        // The first match is returned. It is the only one, because the five entries of a scheme
        // differ from each other, as the table test checks.
        for (int e = 0; e < 5; ++e) {
            const uint8_t* rgb = kColourSchemes[p].rgb[e];
            if (palette.red[k] == rgb[0] && palette.green[k] == rgb[1] && palette.blue[k] == rgb[2]) return e;
        }
        return -1;
    }
};

// EntryOf relies on these differences. A row left at zero would hold five equal entries and fail
// too, and the three spot checks near the start, the later part and the end catch shifted rows.
TEST(ColourSchemes, EntriesOfEachSchemeDifferAndTheTableIsFilled) {
    for (int p = 0; p < 32; ++p) {
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j)
                EXPECT_NE(std::memcmp(kColourSchemes[p].rgb[i], kColourSchemes[p].rgb[j], 3), 0) << p;
    }
    const uint8_t first[3] = {0x99, 0x99, 0x2E};
    const uint8_t last[3] = {0x00, 0x4C, 0x6E};
    const uint8_t middle[3] = {0xA4, 0x1D, 0x13};  // scheme 26, entry 3
    EXPECT_EQ(std::memcmp(kColourSchemes[0].rgb[0], first, 3), 0);
    EXPECT_EQ(std::memcmp(kColourSchemes[31].rgb[4], last, 3), 0);
    EXPECT_EQ(std::memcmp(kColourSchemes[26].rgb[3], middle, 3), 0);
}

TEST_F(PaletteTest, PickTakesThirteenDrawsInOrder) {
    LunaRand::Seed(77);
    select.PickColourScheme();
    // One more draw after the pick shows how far the generator has moved. Both runs give the same
    // number only if the pick took exactly 1 + 3 + 9 = 13 draws.
    const int32_t after = LunaRand::GetInt(0, 1 << 30);

    LunaRand::Seed(77);
    const int32_t p = LunaRand::GetInt(0, 31);
    const int32_t a = LunaRand::GetInt(0, 4);
    const int32_t b = LunaRand::GetInt(0, 3);
    const int32_t c = LunaRand::GetInt(0, 3);
    for (int i = 0; i < 9; ++i) LunaRand::GetInt(0, 2);
    EXPECT_EQ(LunaRand::GetInt(0, 1 << 30), after);

    EXPECT_EQ(EntryOf(p, 9), a);
    // Four values are spread over the five entries by stepping over a. With a = 2, draws 0, 1, 2,
    // 3 give entries 0, 1, 3, 4, so no second draw is needed to avoid a.
    EXPECT_EQ(EntryOf(p, 8), b >= a ? b + 1 : b);
    EXPECT_EQ(EntryOf(p, 11), c >= a ? c + 1 : c);
    // Adding 3 modulo 5 can never give a itself; a = 4 gives 2.
    EXPECT_EQ(EntryOf(p, 10), (a + 3) % 5);
}

TEST_F(PaletteTest, SameSeedSamePalette) {
    LunaRand::Seed(5);
    select.PickColourScheme();
    // A copy is needed, since the second pick writes into the same palette.
    const UiPalette first = palette;
    LunaRand::Seed(5);
    select.PickColourScheme();
    EXPECT_EQ(std::memcmp(&first, &palette, sizeof first), 0);
}

TEST_F(PaletteTest, InvariantsOverManySeeds) {
    for (uint32_t seed = 0; seed < 400; ++seed) {
        LunaRand::Seed(seed);
        const int32_t p = LunaRand::GetInt(0, 31);
        // Reading the scheme number used up one draw, so the seed is set again to let the pick
        // start from the same point.
        LunaRand::Seed(seed);
        // Clearing the palette keeps colours of the previous seed from passing as freshly picked
        // ones, and lets the check of 14 to 19 show that the pick leaves them alone.
        palette = UiPalette{};
        select.PickColourScheme();
        std::array<int, 14> e{};
        for (int k = 0; k < 14; ++k) {
            e[k] = EntryOf(p, k);
            ASSERT_GE(e[k], 0) << seed << " " << k;
        }
        EXPECT_NE(e[8], e[9]) << seed;
        EXPECT_NE(e[11], e[9]) << seed;
        EXPECT_NE(e[13], e[9]) << seed;
        EXPECT_NE(e[13], e[11]) << seed;
        EXPECT_EQ(e[10], (e[9] + 3) % 5) << seed;
        EXPECT_EQ(e[12], (e[11] + 3) % 5) << seed;
        // Colours 0 to 7 keep clear of the entries of 8 and 9, which leaves three to choose from,
        // and neighbours must differ.
        for (int k = 0; k < 8; ++k) {
            EXPECT_NE(e[k], e[8]) << seed << " " << k;
            EXPECT_NE(e[k], e[9]) << seed << " " << k;
            if (k > 0) {
                EXPECT_NE(e[k], e[k - 1]) << seed << " " << k;
            }
        }
        for (int k = 14; k < 20; ++k) EXPECT_EQ(palette.red[k] | palette.green[k] | palette.blue[k], 0) << seed;
    }
}

TEST_F(PaletteTest, ChannelReadsWrapTheColourNumber) {
    palette.red[9] = 10;
    palette.green[9] = 20;
    palette.blue[9] = 30;
    EXPECT_EQ(select.GetUiColourChannel(0, 9), 10);
    EXPECT_EQ(select.GetUiColourChannel(1, 29), 20);
    EXPECT_EQ(select.GetUiColourChannel(2, 49), 30);
    EXPECT_EQ(select.GetUiColourChannel(3, 9), 0);
    EXPECT_EQ(select.GetUiColourChannel(-1, 9), 0);
    // In C++ -11 % 20 is -11, so a negative remainder has to be raised by 20, which gives colour
    // 9.
    EXPECT_EQ(select.GetUiColourChannel(0, -11), 10);  // negative numbers stay inside the palette
    // The colour is packed as alpha, red, green, blue: 10, 20 and 30 are 0A, 14 and 1E behind a
    // full alpha of FF.
    EXPECT_EQ(select.UiColour(9), 0xFF0A141Eu);
    EXPECT_EQ(select.UiColour(29), 0xFF0A141Eu);
}

}  // namespace
