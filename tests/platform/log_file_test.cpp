// The HTML log file: written only as a plain file of its own, never through
// a link planted in its place and never into a FIFO or device.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Luna.h"
#include "luna_core.h"
#include "platform_fixture.h"

namespace platform_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Gravewhirl";
constexpr const char* kVictimText = "the player's own file\n";
constexpr unsigned kDeathTimeoutSeconds = 5;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFile : public PlatformTest {
protected:
    fs::path LogPath() const { return base_ / "system_log.html"; }
    fs::path Victim() const { return base_ / "victim.txt"; }

    // Opens the log, writes a line and closes it; returns standard error.
    std::string WriteLog() {
        testing::internal::CaptureStderr();
        luna::LogOpen(LogPath().string(), kTitle);
        Luna::Log("a line of the run");
        luna::LogClose();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogFile, APlainFileIsReplacedAndClosedWithTheDocumentEnd) {
    WriteText(LogPath(), std::string(4096, 'x'));
    EXPECT_EQ(WriteLog(), "");
    std::string text = ReadAll(LogPath());
    EXPECT_EQ(text.find('x'), std::string::npos) << "the old log was not emptied";
    EXPECT_NE(text.find("a line of the run"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 15), "</body></html>\n");
}

struct Planted {
    const char* name;
    // Puts something in the log's place; the check sees it unharmed afterwards.
    std::function<void(const fs::path& log, const fs::path& victim)> plant;
    std::function<void(const fs::path& log, const fs::path& victim)> check;
};

void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.name; }

class LogFilePlanted : public LogFile, public testing::WithParamInterface<Planted> {};

TEST_P(LogFilePlanted, IsLeftAloneWithOneLineOnStandardError) {
    const Planted& planted = GetParam();
    planted.plant(LogPath(), Victim());
    std::string error = WriteLog();
    EXPECT_NE(error.find("no log file"), std::string::npos) << error;
    EXPECT_NE(error.find(LogPath().string()), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    planted.check(LogPath(), Victim());
    // The lines are still kept in memory.
    EXPECT_TRUE(LogMentions("a line of the run"));
}

void LinkToVictim(const fs::path& log, const fs::path& victim) {
    WriteText(victim, kVictimText);
    fs::create_symlink(victim, log);
}

void VictimUnchanged(const fs::path& log, const fs::path& victim) {
    EXPECT_EQ(ReadAll(victim), kVictimText);
    EXPECT_TRUE(fs::is_symlink(log));
}

void DanglingLink(const fs::path& log, const fs::path& victim) { fs::create_symlink(victim, log); }

void VictimNotCreated(const fs::path&, const fs::path& victim) { EXPECT_FALSE(fs::exists(victim)); }

// A FIFO with a reader: whatever the log wrote would arrive there.
int gFifoReader = -1;

void FifoWithReader(const fs::path& log, const fs::path&) {
    ASSERT_EQ(mkfifo(log.c_str(), 0644), 0);
    gFifoReader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(gFifoReader, 0);
}

void NothingInTheFifo(const fs::path& log, const fs::path&) {
    char byte;
    EXPECT_LE(read(gFifoReader, &byte, 1), 0) << "the log was written into the FIFO";
    close(gFifoReader);
    gFifoReader = -1;
    EXPECT_TRUE(fs::is_fifo(log));
}

void Directory(const fs::path& log, const fs::path&) { fs::create_directory(log); }

void StillADirectory(const fs::path& log, const fs::path&) {
    EXPECT_TRUE(fs::is_directory(log));
    EXPECT_TRUE(fs::is_empty(log));
}

INSTANTIATE_TEST_SUITE_P(Log, LogFilePlanted,
                         testing::Values(Planted{"LinkToAnotherFile", LinkToVictim, VictimUnchanged},
                                         Planted{"DanglingLink", DanglingLink, VictimNotCreated},
                                         Planted{"FifoWithReader", FifoWithReader, NothingInTheFifo},
                                         Planted{"Directory", Directory, StillADirectory}),
                         [](const testing::TestParamInfo<Planted>& c) { return std::string(c.param.name); });

using LogFileDeathTest = LogFile;

// A FIFO that nobody reads must not hold up the start; the alarm ends a
// child that hangs in the open.
TEST_F(LogFileDeathTest, AFifoWithoutReaderDoesNotBlockTheOpen) {
    ASSERT_EQ(mkfifo(LogPath().c_str(), 0644), 0);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(kDeathTimeoutSeconds);
            luna::LogOpen(LogPath().string(), kTitle);
            luna::LogClose();
            _exit(0);
        },
        testing::ExitedWithCode(0), "no log file");
}

}  // namespace
}  // namespace platform_test
