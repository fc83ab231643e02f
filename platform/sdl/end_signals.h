// SIGHUP and SIGQUIT end the game the way SDL ends it on SIGTERM and SIGINT:
// through its quit event, so the game releases and the log is closed. Where
// the main thread is held up, the watchdog ends it (watchdog.h).
#pragma once

namespace luna::sdl {

// After SDL's event subsystem has started (it installs SDL's SIGINT and
// SIGTERM handlers); starts the watchdog.
void InstallEndSignals();
// Before SDL_Quit: the dispositions from before InstallEndSignals.
void RestoreEndSignals();
// The signal that asked the game to end, or 0.
int EndSignal();

}  // namespace luna::sdl
