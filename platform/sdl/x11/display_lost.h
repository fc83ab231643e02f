// Xlib ends the process from its I/O error handler when the X server goes
// away; ours logs that first.
#pragma once

namespace luna::sdl {

// After the window is open, when the video driver is X11.
void WatchDisplayLoss();
void StopWatchingDisplayLoss();

}  // namespace luna::sdl
