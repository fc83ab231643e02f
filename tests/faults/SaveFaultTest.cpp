// gwcfg.dat and the circuit files that cannot be written: the message box
// each time, the values kept in memory, the game goes on.
//
// Root writes into read-only files and directories, so those cases run only
// for other users; as root the open is made to fail by putting a directory
// where the file goes, or by removing the directory the file goes into.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "LunaHeadless.h"
#include "LunaInput.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "faults/FaultPlay.h"
#include "frame/GameSystem.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsError =
    "コンフィグのセーブに失敗しました\n"
    "gwcfg.datが読み取り専用になってたらはずしてください";
constexpr const char* kCircuitError = "回路の評価値をファイルに書き込めませんでした";

enum class Block { TargetIsDirectory, DirectoryMissing, ReadOnlyFile, ReadOnlyDirectory };

struct SaveCase {
    const char* name;
    Block block;
};

const SaveCase kCases[] = {
    {"TargetIsDirectory", Block::TargetIsDirectory},
    {"DirectoryMissing", Block::DirectoryMissing},
    {"ReadOnlyFile", Block::ReadOnlyFile},
    {"ReadOnlyDirectory", Block::ReadOnlyDirectory},
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

bool NeedsNonRoot(Block block) { return block == Block::ReadOnlyFile || block == Block::ReadOnlyDirectory; }

// Makes the file (in directory) unwritable the way the case says. An
// existing read-only file holds old bytes that must survive.
void BlockFile(const fs::path& directory, const std::string& name, Block block, const std::string& oldBytes) {
    const fs::path file = directory / name;
    switch (block) {
        case Block::TargetIsDirectory: fs::create_directory(file); break;
        case Block::DirectoryMissing: fs::remove_all(directory); break;
        case Block::ReadOnlyFile:
            std::ofstream(file, std::ios::binary) << oldBytes;
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        case Block::ReadOnlyDirectory: fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec); break;
    }
}

