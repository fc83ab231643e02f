#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "support/Harness.h"

namespace {

// Two computer sides at a level, opened as the title's versus start does.
void OpenComputerBattle(int32_t level) {
    for (Player& p : g_Main.players) {
        p.ClearWinRecord();
        p.automaton = 1;
        p.SetCircuitPreset(level, 7);
    }
    g_Main.SetMode(0);
    g_Main.players[0].SetCharactor(3);
    g_Main.players[1].SetCharactor(3);
    g_Game.currentScene = &g_Main;
    g_Main.ResetBattle();
    g_Game.StartFadeIn();
}

TEST(Soak, ComputerBattlesRunWithRematchesAndABoundedPool) {
    harness::Boot(12345);
    OpenComputerBattle(LEVEL_FRAWLESS);
    harness::Frames(2);
    harness::Tap(harness::KeyOf(0, BTN_A));
    int32_t maxLive = 0;
    int32_t fullFrames = 0;
    int32_t rounds = 0;
    int32_t lastPhase = g_Main.phase;
    for (int frame = 0; frame < 20000; ++frame) {
        harness::Frames(1);
        ASSERT_EQ(g_Game.currentScene, &g_Main) << "frame " << frame;
        maxLive = std::max(maxLive, g_Game.LiveCount());
        fullFrames = g_Game.freeFlag ? 0 : fullFrames + 1;
        ASSERT_LT(fullFrames, 120) << "pool stuck full at frame " << frame;
        if (g_Main.phase == PHASE_RESULT && lastPhase != PHASE_RESULT) ++rounds;
        lastPhase = g_Main.phase;
    }
    EXPECT_GT(rounds, 0);
    EXPECT_LE(maxLive, kPoolSize);
    RecordProperty("rounds", rounds);
    RecordProperty("max_live", maxLive);
}

}  // namespace
