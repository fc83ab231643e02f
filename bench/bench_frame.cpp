// One update step and one draw pass over a full pool of generic records.
#include <benchmark/benchmark.h>
#include <filesystem>
#include "Luna.h"
#include "LunaHeadless.h"
#include "frame/GameSystem.h"
#include "frame/ObjectFuncs.h"
#include "menus/Script_Title.h"

namespace {

constexpr int32_t kBenchTemplate = 30;

// Boots the game headless without data and fills the pool with records
// that act, move and draw with the generic behaviours and never leave.
void FillPool() {
    static bool booted = false;
    if (!booted) {
        LunaHeadless::Reset();
        // Without data; the log goes to a scratch directory.
        const auto dir = std::filesystem::temp_directory_path() / "gravewhirl-bench";
        std::filesystem::create_directories(dir);
        LunaHeadless::SetBaseDirectory(dir.string() + "/");
        GameStartUpSettings();
        Luna::Start();
        g_Game.Init();
        booted = true;
    }
    g_Game.KillAllObjects();
    g_Game.SweepObjects();
    g_Game.SweepObjects();
    ObjectRecord& t = g_Game.templates[kBenchTemplate];
    t.Init();
    t.owner = &g_Game;
    t.framesPerStep = 2;
    t.animFrames = 4;
    for (int i = 0; i < kPoolSize; ++i) {
        // Circling in place: the move changes the position but stays on screen.
        ObjectRecord* r = g_Game.CreateObject(kBenchTemplate, 40.0f + (i % 64) * 9.0f, 40.0f + (i / 64) * 12.0f, 0.5f,
                                              i * 97, 1024, i);
        if (r) r->priority = i % 7;
    }
}

void BM_UpdateStep(benchmark::State& state) {
    FillPool();
    for (auto _ : state) {
        g_Game.Update();
        g_Game.MoveObjects();
        g_Game.SweepObjects();
    }
    state.counters["live"] = static_cast<double>(g_Game.LiveCount());
}
BENCHMARK(BM_UpdateStep)->Unit(benchmark::kMicrosecond);

void BM_DrawPass(benchmark::State& state) {
    FillPool();
    for (auto _ : state) g_Game.Draw();
    state.counters["live"] = static_cast<double>(g_Game.LiveCount());
}
BENCHMARK(BM_DrawPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
