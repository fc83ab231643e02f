// The think schedule: one step a call, the decision at the sixteenth, and
// which piece a plan is made for.
#include "automaton/AutomatonFixture.h"

namespace {

using ThinkSchedule = AutomatonTest;

// The loop asserts on every one of calls 1 to 15 that nothing is chosen, so a decision that comes
// early is reported with its call number and not only as a failed end result.
TEST_F(ThinkSchedule, DecidesExactlyAtTheSixteenthCall) {
    Player& p = P();
    SetField({"RGB"});
    p.AutomatonStartThinking();
    for (int call = 1; call <= 15; ++call) {
        p.AutomatonThink();
        ASSERT_EQ(p.chosenCandidate, -1) << "call " << call;
    }
    p.AutomatonThink();
    EXPECT_NE(p.chosenCandidate, -1);
    EXPECT_EQ(p.thinkStep, 16);
    // Candidate 30 is planted by hand, so that a later call which decided again would overwrite it
    // and show. The step goes on counting after the decision: 16 + 20 idle calls = 36.
    p.chosenCandidate = 30;
    for (int call = 0; call < 20; ++call) p.AutomatonThink();
    EXPECT_EQ(p.chosenCandidate, 30) << "idle calls decide nothing";
    EXPECT_EQ(p.thinkStep, 36);
}

TEST_F(ThinkSchedule, NewStartAbandonsThePlanInProgress) {
    Player& p = P();
    p.AutomatonStartThinking();
    for (int call = 0; call < 16; ++call) p.AutomatonThink();
    ASSERT_NE(p.chosenCandidate, -1);
    p.AutomatonStartThinking();
    EXPECT_EQ(p.chosenCandidate, -1);
    EXPECT_EQ(p.thinkStep, 0);
    // Eight calls leave the plan half done. Had the restart kept the step, the decision would come
    // at the eighth call of the next loop (8 + 8 = 16) and the check after fifteen calls would
    // fail.
    for (int call = 0; call < 8; ++call) p.AutomatonThink();
    p.AutomatonStartThinking();
    for (int call = 1; call <= 15; ++call) p.AutomatonThink();
    EXPECT_EQ(p.chosenCandidate, -1) << "the restarted plan needs all sixteen calls";
    p.AutomatonThink();
    EXPECT_NE(p.chosenCandidate, -1);
}

TEST_F(ThinkSchedule, StartDrawsTieValuesAndPlansTheNextPiece) {
    Player& p = P();
    p.state = PS_FALLING;
    p.pieceCounter = 7;
    p.AutomatonStartThinking();
    int32_t expected[4];
    // BuildPiece with the same counter is the reference: while a piece is falling, the plan is for
    // the piece that pieceCounter names, here 7.
    p.BuildPiece(7, expected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.plannedPiece[i], expected[i]);
    // The tie values are drawn at random, so only their range, 0 to 65535, can be checked. This
    // flag also rules out that one value was written to all 44 candidates.
    bool differ = false;
    for (int k = 0; k < 44; ++k) {
        EXPECT_GE(p.tieValues[k], 0);
        EXPECT_LE(p.tieValues[k], 65535);
        differ = differ || p.tieValues[k] != p.tieValues[0];
    }
    EXPECT_TRUE(differ);
}

// The first plan of a round is made for piece 0, the piece in hand, and
// not for piece 1 as the piece counter would say.
TEST_F(ThinkSchedule, RoundStartPlansThePieceInHand) {
    Player& p = P();
    int32_t sequence[256];
    int32_t permutation[256];
    // The colours run 1, 2, 3, 4 and repeat, so a piece taken from the start of the sequence is
    // known by its bottom colours 1 and 2.
    for (int i = 0; i < 256; ++i) {
        sequence[i] = 1 + i % 4;
        permutation[i] = i;
    }
    p.SetState(PS_RESET);
    p.StartRound(sequence, permutation);
    ASSERT_EQ(p.pieceCounter, 1);
    EXPECT_EQ(p.plannedPiece[PIECE_BL], 1);
    EXPECT_EQ(p.plannedPiece[PIECE_BR], 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.plannedPiece[i], p.piece[i]);
    EXPECT_EQ(p.thinkStep, 0);
    EXPECT_EQ(p.chosenCandidate, -1);
}

TEST_F(ThinkSchedule, FoolTimeRunsDownOncePerCall) {
    Player& p = P();
    // Step 40 lies past the sixteenth call, so these calls make no decision that could set the
    // timer anew. It goes 2, 1, 0, and the third call shows that it stops at 0 instead of turning
    // negative.
    p.thinkStep = 40;
    p.foolTimer = 2;
    p.AutomatonThink();
    EXPECT_EQ(p.foolTimer, 1);
    p.AutomatonThink();
    p.AutomatonThink();
    EXPECT_EQ(p.foolTimer, 0);
}

TEST_F(ThinkSchedule, ResetAutomatonRestoresTheStartValues) {
    Player& p = P();
    SetField({"RGB"});
    p.AutomatonStartThinking();
    // A whole plan is run first, so that the reset has a decision, scores and tables to clear.
    // Cleared does not mean 0 everywhere: the tables and the choice go to -1, the circuit values
    // and the allowed flags to 1.
    for (int call = 0; call < 16; ++call) p.AutomatonThink();
    p.foolTimer = 5;
    p.ResetAutomaton();
    EXPECT_EQ(p.automaton, 0);
    EXPECT_EQ(p.chosenCandidate, -1);
    EXPECT_EQ(p.thinkStep, 0);
    EXPECT_EQ(p.foolTimer, 0);
    EXPECT_EQ(p.maxHeight, 0);
    EXPECT_EQ(p.ignitionTable[0][0].chain, -1);
    EXPECT_EQ(p.placementIgnitionTable[11][31].score, -1);
    for (int i = 0; i < kCircuitCount; ++i) EXPECT_EQ(p.circuitValues.v[i], 1) << i;
    for (int k = 0; k < 44; ++k) {
        EXPECT_EQ(p.candidateAllowed[k], 1);
        EXPECT_EQ(p.candidateScores[k], 0);
        EXPECT_EQ(p.tieValues[k], 0);
    }
}

}  // namespace
