// The title scene: main menu, versus menu, options and the logo.
#pragma once
#include <cstdint>
#include "frame/Script.h"

enum TitleScreen : int32_t {
    TITLE_MAIN = 0,
    TITLE_VERSUS = 1,
    TITLE_RANKING = 2,
    TITLE_OPTION = 4,
    TITLE_ASSIGN_1P = 6,
    TITLE_ASSIGN_2P = 7
};

enum MainMenuEntry : int32_t {
    MENU_SEQUENCE = 0,
    MENU_VERSUS = 1,
    MENU_SOLELY = 2,
    MENU_CLIPBOARD_GHOST = 3,
    MENU_RANKING = 4,
    MENU_OPTION = 5
};

// The rows of the option screen.
enum OptionRow : int32_t {
    OPTION_WINDOW_MODE = 0,
    OPTION_PAD_BUTTON_ASSIGN = 1,
    OPTION_SOUND_VOLUME = 2,
    OPTION_MUSIC_VOLUME = 3
};

class Script_Title : public Script {
public:
    int32_t mainCursor = 1;
    int32_t versusCursor = 0;
    int32_t optionRow = 0;
    int32_t assignStep = 0;
    int32_t screen = TITLE_MAIN;
    int32_t leaveCounter = 0;
    int32_t lastPad = 0;
    int32_t automatonLevel = 1;
    float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    float logoX = 160, logoY = 64;
    float logoAngle = 0, logoSpin = 0;
    float logoVelocityX = 0, logoVelocityY = 0;

    void Init() override;
    void Update() override;
    void Draw() override;
    void HandleInput();
    void Leave();
    void DrawOption();
    void HandleOptionInput(bool up, bool down, bool left, bool right, bool b);
    void HandleOptionListInput(bool up, bool down, bool left, bool right, bool b);
    void StartAssignOnPressedPad();
    void StepVolume(int32_t which, bool left, bool right);
    void HandleAssignInput();
    // The ranking screen: the settings' ranking rows, left with B.
    void DrawRanking();
    // Screens 0 and 1: the main menu and the versus sub-menu.
    void HandleMainInput(bool up, bool down, bool a);
    void HandleVersusInput(bool up, bool down, bool left, bool right, bool a, bool b);
};

extern Script_Title g_Title;
