// The watchdog ends a game whose main thread never acts on an end signal,
// with 128 + the signal, but not while a save is between its write and its
// rename. Each case runs in a process of its own (the watchdog ends it).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "luna_core.h"
#include "platform/sdl/watchdog.h"

namespace {

// Past the watchdog's grace (1.5 s) and within the second it then gives a
// save under way.
constexpr std::chrono::milliseconds kHeldUp{1800};

// A main thread held up in a save when the end signal comes: the save's last
// bytes are written only after the grace.
[[noreturn]] void HeldUpInASave(const std::string& file) {
    if (!luna::sdl::StartWatchdog()) std::_Exit(EXIT_FAILURE);
    std::timed_mutex& save = luna::SaveInProgress();
    save.lock();
    luna::sdl::WatchdogSignal(SIGTERM);
    std::this_thread::sleep_for(kHeldUp);
    std::ofstream(file) << "whole";
    save.unlock();
    for (;;) pause();
}

TEST(Watchdog, EndsAHeldUpGameOnceItsSaveIsDone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = testing::TempDir() + "gw_watchdog_save.txt";
    std::filesystem::remove(file);
    EXPECT_EXIT(HeldUpInASave(file), testing::ExitedWithCode(128 + SIGTERM), "");
    std::string bytes;
    std::ifstream(file) >> bytes;
    EXPECT_EQ(bytes, "whole");
    std::filesystem::remove(file);
}

}  // namespace
