// Headless game harness: a clean game per boot within one test process.
#include "support/Harness.h"
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include "Luna.h"
#include "LunaHeadless.h"
#include "LunaInput.h"
#include "app/GameEntry.h"
#include "frame/GameSystem.h"

namespace harness {
namespace {

// Path of the current boot's directory, ending in '/', or empty when there is none. MakeWorkDir
// replaces it on each boot, so a reference from WorkDir() shows the new path after the next Boot.
std::string g_workDir;

void RemoveWorkDir() {
    if (g_workDir.empty()) return;
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which matters when this
    // runs as an exit handler.
    std::filesystem::remove_all(g_workDir, ignored);
    g_workDir.clear();
}

void MakeWorkDir() {
    RemoveWorkDir();
    // Boot may run many times in one process, but the exit handler is registered once and removes
    // whichever directory is current then.
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        std::atexit(RemoveWorkDir);
        cleanupRegistered = true;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "gravewhirl-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    g_workDir = pattern + "/";
    if (chdir(g_workDir.c_str()) != 0) std::abort();
    std::filesystem::create_directory(g_workDir + "circuitdata");
}

constexpr int kKeys[2][9] = {
    {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_Z, DIK_X, DIK_C, DIK_V, DIK_B},
    {DIK_SEMICOLON, DIK_SLASH, DIK_PERIOD, DIK_BACKSLASH, DIK_A, DIK_S, DIK_D, DIK_F, DIK_G},
};

}  // namespace

void Boot(uint32_t seed, bool withData) {
    ResetGameObjects();
    LunaHeadless::Reset();
    LunaHeadless::SetSeed(seed);
    // Must come before SetBaseDirectory, which reads g_workDir when withData is false.
    MakeWorkDir();
    LunaHeadless::SetBaseDirectory(withData ? std::string(GW_BINARY_DIR "/") : g_workDir);
    GameStartUpSettings();
    Luna::Start();
    g_Game.Init();
}

const std::string& WorkDir() { return g_workDir; }

void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Once the message loop reports false the remaining frames are dropped, and the caller is
        // not told.
        if (!Luna::MessageLoop(false)) return;
        g_Game.Frame();
    }
}

void KeyDown(int dik) { LunaHeadless::SetKey(dik, true); }

void KeyUp(int dik) { LunaHeadless::SetKey(dik, false); }

void ReleaseAll() { LunaHeadless::ReleaseAll(); }

void Tap(int dik) {
    KeyDown(dik);
    Frames(1);
    KeyUp(dik);
    Frames(1);
}

void SendKey(uint32_t virtualKey) { LunaHeadless::SendKeyDown(virtualKey); }

int KeyOf(int player, int logicalButton) {
    if (player < 0 || player > 1 || logicalButton < 0 || logicalButton > 8) return 0;
    return kKeys[player][logicalButton];
}

bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame and once after the last: maxFrames 3 means up to
    // four tests, and 0 still tests once.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

bool TapUntil(int dik, const std::function<bool()>& done, int maxTaps) {
    // Each tap runs two frames, so 12 taps take up to 24, and a condition true only between them
    // is missed.
    for (int i = 0; i < maxTaps && !done(); ++i) Tap(dik);
    return done();
}

}  // namespace harness
