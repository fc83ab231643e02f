// SOLELY: the solo menu of the five challenges.
#pragma once
#include <cstdint>
#include "CharactorNameTable.h"
#include "frame/Script.h"

class Script_Solely : public Script {
public:
    int32_t cursor = 0;
    uint32_t backgroundColour = 0xFF2B2520;
    uint32_t cursorColours[2] = {0xFF3D3C39, 0xFF404F48};
    uint32_t textColour = 0xFF34A8A1;
    CharactorNameTable names{};
    int32_t leaveCounter = 0;
    int32_t backFlag = 0;

    void Init() override;
    void Update() override;
    void Draw() override;
    void HandleInput();
    void Leave();
    // What a scene switching here does after making it current.
    void Enter() override;
};

extern Script_Solely g_Solely;
