// Pads of 20 logical buttons fed by joysticks and mapped keyboard keys.
#pragma once
#include <cstdint>

// DirectInput keyboard scan codes (the keys the game maps).
constexpr int DIK_ESCAPE = 0x01;
constexpr int DIK_A = 0x1E;
constexpr int DIK_S = 0x1F;
constexpr int DIK_D = 0x20;
constexpr int DIK_F = 0x21;
constexpr int DIK_G = 0x22;
constexpr int DIK_SEMICOLON = 0x27;
constexpr int DIK_BACKSLASH = 0x2B;
constexpr int DIK_Z = 0x2C;
constexpr int DIK_X = 0x2D;
constexpr int DIK_C = 0x2E;
constexpr int DIK_V = 0x2F;
constexpr int DIK_B = 0x30;
constexpr int DIK_PERIOD = 0x34;
constexpr int DIK_SLASH = 0x35;
constexpr int DIK_F15 = 0x66;
constexpr int DIK_UP = 0xC8;
constexpr int DIK_LEFT = 0xCB;
constexpr int DIK_RIGHT = 0xCD;
constexpr int DIK_DOWN = 0xD0;

constexpr int LUNA_PAD_MAX = 16;
constexpr int LUNA_PAD_BUTTONS = 20;  // 0 up, 1 down, 2 left, 3 right, 4.. buttons

// Pad state kinds.
constexpr int PAD_STATE_PUSH = 0;
constexpr int PAD_STATE_PULL = 1;
constexpr int PAD_STATE_HOLD = 2;
constexpr int PAD_STATE_REPEAT = 3;

class LunaInput {
public:
    static void SetConfig(int padCount, int keyboard, int repeatDelay, int repeatInterval);
    // Logical button (4..19) of a pad fed by joystick button index.
    static void SetJoystickButton(int pad, int logical, int button);
    // Logical button of a pad fed by a keyboard key (DIK scan code); one
    // key per logical button, the last call wins.
    static void SetKeyboardButton(int pad, int logical, int dik);
    static bool GetPadState(int pad, int kind, int logical);
    static bool IsAnyDown(int pad);
    // Clears the state masks; buttons held now count as held from before
    // (no push) until released.
    static void ClearPadState(int pad);
};
