// The character select screen ("HEROIC DEAD SELECT") and the UI palette.
#pragma once
#include <cstdint>
#include "CharactorNameTable.h"
#include "UiPalette.h"
#include "frame/Script.h"

class Script_CharactorSelect : public Script {
public:
    int32_t cursor[8]{};
    int32_t choosers = 2;
    uint8_t decided[8]{};
    int32_t decidedCount = 0;
    int32_t cellRed[16]{}, cellGreen[16]{}, cellBlue[16]{};
    CharactorNameTable names{};
    int32_t leaveCounter = 0;
    int32_t direction = 0;
    uint8_t roulette[8]{};
    uint8_t arcadeFlag = 0, soloFlag = 0, ghostFlag = 0;
    int32_t choosingSide = 0;
    int32_t choosingPad = 0;
    int32_t previousCharactor[8]{};
    UiPalette palette{};

    void Init() override;
    void Update() override;
    void Draw() override;
    void Enter() override;
    // Whom the next selection serves: the sequence (arcade), the solo menu,
    // or with both clear a versus battle; either one clears the ghost flag.
    void SetModeFlags(bool arcade, bool solo);
    // The circuit editor, with the ghost flag alone.
    void ServeCircuitEditor();
    // The one chooser of a mode: its side and its pad.
    void SetChooser(int32_t side, int32_t pad);
    void HandleInput(bool modeFlag);
    void HandleSideInput(int32_t side, int32_t pad);
    void StepCellColours(bool modeFlag);
    void CountDecided(bool modeFlag);
    void Leave();
    void BackExit();
    void PickColourScheme();
    int32_t GetUiColourChannel(int32_t channel, int32_t n) const;
    // Opaque ARGB of UI colour n.
    uint32_t UiColour(int32_t n) const;
};

extern Script_CharactorSelect g_CharactorSelect;
