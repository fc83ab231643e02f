// The decision: the circuits that live inside it, the order's effect on the
// allowed flags, and the walk that chooses.
#include <set>
#include "automaton/AutomatonFixture.h"

namespace {

using Decide = AutomatonTest;

// Gives the listed candidates 9 points through RANDOMISER and nothing to
// the others, then decides.
void DecideWithFavourites(Player& p, std::initializer_list<int> favourites) {
    // All 44 tie values are rewritten, so favourites from an earlier call cannot linger when a
    // test calls this in a loop.
    for (int32_t& tie : p.tieValues) tie = 0;
    // RANDOMISER at 9 adds the tie value modulo 10, so 9 arrives whole and 0 adds nothing.
    for (int k : favourites) p.tieValues[k] = 9;
    // The braces set every other circuit to 0, which leaves RANDOMISER as the only source of score
    // differences.
    CircuitValues values{};
    values.v[CI_RANDOMISER] = 9;
    p.SetCircuitValues(values);
    p.AutomatonDecide();
}

// Here neverMet lists the candidates that the walk skips for this pieceCounter, so they lose even
// with the best score.
struct WalkCase {
    int32_t pieceCounter;
    int firstChoice;
    std::set<int> neverMet;
};

class WalkTest : public AutomatonTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, PieceCounterRotatesTheTieBreakAndLeavesSomeOut) {
    const WalkCase& c = GetParam();
    Player& p = P();
    p.pieceCounter = c.pieceCounter;
    // With equal scores the first candidate met wins, so this decision reveals where the walk
    // starts.
    p.AutomatonDecide();
    EXPECT_EQ(p.chosenCandidate, c.firstChoice) << "all scores equal";
    std::set<int> neverMet;
    for (int k = 0; k < 44; ++k) {
        DecideWithFavourites(p, {k});
        // Candidate k alone has 9 points here, so it can only lose if the walk never reaches it.
        if (p.chosenCandidate != k) neverMet.insert(k);
    }
    EXPECT_EQ(neverMet, c.neverMet);
}

// Counter 1 starts at 12 and never reaches 0, while counters 0 and 11 visit all 44 from different
// starts.
INSTANTIATE_TEST_SUITE_P(PieceCounters, WalkTest,
                         ::testing::Values(WalkCase{0, 0, {}}, WalkCase{1, 12, {0}}, WalkCase{11, 1, {}}));

// An equal score does not replace an earlier choice. The order in the lists is irrelevant, since
// they only set tie values; with counter 0 the walk meets 12 before 24 and 36, and 4 before 40.
TEST_F(Decide, TiesGoToTheCandidateMetFirst) {
    Player& p = P();
    p.pieceCounter = 0;
    DecideWithFavourites(p, {24, 12, 36});
    EXPECT_EQ(p.chosenCandidate, 12);
    DecideWithFavourites(p, {40, 4});
    EXPECT_EQ(p.chosenCandidate, 4);
}

TEST_F(Decide, NothingAllowedKeepsTheAimedGroundShot) {
    Player& p = P();
    // Topped-out columns everywhere but 1 and 10; the edge tops let DEATH
    // DODGER keep only the swapped excited moves into the edges, which
    // SKELETON then forbids.
    SetHeights({24, 0, 24, 24, 24, 24, 24, 24, 24, 24, 0, 24});
    SetPiece(1, 2, 0, 0);
    p.topColours[0] = 2;
    p.topColours[11] = 1;
    p.cursorLine = 6;
    SetValues({{CI_DEATH_DODGER, 1}, {CI_GROUND_SPIRIT_SHOOTER, 3}});
    p.AutomatonDecide();
    EXPECT_EQ(Forbidden().size(), 42u);
    EXPECT_TRUE(p.candidateAllowed[33] && p.candidateAllowed[43]);
    // DEATH DODGER still leaves two moves, so it does not bring the excited ones back, and
    // SKELETON then removes 33 and 43 as swaps.
    SetValues({{CI_DEATH_DODGER, 1}, {CI_SKELETON_MIMICRIST, 9}, {CI_GROUND_SPIRIT_SHOOTER, 3}});
    p.AutomatonDecide();
    EXPECT_EQ(Forbidden().size(), 44u);
    // The fallback is the unswapped ground shot on the cursor's own line, so cursorLine 6 gives
    // candidate 6.
    EXPECT_EQ(p.chosenCandidate, 6);
}

