// The switch to another scene, and the battle operations passed on to the
// current scene.
#include "frame/GameSystem.h"
#include "frame/SceneTable.h"
#include "frame/Script.h"

// Changes the current scene and passes battle calls on to it, so callers need not know which scene
// is running. The overload taking a code looks the scene up and ends here. currentScene is set
// before Enter, so forwarded calls made during Enter already reach the new scene. With no current
// scene, the forwarders do nothing or return 0.
void GameSystem::SwitchScene(Script& scene) {
    currentScene = &scene;
    scene.Enter();
    StartFadeIn();
}

void GameSystem::SwitchScene(NextScene code) {
    if (Script* scene = GameScenes().Scene(code)) {
        SwitchScene(*scene);
    } else {
        // Needed only here, as the other branch gets its fade-in from the overload it calls.
        StartFadeIn();
    }
}

void GameSystem::SceneSendAttack(int32_t side, int32_t bullets, int32_t neutralize) {
    if (currentScene) currentScene->SendAttack(side, bullets, neutralize);
}

void GameSystem::SceneOnKnockOut(int32_t side) {
    if (currentScene) currentScene->OnKnockOut(side);
}

void GameSystem::SceneOnBreakThrough(int32_t side) {
    if (currentScene) currentScene->OnBreakThrough(side);
}

int32_t GameSystem::SceneGetStella() { return currentScene ? currentScene->GetStella() : 0; }

int32_t GameSystem::SceneGetOpponentSolChargeBullets(int32_t side) {
    return currentScene ? currentScene->GetOpponentSolChargeBullets(side) : 0;
}

int32_t GameSystem::SceneGetOpponentSolChargeNeutralize(int32_t side) {
    return currentScene ? currentScene->GetOpponentSolChargeNeutralize(side) : 0;
}

int32_t GameSystem::SceneGetOpponentAnnouncedBullets(int32_t side) {
    return currentScene ? currentScene->GetOpponentAnnouncedBullets(side) : 0;
}

int32_t GameSystem::SceneGetOpponentAnnouncedNeutralize(int32_t side) {
    return currentScene ? currentScene->GetOpponentAnnouncedNeutralize(side) : 0;
}
