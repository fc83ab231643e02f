// Hold counters of the eight devices, the fixed keys of players 1 and 2
// and the pad button assignment.
#include "frame/GameInput.h"
#include "LunaInput.h"
#include "frame/GameSystem.h"

namespace {

// Turns device state into hold counters and manages which physical button or key drives each
// logical button. Poll runs once per frame and updates the counters. To reassign a pad,
// BeginPadButtonAssign makes the mapping one to one, GetPushedPadButton then reports the physical
// index, and ApplyPadButtonAssign restores the normal mapping from the settings.
constexpr int kDevices = 8;
constexpr int kButtons = 9;

// Keys of logical buttons 0 to 8, by player.
constexpr int kKeys[2][kButtons] = {
    {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_Z, DIK_X, DIK_C, DIK_V, DIK_B},
    {DIK_SEMICOLON, DIK_SLASH, DIK_PERIOD, DIK_BACKSLASH, DIK_A, DIK_S, DIK_D, DIK_F, DIK_G},
};

}  // namespace

void GameInput::ApplyPadButtonAssign(GameSystem* game) {
    LunaInput::SetConfig(8, 1, 30, 3);
    for (int p = 0; p < 2; ++p) {
        int32_t* entries = pad[p].padButton;
        // The settings supply the first four buttons. Without a game the mapping is one to one.
        for (int i = 0; i < 4; ++i) entries[i] = game ? game->settings.padButton[p][i] : i;
        for (int i = 4; i < 9; ++i) entries[i] = i;
        for (int i = 0; i < 5; ++i) LunaInput::SetJoystickButton(p, BTN_A + i, entries[i]);
    }
    for (int p = 0; p < 2; ++p) {
        for (int b = 0; b < kButtons; ++b) LunaInput::SetKeyboardButton(p, b, kKeys[p][b]);
    }
}

void GameInput::Poll(int32_t freeze) {
    for (int d = 0; d < kDevices; ++d) {
        PadState& state = pad[d];
        for (int b = 0; b < kButtons; ++b) {
            const bool down =
                LunaInput::GetPadState(d, PAD_STATE_PUSH, b) || LunaInput::GetPadState(d, PAD_STATE_HOLD, b);
            // Counts polls: 1 on the first poll with the button down, back to 0 on release.
            state.hold[b] = down ? state.hold[b] + 1 : 0;
        }
        // During a freeze battleHold keeps its old values while hold goes on counting.
        if (freeze == 0) {
            for (int b = 0; b < kButtons; ++b) state.battleHold[b] = state.hold[b];
        }
    }
}

int32_t GameInput::GetPushedPadButton(int32_t device) {
    if (!LunaInput::IsAnyDown(device)) return -1;
    for (int i = 0; i < 9; ++i) {
        if (LunaInput::GetPadState(device, PAD_STATE_PUSH, BTN_A + i)) return i;
    }
    return -1;
}

void GameInput::BeginPadButtonAssign(int32_t device) {
    LunaInput::ClearPadState(device);
    for (int i = 0; i < 9; ++i) LunaInput::SetJoystickButton(device, BTN_A + i, i);
    // Only the direction keys stay on the keyboard.
    for (int p = 0; p < 2; ++p) {
        // Parks the action buttons on F15, so their usual keys do not act during assignment.
        for (int b = 0; b < kButtons; ++b) LunaInput::SetKeyboardButton(p, b, b <= BTN_RIGHT ? kKeys[p][b] : DIK_F15);
    }
}
