// The one game object: object pool, passes, scenes, media, input, settings.
#pragma once
#include <cstdint>
#include <list>
#include <vector>
#include "GameInput.h"
#include "GameResources.h"
#include "GameSettings.h"
#include "ObjectRecord.h"

class Script;
enum NextScene : int32_t;

constexpr int kPoolSize = 2048;
constexpr int kTemplateCount = 256;

// Template indices.
enum ObjectTemplate : int32_t {
    TPL_BULLET_A = 0,
    TPL_BULLET_B = 1,
    TPL_BULLET_C = 2,
    TPL_BULLET_D = 3,
    TPL_BLOCK = 4,
    TPL_CRYSTAL_BULLET = 5,
    TPL_CHARGE_SHOT = 6,
    TPL_CHARGE_PIECE = 7,
    TPL_RING = 8,
    TPL_FADE_OUT = 9,
    TPL_FADE_IN = 10,
    TPL_CHAIN_NUM = 11,
    TPL_NEUTRALIZE_NUM = 12,
    TPL_INGOT = 13,
    TPL_SPIRIT_BANNER = 14,
    TPL_KILL_BANNER = 15,
    TPL_BG_TOWER0 = 16,
    TPL_BG_TOWER1 = 17,
    TPL_BG_CLOUD = 18,
    TPL_BG_THUNDER = 19,
    TPL_EXPLODE = 20,
    TPL_EXPLODE_MASTER = 21
};

class GameSystem {
public:
    ObjectRecord pool[kPoolSize];
    ObjectRecord templates[kTemplateCount];
    int32_t searchCursor = 0;
    bool freeFlag = false;
    RECTF chipDst{};
    RECTF chipSrc{};
    bool fastFlag = false;
    GameResources resources;
    Script* currentScene = nullptr;
    std::list<ObjectRecord*> liveList;
    // Records the last sweep unlinked: the next one frees them.
    std::vector<ObjectRecord*> unlinked;
    GameInput input;
    GameSettings settings{};

    GameSystem();

    void Init();
    void Frame();
    void SoftReset();
    void Release();

    void SetupTemplates();
    ObjectRecord* CreateObject(int32_t templateIndex, float x, float y, float speed, int32_t angle,
                               int32_t angularSpeed, int32_t argument);
    void LinkObject(ObjectRecord* record);
    void Update();
    void MoveObjects();
    void SweepObjects();
    void Draw();
    void KillAllObjects();
    void BulletsToIngots();

    void StartFadeOut();
    void StartFadeIn();
    // Makes the scene current, runs its entry routine and starts the fade-in.
    void SwitchScene(Script& scene);
    // The same for the scene of a next-scene code; an unknown code keeps the
    // current scene, under the fade-in.
    void SwitchScene(NextScene code);
    void DrawCharaChip(float x, float y, int32_t kind, int32_t anim, uint32_t colour);

    // Forwarders to the current scene.
    void SceneSendAttack(int32_t side, int32_t bullets, int32_t neutralize);
    void SceneOnKnockOut(int32_t side);
    void SceneOnBreakThrough(int32_t side);
    int32_t SceneGetStella();
    int32_t SceneGetOpponentSolChargeBullets(int32_t side);
    int32_t SceneGetOpponentSolChargeNeutralize(int32_t side);
    int32_t SceneGetOpponentAnnouncedBullets(int32_t side);
    int32_t SceneGetOpponentAnnouncedNeutralize(int32_t side);

    int32_t LiveCount() const { return static_cast<int32_t>(liveList.size()); }
};

extern GameSystem g_Game;

// The game object a scene, a side or a record points at. Every owner is given
// its pointer at start-up; until then it is the one game object.
GameSystem& GameOf(GameSystem* game);
