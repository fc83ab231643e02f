// Whole headless battles of two computer opponents.
#include "automaton/AutomatonFixture.h"
#include "frame/GameInput.h"

namespace {

// Lets the computer play both sides through whole rounds at each listed level.
// StartAutomatonBattle boots from a seed, PlayRound advances single frames until the phase shows a
// decision, then copies both players' totals from g_Main into an Outcome that the tests check or
// compare.
struct Outcome {
    int frames;
    int32_t wins[2];
    int32_t spirit[2];
    int32_t pieces[2];
    // The frame count takes part in the comparison, so two rounds with equal totals but different
    // lengths do not match.
    bool operator==(const Outcome&) const = default;
};

// Runs until the round is decided or the frame limit; frames = -1 when the
// round did not end.
Outcome PlayRound(int limit) {
    Outcome out{-1, {0, 0}, {0, 0}, {0, 0}};
    for (int frame = 1; frame <= limit; ++frame) {
        harness::Frames(1);
        if (g_Main.phase == PHASE_ROUND_OVER || g_Main.phase == PHASE_RESULT) {
            out.frames = frame;
            break;
        }
    }
    for (int s = 0; s < 2; ++s) {
        const Player& p = g_Main.players[s];
        out.wins[s] = p.winRecord.count;
        out.spirit[s] = p.spirit;
        out.pieces[s] = p.pieceCounter;
    }
    return out;
}

constexpr int kFrameLimit = 60 * 60 * 20;  // twenty minutes of play

class AutomatonBattle : public ::testing::TestWithParam<int32_t> {};

TEST_P(AutomatonBattle, EndsInAKnockOutOrABreakthrough) {
    StartAutomatonBattle(3, GetParam());
    const Outcome out = PlayRound(kFrameLimit);
    // A fatal assertion, because the totals of an undecided round prove nothing.
    ASSERT_GT(out.frames, 0) << "no result within the limit";
    EXPECT_EQ(out.wins[0] + out.wins[1], 1) << "exactly one side wins the round";
    EXPECT_GT(out.pieces[0], 5) << "both sides played";
    EXPECT_GT(out.pieces[1], 5);
}

TEST_P(AutomatonBattle, IsDeterministicForASeed) {
    StartAutomatonBattle(21, GetParam());
    const Outcome first = PlayRound(kFrameLimit);
    // The second run needs its own boot: g_Main still stands in the phase where the first round
    // ended.
    StartAutomatonBattle(21, GetParam());
    const Outcome second = PlayRound(kFrameLimit);
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutomatonBattle,
                         ::testing::Values(LEVEL_DISCONNECT, LEVEL_NARROW, LEVEL_BROAD, LEVEL_FRAWLESS));

}  // namespace
