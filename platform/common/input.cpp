// LunaInput: 16 pads of 20 logical buttons fed by mapped keys and joysticks.
#include <cstring>
#include "LunaInput.h"
#include "luna_core.h"

namespace luna {

namespace {
// Turns raw keyboard and joystick state into per-pad push, pull, hold and repeat masks, one bit
// per logical button. The luna::Input setters only record device state in g_input. InputRefresh
// then samples it once through DownNow, compares it with the previous sample and stores the masks
// that GetPadState and IsAnyDown read. A press and release that both arrive between two refreshes
// therefore go unseen. Pad index and joystick device index are the same number, while the key
// table is shared by all pads.
constexpr int kKeys = 256;
constexpr int kJoystickButtons = 32;
constexpr int kAxes = 8;
constexpr float kAxisThreshold = 0.5f;

struct Device {
    bool buttons[kJoystickButtons];
    float axes[kAxes];
    uint32_t hat;
};

struct Pad {
    int key[LUNA_PAD_BUTTONS];       // DIK code per logical button, 0 none
    int joystick[LUNA_PAD_BUTTONS];  // device button per logical button, -1 none
    uint32_t down;                   // at the last refresh
    uint32_t push, pull, hold, repeat;
    int heldFrames[LUNA_PAD_BUTTONS];
};

struct InputState {
    bool keys[kKeys];
    Device devices[LUNA_PAD_MAX];
    Pad pads[LUNA_PAD_MAX];
    bool keyboard;
    int repeatDelay;
    int repeatInterval;
};

InputState g_input;

void Defaults() {
    // Zero means "no key" in the key map, but it is a valid joystick button, so the joystick map
    // needs its own pass below.
    std::memset(&g_input, 0, sizeof g_input);
    g_input.keyboard = true;
    g_input.repeatDelay = 30;
    g_input.repeatInterval = 3;
    for (auto& pad : g_input.pads) {
        // Logical 4 gets device button 0 and logical 19 gets button 15; the four directions get -1
        // because DownNow takes them from the axes and the hat.
        for (int b = 0; b < LUNA_PAD_BUTTONS; ++b) pad.joystick[b] = b >= 4 ? b - 4 : -1;
    }
}

struct Init {
    Init() { Defaults(); }
} g_init;

bool PadOk(int pad) { return pad >= 0 && pad < LUNA_PAD_MAX; }
bool ButtonOk(int logical) { return logical >= 0 && logical < LUNA_PAD_BUTTONS; }

uint32_t DownNow(int index) {
    const Pad& pad = g_input.pads[index];
    const Device& device = g_input.devices[index];
    uint32_t mask = 0;
    for (int b = 0; b < LUNA_PAD_BUTTONS; ++b) {
        bool down = false;
        int key = pad.key[b];
        // Turning the keyboard off only masks it here; InputSetKey goes on recording.
        if (g_input.keyboard && key > 0 && key < kKeys) down = g_input.keys[key];
        int button = pad.joystick[b];
        if (button >= 0 && button < kJoystickButtons) down = down || device.buttons[button];
        if (down) mask |= 1u << b;
    }
    // Bits 0 to 3 are up, down, left and right, added to whatever the mapped keys gave. The
    // comparison is strict, so an axis at exactly 0.5 does not count.
    if (device.axes[1] < -kAxisThreshold || (device.hat & 1)) mask |= 1u << 0;
    if (device.axes[1] > kAxisThreshold || (device.hat & 4)) mask |= 1u << 1;
    if (device.axes[0] < -kAxisThreshold || (device.hat & 8)) mask |= 1u << 2;
    if (device.axes[0] > kAxisThreshold || (device.hat & 2)) mask |= 1u << 3;
    return mask;
}

// Frame 0 of a hold is its push.
bool Repeats(int heldFrames) {
    int delay = g_input.repeatDelay > 0 ? g_input.repeatDelay : 0;
    // At least 1, since the modulo below would otherwise divide by zero.
    int interval = g_input.repeatInterval > 0 ? g_input.repeatInterval : 1;
    if (heldFrames == 0) return true;
    // With delay 30 and interval 3, a held button repeats at frames 0, 30, 33, 36 and so on.
    return heldFrames >= delay && (heldFrames - delay) % interval == 0;
}
}  // namespace

void InputSetKey(int dik, bool down) {
    if (dik > 0 && dik < kKeys) g_input.keys[dik] = down;
}

void InputSetJoystickButton(int device, int button, bool down) {
    if (PadOk(device) && button >= 0 && button < kJoystickButtons) g_input.devices[device].buttons[button] = down;
}

void InputSetJoystickAxis(int device, int axis, float value) {
    // NaN is the one value unequal to itself; it is stored as a centred axis.
    if (PadOk(device) && axis >= 0 && axis < kAxes) g_input.devices[device].axes[axis] = value == value ? value : 0.0f;
}

void InputSetJoystickHat(int device, uint32_t mask) {
    if (PadOk(device)) g_input.devices[device].hat = mask;
}

void InputReleaseDevice(int device) {
    if (PadOk(device)) std::memset(&g_input.devices[device], 0, sizeof g_input.devices[device]);
}

// The pads keep their last sample, so the next refresh reports the released buttons as pulled.
void InputReleaseAll() {
    std::memset(g_input.keys, 0, sizeof g_input.keys);
    std::memset(g_input.devices, 0, sizeof g_input.devices);
}

void InputRefresh() {
    for (int p = 0; p < LUNA_PAD_MAX; ++p) {
        Pad& pad = g_input.pads[p];
        uint32_t now = DownNow(p);
        // If down was 0110 and now is 0011, push is 0001 and pull is 0100.
        pad.push = now & ~pad.down;
        pad.pull = pad.down & ~now;
        pad.hold = now;
        pad.repeat = 0;
        for (int b = 0; b < LUNA_PAD_BUTTONS; ++b) {
            uint32_t bit = 1u << b;
            if (!(now & bit)) {
                pad.heldFrames[b] = 0;
                continue;
            }
            if (pad.push & bit) {
                pad.heldFrames[b] = 0;
            } else {
                ++pad.heldFrames[b];
            }
            if (Repeats(pad.heldFrames[b])) pad.repeat |= bit;
        }
        // Stored last, because push and pull need the previous sample.
        pad.down = now;
    }
}

void InputReset() { Defaults(); }

}  // namespace luna

