// SEQUENCE: eight battles in a row, the next-play screen and the ending.
#pragma once
#include <cstdint>
#include "CharactorNameTable.h"
#include "frame/Script.h"

class Script_ArcadeMode : public Script {
public:
    int32_t round = 0;
    int32_t endingFlag = 0;
    int32_t carriedSpirit = 0;
    int32_t leaveCounter = 0;
    uint32_t backgroundColour = 0xFFFFFFFF;
    uint32_t textColour = 0xFFFFFFFF;
    int32_t humanSide = 0;
    CharactorNameTable names{};
    int32_t resultSpirit[10]{};
    int32_t resultKill[10]{};
    int32_t resultTime[10]{};
    int32_t endingScroll = 0;
    uint8_t continueUsed = 0;

    void Init() override;
    void Update() override;
    void Draw() override;
    // After a won round: NextRound, then the round's results. Nothing when the
    // character select opens the scene (StartSequence follows).
    void Enter() override;
    void StartSequence();
    void NextRound();
    // The results of the round just won by the person's side, and the SPIRIT it carries on.
    void RecordRound(int32_t spirit, int32_t erased, int32_t clearTime);
    // A continue after a lost round: the totals start again and the ending shows none.
    void TakeContinue();
    void UpdateNextPlay();
    void DrawNextPlay();
    void UpdateEnding();
    void DrawEnding();
    void Leave();
    // The opponent of battle r for a person playing character c.
    static int32_t Opponent(int32_t c, int32_t r);
};

extern Script_ArcadeMode g_ArcadeMode;