void Unblock(const fs::path& directory) {
    std::error_code ignored;
    if (fs::exists(directory, ignored)) fs::permissions(directory, fs::perms::owner_all, ignored);
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int BoxesWith(const char* text) {
    int count = 0;
    for (const LunaMessageBoxRecord& box : LunaHeadless::MessageBoxes()) {
        if (box.caption == "test" && box.text == text) ++count;
    }
    return count;
}

class SettingsSaveFault : public testing::TestWithParam<SaveCase> {
protected:
    void TearDown() override { Unblock(harness::WorkDir()); }
};

TEST_P(SettingsSaveFault, OptionScreenShowsTheBoxKeepsTheSettingsAndPlayGoesOn) {
    const Block block = GetParam().block;
    if (NeedsNonRoot(block) && geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    harness::Boot(3);
    const std::string oldBytes(44, '\0');
    BlockFile(harness::WorkDir(), "gwcfg.dat", block, oldBytes);
    ASSERT_TRUE(faults::OpenOptions());

    // Row 0: right flips the start-up window mode and saves.
    harness::Tap(DIK_RIGHT);
    EXPECT_EQ(g_Game.settings.fullScreen, 1);
    EXPECT_EQ(BoxesWith(kSettingsError), 1);

    // Row 2: the effect volume, then B leaves and saves again.
    ASSERT_TRUE(faults::TapUntil(
        DIK_DOWN, [] { return g_Title.optionRow == 2; }, 4));
    harness::Tap(DIK_LEFT);
    harness::Tap(DIK_X);
    EXPECT_EQ(g_Title.screen, TITLE_MAIN);
    EXPECT_EQ(BoxesWith(kSettingsError), 2);
    EXPECT_EQ(g_Game.settings.fullScreen, 1);
    EXPECT_EQ(g_Game.settings.volume[0], 95);
    EXPECT_EQ(g_Game.settings.volume[1], 80);

    const fs::path file = fs::path(harness::WorkDir()) / "gwcfg.dat";
    if (block == Block::ReadOnlyFile) {
        EXPECT_EQ(FileBytes(file), oldBytes);
    }
    if (block == Block::TargetIsDirectory) {
        EXPECT_TRUE(fs::is_directory(file));
    }
    if (block != Block::DirectoryMissing) {
        EXPECT_FALSE(fs::exists(fs::path(harness::WorkDir()) / "gwcfg.dat.tmp"));
    }

    ASSERT_TRUE(faults::StartComputerBattle());
    EXPECT_EQ(faults::PlayBattle(300), 300);
    EXPECT_EQ(g_Game.settings.volume[0], 95);
}

INSTANTIATE_TEST_SUITE_P(Blocked, SettingsSaveFault, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

class CircuitSaveFault : public testing::TestWithParam<SaveCase> {
protected:
    void TearDown() override { Unblock(fs::path(harness::WorkDir()) / "circuitdata"); }
};

TEST_P(CircuitSaveFault, SaveListShowsTheBoxKeepsTheValuesAndPlayGoesOn) {
    const Block block = GetParam().block;
    if (NeedsNonRoot(block) && geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    harness::Boot(4);
    const std::string oldBytes(212, '\0');
    BlockFile(fs::path(harness::WorkDir()) / "circuitdata", "circuit00.dat", block, oldBytes);
    ASSERT_TRUE(faults::OpenCircuitEditor());
    Script_ClipboardGhost& editor = g_ClipboardGhost;

    // CIRCUIT SETTING, first row of the first page: 0 -> 1, back to the menu.
    ASSERT_EQ(editor.menuCursor, 0);
    harness::Tap(DIK_Z);
    ASSERT_EQ(editor.screen, 1);
    harness::Tap(DIK_DOWN);
    harness::Tap(DIK_RIGHT);
    harness::Tap(DIK_Z);
    ASSERT_EQ(editor.screen, 0);
    ASSERT_EQ(editor.values[0].v[0], 1);

    // SAVE TO FILE, slot 0.
    ASSERT_TRUE(faults::TapUntil(
        DIK_DOWN, [&] { return editor.menuCursor == 4; }, 8));
    harness::Tap(DIK_Z);
    ASSERT_EQ(editor.screen, 3);
    ASSERT_EQ(editor.slotCursor, 0);
    // A failed save leaves the slot's valid flag as the list found it: set
    // only where the old file could be read.
    const uint8_t validBefore = editor.slots[0].valid;
    harness::Tap(DIK_Z);
    EXPECT_EQ(editor.screen, 0);
    EXPECT_EQ(BoxesWith(kCircuitError), 1);
    EXPECT_EQ(editor.slots[0].valid, validBefore);
    EXPECT_EQ(editor.slots[0].values.v[0], 1);
    EXPECT_EQ(editor.values[0].v[0], 1);

    const fs::path file = fs::path(harness::WorkDir()) / "circuitdata" / "circuit00.dat";
    if (block == Block::ReadOnlyFile) {
        EXPECT_EQ(FileBytes(file), oldBytes);
    }
    if (block == Block::TargetIsDirectory) {
        EXPECT_TRUE(fs::is_directory(file));
    }
    if (block == Block::DirectoryMissing) {
        EXPECT_FALSE(fs::exists(file.parent_path()));
    }

    // PLAY: the ghost battle with the edited set.
    ASSERT_TRUE(faults::TapUntil(
        DIK_UP, [&] { return editor.menuCursor == 7; }, 8));
    harness::Tap(DIK_Z);
    ASSERT_TRUE(faults::RunUntil([] { return g_Game.currentScene == &g_Main; }, 60));
    EXPECT_EQ(g_Main.players[0].circuitValues.v[0], 1);
    ASSERT_TRUE(faults::TapUntil(
        DIK_Z, [] { return g_Main.phase != PHASE_READY; }, 30));
    EXPECT_EQ(faults::PlayBattle(300), 300);
}

INSTANTIATE_TEST_SUITE_P(Blocked, CircuitSaveFault, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