using luna::g_input;

// Every one of the 16 pads is polled, whatever the pad count.
void LunaInput::SetConfig(int, int keyboard, int repeatDelay, int repeatInterval) {
    g_input.keyboard = keyboard != 0;
    g_input.repeatDelay = repeatDelay;
    g_input.repeatInterval = repeatInterval;
}

void LunaInput::SetJoystickButton(int pad, int logical, int button) {
    // Directions cannot be remapped to joystick buttons, only to keys.
    if (!luna::PadOk(pad) || logical < 4 || logical >= LUNA_PAD_BUTTONS) return;
    g_input.pads[pad].joystick[logical] = button >= 0 && button < luna::kJoystickButtons ? button : -1;
}

void LunaInput::SetKeyboardButton(int pad, int logical, int dik) {
    if (!luna::PadOk(pad) || !luna::ButtonOk(logical)) return;
    g_input.pads[pad].key[logical] = dik > 0 && dik < luna::kKeys ? dik : 0;
}

bool LunaInput::GetPadState(int pad, int kind, int logical) {
    if (!luna::PadOk(pad) || !luna::ButtonOk(logical)) return false;
    const auto& state = g_input.pads[pad];
    uint32_t bit = 1u << logical;
    switch (kind) {
        case PAD_STATE_PUSH: return state.push & bit;
        case PAD_STATE_PULL: return state.pull & bit;
        case PAD_STATE_HOLD: return state.hold & bit;
        case PAD_STATE_REPEAT: return state.repeat & bit;
        default: return false;
    }
}

bool LunaInput::IsAnyDown(int pad) {
    if (!luna::PadOk(pad)) return false;
    const auto& state = g_input.pads[pad];
    return (state.push | state.hold) != 0;
}

void LunaInput::ClearPadState(int pad) {
    if (!luna::PadOk(pad)) return;
    auto& state = g_input.pads[pad];
    state.push = state.pull = state.hold = state.repeat = 0;
    // Whatever is down now was pushed before: no push until released.
    state.down = luna::DownNow(pad);
    // A button still held counts 1 at the next refresh, so with delay 30 it first repeats at the
    // thirtieth.
    for (int b = 0; b < LUNA_PAD_BUTTONS; ++b) state.heldFrames[b] = 0;
}
