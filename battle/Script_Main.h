// The battle scene: both sides, STELLA, phases, modes, pause and results.
#pragma once
#include <cstdint>
#include "Player.h"
#include "frame/SceneTable.h"
#include "frame/Script.h"

enum BattlePhase : int32_t {
    PHASE_PLAY = 0,
    PHASE_READY = 1,
    PHASE_COUNTDOWN = 2,
    PHASE_ROUND_OVER = 3,
    PHASE_RESULT = 4
};

enum BattleMode : int32_t {
    MODE_VERSUS = 0,
    MODE_TRANSMIGRATION = 1,
    MODE_REVIBE_TIME_LIMITED = 2,
    MODE_SPIRIT_HANDLER = 3,
    MODE_SPIRIT_BREAKTHROUGH = 4,
    MODE_KILL_BREAKTHROUGH = 5
};

// What Script_Main::SetMode prepares: its own numbering, which agrees with
// BattleMode only for versus.
enum SetModeKind : int32_t {
    SETMODE_VERSUS = 0,
    SETMODE_SEQUENCE = 1,
    SETMODE_TRANSMIGRATION = 2,  // the five solo challenges, in the solo menu's order
    SETMODE_REVIBE_TIME_LIMITED = 3,
    SETMODE_SPIRIT_HANDLER = 4,
    SETMODE_SPIRIT_BREAKTHROUGH = 5,
    SETMODE_KILL_BREAKTHROUGH = 6,
    SETMODE_GHOST_BATTLE = 7,
    SETMODE_FIRST_SOLO = SETMODE_TRANSMIGRATION,
    SETMODE_LAST_SOLO = SETMODE_KILL_BREAKTHROUGH
};

class Script_Main : public Script {
public:
    int32_t phase = PHASE_READY;
    int32_t phaseTimer = 0;
    int32_t winner = 0;
    int32_t colourSequence[256]{};
    int32_t garbagePermutation[256]{};
    int32_t stella = 200;
    int32_t stellaStep = 0;
    int32_t backdropId = 0;
    int32_t backdropFrame = 0;
    int32_t leaveCounter = 0;
    NextScene nextScene = NEXT_TITLE;
    int32_t timeBonus = 0;
    int32_t clearTime = 0;
    int32_t clearBonus = 0;
    int32_t round = 0;
    uint8_t lost = 0;
    int32_t battleMode = MODE_VERSUS;
    int32_t soloFrame = 0;
    uint8_t ghostBattle = 0;
    uint8_t paused = 0;
    uint8_t backdropRequest = 0;
    int32_t pauseCursor = 0;
    int32_t leagueTable[16][16]{};
    int32_t leaguePairA = 0;
    int32_t leaguePairB = 1;
    uint8_t sequenceFlag = 0;
    Player players[2];
    // A won sequence round that the sequence scene has not read yet: its
    // entry takes the round's results from the sides and the clear time.
    uint8_t wonRoundWaiting = 0;

    void Init() override;
    void Update() override;
    void Draw() override;
    void Enter() override;  // ResetBattle
    void SendAttack(int32_t side, int32_t bullets, int32_t neutralize) override;
    void OnKnockOut(int32_t side) override;
    void OnBreakThrough(int32_t side) override;
    int32_t GetStella() override;
    float GetStellaRate() override;
    void SetStella(int32_t value) override;
    void AddStella(int32_t amount) override;
    int32_t GetOpponentSolChargeBullets(int32_t side) override;
    int32_t GetOpponentSolChargeNeutralize(int32_t side) override;
    int32_t GetOpponentAnnouncedBullets(int32_t side) override;
    int32_t GetOpponentAnnouncedNeutralize(int32_t side) override;

    void RaiseStella(int32_t n);
    void LowerStella(int32_t n);
    void ResetBattle();
    void SetMode(SetModeKind mode);  // other values change nothing
    void ShuffleSequences();
    void SetPlayerCharactor(int32_t side, int32_t charactor);
    int32_t GetPlayerCharactor(int32_t side);
    void ComputeClearBonus();
    void Leave();

    // Asks for the backdrop to be set up when the battle is next drawn (id 4,
    // its frame counter from -1).
    void RequestBackdrop();

    // Drawing.
    void DrawHud(int32_t n);
    void DrawSolelyHud();
    void SetupBackground(int32_t id);
    void DrawBackground();

    // League (while the fast flag is set).
    void LeagueStep();
    void WriteDiagram();

    // A scene-level button pressed on pad 0 or pad 1 (hold count 1).
    bool Pressed(int32_t button) const;

    // Steps of an update and of the result screen.
    void UpdateReady();
    void UpdateCountdown();
    void UpdatePlay();
    void UpdateRoundOver();
    void UpdateResult();
    void StartCountdown(int32_t timer);
    void Rematch(int32_t timer);
    void StartLeave(NextScene next);
    // A sequence round opened straight into the countdown, with the SPIRIT
    // the person's side carries over.
    void OpenSequenceRound(int32_t sequenceRound, int32_t humanSide, int32_t carriedSpirit);
};

extern Script_Main g_Main;
