// Chain waves: erasing, scoring, the chain number and the simulated waves.
#include "BattleFixture.h"

namespace {

using Rows = std::vector<std::string>;

// Plays side 0 with fixed bonus tables, so the expected scores can be worked out by hand. The side
// starts in PS_LANDED, the state in which a wave is checked.
class ChainTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartPlay();
        p = &Side(0);
        // The tables a side has before a character is installed.
        const int32_t chains[24] = {1,  4,  8,   16,  24,  32,  40,  48,  56,  64,  72,  80,
                                    88, 96, 104, 112, 120, 128, 136, 144, 152, 160, 168, 176};
        const int32_t colours[4] = {0, 3, 6, 12};
        const int32_t connects[16] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < 24; ++i) p->chainBonus[i] = chains[i];
        for (int i = 0; i < 4; ++i) p->colourBonus[i] = colours[i];
        for (int i = 0; i < 16; ++i) p->connectBonus[i] = connects[i];
        p->state = PS_LANDED;
    }

    Player* p = nullptr;
};

// The first wave has bonus 1: 4 * 1 * 10 = 40 points, doubled to 80 by STELLA 200, too few for a
// bullet. The second has 4 for chain 2, 3 for two colours and 0 for a group of 4: 6 * 7 * 10 =
// 420. With the carried 80 that is 500, doubled to 1000, which makes 8 bullets at 120 and leaves
// 40.
TEST_F(ChainTest, TwoWavesScoreFortyAndFourHundredTwentyAndChargeEightBullets) {
    SetGrid(*p, 0, {"R*RRR"});
    p->CheckChain(0);
    EXPECT_EQ(p->chain, 1);
    EXPECT_EQ(p->spirit, 40);
    EXPECT_EQ(p->waveBonus, 1);
    EXPECT_EQ(p->solChargeBullets, 0);
    EXPECT_EQ(p->solChargeNeutralize, 0);
    EXPECT_EQ(p->attackPoints, 80);
    EXPECT_EQ(p->state, PS_ERASING);
    EXPECT_EQ(p->waitCounter, 41);

    // A wave leaves the side in PS_ERASING. Setting it back to PS_LANDED stands for the fall in
    // between, and the chain goes on from 1 to 2.
    p->state = PS_LANDED;
    SetGrid(*p, 0, {"G*GGG.B*B"});
    p->CheckChain(0);
    EXPECT_EQ(p->chain, 2);
    EXPECT_EQ(p->waveErased, 6);
    EXPECT_EQ(p->waveColours, 2);
    EXPECT_EQ(p->waveGroup, 4);
    EXPECT_EQ(p->spirit, 460);
    EXPECT_EQ(p->solChargeBullets, 8);
    EXPECT_EQ(p->attackPoints, 40);
    EXPECT_EQ(p->solChargeNeutralize, 2);
    EXPECT_EQ(p->tornCount, 10);
    EXPECT_EQ(p->maxChain, 2);
    EXPECT_EQ(p->maxColor, 2);
    EXPECT_EQ(p->maxConnect, 4);
}

TEST_F(ChainTest, FallingCrystalsCarryTheChainOnUntilATurnEndRaisesStella) {
    // Erasing the R drops two B and a G. The G lands beside the three G and makes a group of 4,
    // the B pair goes in the same wave, and the total is again 40 + 420 = 460.
    SetGrid(*p, 0, {".BBG", "R*RRRGGG"});
    p->state = PS_FALLING;
    ASSERT_EQ(StepUntil(*p, PS_ERASING), 6);  // landing, then the check five frames later
    EXPECT_EQ(p->chain, 1);
    EXPECT_EQ(StepUntil(*p, PS_FALLING), 41);  // 4 / 4 + 40
    // Only the crystals that lost their support are excited. The three G on the ground are not,
    // and join in once the falling G touches them.
    EXPECT_EQ(GridToStrings(*p, 0), Rows({".B*B*G*", "....GGG"}));
    ASSERT_NE(StepUntil(*p, PS_ERASING), -1);
    EXPECT_EQ(p->chain, 2);
    EXPECT_EQ(p->spirit, 460);
    ASSERT_NE(StepUntil(*p, PS_TURN_END), -1);
    EXPECT_TRUE(GridToStrings(*p, 0).empty()) << GridText(*p, 0);
    EXPECT_EQ(g_Main.stella, 202);
    EXPECT_EQ(g_Main.stellaStep, 1);
}

// Past the end, the last entry of a table is used: 176 for chain 30, and 12 each for 9 colours and
// a group of 40. A chain or colour count of 0 takes the first entry.
TEST_F(ChainTest, BonusIndicesAreClamped) {
    EXPECT_EQ(p->WaveBonus(30, 1, 2), 176);
    EXPECT_EQ(p->WaveBonus(1, 9, 40), 1 + 12 + 12);
    EXPECT_EQ(p->WaveBonus(0, 0, 1), 1);
}

