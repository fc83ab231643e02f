// The video driver SDL chose, and whether the caller asked for it.
#include "video_driver.h"

#include <strings.h>

#include <cstdlib>
#include <string_view>

namespace luna::sdl {

// Case is ignored, and a null driver counts as one that shows something.
bool IsUnseenDriver(const char* driver) {
    return driver && (strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0);
}

// With the list "x11, Offscreen" and the driver "offscreen", the first item fails and the second
// matches once its leading space is trimmed.
bool DriverRequested(const char* driver, const char* requested) {
    if (!driver || !requested) return false;
    std::string_view list = requested;
    std::string_view name = driver;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Lengths are compared first so that "x1" does not match "x11". The item is a view into
        // the list without its own terminator, hence the bounded comparison.
        if (item.size() == name.size() && strncasecmp(item.data(), name.data(), name.size()) == 0) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// An empty variable counts as unset, and DISPLAY is reported first when both are set.
std::string NoDisplayReason() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string reason = "no display: ";
    if ((!display || !*display) && (!wayland || !*wayland)) reason += "DISPLAY is not set";
    else if (display && *display) reason += std::string("cannot open the display \"") + display + "\"";
    else reason += std::string("cannot open the Wayland display \"") + wayland + "\"";
    return reason + " (SDL_VIDEODRIVER=offscreen runs the game unseen)";
}

std::string SilentDisplayReason() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // The same preference as in NoDisplayReason, with a general message when neither variable
    // names a display.
    if (display && *display) return std::string("the X server at ") + display + " does not answer";
    if (wayland && *wayland) return std::string("the Wayland display \"") + wayland + "\" does not answer";
    return "the video driver does not answer";
}

}  // namespace luna::sdl
