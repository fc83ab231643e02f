// Circuit value sets: the presets by level and round, copying a set, and
// values outside 0..9.
#include <map>
#include "automaton/AutomatonFixture.h"

namespace {

using Presets = AutomatonTest;

// The values a preset sets, by index; every other index is 0.
std::map<int, int32_t> ExpectedPreset(int level, int round) {
    // Counts down from 7 in round 0 to 0 in round 7, so the values built on it shrink as the
    // rounds go on. The divisions drop the remainder: in round 2, later is 5 and 5 / 3 + 7 = 8.
    const int32_t later = 7 - round;
    switch (level) {
        case LEVEL_DISCONNECT:
            return {{CI_RANDOMISER, later / 3 + 7},
                    {CI_SKELETON_MIMICRIST, 9},
                    {CI_FOOL, 9},
                    {CI_UNDER_30N_CRYSTALS_UPKEEPER_PARAM, 2},
                    {CI_UNDER_30N_CRYSTALS_UPKEEPER_WEIGHT, 9}};
        case LEVEL_NARROW:
            return {{CI_RANDOMISER, later / 2 + 5},
                    {CI_FOOL, later / 2 + 5},
                    {CI_OVER_N3_CHAIN_TEARER_WEIGHT, 9},
                    {CI_GLS_MOST_UP_SAME_COLOR, 4},
                    {CI_GLS_MANY_SAME_COLOR_THIS_LINE, 4},
                    {CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE, 4},
                    {CI_GLS_NOT_SHOT_TALL_LINE, 4},
                    {CI_GLS_SHOT_LOW_LINE, 4},
                    {CI_ELS_TORE_MAX_GAIN, 3},
                    {CI_ELS_TORE_LARGER_GAIN, 3}};
        case LEVEL_BROAD:
            return {{CI_RANDOMISER, 8 - round},
                    {CI_DEATH_DODGER, 1},
                    {CI_OVER_2N_LINES_BULLET_TEARER_PARAM, 4},
                    {CI_OVER_2N_LINES_BULLET_TEARER_WEIGHT, 5},
                    {CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER, 9},
                    {CI_GLS_MOST_UP_SAME_COLOR, 4},
                    {CI_GLS_MANY_SAME_COLOR_THIS_LINE, 4},
                    {CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE, 4},
                    {CI_GLS_NOT_SHOT_TALL_LINE, 4},
                    {CI_GLS_SHOT_LOW_LINE, 4},
                    {CI_GLS_SHOT_SIDE_SAME_COLOR, 4},
                    {CI_GLS_NO_SPIRIT_CRYSTAL_LINE, 4},
                    {CI_EXCITED_OVER_NEUTRALIZE5, 9},
                    {CI_GROUND_UNDER_NEUTRALIZE4, 9},
                    {CI_EXCITED_CAUSE_FATAL_ATTACK, 9},
                    {CI_EXCITED_ASPIRE_SPBT, 9}};
        case LEVEL_FRAWLESS:
            return {{CI_RANDOMISER, later / 2 + 1},
                    {CI_DEATH_DODGER, 1},
                    {CI_OVER_N3_CHAIN_TEARER_PARAM, 5},
                    {CI_OVER_N3_CHAIN_TEARER_WEIGHT, 9},
                    {CI_UNDER_N3_CHAIN_UPKEEPER_PARAM, 5},
                    {CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT, 9},
                    {CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER, 9},
                    {CI_GLS_NOT_SHOT_TALL_LINE, 2},
                    {CI_GLS_SHOT_LOW_LINE, 2},
                    {CI_GLS_GROWTH_CHAIN, 6},
                    {CI_GLS_NO_SPIRIT_CRYSTAL_LINE, 2},
                    {CI_ELS_TORE_MAX_CHAIN, 8},
                    {CI_EXCITED_OVER_NEUTRALIZE5, 9},
                    {CI_GROUND_UNDER_NEUTRALIZE4, 9},
                    {CI_EXCITED_CAUSE_FATAL_ATTACK, 6},
                    {CI_EXCITED_ASPIRE_SPBT, 9},
                    {CI_EXCITED_KEEP_FATAL_BULLETS, 9}};
        // A level with no case here is expected to install a set of zeros only.
        default: return {};
    }
}

TEST_F(Presets, EveryLevelAndRoundInstallsItsSet) {
    Player& p = P();
    for (int level = 0; level <= 4; ++level) {
        for (int round = 0; round <= 7; ++round) {
            // The old values must not be 0, or a preset that forgot to clear an index would go
            // unnoticed.
            for (int32_t& v : p.circuitValues.v) v = 5;  // whatever was there before
            p.SetCircuitPreset(level, round);
            const std::map<int, int32_t> expected = ExpectedPreset(level, round);
            for (int i = 0; i < kCircuitCount; ++i) {
                const auto it = expected.find(i);
                // An index missing from the map must be 0, so an extra value in a preset fails as
                // surely as a wrong one.
                EXPECT_EQ(p.circuitValues.v[i], it == expected.end() ? 0 : it->second)
                    << "level " << level << " round " << round << " index " << i;
            }
        }
    }
}

TEST_F(Presets, RoundDependentValuesFollowTheTable) {
    Player& p = P();
    // These are written out by hand instead of computed, so a mistake in the formulas of
    // ExpectedPreset cannot hide the same mistake in the presets. For round 0 they agree: 7 / 3 +
    // 7 = 9, 7 / 2 + 5 = 8, 8 - 0 = 8 and 7 / 2 + 1 = 4.
    const int32_t disconnect[8] = {9, 9, 8, 8, 8, 7, 7, 7};
    const int32_t narrow[8] = {8, 8, 7, 7, 6, 6, 5, 5};
    const int32_t broad[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    const int32_t frawless[8] = {4, 4, 3, 3, 2, 2, 1, 1};
    for (int r = 0; r < 8; ++r) {
        p.SetCircuitPreset(LEVEL_DISCONNECT, r);
        EXPECT_EQ(p.circuitValues.v[CI_RANDOMISER], disconnect[r]) << r;
        p.SetCircuitPreset(LEVEL_NARROW, r);
        EXPECT_EQ(p.circuitValues.v[CI_RANDOMISER], narrow[r]) << r;
        EXPECT_EQ(p.circuitValues.v[CI_FOOL], narrow[r]) << r;
        p.SetCircuitPreset(LEVEL_BROAD, r);
        EXPECT_EQ(p.circuitValues.v[CI_RANDOMISER], broad[r]) << r;
        p.SetCircuitPreset(LEVEL_FRAWLESS, r);
        EXPECT_EQ(p.circuitValues.v[CI_RANDOMISER], frawless[r]) << r;
    }
}

TEST_F(Presets, SetCircuitValuesCopiesValuesAsGiven) {
    CircuitValues set{};
    // Both values lie outside 0..9 and must be stored unchanged, so any limiting has to happen
    // where a circuit value is used and not in SetCircuitValues.
    for (int i = 0; i < kCircuitCount; ++i) set.v[i] = (i % 2) ? -5 : 1000;
    P().SetCircuitValues(set);
    for (int i = 0; i < kCircuitCount; ++i) EXPECT_EQ(P().circuitValues.v[i], set.v[i]);
}

// A busy field: towers, a few groups, sealed crystals, one column above the
// top-out row.
void SetBusyField() {
    std::vector<std::string> rows;
    for (int r = 0; r < 27; ++r) {
        std::string row;
        for (int c = 0; c < 12; ++c) {
            // Column 4 is filled in all 27 rows. The others get 6 + (c * 5) % 11 cells from row 0
            // on, so neighbours differ in height: column 1 has 11, column 2 has 16 and column 3
            // has 4 + 6 = 10.
            const bool filled = (c == 4) || r < 6 + (c * 5) % 11;
            // Dividing r by 2 gives two rows running the same colour, which makes vertical pairs;
            // adding c shifts the colours from column to column.
            row += filled ? "RGBY"[(c + r / 2) % 4] : '.';
            // The digit follows the letter of its own cell, so such a row is a string of more than
            // 12 characters and cannot be indexed by column.
            if (filled && (c + r) % 13 == 0) row += '2';
        }
        rows.push_back(row);
    }
    SetGrid(g_Main.players[0], 0, rows);
}

class BadValuesTest : public AutomatonTest, public ::testing::WithParamInterface<int32_t> {};

// No value, in range or not, makes the computer opponent misbehave: the
// plan completes, the choice is a candidate and FOOL wanders at most 539
// frames. Values outside 0..9 act as the nearest of them.
TEST_P(BadValuesTest, WholePlanStaysInBounds) {
    const int32_t value = GetParam();
    Player& p = P();
    // Runs one complete plan with every circuit at v and returns a copy of the scores. It rebuilds
    // the field and the state each time, because the test calls it twice and compares the results.
    auto plan = [&p](int32_t v) {
        SetBusyField();
        CircuitValues set{};
        for (int32_t& x : set.v) x = v;
        p.SetCircuitValues(set);
        for (int k = 0; k < 44; ++k) p.tieValues[k] = 0;
        p.state = PS_FALLING;
        p.AutomatonStartThinking();
        // This must follow AutomatonStartThinking, so that both plans decide with the same tie
        // values whatever that call put there. Being equal, they also give every allowed candidate
        // the same RANDOMISER amount.
        for (int32_t& tie : p.tieValues) tie = 12345;
        // The decision falls in the sixteenth call, so fewer calls would leave no fresh scores to
        // return.
        for (int call = 0; call < 16; ++call) p.AutomatonThink();
        return std::vector<int32_t>(p.candidateScores, p.candidateScores + 44);
    };
    const std::vector<int32_t> scores = plan(value);
    EXPECT_GE(p.chosenCandidate, 0);
    EXPECT_LT(p.chosenCandidate, 44);
    // The largest wander is 9 * 60 = 540 frames, and the call that decides already takes one off.
    EXPECT_LE(p.foolTimer, 539);
    for (int32_t s : scores) EXPECT_GE(s, 0);
    p.state = PS_AIMING;
    // 600 frames outlast the longest wander of 539, so the timer must have run out by the end and
    // must stay at 0 instead of going negative.
    for (int frame = 0; frame < 600; ++frame) {
        p.AutomatonThink();
        p.AutomatonInput();
    }
    EXPECT_EQ(p.foolTimer, 0);
    const int32_t nearest = value < 0 ? 0 : (value > 9 ? 9 : value);
    // For 0 and 9 this repeats the same plan, which checks that a plan is repeatable. For the
    // other values it checks the limiting: -5 must score like 0 and 1000 like 9.
    EXPECT_EQ(plan(nearest), scores);
}

// The two extremes matter because multiplying them by 60 frames, for instance, would overflow
// int32_t unless they were limited first.
INSTANTIATE_TEST_SUITE_P(Values, BadValuesTest, ::testing::Values(-5, 0, 9, 1000, INT32_MIN, INT32_MAX));

}  // namespace