TEST_F(ChainTest, SeparateGroupsOfOneColourCountAsOneColour) {
    // Groups of 2 and 3 R: the colour counts once and the group bonus looks at the larger one, but
    // all 5 crystals are erased.
    SetGrid(*p, 0, {"R*R..R*RR"});
    p->CheckChain(0);
    EXPECT_EQ(p->waveColours, 1);
    EXPECT_EQ(p->waveGroup, 3);
    EXPECT_EQ(p->waveErased, 5);
}

TEST_F(ChainTest, SealedCrystalsStayWhenTheirColourIsErased) {
    // The sealed R in column 2 also breaks the group, so the R behind it survives. Its seal is
    // still 2 afterwards.
    SetGrid(*p, 0, {"R*RR2R"});
    p->CheckChain(0);
    EXPECT_EQ(GridToStrings(*p, 0), Rows({"..R2R"}));
}

TEST_F(ChainTest, ChainNumberRisesFromLowGroupsAndFallsFromHighOnes) {
    SetGrid(*p, 0, {"R*R"});
    p->CheckChain(0);
    const ObjectRecord* low = RecordAt(32.0f, 448.0f, 4.0f);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->angle, 0xC000);
    EXPECT_EQ(low->reg[0], 1);

    p->state = PS_LANDED;
    // The list runs from the top down, so rows[0] is row 20 and rows[20] is row 0. Twenty rows of
    // 16 put the number at 448 - 320 = 128, from where it moves down instead of up.
    std::vector<std::string> rows(21, "");
    rows[0] = "Y*Y";
    rows[20] = "R";
    SetGrid(*p, 0, rows);
    p->CheckChain(0);
    const ObjectRecord* high = RecordAt(32.0f, 128.0f, 4.0f);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->angle, 0x4000);
    EXPECT_EQ(high->reg[0], 2);
    EXPECT_EQ(high->reg[3], 4);
}

TEST_F(ChainTest, ErasedCrystalsLaunchLaterEveryFourCrystals) {
    SetGrid(*p, 0, {"B*BBBBBBB"});
    p->CheckChain(0);
    // The wait is 10 + n / 4 for the n-th crystal, counted from 1, so it first rises at the fourth
    // crystal and not at the fifth.
    const int32_t expected[8] = {10, 10, 10, 11, 11, 11, 11, 12};
    for (int c = 0; c < 8; ++c) {
        const ObjectRecord* bullet = RecordAt(p->originX + 8 + 16 * c, p->originY + 376, 0.0f);
        ASSERT_NE(bullet, nullptr) << "column " << c;
        EXPECT_EQ(bullet->reg[0], expected[c]) << "column " << c;
        EXPECT_EQ(bullet->reg[1], 2);
    }
}

TEST_F(ChainTest, ScratchWavesOnlyAccumulateSimulatedResults) {
    SetGrid(*p, 3, {"G*", "RR*"});
    // The simulated results add up over waves, so a simulation has to start from 0.
    p->simScore = p->simChain = p->simErased = 0;
    p->UpdateLinks(3);
    p->CheckChain(3);
    EXPECT_EQ(p->simErased, 3);
    EXPECT_EQ(p->simChain, 1);
    EXPECT_EQ(p->simColours, 2);
    EXPECT_EQ(p->simGroup, 2);
    EXPECT_EQ(p->simScore, (1 + 3 + 0) * 3 * 10);
    // From here on the real side is checked: a wave on a scratch grid must not touch the score,
    // the counters, the kill gauge or the state.
    EXPECT_EQ(p->spirit, 0);
    EXPECT_EQ(p->tornCount, 0);
    EXPECT_EQ(p->waveErased, 0);
    EXPECT_EQ(p->killGauge, 1400);
    EXPECT_EQ(p->state, PS_LANDED);
}

TEST_F(ChainTest, LoneCrystalStaysExcitedOnTheIgnitionGridBeforeTheFirstWave) {
    SetGrid(*p, 3, {"B*"});
    SetGrid(*p, 1, {"B*"});
    // UpdateLinks cools a lone excited crystal, except on grid 3 while simChain is 0. Without that
    // exception, igniting a single crystal could never start a simulated chain. From the first
    // wave on, grid 3 cools it as well.
    p->simChain = 0;
    p->UpdateLinks(3);
    p->UpdateLinks(1);
    EXPECT_EQ(p->fields[3][0][0].excited, 1);
    EXPECT_EQ(p->fields[1][0][0].excited, 0);
    p->simChain = 1;
    p->UpdateLinks(3);
    EXPECT_EQ(p->fields[3][0][0].excited, 0);
}

TEST_F(ChainTest, TopOutWhenACrystalRestsInRowTwentyFour) {
    // Twenty-five crystals fill rows 0 to 24, the lowest pile that reaches row 24. The side is
    // then out before the waiting garbage is dropped, so the 30 bullets stay announced.
    SetGrid(*p, 0, std::vector<std::string>(25, "Y"));
    p->announcedBullets = 30;
    p->CheckChain(0);
    EXPECT_EQ(p->state, PS_OUT);
    EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER);
    EXPECT_EQ(g_Main.winner, 1);
    EXPECT_EQ(Side(1).state, PS_WON);
    EXPECT_EQ(Side(1).winRecord.byKind[WIN_KNOCKOUT], 1);
    EXPECT_EQ(p->announcedBullets, 30);
}

}  // namespace
