// Driving the menus into play for the fault suites.
#include "faults/FaultPlay.h"

#include "LunaHeadless.h"
#include "LunaInput.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace faults {

// Checks the menu state after each stage and gives up at the first one that does not arrive within
// its limit, so a false result leaves the game wherever it got stuck.
bool StartComputerBattle() {
    if (!TapUntil(
            DIK_DOWN, [] { return g_Title.mainCursor == MENU_VERSUS; }, 6))
        return false;
    if (!TapUntil(
            DIK_Z, [] { return g_Title.screen == TITLE_VERSUS; }, 2))
        return false;
    if (!TapUntil(
            DIK_DOWN, [] { return g_Title.versusCursor == 2; }, 3))
        return false;
    harness::Tap(DIK_Z);
    // The phase belongs to g_Main, so it is worth reading only once that scene is the current one.
    if (!RunUntil([] { return g_Game.currentScene == &g_Main; }, 120)) return false;
    return TapUntil(
        DIK_Z, [] { return g_Main.phase != PHASE_READY; }, 30);
}

int PlayBattle(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The scene is tested before each frame. If the first frame leaves the battle, the next
        // pass returns 1.
        if (g_Game.currentScene != &g_Main) return i;
        harness::Frames(1);
    }
    return frames;
}

bool OpenOptions() {
    if (!TapUntil(
            DIK_DOWN, [] { return g_Title.mainCursor == MENU_OPTION; }, 6))
        return false;
    return TapUntil(
        DIK_Z, [] { return g_Title.screen == TITLE_OPTION; }, 2);
}

bool OpenCircuitEditor() {
    if (!TapUntil(
            DIK_DOWN, [] { return g_Title.mainCursor == MENU_CLIPBOARD_GHOST; }, 6))
        return false;
    harness::Tap(DIK_Z);
    // Being the current scene is not enough: leaveCounter must be zero as well before the caller
    // sends its next key.
    return RunUntil([] { return g_Game.currentScene == &g_ClipboardGhost && g_ClipboardGhost.leaveCounter == 0; }, 120);
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text would
// match every line.
int LogLinesWith(const std::string& text) {
    int count = 0;
    for (const std::string& line : LunaHeadless::LogLines()) {
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace faults
