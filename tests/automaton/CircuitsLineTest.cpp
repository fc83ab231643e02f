// The line selection circuits.
#include "automaton/AutomatonFixture.h"

namespace {

// Checks the circuits that score a move by the columns it lands on or the chain it leads to. Line
// L covers columns L and L + 1 and owns four candidates: L unswapped, L + 11 swapped, and the same
// two excited at L + 22 and L + 33. Tests prepare the input with a field picture or by writing top
// colours, heights or chain results directly, call a circuit, and compare what it added to the
// cleared scores.
class LineCircuits : public AutomatonTest {
protected:
    void SetUp() override {
        AutomatonTest::SetUp();
        SetField({});
        ClearScores();
        SetPiece(1, 2, 0, 0);  // A = R, B = G
    }

    // Points for all four candidates of each line, 0 elsewhere.
    static std::vector<int32_t> PerLine(std::initializer_list<std::pair<int, int32_t>> lines) {
        std::vector<int32_t> out(44, 0);
        for (auto [L, v] : lines) {
            for (int k : {L, L + 11, L + 22, L + 33}) out[k] += v;
        }
        return out;
    }
};

TEST_F(LineCircuits, MostUpSameColourSplitsTheValueBetweenTheCrystals) {
    Player& p = P();
    p.topColours[3] = 1;  // A on the left of line 3
    p.topColours[6] = 2;  // B on the right of line 5
    p.CircuitGlsMostUpSameColor(1);
    EXPECT_EQ(Scores(), Expect({{3, 1}, {25, 1}, {17, 1}, {39, 1}})) << "v = 1: a left crystal 1, a right one 0";
    ClearScores();
    p.CircuitGlsMostUpSameColor(9);
    // Line 3 unswapped: A on top[3] (5). Line 5 unswapped: B on top[6] (4).
    // Line 2 swapped: A lands right on top[3] (4). Line 6 swapped: B lands left on top[6] (5).
    EXPECT_EQ(Scores(), Expect({{3, 5}, {25, 5}, {5, 4}, {27, 4}, {13, 4}, {35, 4}, {17, 5}, {39, 5}}));
}

TEST_F(LineCircuits, MostUpSameColourFollowsTheGroundCandidatesFlag) {
    Player& p = P();
    p.topColours[3] = 1;
    // Candidate 25 itself is still allowed, so the test shows that the flag of 25 - 22 = 3 is the
    // one consulted.
    p.candidateAllowed[3] = 0;
    p.CircuitGlsMostUpSameColor(9);
    EXPECT_EQ(p.candidateScores[3], 0);
    EXPECT_EQ(p.candidateScores[25], 0) << "the excited candidate gets nothing when the ground one is forbidden";
}

TEST_F(LineCircuits, ManySameColourThisLineNormalisesToTheLargestCount) {
    SetField({"R..........R", "R..G.......R", "R..G......YR"});
    Player& p = P();
    // Candidate 24 is forbidden while 2, its ground twin, stays allowed and scores: this circuit
    // goes by each candidate's own flag.
    p.candidateAllowed[24] = 0;
    p.CircuitGlsManySameColorThisLine(4);
    // Counts: line 0 unswapped 3 (R in column 0); line 2 unswapped 2 (G in column 3);
    // line 10 unswapped count[R][10] + count[G][11] = 0; swapped count[G][10] + count[R][11] = 3.
    // m = 3: 3 gets 4, 2 gets 8 / 3 = 2.
    EXPECT_EQ(p.candidateScores[0], 4);
    EXPECT_EQ(p.candidateScores[22], 4);
    EXPECT_EQ(p.candidateScores[2], 2);
    EXPECT_EQ(p.candidateScores[10], 0);
    EXPECT_EQ(p.candidateScores[21], 4);
    EXPECT_EQ(p.candidateScores[43], 4);
    EXPECT_EQ(p.candidateScores[11 + 3], 2) << "swapped line 3: G lands on column 3";
    EXPECT_EQ(p.candidateScores[24], 0) << "forbidden";
}

TEST_F(LineCircuits, ManySameColourThisLineWithNoMatchesAddsNothing) {
    // Neither R nor G is on the field, so the largest count is 0 and must not be used as a
    // divisor.
    SetField({"YYBBYYBBYYBB"});
    P().CircuitGlsManySameColorThisLine(9);
    EXPECT_EQ(Scores(), Expect({}));
}

TEST_F(LineCircuits, ManySameColourNeighbourLineLooksBesideTheLandingColumns) {
    SetField({"GR.......R.R"});
    Player& p = P();
    p.CircuitGlsManySameColorNeighborLine(6);
    // Line 0 unswapped: count[R][1] + count[G][0] + count[G][2] = 2.
    // Line 10 unswapped: count[R][9] + count[R][11] + count[G][10] = 2; m = 2.
    EXPECT_EQ(p.candidateScores[0], 6);
    EXPECT_EQ(p.candidateScores[10], 6);
    EXPECT_EQ(p.candidateScores[32], 6);
    // Line 8 unswapped: count[R][7] + count[R][9] + count[G][8] + count[G][10] = 1.
    EXPECT_EQ(p.candidateScores[8], 3);
}

TEST_F(LineCircuits, NotShotTallLineSharesEachColumnsShortfall) {
    Player& p = P();
    SetHeights({8, 8, 8, 8, 8, 3, 8, 8, 8, 8, 8, 8});
    p.CircuitGlsNotShotTallLine(3);
    EXPECT_EQ(Scores(), PerLine({{4, 2}, {5, 1}}));
    ClearScores();
    SetHeights({3, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3});
    p.CircuitGlsNotShotTallLine(3);
    EXPECT_EQ(Scores(), PerLine({{0, 2}, {10, 1}})) << "column 0 gives the larger half, column 11 the smaller";
    ClearScores();
    SetHeights({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
    p.CircuitGlsNotShotTallLine(9);
    EXPECT_EQ(Scores(), Expect({})) << "flat field";
}

TEST_F(LineCircuits, ShotLowLineRewardsTheLowerColumnOfTheLine) {
    Player& p = P();
    SetHeights({9, 9, 1, 6, 9, 9, 9, 9, 9, 9, 9, 9});
    p.candidateAllowed[24] = 0;
    p.CircuitGlsShotLowLine(4);
    EXPECT_EQ(Scores(), PerLine({{1, 3}, {2, 3}})) << "forbidden candidates too";
}

TEST_F(LineCircuits, SideSameColourCountsNeighboursOfTheLeftCrystal) {
    SetField({"..R.......GR", "RRG.......RG"});
    Player& p = P();
    // Column 1 lands in row 1: (0, 1) empty, (2, 1) R: n(R, 1) = 1.
    // Column 10 lands in row 2, beside (9, 2) only: nothing there.
    p.CircuitSideSameColor(4, 8);
    EXPECT_EQ(p.candidateScores[1], 4);
    EXPECT_EQ(p.candidateScores[23], 8);
    EXPECT_EQ(p.candidateScores[10], 0);
    EXPECT_EQ(p.candidateScores[32], 0);
}

TEST_F(LineCircuits, SideSameColourOfColumnTenIgnoresColumnEleven) {
    SetField({"....R.R..R.R"});
    Player& p = P();
    // Column 5 lies between two R (count 2); column 10 sees only (9, 0).
    p.CircuitSideSameColor(4, 0);
    EXPECT_EQ(p.candidateScores[5], 4);
    EXPECT_EQ(p.candidateScores[10], 2);
    EXPECT_EQ(p.candidateScores[27], 0) << "excited weight 0";
}

TEST_F(LineCircuits, GrowthChainRewardsTheBestPotentialChain) {
    Player& p = P();
    p.CircuitGlsGrowthChain(3);
    EXPECT_EQ(Scores(), Expect({{0, 3},  {1, 3},  {2, 3},  {3, 3},  {4, 3},  {5, 3},  {6, 3},  {7, 3},
                                {8, 3},  {9, 3},  {10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}, {15, 3},
                                {16, 3}, {17, 3}, {18, 3}, {19, 3}, {20, 3}, {21, 3}}))
        << "no ignition found anything: every ground candidate";
    ClearScores();
    // Both potentials have chain 3, so the chain circuit rewards both and takes no notice of the
    // scores or of the cleared flag of 15; the acquisition circuit below goes by score, where 900
    // beats 100.
    p.groundPotentials[4] = ChainScore{3, 100};
    p.groundPotentials[15] = ChainScore{3, 900};
    p.candidateAllowed[15] = 0;
    p.CircuitGlsGrowthChain(3);
    EXPECT_EQ(Scores(), Expect({{4, 3}, {15, 3}}));
    ClearScores();
    p.CircuitGlsGrowthAcquisitionSpirit(2);
    EXPECT_EQ(Scores(), Expect({{15, 2}}));
}

TEST_F(LineCircuits, NoSpiritCrystalLineFavoursEmptyColumns) {
    Player& p = P();
    SetHeights({0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0});
    p.CircuitGlsNoSpiritCrystalLine(2);
    EXPECT_EQ(Scores(), Expect({{0, 2}, {11, 2}, {4, 2}, {15, 2}, {5, 4}, {16, 4}, {6, 2}, {17, 2}, {10, 2}, {21, 2}}));
}

TEST_F(LineCircuits, ToreMaxChainAndGainPickTheBestExcitedResults) {
    Player& p = P();
    // Index i holds the result of candidate i + 22, so 2, 13 and 20 stand for candidates 24, 35
    // and 42.
    p.excitedResults[2] = ChainScore{4, 500};
    p.excitedResults[13] = ChainScore{4, 700};
    p.excitedResults[20] = ChainScore{3, 700};
    p.bestExcitedChain = 4;
    p.bestExcitedScore = 700;
    p.candidateAllowed[24] = 0;
    p.CircuitElsToreMaxChain(8);
    EXPECT_EQ(Scores(), Expect({{24, 8}, {35, 8}}));
    ClearScores();
    p.CircuitElsToreMaxGain(5);
    EXPECT_EQ(Scores(), Expect({{35, 5}, {42, 5}}));
}

TEST_F(LineCircuits, ToreLargerChainCountsDownFromTheBest) {
    Player& p = P();
    p.excitedResults[0] = ChainScore{5, 0};
    p.excitedResults[1] = ChainScore{4, 0};
    p.excitedResults[2] = ChainScore{2, 0};
    p.bestExcitedChain = 5;
    // Points are the value less the distance from the best chain: chain 4 gets 3 - 1 = 2, chain 2
    // gets 3 - 3 = 0, and the untouched results do not go negative.
    p.CircuitElsToreLargerChain(3);
    EXPECT_EQ(Scores(), Expect({{22, 3}, {23, 2}}));
}

struct GainCase {
    int32_t v;
    int32_t best;
    int32_t other;
    int32_t bestGets;
    int32_t otherGets;
};

class LargerGainTest : public LineCircuits, public ::testing::WithParamInterface<GainCase> {};

TEST_P(LargerGainTest, DividesByTheBestOverTheValue) {
    const GainCase c = GetParam();
    Player& p = P();
    p.excitedResults[0] = ChainScore{1, c.best};
    p.excitedResults[5] = ChainScore{1, c.other};
    p.bestExcitedScore = c.best;
    // Two integer divisions: d = best / v, then points = score / d. A best of 14 at value 5 gives
    // d = 2 and 7 points; a best of 2 at value 3 gives d = 0, where nothing may be added or
    // divided.
    p.CircuitElsToreLargerGain(c.v);
    EXPECT_EQ(p.candidateScores[22], c.bestGets);
    EXPECT_EQ(p.candidateScores[27], c.otherGets);
}

INSTANTIATE_TEST_SUITE_P(Divisors, LargerGainTest,
                         ::testing::Values(GainCase{3, 2, 1, 0, 0},       // best below v: d = 0
                                           GainCase{3, 900, 450, 3, 1},   // d = 300
                                           GainCase{4, 1000, 999, 4, 3},  // d = 250
                                           GainCase{5, 14, 5, 7, 2},      // d = 2: the best gets a little more
                                           GainCase{1, 120, 0, 1, 0}));

}  // namespace
