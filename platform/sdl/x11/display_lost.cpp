// The Xlib I/O error handler that logs a lost display before Xlib ends the process.
#include "display_lost.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Luna.h"
#include "end_signals.h"
#include "luna_core.h"

namespace luna::sdl {
namespace {

XIOErrorHandler gPrevious = nullptr;
bool gWatching = false;

int OnDisplayLost(Display* display) {
    if (getpid() != GameProcess()) _exit(EXIT_FAILURE);  // a child of the game
    const char* name = display ? DisplayString(display) : nullptr;
    std::string line = std::string("display lost: the X server ") + (name ? name : "") + " closed the connection";
    std::fprintf(stderr, "%s: %s\n", luna::Settings().applicationName.c_str(), line.c_str());
    Luna::LogError(line);
    luna::LogClose();
    // Xlib's own handler (or SDL's) ends the process.
    if (gPrevious) return gPrevious(display);
    std::exit(EXIT_FAILURE);
}

}  // namespace

void WatchDisplayLoss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (gWatching || !driver || std::strcmp(driver, "x11") != 0) return;
    gPrevious = XSetIOErrorHandler(OnDisplayLost);
    gWatching = true;
}

void StopWatchingDisplayLoss() {
    if (!gWatching) return;
    XSetIOErrorHandler(gPrevious);
    gPrevious = nullptr;
    gWatching = false;
}

}  // namespace luna::sdl
