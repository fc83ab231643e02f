// The size the window really has. Under X11, SDL reports the size it asked
// for: a switch to full screen without a window manager leaves the X window
// as it was while SDL reports the screen's size. The X window's size is
// asked once at start and after each mode change, and followed from the
// ConfigureNotify events SDL receives, so that no frame waits on the server.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "backend.h"

namespace luna::sdl {
namespace {

struct XWindowSize {
    bool watching = false;
    bool known = false;
    Display* display = nullptr;
    ::Window window = 0;
    int width = 0, height = 0;
};
XWindowSize gX;

int FollowConfigure(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 1;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == ConfigureNotify && x.xconfigure.window == gX.window) {
        gX.width = x.xconfigure.width;
        gX.height = x.xconfigure.height;
        gX.known = true;
    }
    return 1;
}

}  // namespace

void WatchWindowSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (gX.watching || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    gX.display = info.info.x11.display;
    gX.window = info.info.x11.window;
    gX.watching = true;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(FollowConfigure, nullptr);
    AskWindowSize();
}

void AskWindowSize() {
    if (!gX.watching) return;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(gX.display, gX.window, &root, &x, &y, &width, &height, &border, &depth)) {
        gX.width = static_cast<int>(width);
        gX.height = static_cast<int>(height);
        gX.known = true;
    }
}

void StopWatchingWindowSize() {
    if (!gX.watching) return;
    SDL_DelEventWatch(FollowConfigure, nullptr);
    gX = XWindowSize{};
}

void WindowPixelSize(int& width, int& height) {
    if (gX.known) {
        width = gX.width;
        height = gX.height;
        return;
    }
    width = height = 0;
    if (SDL_Window* window = GetWindow().window) SDL_GL_GetDrawableSize(window, &width, &height);
}

}  // namespace luna::sdl
