// The worst frame of an AUTOMATON VS AUTOMATON battle at FRAWLESS, headless:
// a whole frame (message loop, updates, draw pass) measured in a long battle,
// and a built one with both sides at their heaviest think step on full
// fields while the pool holds many drawing records. Target: under 1 ms.
//
// Run from anywhere: the data is read beside the executable.
#include "app/ComputerVersus.h"
#include "app/HeadlessFrames.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <memory>
#include <vector>

#include "Luna.h"
#include "LunaHeadless.h"
#include "battle/Player.h"
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"

namespace {

// The thread's own CPU time: a frame's cost without the time the machine
// gave to other processes.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BootOnce() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    LunaHeadless::Reset();
    LunaHeadless::SetSeed(1);
    LunaHeadless::SetBaseDirectory(ExecutableDirectory());
    GameStartUpSettings();
    Luna::SetLogFile("bench_worst_frame_log", "html");
    Luna::Start();
    g_Game.Init();
}

// Two computer sides at FRAWLESS, past "PUSH A" and the countdown.
void OpenComputerBattle() {
    BootOnce();
    g_Game.KillAllObjects();
    g_Game.SweepObjects();
    g_Game.SweepObjects();
    OpenComputerVersus(LEVEL_FRAWLESS, 3, 4);
    PressAAtPushA();
    for (int i = 0; i < 600 && g_Main.phase != PHASE_PLAY; ++i) HeadlessFrame();
}

// A battle of 36000 frames (ten minutes of play, rematches included), each
// frame timed by thread CPU time; the counters give the mean, the 99.9th
// percentile and the worst.
void BM_ComputerBattleFrames(benchmark::State& state) {
    std::vector<double> times;
    times.reserve(36000);
    int64_t worstFrame = 0;
    for (auto _ : state) {
        OpenComputerBattle();
        times.clear();
        for (int i = 0; i < 36000; ++i) {
            const double start = ThreadMicros();
            HeadlessFrame();
            times.push_back(ThreadMicros() - start);
            if (times.back() >= times[static_cast<size_t>(worstFrame)]) worstFrame = i;
        }
    }
    double total = 0.0;
    for (double t : times) total += t;
    state.counters["mean_us"] = total / static_cast<double>(times.size());
    state.counters["worst_us"] = times[static_cast<size_t>(worstFrame)];
    state.counters["worst_frame"] = static_cast<double>(worstFrame);
    std::sort(times.begin(), times.end());
    state.counters["p999_us"] = times[times.size() * 999 / 1000];
}
BENCHMARK(BM_ComputerBattleFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The rematch alone (the battle's shuffle of both shared tables, both
// sides reset and dealt): the frame that starts each new round.
void BM_Rematch(benchmark::State& state) {
    OpenComputerBattle();
    for (auto _ : state) {
        g_Main.Rematch(121);
        benchmark::DoNotOptimize(g_Main.colourSequence[0]);
    }
}
BENCHMARK(BM_Rematch)->Unit(benchmark::kMicrosecond);

// A tall field of small groups stacked so that ignitions chain.
void FillChainField(Player& p) {
    p.ClearFields();
    for (int c = 0; c < kColumns; ++c) {
        const int height = 14 + (c % 3) * 2;
        for (int r = 0; r < height; ++r) {
            p.fields[0][c][r].content = ((c / 2) + (r / 2) * 3 + (r % 2)) % 4 + 1;
            p.fields[0][c][r].excited = (r % 5 == 0) ? 1 : 0;
        }
    }
}

// Explosions, chain numbers and ingots over both fields.
void FillPool(int records) {
    const int32_t kinds[] = {TPL_EXPLODE, TPL_CHAIN_NUM, TPL_INGOT, TPL_RING};
    for (int i = 0; i < records; ++i) {
        g_Game.CreateObject(kinds[i % 4], 40.0f + static_cast<float>((i * 37) % 560),
                            40.0f + static_cast<float>((i * 53) % 400), 1.0f, (i * 997) % 65536, 0, i % 8);
    }
}

// The think step (0..15) that costs a side the most on the chain field,
// each step timed five times from the same state (the fastest counts).
int32_t HeaviestThinkStep(Player& p) {
    p.AutomatonStartThinking();
    auto before = std::make_unique<Player>(p);
    int32_t heaviest = 0;
    double most = -1.0;
    for (int32_t step = 0; step < 16; ++step) {
        double fastest = 1e18;
        for (int run = 0; run < 5; ++run) {
            p = *before;
            const double start = ThreadMicros();
            p.AutomatonThink();
            fastest = std::min(fastest, ThreadMicros() - start);
        }
        if (fastest > most) {
            most = fastest;
            heaviest = step;
        }
        *before = p;
    }
    return heaviest;
}

void BM_HeaviestThinkStepsWithBusyDraw(benchmark::State& state) {
    OpenComputerBattle();
    for (Player& p : g_Main.players) FillChainField(p);
    const int32_t step = HeaviestThinkStep(g_Main.players[0]);
    // Both sides just before that step, as a frame would find them.
    std::vector<std::unique_ptr<Player>> before;
    for (Player& p : g_Main.players) {
        FillChainField(p);
        p.AutomatonStartThinking();
        for (int32_t s = 0; s < step; ++s) p.AutomatonThink();
        before.push_back(std::make_unique<Player>(p));
    }
    double worst = 0.0;
    int32_t live = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_Game.KillAllObjects();
        g_Game.SweepObjects();
        g_Game.SweepObjects();
        for (int s = 0; s < 2; ++s) g_Main.players[s] = *before[s];
        g_Main.phase = PHASE_PLAY;
        FillPool(static_cast<int>(state.range(0)));
        live = g_Game.LiveCount();
        state.ResumeTiming();
        const double start = ThreadMicros();
        HeadlessFrame();
        worst = std::max(worst, ThreadMicros() - start);
    }
    state.counters["think_step"] = step;
    state.counters["live_records"] = live;
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_HeaviestThinkStepsWithBusyDraw)->Arg(0)->Arg(1000)->Arg(1900)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
