// The circuit editor scene ("CLIPBOARD GHOST").
#pragma once
#include <cstdint>
#include "CircuitSlot.h"
#include "CircuitText.h"
#include "CircuitValues.h"
#include "frame/Script.h"

class Script_ClipboardGhost : public Script {
public:
    int32_t menuCursor = 0;
    int32_t side = 0;
    float boxX = 0, boxY = 0;
    float boxSize = 32;
    int32_t leaveCounter = 0;
    int32_t screen = 0;  // 0 menu, 1 circuit setting, 2 load list, 3 save list
    int32_t exitTo = 0;  // 0 title, 2 ghost battle, 3 character select
    int32_t lastPad = 0;
    int32_t row = 0;
    int32_t page = 0;
    CircuitValues values[2]{};
    int32_t pageFirstIndex[8]{};
    int32_t pageRowCount[8]{};
    CircuitSlot slots[10];
    int32_t slotCursor = 0;
    CircuitText texts[2]{};
    uint8_t copyAvailable[2]{};
    uint8_t pasteAvailable[2]{};
    int32_t resetValue = 0;

    void Init() override;
    void Update() override;
    void Draw() override;
    void Enter() override;
    void HandleInput();
    void Leave();

    // COPY (3) or PASTE (5) while the clipboard offers nothing to side s.
    bool EntryUnavailable(int32_t entry, int32_t s) const;
    void EncodeCircuitTexts();
    void DecodeCircuitText(int32_t side);
    void CheckClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    void DrawMenu();
    void DrawCircuitSetting();
    void DrawSlotList();
};

extern Script_ClipboardGhost g_ClipboardGhost;
