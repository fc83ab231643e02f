// A long run of computer battles with rematches and a bounded pool.
#include <gtest/gtest.h>

#include "app/ComputerVersus.h"
#include <algorithm>

#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "support/Harness.h"

namespace {

// Plays 20000 frames of computer battles and checks that the battle scene stays current, that at
// least one round reaches its result, and that the object pool stays within its size. The pool may
// run full for a while, but not for 120 frames in a row.
TEST(Soak, ComputerBattlesRunWithRematchesAndABoundedPool) {
    harness::Boot(12345);
    OpenComputerVersus(LEVEL_FRAWLESS, 3, 3);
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
        // Counted on entry to the result phase, so a result lasting many frames is one round.
        if (g_Main.phase == PHASE_RESULT && lastPhase != PHASE_RESULT) ++rounds;
        lastPhase = g_Main.phase;
    }
    EXPECT_GT(rounds, 0);
    EXPECT_LE(maxLive, kPoolSize);
    RecordProperty("rounds", rounds);
    RecordProperty("max_live", maxLive);
}

}  // namespace
