// A booted game with the battle scene current and both sides in play.
#pragma once
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "battle/Player.h"
#include "battle/Script_Main.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "support/GridFixture.h"
#include "support/Harness.h"

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(7);
        g_Game.currentScene = &g_Main;
        g_Main.ResetBattle();
    }

    static Player& Side(int s) { return g_Main.players[s]; }

    // Deals a round to both sides and starts play, as the countdown's end does.
    static void StartPlay() {
        g_Main.ShuffleSequences();
        for (Player& p : g_Main.players) p.StartRound(g_Main.colourSequence, g_Main.garbagePermutation);
        g_Main.stella = 200;  // as the countdown leaves it
        g_Main.stellaStep = 0;
        g_Main.phase = PHASE_PLAY;
        g_Main.frame = 0;
        for (Player& p : g_Main.players) {
            p.StartPlay();
            p.waitCounter = 0;
        }
    }

    // One Player::Update with exactly these logical buttons held on its pad.
    static void Step(Player& p, const std::vector<int>& held = {}) {
        int32_t* shown = g_Game.input.pad[p.side].battleHold;
        for (int i = 0; i < 9; ++i) shown[i] = 0;
        for (int b : held) shown[b] = 1;
        p.Update();
    }

    // Updates until the side reaches the state, at most limit times; the
    // number of updates taken, or -1.
    static int StepUntil(Player& p, int32_t state, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            Step(p);
            if (p.state == state) return i;
        }
        return -1;
    }

    // Whether a side played the effect since ClearSounds: a played effect
    // holds its retrigger guard until the frame ticks it down.
    static bool Played(int side, int id) { return GameSound::cooldowns[side][id] != 0; }
    static void ClearSounds() {
        for (auto& bank : GameSound::cooldowns) {
            for (int32_t& c : bank) c = 0;
        }
    }

    // The first live record placed at (x, y), with that speed if given, or null.
    static ObjectRecord* RecordAt(float x, float y, std::optional<float> speed = std::nullopt) {
        for (ObjectRecord* r : g_Game.liveList) {
            if (r->state == OBJ_LIVE && r->x == x && r->y == y && (!speed || r->speed == *speed)) return r;
        }
        return nullptr;
    }
};
