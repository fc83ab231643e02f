// The GL driver loaded on a thread of its own while SDL talks to the X
// server, so that the window's context finds it in memory.
#pragma once

namespace luna::sdl {

// Starts loading the driver for the display SDL is about to open (nothing
// without one, or when another video driver is asked for). Before any other
// Xlib call of the process.
void StartGlWarmUp();
// Waits for the loading and lets its connection go; after the window's
// context is made, which keeps the driver.
void EndGlWarmUp();

}  // namespace luna::sdl