TEST_F(Decide, HarpyFavoursTheLowEdgeColumns) {
    SetHeights({15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16});
    SetValues({{CI_HARPY_MIMICRIST, 4}});
    P().AutomatonDecide();
    EXPECT_EQ(Scores(), Expect({{0, 4}, {11, 4}}));
    SetHeights({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    P().AutomatonDecide();
    // Candidate 0 has 4 and not 8 after the second decision, because each decision starts its
    // scores afresh.
    EXPECT_EQ(Scores(), Expect({{0, 4}, {11, 4}, {10, 4}, {21, 4}}));
}

TEST_F(Decide, SkeletonForbidsEverySwapMove) {
    SetValues({{CI_SKELETON_MIMICRIST, 1}});
    P().AutomatonDecide();
    std::vector<int> swaps;
    for (int k = 11; k < 22; ++k) swaps.push_back(k);
    for (int k = 33; k < 44; ++k) swaps.push_back(k);
    EXPECT_EQ(Forbidden(), swaps);
}

// Each shooter pays its own block of 22 with its plain value, swapped moves included.
TEST_F(Decide, SpiritShootersWeighTheShotKinds) {
    SetValues({{CI_GROUND_SPIRIT_SHOOTER, 2}, {CI_EXCITED_SPIRIT_SHOOTER, 5}});
    P().AutomatonDecide();
    std::vector<int32_t> expected(44, 2);
    for (int k = 22; k < 44; ++k) expected[k] = 5;
    EXPECT_EQ(Scores(), expected);
}

struct ChainPairCase {
    int32_t bestExcitedChain;
    bool excitedGains;
    bool groundGains;
};

class ChainPairTest : public AutomatonTest, public ::testing::WithParamInterface<ChainPairCase> {};

// Both pairs with N = 0: the tearer from a best excited chain of 3 upward,
// the upkeeper up to 3.
TEST_P(ChainPairTest, ParameterZeroMeansThreeChains) {
    const ChainPairCase c = GetParam();
    P().bestExcitedChain = c.bestExcitedChain;
    // Each circuit of the pair uses two slots: PARAM moves the limit and WEIGHT is the amount
    // paid.
    SetValues({{CI_OVER_N3_CHAIN_TEARER_PARAM, 0},
               {CI_OVER_N3_CHAIN_TEARER_WEIGHT, 7},
               {CI_UNDER_N3_CHAIN_UPKEEPER_PARAM, 0},
               {CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT, 3}});
    P().AutomatonDecide();
    EXPECT_EQ(P().candidateScores[0], c.groundGains ? 3 : 0);
    EXPECT_EQ(P().candidateScores[43], c.excitedGains ? 7 : 0);
}

// A chain of 3 meets both limits, so both kinds of move gain in that row.
INSTANTIATE_TEST_SUITE_P(BestChains, ChainPairTest,
                         ::testing::Values(ChainPairCase{2, false, true}, ChainPairCase{3, true, true},
                                           ChainPairCase{4, true, false}));

// The limits are 5 + 3 = 8 for the tearer and 3 + 3 = 6 for the upkeeper, so a chain of 7 falls in
// the gap and pays neither. At 8 the tearer starts to pay.
TEST_F(Decide, ChainPairParameterShiftsTheThreshold) {
    P().bestExcitedChain = 7;
    SetValues({{CI_OVER_N3_CHAIN_TEARER_PARAM, 5},
               {CI_OVER_N3_CHAIN_TEARER_WEIGHT, 7},
               {CI_UNDER_N3_CHAIN_UPKEEPER_PARAM, 3},
               {CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT, 3}});
    P().AutomatonDecide();
    EXPECT_EQ(P().candidateScores[22], 0) << "7 < 5 + 3";
    EXPECT_EQ(P().candidateScores[0], 0) << "7 > 3 + 3";
    P().bestExcitedChain = 8;
    P().AutomatonDecide();
    EXPECT_EQ(P().candidateScores[22], 7);
}

struct DropperCase {
    int32_t maxHeight;
    int32_t neutralize;
    bool adds;
};

class DropperTest : public AutomatonTest, public ::testing::WithParamInterface<DropperCase> {};

TEST_P(DropperTest, GroundShotsWhenTheAnnouncedStrengthFitsTheHeight) {
    const DropperCase c = GetParam();
    P().maxHeight = c.maxHeight;
    P().announcedNeutralize = c.neutralize;
    SetValues({{CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER, 6}});
    P().AutomatonDecide();
    EXPECT_EQ(P().candidateScores[21], c.adds ? 6 : 0);
    EXPECT_EQ(P().candidateScores[22], 0);
}

// The strength must be at least 5, and its upper limit falls in steps with the height: 16 at
// height 7, but only 8 at height 8. At height 15 a strength of 5 still fits, and at 16 it no
// longer does.
INSTANTIATE_TEST_SUITE_P(Heights, DropperTest,
                         ::testing::Values(DropperCase{7, 4, false}, DropperCase{7, 5, true}, DropperCase{7, 16, true},
                                           DropperCase{7, 17, false}, DropperCase{8, 8, true}, DropperCase{8, 9, false},
                                           DropperCase{15, 5, true}, DropperCase{16, 5, false}));

TEST_F(Decide, FoolSetsSixtyFramesPerPoint) {
    SetValues({{CI_FOOL, 4}});
    P().AutomatonDecide();
    EXPECT_EQ(P().foolTimer, 240);
}

}  // namespace
