// Game pads: hot-plug, raw buttons, and directions from SDL's controller
// mapping where it has one (D-pad and left stick), else axes 0/1 and hat 0.
#include "pads.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Luna.h"
#include "luna_core.h"

namespace luna::sdl {
namespace {

constexpr int kAxisFull = 32767;
// Left-stick travel, of the full range, that gives no direction.
constexpr int kStickDeadZone = kAxisFull / 4;
// A stick nearer to an axis than this slope (tan 22.5 degrees) points
// straight along it: the eight directions take an eighth of the circle each.
constexpr float kDiagonalSlope = 0.4142f;

// Raw sources of the pads SDL has no mapping for.
constexpr int kRawAxisX = 0;
constexpr int kRawAxisY = 1;
constexpr int kRawHat = 0;

// Direction bits as a hat gives them (SDL's hat bits).
constexpr uint32_t kUp = SDL_HAT_UP;
constexpr uint32_t kDown = SDL_HAT_DOWN;
constexpr uint32_t kLeft = SDL_HAT_LEFT;
constexpr uint32_t kRight = SDL_HAT_RIGHT;

struct Pad {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;  // null while SDL has no mapping for it
    SDL_JoystickID id = -1;
    bool mapsDpad = false;  // what the controller's mapping gives, read once
    bool mapsStick = false;
};
std::vector<Pad> gPads;  // slot = device index of the input state
bool gControllersFailed = false;

// The input device of an open pad, or -1.
int PadDevice(SDL_JoystickID id) {
    for (size_t i = 0; i < gPads.size(); ++i)
        if (gPads[i].joystick && gPads[i].id == id) return static_cast<int>(i);
    return -1;
}

std::string Named(const char* name) { return name ? name : "?"; }

float RawAxis(SDL_Joystick* joystick, int axis) {
    if (axis >= SDL_JoystickNumAxes(joystick)) return 0.0f;
    float v = SDL_JoystickGetAxis(joystick, axis) / static_cast<float>(kAxisFull);
    return v < -1.0f ? -1.0f : v;
}

uint32_t RawHat(SDL_Joystick* joystick) {
    // SDL's hat bits match the input state's: 1 up, 2 right, 4 down, 8 left.
    return kRawHat < SDL_JoystickNumHats(joystick) ? SDL_JoystickGetHat(joystick, kRawHat) : 0;
}

constexpr SDL_GameControllerButton kDpad[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                              SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr uint32_t kDpadBits[] = {kUp, kDown, kLeft, kRight};

bool MapsDpad(SDL_GameController* controller) {
    for (SDL_GameControllerButton button : kDpad)
        if (SDL_GameControllerHasButton(controller, button)) return true;
    return false;
}

bool MapsStick(SDL_GameController* controller) {
    return SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_LEFTX) ||
           SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
}

uint32_t DpadDirections(SDL_GameController* controller) {
    uint32_t mask = 0;
    for (size_t i = 0; i < std::size(kDpad); ++i)
        if (SDL_GameControllerGetButton(controller, kDpad[i])) mask |= kDpadBits[i];
    return mask;
}

uint32_t StickDirections(SDL_GameController* controller) {
    int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    int ax = std::abs(x), ay = std::abs(y);
    uint32_t mask = 0;
    if (ax > kStickDeadZone && ax >= ay * kDiagonalSlope) mask |= x < 0 ? kLeft : kRight;
    if (ay > kStickDeadZone && ay >= ax * kDiagonalSlope) mask |= y < 0 ? kUp : kDown;
    return mask;
}

void OpenController(Pad& pad, int slot, int deviceIndex) {
    if (pad.controller || gControllersFailed || !SDL_IsGameController(deviceIndex)) return;
    pad.controller = SDL_GameControllerOpen(deviceIndex);
    if (!pad.controller) {
        Luna::Log("pad " + std::to_string(slot) + ": controller mapping not usable (" + SDL_GetError() +
                  "); directions from axes 0/1 and hat 0");
        return;
    }
    pad.mapsDpad = MapsDpad(pad.controller);
    pad.mapsStick = MapsStick(pad.controller);
    Luna::Log("pad " + std::to_string(slot) + ": directions from the controller mapping \"" +
              Named(SDL_GameControllerName(pad.controller)) + "\"");
}

// Joystick and controller events both announce a known pad: it is opened once.
void OpenPad(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0) return;  // already gone again
    int slot = PadDevice(id);
    if (slot < 0) {
        SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
        if (!joystick) {
            Luna::Log("pad not opened: " + std::string(SDL_GetError()));
            return;
        }
        size_t free = 0;
        while (free < gPads.size() && gPads[free].joystick) ++free;
        if (free == gPads.size()) gPads.emplace_back();
        gPads[free] = Pad{joystick, nullptr, id, false, false};
        slot = static_cast<int>(free);
        Luna::Log("pad " + std::to_string(slot) + ": " + Named(SDL_JoystickName(joystick)));
    }
    OpenController(gPads[static_cast<size_t>(slot)], slot, deviceIndex);
}

// Everything the pad held is let go.
void ClosePad(SDL_JoystickID id) {
    int slot = PadDevice(id);
    if (slot < 0) return;
    Pad& pad = gPads[static_cast<size_t>(slot)];
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    SDL_JoystickClose(pad.joystick);
    pad = Pad{};
    luna::InputReleaseDevice(slot);
    Luna::Log("pad " + std::to_string(slot) + ": unplugged");
}

}  // namespace

void StartPads() {
    // Handles from an earlier SDL session went with it.
    gPads.clear();
    // SDL reads SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE here.
    gControllersFailed = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0;
    if (gControllersFailed) {
        Luna::Log("no game controller mappings (" + std::string(SDL_GetError()) +
                  "): pads give directions from axes 0/1 and hat 0");
    }
}

void HandlePadEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_JOYDEVICEADDED: OpenPad(e.jdevice.which); break;
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_JOYDEVICEREMOVED: ClosePad(e.jdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (int slot = PadDevice(e.jbutton.which); slot >= 0)
                luna::InputSetJoystickButton(slot, e.jbutton.button, e.jbutton.state == SDL_PRESSED);
            break;
        default: break;  // axes, hats and the D-pad: RefreshPads reads their state
    }
}

void RefreshPads() {
    for (size_t slot = 0; slot < gPads.size(); ++slot) {
        const Pad& pad = gPads[slot];
        if (!pad.joystick) continue;
        int device = static_cast<int>(slot);
        float x = 0.0f, y = 0.0f;
        uint32_t hat = 0;  // mapped directions feed the hat's bits
        if (pad.controller) {
            // A mapping without a D-pad leaves it on the hat, where pads have it.
            hat = pad.mapsDpad ? DpadDirections(pad.controller) : RawHat(pad.joystick);
            if (pad.mapsStick) hat |= StickDirections(pad.controller);
        } else {
            x = RawAxis(pad.joystick, kRawAxisX);
            y = RawAxis(pad.joystick, kRawAxisY);
            hat = RawHat(pad.joystick);
        }
        luna::InputSetJoystickAxis(device, kRawAxisX, x);
        luna::InputSetJoystickAxis(device, kRawAxisY, y);
        luna::InputSetJoystickHat(device, hat);
    }
}

}  // namespace luna::sdl
