// SIGHUP and SIGQUIT end the game the way SDL ends it on SIGTERM and SIGINT:
// through its quit event, so the game releases and the log is closed. Where
// the main thread is held up, the watchdog ends it (watchdog.h).
#pragma once
#include <sys/types.h>

namespace luna::sdl {

// After SDL's event subsystem has started (it installs SDL's SIGINT and
// SIGTERM handlers); starts the watchdog.
void InstallEndSignals();
// Before SDL_Quit: the dispositions from before InstallEndSignals.
void RestoreEndSignals();
// The signal that asked the game to end, or 0.
int EndSignal();
// The game's own process, as InstallEndSignals found it (0 before). A child
// forked from it (SDL shows its message boxes from one) inherits the game's
// handlers; they act only where getpid() is this.
pid_t GameProcess();

}  // namespace luna::sdl
