// A thread that ends the process when its main thread cannot: blocked in
// Xlib on a server that does not answer, in a message box, in a driver.
// An end signal is acted on by the game loop first; past a grace period the
// watchdog waits for a save under way, closes the log and ends the process
// with 128 + the signal. A start held up past its deadline fails with its
// line on standard error and in the log, and status 1.
#pragma once
#include <string>

namespace luna::sdl {

// Starts the thread, once; false (nothing changes) when it cannot be made.
bool StartWatchdog();
// Async-signal-safe, from the end signals' handler.
void WatchdogSignal(int signal);
// The start from here on must be over within kStartSeconds; past it the
// start fails with "cannot start: " and the reason.
constexpr int kStartSeconds = 10;
void ArmStartDeadline(const std::string& reason);
void DisarmStartDeadline();
// The orderly shutdown is done: a signal's grace ends without the watchdog.
void WatchdogStandDown();

}  // namespace luna::sdl
