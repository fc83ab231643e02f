// gravewhirl-league: plays the league of every character pairing between
// two computer opponents, headless and at 60 update steps a frame, and
// leaves its table in diagram.txt in the working directory.
//
//   gravewhirl-league [LEVEL] [--pair A B] [--seed N]
//
// LEVEL is 0..3 or DISCONNECT, NARROW, BROAD, FRAWLESS (default FRAWLESS).
// --pair starts the league at the pairing (A, B), for short runs.
#include "app/ComputerVersus.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include "Luna.h"
#include "Luna3D.h"
#include "LunaHeadless.h"
#include "LunaInput.h"
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"

namespace {

bool ParseLevel(const char* text, int32_t& level) {
    static const char* const kNames[4] = {"DISCONNECT", "NARROW", "BROAD", "FRAWLESS"};
    for (int i = 0; i < 4; ++i) {
        if (strcasecmp(text, kNames[i]) == 0) {
            level = i;
            return true;
        }
    }
    if (text[0] >= '0' && text[0] <= '3' && text[1] == '\0') {
        level = text[0] - '0';
        return true;
    }
    return false;
}

long FileSize(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

bool ParseInt(const char* text, int32_t low, int32_t high, int32_t& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int32_t>(value);
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: gravewhirl-league [0..3|DISCONNECT|NARROW|BROAD|FRAWLESS] [--pair A B] [--seed N]\n");
    return 2;
}

// An AUTOMATON VS AUTOMATON versus battle, set up as the title scene's
// versus start does it.
void SetUpBattle(int32_t level, int32_t a, int32_t b) {
    OpenComputerVersus(level, a, b);
    g_Main.leaguePairA = a;
    g_Main.leaguePairB = b;
}

}  // namespace

int main(int argc, char** argv) {
    int32_t level = LEVEL_FRAWLESS;
    int32_t pairA = 0, pairB = 1;
    int32_t seed = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pair") == 0 && i + 2 < argc) {
            if (!ParseInt(argv[i + 1], 0, 14, pairA) || !ParseInt(argv[i + 2], pairA + 1, 15, pairB)) return Usage();
            i += 2;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            if (!ParseInt(argv[++i], 0, 0x7FFFFFFF, seed)) return Usage();
        } else if (!ParseLevel(argv[i], level)) {
            return Usage();
        }
    }

    const long before = FileSize("diagram.txt");
    if (!GameStartUpSettings()) return 1;
    if (seed >= 0) LunaHeadless::SetSeed(static_cast<uint32_t>(seed));
    Luna3D::EnableFullColor();
    if (!Luna::Start()) return 1;
    g_Game.Init();
    g_Game.fastFlag = true;
    SetUpBattle(level, pairA, pairB);

    // A at "PUSH A" for one frame; the league then runs by itself until
    // the diagram is written and the program is asked to end.
    for (long frame = 0;; ++frame) {
        if (frame <= 1) LunaHeadless::SetKey(DIK_Z, frame == 0);
        if (!Luna::MessageLoop(false)) break;
        g_Game.Frame();
    }
    g_Game.Release();

    if (FileSize("diagram.txt") <= before) {
        std::fprintf(stderr, "gravewhirl-league: diagram.txt was not written\n");
        return 1;
    }
    return 0;
}
