// Which SDL video driver the game runs on, and whether it shows anything.
#pragma once
#include <string>

namespace luna::sdl {

// True when the driver has no display of its own (its frames are seen by
// nobody): "offscreen" and "dummy".
bool IsUnseenDriver(const char* driver);
// True when the SDL_VIDEODRIVER list (comma separated) names the driver.
bool DriverRequested(const char* driver, const char* requested);
// Why no visible display opened, for the failed start's line.
std::string NoDisplayReason();
// The display the start waits on, for the line of a start held up.
std::string SilentDisplayReason();

}  // namespace luna::sdl
