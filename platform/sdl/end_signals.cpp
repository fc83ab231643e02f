// SIGHUP and SIGQUIT handed on to SDL's SIGTERM handling; every end signal
// also wakes the watchdog.
#include "end_signals.h"

#include <signal.h>
#include <unistd.h>

#include "watchdog.h"

namespace luna::sdl {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

volatile sig_atomic_t gEndSignal = 0;
pid_t gGame = 0;
struct sigaction gBefore[kSignalCount];
bool gInstalled[kSignalCount] = {};
void (*gQuitHandler)(int) = nullptr;       // SDL's, for SIGTERM
void (*gInterruptHandler)(int) = nullptr;  // SDL's, for SIGINT

bool IsFunction(void (*handler)(int)) { return handler != SIG_DFL && handler != SIG_IGN; }

void OnEndSignal(int signal) {
    if (getpid() != gGame) {
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    if (gEndSignal == 0) gEndSignal = signal;
    WatchdogSignal(signal);
    if (signal == SIGINT && gInterruptHandler) {
        gInterruptHandler(SIGINT);
    } else if (gQuitHandler) {
        gQuitHandler(SIGTERM);
    } else {
        // Nobody turns it into a quit event: end as SIGTERM would.
        ::signal(SIGTERM, SIG_DFL);
        raise(SIGTERM);
    }
}

}  // namespace

void InstallEndSignals() {
    gEndSignal = 0;
    gGame = getpid();
    StartWatchdog();
    for (int i = 0; i < kSignalCount; ++i) {
        if (gInstalled[i] || sigaction(kSignals[i], nullptr, &gBefore[i]) != 0) continue;
        bool siginfo = (gBefore[i].sa_flags & SA_SIGINFO) != 0;
        void (*handler)(int) = siginfo ? nullptr : gBefore[i].sa_handler;
        // An ignored signal stays ignored (nohup); a handler we cannot chain is left alone.
        if (siginfo || handler == SIG_IGN) continue;
        if (kSignals[i] == SIGTERM && IsFunction(handler)) gQuitHandler = handler;
        if (kSignals[i] == SIGINT && IsFunction(handler)) gInterruptHandler = handler;
        if ((kSignals[i] == SIGTERM || kSignals[i] == SIGINT) && !IsFunction(handler)) continue;
        struct sigaction action = {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        gInstalled[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

void RestoreEndSignals() {
    for (int i = 0; i < kSignalCount; ++i) {
        if (!gInstalled[i]) continue;
        sigaction(kSignals[i], &gBefore[i], nullptr);
        gInstalled[i] = false;
    }
    gQuitHandler = nullptr;
    gInterruptHandler = nullptr;
}

int EndSignal() { return gEndSignal; }

pid_t GameProcess() { return gGame; }

}  // namespace luna::sdl
