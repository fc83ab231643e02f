// The guard, mimicry and shot-kind circuits.
#include <algorithm>
#include "automaton/AutomatonFixture.h"

namespace {

// The tests built on this class call one circuit directly on P() and compare the exact change in
// candidateScores or candidateAllowed. The 44 candidates form four blocks of 11 lines: 0 to 10
// ground, 11 to 21 ground with a swap, 22 to 32 excited, 33 to 43 excited with a swap. Line l
// covers columns l and l + 1, so candidate 36 is the swapped excited shot over columns 3 and 4.
class GuardCircuits : public AutomatonTest {
protected:
    void SetUp() override {
        AutomatonTest::SetUp();
        SetHeights({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
        // Circuits add to whatever score is already there, so exact comparisons need a start from
        // zero.
        ClearScores();
    }

    // This and GroundGet split at 22 and ignore the allowed flags, so they fit only circuits that
    // pay forbidden candidates too, or tests that forbid nothing.
    static std::vector<int32_t> ExcitedGet(int32_t v) {
        std::vector<int32_t> out(44, 0);
        for (int k = 22; k < 44; ++k) out[k] = v;
        return out;
    }
    static std::vector<int32_t> GroundGet(int32_t v) {
        std::vector<int32_t> out(44, 0);
        for (int k = 0; k < 22; ++k) out[k] = v;
        return out;
    }
    // Forbids candidates 0 and 30, to see which circuits skip forbidden ones.
    static void ForbidSome() {
        // One candidate from each half, 0 from the ground moves and 30 from the excited ones, so
        // that either kind of circuit meets a forbidden one.
        P().candidateAllowed[0] = 0;
        P().candidateAllowed[30] = 0;
    }
};

TEST_F(GuardCircuits, RandomiserAddsTheTieValueModuloAndOnlyWhereAllowed) {
    Player& p = P();
    for (int k = 0; k < 44; ++k) p.tieValues[k] = 1000 + k;
    ForbidSome();
    p.CircuitRandomiser(9);
    for (int k = 0; k < 44; ++k) {
        // The divisor is the circuit's value plus one, so a value of 9 yields 0 to 9: candidate 7
        // holds 1007 and gets 1007 % 10 = 7.
        const int32_t expected = (k == 0 || k == 30) ? 0 : (1000 + k) % 10;
        EXPECT_EQ(p.candidateScores[k], expected) << k;
    }
}

TEST_F(GuardCircuits, RandomiserGivesTheSameAmountsAtEveryDecisionOnOnePiece) {
    Player& p = P();
    p.AutomatonStartThinking();
    SetValues({{CI_RANDOMISER, 9}});
    p.AutomatonDecide();
    const std::vector<int32_t> first = Scores();
    // No new AutomatonStartThinking comes in between, so equal scores show both that the tie
    // values stay put and that a decision rebuilds the scores instead of adding to the last ones.
    p.AutomatonDecide();
    EXPECT_EQ(Scores(), first);
    EXPECT_LE(*std::max_element(first.begin(), first.end()), 9);
}

// The heights need all 12 entries, since the test indexes them unchecked. A 0 in the upper half of
// the piece is an empty cell, and top0 and top11 are the colours on top of the two edge columns.
struct DodgeCase {
    const char* name;
    std::vector<int32_t> heights;
    int32_t top0, top11;
    int32_t piece[4];  // bottom-left, bottom-right, top-left, top-right
    std::vector<int> forbidden;
};

class DeathDodgerTest : public GuardCircuits, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(DeathDodgerTest, ForbidsTheMovesThatTopOut) {
    const DodgeCase& c = GetParam();
    Player& p = P();
    for (int col = 0; col < 12; ++col) p.columnHeights[col] = c.heights[col];
    p.topColours[0] = c.top0;
    p.topColours[11] = c.top11;
    SetPiece(c.piece[0], c.piece[1], c.piece[2], c.piece[3]);
    p.CircuitDeathDodger(1);
    EXPECT_EQ(Forbidden(), c.forbidden) << c.name;
}

const std::vector<int32_t> kLow(12, 10);

// Starts from a copy of the low field and overwrites the listed columns; if a column is listed
// twice, the later height wins.
std::vector<int32_t> With(std::initializer_list<std::pair<int, int32_t>> columns) {
    std::vector<int32_t> h = kLow;
    for (auto [c, v] : columns) h[c] = v;
    return h;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeathDodgerTest,
    ::testing::Values(
        DodgeCase{"inner column at 24", With({{3, 24}}), 0, 0, {1, 2, 0, 0}, {2, 3, 13, 14, 24, 25, 35, 36}},
        DodgeCase{"inner column at 23, top-left only", With({{5, 23}}), 0, 0, {1, 2, 1, 0}, {5, 15}},
        DodgeCase{"inner column at 23, top-right only", With({{5, 23}}), 0, 0, {1, 2, 0, 2}, {4, 16}},
        DodgeCase{"inner column at 23, flat piece", With({{5, 23}}), 0, 0, {1, 2, 0, 0}, {}},
        DodgeCase{"column 0 at 24, top A", With({{0, 24}}), 1, 0, {1, 2, 0, 0}, {0, 11, 33}},
        DodgeCase{"column 0 at 24, top A, piece all A", With({{0, 24}}), 1, 0, {1, 1, 0, 0}, {0, 11}},
        DodgeCase{"column 0 at 24, top B with a top-right", With({{0, 24}}), 2, 0, {1, 2, 0, 2}, {0, 11, 22}},
        DodgeCase{"column 0 at 23", With({{0, 23}}), 0, 0, {1, 2, 1, 2}, {0, 11}},
        DodgeCase{"column 11 at 24 with a top-right", With({{11, 24}}), 1, 3, {1, 2, 0, 2}, {10, 21, 43}},
        DodgeCase{"column 11 at 24, top A", With({{11, 24}}), 0, 1, {1, 2, 0, 2}, {10, 21}},
        DodgeCase{"column 11 at 23, top-left only", With({{11, 23}}), 0, 0, {1, 2, 1, 0}, {21}},
        DodgeCase{"column 11 at 23, top-right only", With({{11, 23}}), 0, 0, {1, 2, 0, 2}, {10}},
        DodgeCase{"height 22 is safe", With({{0, 22}, {6, 22}, {11, 22}}), 0, 0, {1, 2, 1, 2}, {}},
        DodgeCase{"everything topped out: the excited moves come back",
                  std::vector<int32_t>(12, 30),
                  3,
                  3,
                  {1, 2, 0, 0},
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}}));

TEST_F(GuardCircuits, TaraFavoursLowColumnsWithGroundMoves) {
    Player& p = P();
    SetHeights({7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
    p.CircuitTaraMimicrist(3);
    EXPECT_EQ(Scores(), Expect({{0, 3}, {11, 3}}));
    ClearScores();
    SetHeights({8, 8, 8, 8, 0, 7, 8, 8, 8, 8, 8, 8});
    p.CircuitTaraMimicrist(3);
    EXPECT_EQ(Scores(), Expect({{3, 3}, {14, 3}, {4, 6}, {15, 6}, {5, 3}, {16, 3}}));
}

TEST_F(GuardCircuits, KaeruPrefersTheRightHalfThenExcitesTheLeft) {
    Player& p = P();
    SetHeights({7, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16});
    p.CircuitKaeruMimicrist(2);
    EXPECT_EQ(Scores(), Expect({{22, 2}, {33, 2}}));
    ClearScores();
    // Column 11 at 15 is just low enough to qualify. The six empty columns on the left would all
    // earn points if the halves were judged independently.
    SetHeights({0, 0, 0, 0, 0, 0, 16, 16, 16, 16, 16, 15});
    p.CircuitKaeruMimicrist(2);
    EXPECT_EQ(Scores(), Expect({{10, 2}, {21, 2}})) << "a qualifying right column silences the left half";
}

TEST_F(GuardCircuits, OverAllTwoThirdsNeedsEveryColumnAtSixteen) {
    Player& p = P();
    // One column at 15 is enough to withhold the points. The scores stay zero, which is why the
    // second call needs no ClearScores.
    SetHeights({16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 15});
    p.CircuitOverAllTwoThirdsTearer(4);
    EXPECT_EQ(Scores(), Expect({}));
    SetHeights({16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16});
    ForbidSome();
    p.CircuitOverAllTwoThirdsTearer(4);
    EXPECT_EQ(Scores(), ExcitedGet(4)) << "forbidden candidates get it too";
}

struct CrystalCase {
    bool over;
    int32_t n;
    int32_t total;
    bool adds;
};

class CrystalCountTest : public GuardCircuits, public ::testing::WithParamInterface<CrystalCase> {};

// Both comparisons are strict, so a total of exactly 30 * n moves neither circuit: with n = 2, 61
// pays the excited moves, 59 the ground moves, and 60 none.
TEST_P(CrystalCountTest, ComparesTheCrystalTotalWithThirtyN) {
    const CrystalCase c = GetParam();
    Player& p = P();
    // The whole total sits in column 0, so the height there is the sum that the circuit compares.
    SetHeights({c.total, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    if (c.over) {
        p.CircuitOver30NCrystalsTearer(c.n, 5);
        EXPECT_EQ(Scores(), c.adds ? ExcitedGet(5) : Expect({}));
    } else {
        p.CircuitUnder30NCrystalsUpkeeper(c.n, 5);
        EXPECT_EQ(Scores(), c.adds ? GroundGet(5) : Expect({}));
    }
}

// With n = 0 the limit is 0: one crystal satisfies the first circuit, while an empty field
// satisfies neither.
INSTANTIATE_TEST_SUITE_P(Totals, CrystalCountTest,
                         ::testing::Values(CrystalCase{true, 0, 0, false}, CrystalCase{true, 0, 1, true},
                                           CrystalCase{true, 2, 60, false}, CrystalCase{true, 2, 61, true},
                                           CrystalCase{false, 0, 0, false}, CrystalCase{false, 2, 59, true},
                                           CrystalCase{false, 2, 60, false}));

// The score needed depends on both n and stella, so a row only makes sense with the two read
// together.
struct BulletLinesCase {
    bool over;
    int32_t n;
    int32_t stella;
    int32_t bestScore;
    bool adds;
};

class BulletLinesTest : public GuardCircuits, public ::testing::WithParamInterface<BulletLinesCase> {};

TEST_P(BulletLinesTest, ComparesTheBestExcitedAttackWithTwoNLines) {
    const BulletLinesCase c = GetParam();
    Player& p = P();
    g_Main.stella = c.stella;
    p.bestExcitedScore = c.bestScore;
    if (c.over) {
        p.CircuitOver2NLinesBulletTearer(c.n, 6);
        EXPECT_EQ(Scores(), c.adds ? ExcitedGet(6) : Expect({}));
    } else {
        p.CircuitUnder2NLinesBulletUpkeeper(c.n, 6);
        EXPECT_EQ(Scores(), c.adds ? GroundGet(6) : Expect({}));
    }
}

// Here the limit itself counts for both circuits, unlike the crystal totals: at stella 200 and n =
// 1, a score of 1440 pays either one, 1439 fails the first and 1441 fails the second. With n = 0
// the limit is 0, so a best score of 0 still pays both.
INSTANTIATE_TEST_SUITE_P(
    Attacks, BulletLinesTest,
    ::testing::Values(BulletLinesCase{true, 0, 200, 0, true}, BulletLinesCase{true, 1, 200, 1440, true},
                      BulletLinesCase{true, 1, 200, 1439, false}, BulletLinesCase{true, 2, 300, 3840, true},
                      BulletLinesCase{false, 0, 200, 0, true}, BulletLinesCase{false, 0, 200, 1, false},
                      BulletLinesCase{false, 1, 200, 1440, true}, BulletLinesCase{false, 1, 200, 1441, false}));

TEST_F(GuardCircuits, ExcitedOverNeutralizeFiveNeedsHeightOrBullets) {
    Player& p = P();
    struct Case {
        int32_t neutralize, maxHeight, bullets;
        bool adds;
    };
    // A strength of 5 is required first, which the last row lacks despite its height and bullets.
    // Then a height of 17 is enough by itself, while at 16 it takes 97 bullets, 96 being one too
    // few.
    for (const Case c :
         {Case{5, 17, 0, true}, Case{5, 16, 97, true}, Case{5, 16, 96, false}, Case{4, 20, 200, false}}) {
        ClearScores();
        ForbidSome();
        p.announcedNeutralize = c.neutralize;
        p.maxHeight = c.maxHeight;
        p.announcedBullets = c.bullets;
        p.CircuitExcitedOverNeutralize5(3);
        // Candidate 22 stands for the allowed excited moves and 30 for a forbidden one, so the
        // check below is about the flag and not the shot kind.
        EXPECT_EQ(p.candidateScores[22], c.adds ? 3 : 0) << c.neutralize << " " << c.maxHeight << " " << c.bullets;
        EXPECT_EQ(p.candidateScores[30], 0) << "only allowed candidates";
    }
}

TEST_F(GuardCircuits, GroundUnderNeutralizeFourLeavesRoomForTheDrop) {
    Player& p = P();
    struct Case {
        int32_t neutralize, maxHeight;
        bool adds;
    };
    // The rows with a strength up to 4 fit a limit of maxHeight + 2 * strength <= 24: 16 + 8
    // passes, 17 + 8 does not, and 24 + 0 passes. A strength of 5 is refused even on an empty
    // field.
    for (const Case c : {Case{4, 16, true}, Case{4, 17, false}, Case{0, 24, true}, Case{5, 0, false}}) {
        ClearScores();
        ForbidSome();
        p.announcedNeutralize = c.neutralize;
        p.maxHeight = c.maxHeight;
        p.CircuitGroundUnderNeutralize4(2);
        EXPECT_EQ(p.candidateScores[1], c.adds ? 2 : 0) << c.neutralize << " " << c.maxHeight;
        EXPECT_EQ(p.candidateScores[0], 0);
    }
}

TEST_F(GuardCircuits, FewSpiritCrystalsCountsTwentyFourPerPoint) {
    Player& p = P();
    SetHeights({24, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ForbidSome();
    p.CircuitGroundFewSpiritCrystal(5);
    // The field holds 24 + 24 = 48 crystals, so the value 5 loses 48 / 24 = 2 points and 3 remain.
    // Candidate 0 is forbidden and 22 is an excited move, so both stay at 0.
    EXPECT_EQ(p.candidateScores[1], 3);
    EXPECT_EQ(p.candidateScores[0], 0);
    EXPECT_EQ(p.candidateScores[22], 0);
    ClearScores();
    p.CircuitGroundFewSpiritCrystal(2);
    EXPECT_EQ(Scores(), Expect({})) << "d = 0 adds nothing";
}

TEST_F(GuardCircuits, CauseFatalAttackAddsTheRivalsChargeToTheAnnounced) {
    Player& p = P();
    Rival().solChargeBullets = 100;
    Rival().solChargeNeutralize = 3;
    p.announcedBullets = 20;
    // The strengths are summed as well: 3 + 2 just reaches the 5 that the circuit requires.
    p.announcedNeutralize = 2;
    p.maxHeight = 14;  // 120 / 12 + 14 = 24
    p.CircuitExcitedCauseFatalAttack(4);
    EXPECT_EQ(p.candidateScores[40], 4);
    ClearScores();
    // One row lower gives 10 + 13 = 23, just short of 24.
    p.maxHeight = 13;
    p.CircuitExcitedCauseFatalAttack(4);
    EXPECT_EQ(p.candidateScores[40], 0);
    // The height goes back to the passing value so that only the strength, now 2 + 2 = 4, can
    // withhold the points.
    p.maxHeight = 14;
    Rival().solChargeNeutralize = 2;
    p.CircuitExcitedCauseFatalAttack(4);
    EXPECT_EQ(p.candidateScores[40], 0) << "strength below 5";
}

TEST_F(GuardCircuits, AspireSpiritBreakthroughReadsTheAttackOnTheRival) {
    Player& p = P();
    struct Case {
        int32_t neutralize, bullets;
        bool adds;
    };
    // Either figure is enough alone: 288 bullets with no strength, or a strength of 30 with only
    // 100 bullets. The last row falls short on both.
    for (const Case c : {Case{0, 288, true}, Case{0, 287, false}, Case{30, 100, true}, Case{29, 158, false}}) {
        ClearScores();
        Rival().announcedNeutralize = c.neutralize;
        Rival().announcedBullets = c.bullets;
        p.CircuitExcitedAspireSpbt(7);
        EXPECT_EQ(p.candidateScores[43], c.adds ? 7 : 0) << c.neutralize << " " << c.bullets;
    }
}

TEST_F(GuardCircuits, AspireKillBreakthroughUsesTheValueAsThreshold) {
    Player& p = P();
    struct Case {
        int32_t killGauge, neutralize;
        bool adds;
    };
    // At gauge 59 no strength is needed and at 60 nothing is paid. At gauge 10 a strength of 5 is
    // enough for the value 5, but 3 is not.
    for (const Case c : {Case{59, 0, true}, Case{60, 0, false}, Case{10, 5, true}, Case{10, 3, false}}) {
        ClearScores();
        p.killGauge = c.killGauge;
        p.announcedNeutralize = c.neutralize;
        p.CircuitExcitedAspireKlbt(5);
        EXPECT_EQ(p.candidateScores[22], c.adds ? 5 : 0) << c.killGauge << " " << c.neutralize;
    }
}

TEST_F(GuardCircuits, KeepFatalBulletsNeedsMoreThan288) {
    Player& p = P();
    Rival().announcedNeutralize = 5;
    Rival().announcedBullets = 288;
    p.CircuitExcitedKeepFatalBullets(8);
    EXPECT_EQ(Scores(), Expect({}));
    // The call with 288 added nothing, so the scores are still zero here and one more bullet
    // accounts for all the points.
    Rival().announcedBullets = 289;
    ForbidSome();
    p.CircuitExcitedKeepFatalBullets(8);
    EXPECT_EQ(Scores(), ExcitedGet(8)) << "forbidden ones included";
    ClearScores();
    // The bullets stay at 289, so the missing points come from the strength falling below 5.
    Rival().announcedNeutralize = 4;
    p.CircuitExcitedKeepFatalBullets(8);
    EXPECT_EQ(Scores(), Expect({}));
}

}  // namespace
