// Loading the GL driver beside SDL's start: SDL's video start is mostly
// waiting on the X server's replies, the driver's loading is all work.
#include "gl_warm_up.h"

#include <X11/Xlib.h>
#include <epoxy/glx.h>

#include <cstdlib>
#include <thread>

#include "video_driver.h"

namespace luna::sdl {
namespace {

std::thread gThread;
Display* gDisplay = nullptr;

bool X11Ahead() {
    const char* display = std::getenv("DISPLAY");
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return display && *display && (!requested || !*requested || DriverRequested("x11", requested));
}

}  // namespace

void StartGlWarmUp() {
    if (!X11Ahead() || !XInitThreads()) return;
    gThread = std::thread([] {
        // Asking the screen for its GLX extensions loads and starts the
        // driver that the same display will use for the window.
        gDisplay = XOpenDisplay(nullptr);
        if (gDisplay) glXQueryExtensionsString(gDisplay, DefaultScreen(gDisplay));
    });
}

void EndGlWarmUp() {
    if (gThread.joinable()) gThread.join();
    if (gDisplay) XCloseDisplay(gDisplay);
    gDisplay = nullptr;
}

}  // namespace luna::sdl
