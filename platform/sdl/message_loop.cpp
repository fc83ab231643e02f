// Luna::MessageLoop: window and device events, input refresh, frame pacing.
#include <cstdio>

#include "Luna.h"
#include "backend.h"
#include "luna_core.h"
#include "pads.h"
#include "virtual_keys.h"

namespace luna::sdl {
namespace {

struct Pacing {
    uint64_t next = 0;
    uint64_t statsStart = 0;
    int statsFrames = 0;
};
Pacing gPacing;
bool gFocusLost = false;

void Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: GetWindow().exitRequested = true; break;
        case SDL_KEYDOWN:
            if (int dik = luna::ScancodeToDik(e.key.keysym.scancode)) luna::InputSetKey(dik, true);
            if (uint32_t vk = VirtualKey(e.key.keysym.sym)) GameMessageProc(WM_KEYDOWN, vk, 0);
            break;
        case SDL_KEYUP:
            if (int dik = luna::ScancodeToDik(e.key.keysym.scancode)) luna::InputSetKey(dik, false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) gFocusLost = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) gFocusLost = false;
            break;
        default: HandlePadEvent(e); break;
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
    RefreshPads();
    luna::InputRefresh();
    FrameInfo();
    return true;
}
