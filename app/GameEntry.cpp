// The game's entry: its scene table, the reset of every game object and the
// three callbacks the platform calls (start-up settings, the main routine,
// window messages).
#include "app/GameEntry.h"
#include <memory>
#include "Luna.h"
#include "Luna3D.h"
#include "LunaFile.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameResources.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/SceneTable.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"

namespace {

template <typename T>
void Reconstruct(T& object) {
    std::destroy_at(&object);
    std::construct_at(&object);
}

// The scenes, named once: their list and their reconstruction.
template <auto&... scene>
struct SceneList {
    static inline Script* const all[] = {&scene...};
    static void ReconstructAll() { (Reconstruct(scene), ...); }
};

// Every scene, in the order Init runs them; the soft reset spares the circuit
// editor's sets, slots and texts.
using GameSceneList = SceneList<g_CharactorSelect, g_Main, g_Title, g_ArcadeMode, g_Solely, g_ClipboardGhost>;

// Filled in before main, so that every program linked with the entry starts
// the game with its scenes.
const bool kScenesInstalled = [] {
    SceneTable& table = GameScenes();
    table.scenes = GameSceneList::all;
    table.byCode[NEXT_TITLE] = &g_Title;
    table.byCode[NEXT_CHARACTOR_SELECT] = &g_CharactorSelect;
    table.byCode[NEXT_SEQUENCE] = &g_ArcadeMode;
    table.byCode[NEXT_SOLO_MENU] = &g_Solely;
    table.byCode[NEXT_CIRCUIT_EDITOR] = &g_ClipboardGhost;
    table.fast = &g_Main;
    table.keptOnReset = &g_ClipboardGhost;
    table.palette = &g_CharactorSelect.palette;
    table.selectModeFlags = [](bool arcade, bool solo) { g_CharactorSelect.SetModeFlags(arcade, solo); };
    table.selectForCircuitEditor = [](int32_t side, int32_t pad) {
        g_CharactorSelect.ServeCircuitEditor();
        g_CharactorSelect.SetChooser(side, pad);
    };
    table.sequenceContinue = [] { g_ArcadeMode.TakeContinue(); };
    return true;
}();

}  // namespace

void ResetGameObjects() {
    Reconstruct(g_Game);
    GameResources::ResetHandles();
    GameSound::Reset();
    GameSceneList::ReconstructAll();
}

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
