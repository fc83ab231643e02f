// Drawing a busy battle on the real backend: both fields full, 300 crystal
// bullets in flight, explosions and the backdrop. The state is frozen: only
// the draw pass runs in the measured loops.
//   BM_BuildQuads: the scene's draw and every record's draw (CPU only, the
//                  backdrop's render into its target left out).
//   BM_DrawPass:   the same with the backdrop render, no batch rendering.
//   BM_Backdrop, BM_RenderBatches: the two parts that the GPU spends on.
//   BM_Frame:      the whole draw pass of a frame, rendered and presented,
//                  waited for until the GPU is done.
//   BM_FrameProcessCpu: frames drawn back to back as the game draws them;
//                  the counter is the CPU time of the whole process (every
//                  rasteriser thread included) per frame.
// Run with SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=8, or in an X server
// with the game's own thread count for the window's figures.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <cstdio>
#include "LunaSprite.h"
#include "frame/GameResources.h"
#include "golden/BattleScenes.h"

namespace {

// Boots the game and builds the battle once; marks the benchmark skipped
// when there is no window.
bool Ready(benchmark::State& state) {
    static bool ready = false;
    static bool tried = false;
    if (!tried) {
        tried = true;
        ready = scenes::BootRealGame();
        if (ready) {
            scenes::BusyBattle();
            int bullets = 0;
            for (const ObjectRecord* r : g_Game.liveList) {
                if (r->priority == 100) ++bullets;
            }
            std::printf("busy battle: %d records listed, %d bullets\n", g_Game.LiveCount(), bullets);
        }
    }
    if (!ready) state.SkipWithError("no window");
    return ready;
}

void BuildQuads() {
    g_Game.resources.BeginBatches();
    g_Game.currentScene->Draw();
    for (ObjectRecord* r : g_Game.liveList) r->draw->Execute(*r);
}

void BM_BuildQuads(benchmark::State& state) {
    if (!Ready(state)) return;
    g_Game.fastFlag = true;  // leaves the backdrop out
    for (auto _ : state) BuildQuads();
    g_Game.fastFlag = false;
    state.counters["quads"] =
        LunaSprite::GetQuadCount(GameResources::blockBatch) + LunaSprite::GetQuadCount(GameResources::effectBatch3) +
        LunaSprite::GetQuadCount(GameResources::explodeBatch) + LunaSprite::GetQuadCount(GameResources::hsfontBatch);
}
BENCHMARK(BM_BuildQuads)->Unit(benchmark::kMicrosecond);

void BM_DrawPass(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        BuildQuads();
        glFinish();
    }
}
BENCHMARK(BM_DrawPass)->Unit(benchmark::kMicrosecond);

// Parts of the frame: the backdrop's render into its target, and the
// batches rendered in their layer order.
void BM_Backdrop(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        g_Main.DrawBackground();
        glFinish();
    }
}
BENCHMARK(BM_Backdrop)->Unit(benchmark::kMicrosecond);

void BM_RenderBatches(benchmark::State& state) {
    if (!Ready(state)) return;
    BuildQuads();
    for (auto _ : state) {
        g_Game.resources.RenderBatches();
        glFinish();
    }
}
BENCHMARK(BM_RenderBatches)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        g_Game.Draw();
        glFinish();
    }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void BM_FrameProcessCpu(benchmark::State& state) {
    if (!Ready(state)) return;
    constexpr int kFrames = 120;
    double cpu = 0.0;
    for (auto _ : state) {
        glFinish();
        const double start = ProcessCpuMs();
        for (int i = 0; i < kFrames; ++i) g_Game.Draw();
        glFinish();
        cpu += ProcessCpuMs() - start;
    }
    state.counters["cpu_ms_per_frame"] = cpu / (static_cast<double>(state.iterations()) * kFrames);
}
BENCHMARK(BM_FrameProcessCpu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scenes::ShutdownRealGame();
    scenes::EndProcess(0);
}
