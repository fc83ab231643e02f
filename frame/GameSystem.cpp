// The game object: construction, start-up, the frame, soft reset, release,
// and the three callbacks the platform calls.
#include "frame/GameSystem.h"
#include "Luna.h"
#include "Luna3D.h"
#include "LunaFile.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameSound.h"
#include "frame/Script.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"

GameSystem g_Game;

GameSystem& GameOf(GameSystem* game) { return game ? *game : g_Game; }

GameSystem& Script::Game() const { return GameOf(game); }

namespace {

// Every scene; the soft reset spares the circuit editor's sets, slots and texts.
Script* const kScenes[] = {&g_CharactorSelect, &g_Main, &g_Title, &g_ArcadeMode, &g_Solely, &g_ClipboardGhost};

void Step(GameSystem& game) {
    game.Update();
    game.MoveObjects();
    game.SweepObjects();
}

}  // namespace

GameSystem::GameSystem() {
    for (ObjectRecord& record : pool) record.Init();
    for (ObjectRecord& record : templates) record.Init();
}

void GameSystem::Init() {
    resources.Load();
    GameSound::LoadEffects();
    GameSound::LoadMusic();
    searchCursor = 0;
    freeFlag = true;
    SetupTemplates();
    for (ObjectRecord& t : templates) t.owner = self;
    settings.SetDefaults();
    if (settings.fullScreen == 1) Luna::ChangeScreenMode();
    input.ApplyPadButtonAssign(this);
    for (Script* scene : kScenes) {
        scene->game = this;
        scene->Init();
    }
    currentScene = &g_Title;
}

void GameSystem::Frame() {
    GameSound::TickEffectCooldowns();
    GameSound::TickMusicFade();
    input.Poll(0);
    Step(*this);
    if (fastFlag && currentScene == &g_Main) {
        for (int step = 1; step < 60; ++step) Step(*this);
    }
    Draw();
}

void GameSystem::SoftReset() {
    GameSound::FadeOutMusic();
    searchCursor = 0;
    freeFlag = true;
    for (Script* scene : kScenes) {
        if (scene != &g_ClipboardGhost) scene->Init();
    }
    KillAllObjects();
    currentScene = &g_Title;
}

void GameSystem::Release() {
    resources.Release();
    GameSound::ReleaseEffects();
    GameSound::ReleaseMusic();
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
