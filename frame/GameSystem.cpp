// The game object: construction, start-up, the frame, soft reset and release.
#include "frame/GameSystem.h"
#include "Luna.h"
#include "frame/GameSound.h"
#include "frame/SceneTable.h"
#include "frame/Script.h"

// Runs the game from start-up to release. Init loads the media, prepares the templates and scenes
// and makes the title current; Frame then ticks sound, reads input, steps the objects and draws.
// GameScenes() has to be filled before Init, which walks its scene list. SoftReset returns to the
// title without reloading media.
GameSystem g_Game;

GameSystem& GameOf(GameSystem* game) { return game ? *game : g_Game; }

GameSystem& Script::Game() const { return GameOf(game); }

SceneTable& GameScenes() {
    static SceneTable table;
    return table;
}

namespace {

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
    for (ObjectRecord& t : templates) t.owner = this;
    settings.SetDefaults();
    if (settings.fullScreen == 1) Luna::ChangeScreenMode();
    input.ApplyPadButtonAssign(this);
    for (Script* scene : GameScenes().scenes) {
        scene->game = this;
        scene->Init();
    }
    currentScene = GameScenes().Scene(NEXT_TITLE);
}

void GameSystem::Frame() {
    GameSound::TickEffectCooldowns();
    GameSound::TickMusicFade();
    input.Poll(0);
    Step(*this);
    // Counting from 1 adds 59 steps to the one above, 60 for a single Draw. The scene is tested
    // once, before the extra steps.
    if (fastFlag && currentScene == GameScenes().fast) {
        for (int step = 1; step < 60; ++step) Step(*this);
    }
    Draw();
}

void GameSystem::SoftReset() {
    GameSound::FadeOutMusic();
    searchCursor = 0;
    freeFlag = true;
    for (Script* scene : GameScenes().scenes) {
        if (scene != GameScenes().keptOnReset) scene->Init();
    }
    KillAllObjects();
    // Set directly, so unlike SwitchScene this calls neither Enter nor StartFadeIn.
    currentScene = GameScenes().Scene(NEXT_TITLE);
}

void GameSystem::Release() {
    resources.Release();
    GameSound::ReleaseEffects();
    GameSound::ReleaseMusic();
}
