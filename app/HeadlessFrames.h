// Frames of the headless game for the tools and benchmarks.
#pragma once
#include <filesystem>
#include <string>
#include "Luna.h"
#include "LunaHeadless.h"
#include "LunaInput.h"
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"

// The running executable's directory with a trailing '/', or "./".
inline std::string ExecutableDirectory() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("./") : exe.parent_path().string() + "/";
}

// One frame: the message loop, then the game.
inline void HeadlessFrame() {
    Luna::MessageLoop(false);
    g_Game.Frame();
}

// Someone presses A at "PUSH A", every other frame for at most 120 frames.
inline void PressAAtPushA() {
    for (int i = 0; i < 120 && g_Main.phase == PHASE_READY; ++i) {
        LunaHeadless::SetKey(DIK_Z, i % 2 == 0);
        HeadlessFrame();
    }
    LunaHeadless::SetKey(DIK_Z, false);
}
