// Hold counters of the input devices and the pad button assignment.
#pragma once
#include <cstdint>

class GameSystem;

// Logical buttons.
constexpr int BTN_UP = 0;
constexpr int BTN_DOWN = 1;
constexpr int BTN_LEFT = 2;
constexpr int BTN_RIGHT = 3;
constexpr int BTN_A = 4;
constexpr int BTN_B = 5;
constexpr int BTN_C = 6;
constexpr int BTN_D = 7;
constexpr int BTN_E = 8;

struct PadState {
    int32_t hold[9];
    int32_t battleHold[9];
    int32_t padButton[9];
};

class GameInput {
public:
    PadState pad[8]{};

    void ApplyPadButtonAssign(GameSystem* game);
    void Poll(int32_t freeze);
    int32_t GetPushedPadButton(int32_t device);
    void BeginPadButtonAssign(int32_t device);
};
