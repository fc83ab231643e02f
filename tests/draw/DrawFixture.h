// A booted headless game with empty batches, for calling draws directly.
#pragma once
#include <gtest/gtest.h>
#include "battle/Script_Main.h"
#include "draw/QuadReading.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "support/Harness.h"

// Boots a headless game and empties its batches, so that a test can call a draw directly and read
// what it queued. Each reader returns the quads of one batch. A test that draws again must call
// ClearBatches in between to see the second draw alone.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(7, true);
        ClearBatches();
    }
    static void ClearBatches() { g_Game.resources.BeginBatches(); }
    static Player& Side(int i) { return g_Main.players[i]; }
    static drawtest::Quads Text() { return drawtest::Queued(GameResources::hsfontBatch); }
    static drawtest::Quads Block() { return drawtest::Queued(GameResources::blockBatch); }
    static drawtest::Quads Effect1() { return drawtest::Queued(GameResources::effectBatch1); }
    static drawtest::Quads Effect2() { return drawtest::Queued(GameResources::effectBatch2); }
    static drawtest::Quads Effect3() { return drawtest::Queued(GameResources::effectBatch3); }
};
