// Headless soak: an AUTOMATON VS AUTOMATON battle at FRAWLESS for N frames,
// rematches included. Exits non-zero when the battle scene is left, the live
// records outgrow the pool, the pool stays full, or no round ever ends.
//
//   gravewhirl-soak [FRAMES]   (default 1000000; data beside the executable)
#include "app/ComputerVersus.h"
#include "app/HeadlessFrames.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Luna.h"
#include "LunaHeadless.h"
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"

namespace {

// Frames in a row with no free record that count as a pool stuck full.
constexpr int kStuckFrames = 120;

}  // namespace

int main(int argc, char** argv) {
    const long long frames = argc > 1 ? std::atoll(argv[1]) : 1000000;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: gravewhirl-soak [FRAMES]\n");
        return 2;
    }
    LunaHeadless::Reset();
    LunaHeadless::SetSeed(20261218);
    LunaHeadless::SetBaseDirectory(ExecutableDirectory());
    GameStartUpSettings();
    Luna::SetLogFile("soak_log", "html");
    if (!Luna::Start()) return 2;
    g_Game.Init();
    OpenComputerVersus(LEVEL_FRAWLESS, 3, 3);
    PressAAtPushA();
    if (g_Main.phase == PHASE_READY) {
        std::fprintf(stderr, "soak: the battle did not start\n");
        return 1;
    }

    int32_t maxLive = 0;
    int32_t fullFrames = 0;
    int32_t longestFull = 0;
    long long rounds = 0;
    int32_t lastPhase = g_Main.phase;
    int status = 0;
    for (long long frame = 0; frame < frames; ++frame) {
        HeadlessFrame();
        if (g_Game.currentScene != &g_Main) {
            std::fprintf(stderr, "soak: the battle scene was left at frame %lld\n", frame);
            status = 1;
            break;
        }
        const int32_t live = g_Game.LiveCount();
        maxLive = std::max(maxLive, live);
        if (live > kPoolSize) {
            std::fprintf(stderr, "soak: %d live records at frame %lld\n", live, frame);
            status = 1;
            break;
        }
        fullFrames = g_Game.freeFlag ? 0 : fullFrames + 1;
        longestFull = std::max(longestFull, fullFrames);
        if (fullFrames >= kStuckFrames) {
            std::fprintf(stderr, "soak: pool stuck full at frame %lld\n", frame);
            status = 1;
            break;
        }
        if (g_Main.phase == PHASE_RESULT && lastPhase != PHASE_RESULT) ++rounds;
        lastPhase = g_Main.phase;
    }
    if (status == 0 && rounds == 0) {
        std::fprintf(stderr, "soak: no round ended\n");
        status = 1;
    }
    g_Game.Release();
    std::printf(
        "soak: %lld frames, %lld rounds, at most %d live records, pool full for at most %d frames in a row: %s\n",
        frames, rounds, maxLive, longestFull, status == 0 ? "PASS" : "FAIL");
    return status;
}
