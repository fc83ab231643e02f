// The watchdog thread: it sleeps on a pipe that the end signals' handler
// writes the signal's number to, with a timeout while a start deadline is
// armed.
#include "watchdog.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "backend.h"
#include "end_signals.h"
#include "luna_core.h"

namespace luna::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// What the loop gets to end the game in order, then how long a save under
// way may still take.
constexpr std::chrono::milliseconds kGrace{1500};
constexpr std::chrono::milliseconds kSaveWait{1000};
constexpr unsigned char kLookAgain = 0;  // a new deadline, not a signal

int gPipe[2] = {-1, -1};
std::atomic<bool> gStoodDown{false};
std::atomic<Clock::rep> gDeadline{0};  // steady-clock ticks; 0: none armed
std::mutex gReasonLock;
std::string gReason;

Clock::rep Now() { return Clock::now().time_since_epoch().count(); }

int MillisecondsUntil(Clock::rep when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration(when - Now())).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The byte the pipe brings within the timeout (none: for ever), or -1.
int NextByte(int timeoutMs) {
    pollfd ready{gPipe[0], POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return -1;
    unsigned char byte = 0;
    return read(gPipe[0], &byte, 1) == 1 ? byte : -1;
}

void EndAfterGrace(int signal) {
    const Clock::rep end = Now() + std::chrono::duration_cast<Clock::duration>(kGrace).count();
    while (Now() < end) NextByte(MillisecondsUntil(end));  // a second signal changes nothing
    if (gStoodDown) return;
    // Held from here on: no save starts, and the one under way reaches its rename.
    static_cast<void>(luna::SaveInProgress().try_lock_for(kSaveWait));
    luna::LogFinalError("ended by signal " + std::to_string(signal) + " (" + strsignal(signal) +
                        "): the game did not end by itself within " + std::to_string(kGrace.count()) + " ms");
    _exit(128 + signal);
}

void FailHeldUpStart(Clock::rep deadline) {
    std::string reason;
    {
        const std::lock_guard<std::mutex> lock(gReasonLock);
        if (gDeadline != deadline) return;  // disarmed meanwhile
        reason = gReason;
    }
    PrintCannotStart(reason);
    luna::LogFinalError("cannot start: " + reason);
    _exit(EXIT_FAILURE);
}

void Watch() {
    // The end signals go to the main thread: their handler chains SDL's.
    sigset_t ends;
    sigemptyset(&ends);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&ends, signal);
    pthread_sigmask(SIG_BLOCK, &ends, nullptr);
    for (;;) {
        const Clock::rep deadline = gDeadline;
        const int byte = NextByte(deadline ? MillisecondsUntil(deadline) : -1);
        if (byte > 0) EndAfterGrace(byte);
        else if (byte < 0 && deadline && gDeadline == deadline && Now() >= deadline) FailHeldUpStart(deadline);
    }
}

// A child the game forks (SDL shows its message boxes from one) ends with
// the game rather than leave its window behind; its own children are left
// alone.
std::atomic<bool> gForkedByGame{false};

void NoteFork() { gForkedByGame = getpid() == GameProcess(); }

void EndWithTheGame() {
    if (!gForkedByGame) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != GameProcess()) _exit(EXIT_FAILURE);  // the game ended before the line above
}

}  // namespace

bool StartWatchdog() {
    gStoodDown = false;
    if (gPipe[0] >= 0) return true;
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    try {
        std::thread(Watch).detach();
    } catch (const std::system_error&) {
        close(gPipe[0]);
        close(gPipe[1]);
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    pthread_atfork(NoteFork, nullptr, EndWithTheGame);
    return true;
}

void WatchdogSignal(int signal) {
    if (gPipe[1] < 0) return;
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    static_cast<void>(write(gPipe[1], &byte, 1));
    errno = saved;
}

void ArmStartDeadline(const std::string& reason) {
    if (gPipe[1] < 0) return;
    {
        const std::lock_guard<std::mutex> lock(gReasonLock);
        gReason = reason;
        gDeadline = Now() + std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(kStartSeconds)).count();
    }
    static_cast<void>(write(gPipe[1], &kLookAgain, 1));
}

void DisarmStartDeadline() {
    const std::lock_guard<std::mutex> lock(gReasonLock);
    gDeadline = 0;
}

void WatchdogStandDown() { gStoodDown = true; }

}  // namespace luna::sdl
