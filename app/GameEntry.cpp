// The game's entry: its scene table and the three callbacks the platform
// calls (start-up settings, the main routine, window messages).
#include "Luna.h"
#include "Luna3D.h"
#include "LunaFile.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"
#include "frame/SceneTable.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"

namespace {

// Every scene; the soft reset spares the circuit editor's sets, slots and texts.
Script* const kScenes[] = {&g_CharactorSelect, &g_Main, &g_Title, &g_ArcadeMode, &g_Solely, &g_ClipboardGhost};

// Filled in before main, so that every program linked with the entry starts
// the game with its scenes.
const bool kScenesInstalled = [] {
    SceneTable& table = GameScenes();
    table.scenes = kScenes;
    table.first = &g_Title;
    table.fast = &g_Main;
    table.keptOnReset = &g_ClipboardGhost;
    table.palette = &g_CharactorSelect.palette;
    return true;
}();

}  // namespace

bool GameStartUpSettings() {
    Luna::SetLogFile("system_log", "html");
    Luna::SetApplicationName("Gravewhirl");
    Luna::SetScreenInfo(640, 480, true);
    Luna::SetFrameRate(60);
    Luna::ShowFrameInfo();
    LunaFile::SetPackFile(0, "data", "data.bin");
    Luna::SetUseOption(3);
    return true;
}

void GameMain() {
    Luna3D::EnableFullColor();
    if (!Luna::Start()) return;
    g_Game.self = &g_Game;
    g_Game.Init();
    while (Luna::MessageLoop(false)) g_Game.Frame();
    g_Game.Release();
}

bool GameMessageProc(uint32_t message, uintptr_t wParam, intptr_t) {
    if (message != WM_KEYDOWN) return true;
    switch (wParam) {
        case VK_ESCAPE: Luna::Exit(); break;
        case VK_F1: Luna::ChangeScreenMode(); break;
        case VK_F4: g_Game.SoftReset(); break;
        default: break;
    }
    return true;
}
