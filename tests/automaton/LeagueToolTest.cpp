// The headless league tool: its command line and its result.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class LeagueTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool_ = std::string(GW_BINARY_DIR) + "/gravewhirl-league";
        if (!std::filesystem::exists(tool_)) GTEST_SKIP() << "gravewhirl-league is not built";
        std::string pattern = (std::filesystem::temp_directory_path() / "gw-league-XXXXXX").string();
        // mkdtemp fills in the X characters in place. dir_ is set only after it succeeds, so
        // TearDown has nothing to remove after a skip or a failure here.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

    // Runs the tool in the scratch directory; its exit code.
    int Run(const std::string& arguments) const {
        const std::string command = "cd '" + dir_ + "' && '" + tool_ + "' " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not an exit code; -1 stands for a run that didn't exit
        // normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int DiagramLines() const {
        // A missing file reads as 0 lines, which the test of rejected arguments relies on.
        std::ifstream in(dir_ + "/diagram.txt");
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }

    std::string tool_;
    std::string dir_;
};

TEST_F(LeagueTool, LastPairingByLevelNameWritesTheDiagram) {
    EXPECT_EQ(Run("narrow --pair 14 15"), 0);
    EXPECT_EQ(DiagramLines(), 16);
    EXPECT_EQ(Run("2 --pair 14 15 --seed 3"), 0);
    EXPECT_EQ(DiagramLines(), 32) << "a second league appends";
}

TEST_F(LeagueTool, RejectsUnknownArguments) {
    EXPECT_EQ(Run("HARDEST"), 2);
    EXPECT_EQ(Run("4"), 2);
    // The first character of a pair must be the lower one, so 15 3 is refused.
    EXPECT_EQ(Run("--pair 15 3"), 2);
    EXPECT_EQ(DiagramLines(), 0);
}

}  // namespace
