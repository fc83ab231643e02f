// The battle rules: one side's update on a full field in the middle of a
// chain, and a scripted round of both sides (people, no computer opponent).
#include <benchmark/benchmark.h>
#include <cstdint>
#include "Luna.h"
#include "LunaHeadless.h"
#include "LunaMath.h"
#include "battle/Player.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"

namespace {

void BootOnce() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    LunaHeadless::Reset();
    LunaHeadless::SetSeed(1);
    GameStartUpSettings();
    Luna::Start();
    g_Game.Init();
}

void ClearObjects() {
    g_Game.KillAllObjects();
    g_Game.SweepObjects();
    g_Game.SweepObjects();
}

// Both sides dealt a round and in play, as at the end of the countdown.
void OpenBattle() {
    BootOnce();
    ClearObjects();
    g_Game.currentScene = &g_Main;
    g_Main.ResetBattle();
    g_Main.SetMode(SETMODE_VERSUS);
    for (Player& p : g_Main.players) p.automaton = 0;
    LunaRand::Seed(4);  // the same round every time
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

// A full field of 22 rows: bands of colour so that whole rows form groups,
// the lower half excited, as after the floating crystals of a wave landed.
void FillChainField(Player& p) {
    uint32_t seed = 12345;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            FieldCell& cell = p.fields[0][c][r];
            cell.links = 0;
            cell.visited = 0;
            cell.seal = 0;
            if (r >= 22) {
                cell.content = 0;
                cell.excited = 0;
                continue;
            }
            seed = seed * 1103515245u + 12345u;
            cell.content = ((seed >> 16) % 5 == 0) ? static_cast<int32_t>((seed >> 20) % 4) + 1 : (r / 2) % 4 + 1;
            cell.excited = (r < 11) ? 1 : 0;
        }
    }
}

void BM_PlayerUpdate_ChainCheckOnFullField(benchmark::State& state) {
    OpenBattle();
    Player& p = g_Main.players[0];
    for (auto _ : state) {
        state.PauseTiming();
        ClearObjects();
        FillChainField(p);
        p.state = PS_LANDED;
        p.waitCounter = 0;
        state.ResumeTiming();
        p.Update();
        benchmark::DoNotOptimize(p.waveErased);
    }
}
BENCHMARK(BM_PlayerUpdate_ChainCheckOnFullField)->Unit(benchmark::kMicrosecond);

void BM_PlayerUpdate_LandingOnFullField(benchmark::State& state) {
    OpenBattle();
    Player& p = g_Main.players[0];
    for (auto _ : state) {
        state.PauseTiming();
        FillChainField(p);
        p.state = PS_FALLING;
        state.ResumeTiming();
        p.Update();  // nothing moves: links and excitement are rebuilt
        benchmark::DoNotOptimize(p.state);
    }
}
BENCHMARK(BM_PlayerUpdate_LandingOnFullField)->Unit(benchmark::kMicrosecond);

// Each side sweeps its cursor and alternates ground and excited shots.
void ScriptPads(int32_t frame) {
    for (int s = 0; s < 2; ++s) {
        int32_t* hold = g_Game.input.pad[s].battleHold;
        for (int i = 0; i < 9; ++i) hold[i] = 0;
        const int32_t phaseOfSweep = (frame / 45 + s * 3) % 8;
        hold[phaseOfSweep < 4 ? BTN_RIGHT : BTN_LEFT] = (frame % 6 == 0) ? 1 : 0;
        hold[((frame / 60 + s) % 3 == 0) ? BTN_C : BTN_A] = 1;
    }
}

void BM_ScriptedRoundOf3000Frames(benchmark::State& state) {
    int32_t playFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenBattle();
        state.ResumeTiming();
        playFrames = 0;
        for (int32_t f = 0; f < 3000; ++f) {
            ScriptPads(f);
            g_Main.Update();
            ClearObjects();  // the effects are not part of the rules
            if (g_Main.phase == PHASE_PLAY) ++playFrames;
        }
        benchmark::DoNotOptimize(g_Main.players[0].spirit);
    }
    state.counters["playFrames"] = playFrames;
    state.counters["spirit0"] = g_Main.players[0].spirit;
    state.counters["spirit1"] = g_Main.players[1].spirit;
    state.counters["phase"] = g_Main.phase;
}
BENCHMARK(BM_ScriptedRoundOf3000Frames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
