// Luna::MessageLoop: window and device events, input refresh, frame pacing.
#include <cstdio>
#include <vector>

#include "Luna.h"
#include "backend.h"
#include "luna_core.h"
#include "virtual_keys.h"

namespace luna::sdl {
namespace {

struct Pad {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
};
std::vector<Pad> gPads;  // slot = device index of the input state

struct Pacing {
    uint64_t next = 0;
    uint64_t statsStart = 0;
    int statsFrames = 0;
};
Pacing gPacing;
bool gFocusLost = false;

int SlotOf(SDL_JoystickID id) {
    for (size_t i = 0; i < gPads.size(); ++i)
        if (gPads[i].joystick && gPads[i].id == id) return static_cast<int>(i);
    return -1;
}

void OpenPad(int deviceIndex) {
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    if (SlotOf(id) >= 0) {
        SDL_JoystickClose(joystick);
        return;
    }
    size_t slot = 0;
    while (slot < gPads.size() && gPads[slot].joystick) ++slot;
    if (slot == gPads.size()) gPads.emplace_back();
    gPads[slot] = Pad{joystick, id};
    Luna::Log("pad " + std::to_string(slot) + ": " + (SDL_JoystickName(joystick) ? SDL_JoystickName(joystick) : "?"));
}

void ClosePad(SDL_JoystickID id) {
    int slot = SlotOf(id);
    if (slot < 0) return;
    int buttons = SDL_JoystickNumButtons(gPads[slot].joystick);
    for (int b = 0; b < buttons; ++b) luna::InputSetJoystickButton(slot, b, false);
    luna::InputSetJoystickAxis(slot, 0, 0.0f);
    luna::InputSetJoystickAxis(slot, 1, 0.0f);
    luna::InputSetJoystickHat(slot, 0);
    SDL_JoystickClose(gPads[slot].joystick);
    gPads[slot] = Pad{};
}

void Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            GetWindow().exitRequested = true;
            break;
        case SDL_KEYDOWN:
            if (int dik = luna::ScancodeToDik(e.key.keysym.scancode)) luna::InputSetKey(dik, true);
            if (uint32_t vk = VirtualKey(e.key.keysym.sym)) GameMessageProc(WM_KEYDOWN, vk, 0);
            break;
        case SDL_KEYUP:
            if (int dik = luna::ScancodeToDik(e.key.keysym.scancode)) luna::InputSetKey(dik, false);
            break;
        case SDL_JOYDEVICEADDED:
            OpenPad(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            ClosePad(e.jdevice.which);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (int slot = SlotOf(e.jbutton.which); slot >= 0)
                luna::InputSetJoystickButton(slot, e.jbutton.button, e.jbutton.state == SDL_PRESSED);
            break;
        case SDL_JOYAXISMOTION:
            if (int slot = SlotOf(e.jaxis.which); slot >= 0) {
                float v = e.jaxis.value / 32767.0f;
                luna::InputSetJoystickAxis(slot, e.jaxis.axis, v < -1.0f ? -1.0f : v);
            }
            break;
        case SDL_JOYHATMOTION:
            if (int slot = SlotOf(e.jhat.which); slot >= 0 && e.jhat.hat == 0)
                luna::InputSetJoystickHat(slot, e.jhat.value);  // SDL's hat bits: 1 up, 2 right, 4 down, 8 left
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) gFocusLost = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) gFocusLost = false;
            break;
        default:
            break;
    }
}

// Sleeps until the next frame is due; no busy wait.
void Pace() {
    int rate = luna::Settings().frameRate > 0 ? luna::Settings().frameRate : 60;
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t period = frequency / static_cast<uint64_t>(rate);
    uint64_t now = SDL_GetPerformanceCounter();
    if (gPacing.next == 0) {
        gPacing.next = now + period;
        return;
    }
    if (now < gPacing.next) {
        uint64_t ms = (gPacing.next - now) * 1000 / frequency;
        if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
        gPacing.next += period;
    } else if (now - gPacing.next > period) {
        gPacing.next = now + period;  // fell behind: do not try to catch up
    } else {
        gPacing.next += period;
    }
}

void FrameInfo() {
    if (!luna::Settings().showFrameInfo || !GetWindow().window) return;
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t frequency = SDL_GetPerformanceFrequency();
    if (gPacing.statsStart == 0) gPacing.statsStart = now;
    ++gPacing.statsFrames;
    if (now - gPacing.statsStart < frequency) return;
    double fps = gPacing.statsFrames * static_cast<double>(frequency) / static_cast<double>(now - gPacing.statsStart);
    char title[160];
    std::snprintf(title, sizeof title, "%s - %.1f fps", luna::Settings().applicationName.c_str(), fps);
    SDL_SetWindowTitle(GetWindow().window, title);
    gPacing.statsStart = now;
    gPacing.statsFrames = 0;
}

}  // namespace
}  // namespace luna::sdl

using namespace luna::sdl;

bool Luna::MessageLoop(bool) {
    Window& w = GetWindow();
    if (w.exitRequested || !w.window) return false;
    Pace();
    SDL_Event e;
    // Two passes: a wait in an earlier pass can leave SDL's end-of-batch
    // marker ahead of events queued since, which ends the first pass early.
    for (int pass = 0; pass < 2; ++pass)
        while (SDL_PollEvent(&e)) Handle(e);
    // Inactive window: wait here until it is active again or the program ends.
    if (gFocusLost) {
        while (gFocusLost && !w.exitRequested && SDL_WaitEvent(&e)) Handle(e);
        gPacing.next = 0;
    }
    if (w.exitRequested) {
        SDL_HideWindow(w.window);
        return false;
    }
    luna::InputRefresh();
    FrameInfo();
    return true;
}
