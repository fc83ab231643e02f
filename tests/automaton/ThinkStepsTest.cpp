// The simulation steps: ignitions of grid 1, excited placements and the
// ground placements with their ignitions.
#include "automaton/AutomatonFixture.h"

namespace {

class ThinkSteps : public AutomatonTest {
protected:
    // The expected score of one wave: its bonus times the crystals erased times 10. The score of a
    // longer chain is the sum of its waves, so tests add up one call per wave.
    static int32_t Wave(int32_t chain, int32_t colours, int32_t group, int32_t erased) {
        return P().WaveBonus(chain, colours, group) * erased * 10;
    }

    // Column 0 holds Y, R, Y upward beside a single Y: igniting the R drops
    // the top Y onto the Y pair, a chain of two.
    static void SetTwoChainField() { SetField({"Y...........", "R...........", "YY.........."}); }
};

// The smallest ignition: a single crystal counts as a wave of its own, with a chain of 1. The
// empty cell beside it reads -1, which tells "not ignited" apart from a chain of 0.
TEST_F(ThinkSteps, LoneCrystalIgnitesAsAOneCrystalWave) {
    SetField({"R"});
    Player& p = P();
    p.AutomatonThinkIgnite();
    EXPECT_EQ(p.ignitionTable[0][0].chain, 1);
    EXPECT_EQ(p.ignitionTable[0][0].score, Wave(1, 1, 1, 1));
    EXPECT_EQ(p.bestIgnitionChain, 1);
    EXPECT_EQ(p.ignitionTable[1][0].chain, -1);
}

TEST_F(ThinkSteps, IgnitionResultsAreTaggedOverEachGroup) {
    SetTwoChainField();
    Player& p = P();
    p.AutomatonThinkIgnite();
    // The R goes alone as the first wave. The top Y then lands on the pair, and the three Y go as
    // the second wave, with chain 2, one colour, a group of 3 and 3 erased.
    const int32_t chainScore = Wave(1, 1, 1, 1) + Wave(2, 1, 3, 3);
    EXPECT_EQ(p.ignitionTable[0][1].chain, 2);
    EXPECT_EQ(p.ignitionTable[0][1].score, chainScore);
    // The Y pair is ignited from its exposed cell (1, 0) and tags the buried (0, 0).
    EXPECT_EQ(p.ignitionTable[0][0].chain, 1);
    EXPECT_EQ(p.ignitionTable[0][0].score, Wave(1, 1, 2, 2));
    EXPECT_EQ(p.ignitionTable[1][0].score, Wave(1, 1, 2, 2));
    EXPECT_EQ(p.ignitionTable[0][2].score, Wave(1, 1, 1, 1));
    EXPECT_EQ(p.bestIgnitionChain, 2);
    EXPECT_EQ(p.bestIgnitionScore, chainScore);
    EXPECT_EQ(GridToStrings(p, 1), (Rows{"Y", "R", "YY"})) << "grid 1 is left as it was";
}

TEST_F(ThinkSteps, SealedAndHighCrystalsAreNotIgnited) {
    // Column 0, rows 25 down to 0: G, B, then Y and G alternating, a sealed R at the bottom.
    Rows rows{"G", "B"};
    // Neighbours in the column always differ in colour, so each crystal is a group of its own. No
    // result of a scanned row can therefore be tagged onto row 24, and its -1 comes from the scan
    // limit alone.
    for (int r = 23; r >= 1; --r) rows.push_back(r % 2 ? "Y" : "G");
    rows.push_back("R3");
    Player& p = P();
    SetGrid(p, 1, rows);
    // The grid is filled directly here, so its links have to be brought up to date before the
    // ignition step works with its groups.
    p.UpdateLinks(1);
    p.AutomatonThinkIgnite();
    EXPECT_EQ(p.ignitionTable[0][0].chain, -1) << "sealed";
    EXPECT_EQ(p.ignitionTable[0][23].chain, 1);
    EXPECT_EQ(p.ignitionTable[0][24].chain, -1) << "above the scanned rows";
}

TEST_F(ThinkSteps, ExcitedPlacementsRecordTheirWaves) {
    SetField({"RR"});
    SetPiece(1, 2, 0, 0);
    Player& p = P();
    p.AutomatonThinkExcited();
    const ChainScore joined{1, Wave(1, 1, 3, 3)};
    for (int j : {0, 1, 11}) {
        EXPECT_EQ(p.excitedResults[j].chain, joined.chain) << j;
        EXPECT_EQ(p.excitedResults[j].score, joined.score) << j;
    }
    EXPECT_EQ(p.excitedResults[5].chain, 0) << "a lone excited crystal off the ignition grid cools down";
    EXPECT_EQ(p.excitedResults[5].score, 0);
    EXPECT_EQ(p.bestExcitedChain, 1);
    EXPECT_EQ(p.bestExcitedScore, joined.score);
}

TEST_F(ThinkSteps, GroundPlacementsIgniteEveryGroupWithoutAGoodExcitedMove) {
    SetTwoChainField();
    SetPiece(3, 2, 0, 0);
    Player& p = P();
    p.AutomatonThinkIgnite();
    // A chain of 4 is still below the limit of 5 from which only the best group is tried, so every
    // group gets its ignition here.
    p.bestExcitedChain = 4;
    // A stale value is planted at a placement that pair 0 does not handle. Pair n works on
    // placements 2n and 2n + 1, so only a clearing of the whole table can remove it.
    p.groundPotentials[8] = ChainScore{9, 9};
    p.AutomatonThinkGround(0);
    EXPECT_EQ(p.groundPotentials[8].chain, 0) << "the first ground step clears every potential";
    p.AutomatonThinkGround(4);
    EXPECT_EQ(p.groundPotentials[8].chain, 2);
    // The piece lands far from column 0, so the best chain stays what it was without the piece.
    // The ignition step must have run before, since it supplies that score.
    EXPECT_EQ(p.groundPotentials[8].score, p.bestIgnitionScore);
    EXPECT_EQ(p.placementIgnitionTable[9][0].chain, 1) << "the placed crystal of placement 9 was tried";
}

TEST_F(ThinkSteps, GroundPlacementsTryOnlyTheBestGroupWithAFiveChainAtHand) {
    SetTwoChainField();
    SetPiece(3, 2, 0, 0);
    Player& p = P();
    p.AutomatonThinkIgnite();
    // Five is the smallest chain that narrows the search. Of the field's groups only the R at (0,
    // 1), which starts the two-chain, is then tried, and -2 marks the cells that were passed over.
    p.bestExcitedChain = 5;
    p.AutomatonThinkGround(4);
    EXPECT_EQ(p.groundPotentials[8].chain, 2);
    EXPECT_EQ(p.groundPotentials[9].chain, 2);
    EXPECT_EQ(p.placementIgnitionTable[8][0].chain, -2) << "empty in grid 1, never tried";
    EXPECT_EQ(p.placementIgnitionTable[0][0].chain, -2);
    EXPECT_EQ(p.placementIgnitionTable[0][2].chain, -2);
    EXPECT_EQ(p.placementIgnitionTable[0][1].chain, 2);
}

TEST_F(ThinkSteps, PairElevenDoesNothing) {
    SetTwoChainField();
    Player& p = P();
    // Placement 21 belongs to pair 10, the last one. Pair 11 would mean placements 22 and 23, so
    // the call has to leave the planted value alone.
    p.groundPotentials[21] = ChainScore{7, 7};
    p.AutomatonThinkGround(11);
    EXPECT_EQ(p.groundPotentials[21].chain, 7);
}

}  // namespace
