// The circuit editor scene ("CLIPBOARD GHOST").
#pragma once
#include <cstdint>
#include "CircuitSlot.h"
#include "CircuitText.h"
#include "battle/CircuitValues.h"
#include "frame/GameSound.h"
#include "frame/Script.h"

// The editor's screens.
enum GhostScreen : int32_t { GHOST_MENU = 0, GHOST_CIRCUIT_SETTING = 1, GHOST_LOAD_LIST = 2, GHOST_SAVE_LIST = 3 };

// The entries of the editor's menu, top to bottom.
enum GhostMenuEntry : int32_t {
    // The numbers are positions in kGhostMenuEntries, which Update indexes with menuCursor.
    GHOST_ENTRY_CIRCUIT_SETTING = 0,
    GHOST_ENTRY_HEROIC_DEAD_SELECT = 1,
    GHOST_ENTRY_GHOST_SELECT = 2,
    // COPY and PASTE are the entries that can be unavailable. The cursor passes them with one
    // extra step and no wrap, so their neighbours must stay selectable and neither may stand first
    // or last.
    GHOST_ENTRY_COPY = 3,
    GHOST_ENTRY_SAVE = 4,
    GHOST_ENTRY_PASTE = 5,
    GHOST_ENTRY_LOAD = 6,
    GHOST_ENTRY_PLAY = 7
};

class Script_ClipboardGhost : public Script {
public:
    int32_t menuCursor = 0;
    // 0 or 1, the index into values, texts, the availability flags and g_Main.players alike.
    int32_t side = 0;
    float boxX = 0, boxY = 0;
    float boxSize = 32;
    // 0 while keys are taken; from 1 on it counts updates, and Leave runs at 30.
    int32_t leaveCounter = 0;
    int32_t screen = GHOST_MENU;  // a GhostScreen
    int32_t exitTo = 0;           // 0 title, 2 ghost battle, 3 character select
    int32_t lastPad = 0;
    int32_t row = 0;
    int32_t page = 0;
    CircuitValues values[2]{};
    // On a value page, row r edits circuit pageFirstIndex[page] + r - 1.
    int32_t pageFirstIndex[8]{};
    int32_t pageRowCount[8]{};
    CircuitSlot slots[10];
    int32_t slotCursor = 0;
    // Encoded character and digits of both sides, up to date once EncodeCircuitTexts has followed
    // a change.
    CircuitText texts[2]{};
    // Renewed by CheckClipboard in updates that end on the menu, and again just before a paste.
    uint8_t copyAvailable[2]{};
    uint8_t pasteAvailable[2]{};
    int32_t resetValue = 0;

    void Init() override;
    void Update() override;
    void Draw() override;
    void Enter() override;
    void HandleInput();
    void Leave();

    // The buttons of both pads that fire in this update.
    struct Keys {
        bool up = false, down = false, left = false, right = false, a = false, b = false;
    };
    Keys ReadKeys();
    void HandleMenuInput(const Keys& keys);
    void DecideMenuEntry();
    void HandleSettingInput(const Keys& keys);
    void HandlePageRow(const Keys& keys);
    void HandleValueRow(const Keys& keys);
    void HandleResetRow(const Keys& keys);
    void HandleTemplateRow(const Keys& keys);
    void HandleSlotListInput(const Keys& keys);
    void StartLeave(int32_t exit);
    void ToggleGhost();
    void OpenSlotList(int32_t list);
    void BackToMenu(SoundEffect effect);
    void BackToPageRow();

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
