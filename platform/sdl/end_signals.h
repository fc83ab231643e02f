// SIGHUP and SIGQUIT end the game the way SDL ends it on SIGTERM and SIGINT:
// through its quit event, so the game releases and the log is closed.
#pragma once

namespace luna::sdl {

// After SDL_Init (which installs SDL's SIGINT and SIGTERM handlers).
void InstallEndSignals();
// Before SDL_Quit: the dispositions from before InstallEndSignals.
void RestoreEndSignals();
// The signal that asked the game to end, or 0.
int EndSignal();

}  // namespace luna::sdl
