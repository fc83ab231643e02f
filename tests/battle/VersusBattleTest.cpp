// A whole versus battle played through the keyboard, headless.
#include "BattleFixture.h"
#include "frame/GameInput.h"

namespace {

// Plays battles between two people through key events and whole frames, so input, scene and sides
// run together as in the game. SetUp opens the battle as a menu would; FramesUntil then carries a
// test from one phase to the next and gives -1 when the limit runs out. One test follows a loss
// through the results into a rematch, the other lets both sides shoot until the round ends.
class VersusBattle : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(3);
        // What a menu does when it opens a battle of two people.
        g_Game.currentScene = &g_Main;
        g_Main.ResetBattle();
        g_Main.SetMode(SETMODE_VERSUS);
        // SetMode leaves the automaton flags alone for versus, so both sides must be made human
        // here.
        g_Main.players[0].automaton = 0;
        g_Main.players[1].automaton = 0;
    }

    static int FramesUntil(int32_t phase, int limit) {
        for (int i = 1; i <= limit; ++i) {
            harness::Frames(1);
            if (g_Main.phase == phase) return i;
        }
        return -1;
    }
};

TEST_F(VersusBattle, OneSideStacksUntilItTopsOutThenARematchDealsANewRound) {
    ASSERT_EQ(g_Main.phase, PHASE_READY);
    harness::Tap(harness::KeyOf(1, BTN_A));  // either pad starts the battle
    ASSERT_EQ(g_Main.phase, PHASE_COUNTDOWN);
    // The countdown takes about 120 frames; 130 leaves a little room. The wait for the results
    // below has the same length.
    ASSERT_NE(FramesUntil(PHASE_PLAY, 130), -1);
    EXPECT_EQ(g_Main.players[0].state, PS_AIMING);

    // Player 1 holds the ground shot on the middle line; player 2 waits.
    harness::KeyDown(harness::KeyOf(0, BTN_A));
    const int frames = FramesUntil(PHASE_ROUND_OVER, 3000);
    harness::KeyUp(harness::KeyOf(0, BTN_A));
    ASSERT_NE(frames, -1);
    EXPECT_EQ(g_Main.winner, 1);
    EXPECT_EQ(g_Main.players[0].state, PS_OUT);
    EXPECT_EQ(g_Main.players[1].state, PS_WON);
    EXPECT_GE(g_Main.players[0].GetTopRow(), 24);
    EXPECT_EQ(g_Main.players[1].winRecord.count, 1);

    ASSERT_NE(FramesUntil(PHASE_RESULT, 130), -1);
    EXPECT_EQ(g_Main.players[0].state, PS_LOSE_BANNER);
    EXPECT_EQ(g_Main.players[1].state, PS_WIN_BANNER);
    EXPECT_TRUE(GridToStrings(g_Main.players[0], 0).empty());

    harness::Frames(5);
    harness::Tap(harness::KeyOf(0, BTN_A));  // rematch
    ASSERT_EQ(g_Main.phase, PHASE_COUNTDOWN);
    for (const Player& p : g_Main.players) {
        EXPECT_EQ(p.state, PS_RESET);
        EXPECT_EQ(p.pieceCounter, 1);
        EXPECT_EQ(p.spirit, 0);
    }
    // The win record outlives the rematch, while spirit and pieces start afresh.
    EXPECT_EQ(g_Main.players[1].winRecord.count, 1);
    ASSERT_NE(FramesUntil(PHASE_PLAY, 130), -1);
    EXPECT_EQ(g_Main.players[0].state, PS_AIMING);
    EXPECT_EQ(g_Main.stella, 200);
}

TEST_F(VersusBattle, BothSidesPlayAndAttackEachOther) {
    harness::Tap(harness::KeyOf(0, BTN_A));
    ASSERT_NE(FramesUntil(PHASE_PLAY, 130), -1);
    // Player 2 fires excited shots sweeping the lines; player 1 fires ground shots.
    harness::KeyDown(harness::KeyOf(1, BTN_C));
    harness::KeyDown(harness::KeyOf(0, BTN_A));
    int32_t topSpirit = 0;
    for (int f = 0; f < 3000 && g_Main.phase == PHASE_PLAY; ++f) {
        // The direction changes every 90 frames: right for 0 to 89, left for 90 to 179, and so on.
        const int key = harness::KeyOf(1, (f / 90) % 2 ? BTN_LEFT : BTN_RIGHT);
        harness::KeyDown(key);
        harness::Frames(1);
        harness::KeyUp(key);
        // Keeps the highest value seen, so the check does not depend on what spirit reads when the
        // loop stops.
        topSpirit = std::max(topSpirit, g_Main.players[1].spirit);
    }
    harness::ReleaseAll();
    EXPECT_NE(g_Main.phase, PHASE_PLAY);
    EXPECT_GT(topSpirit, 0);
}

}  // namespace
