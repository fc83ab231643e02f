// gwcfg.dat and circuit files with damaged contents at start-up: the game
// starts and plays, pad buttons stay mappable, bad slots show as empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include "LunaInput.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "faults/FaultPlay.h"
#include "frame/GameSystem.h"
#include "support/Harness.h"

namespace {

// The fixed seed makes the bytes the same on every run, so a failing case can be repeated. The
// cast keeps the low eight bits of each random word.
std::string Garbage(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Packs the values as four-byte little-endian integers, lowest byte first. The cast to unsigned
// makes the shift well defined for negatives: -20 becomes EC FF FF FF.
std::string Ints(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t v : values) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    return bytes;
}

struct FileCase {
    const char* name;
    std::string settings;  // gwcfg.dat
    std::string circuit;   // circuitdata/circuit00.dat
};

// GoogleTest finds this by argument lookup and prints the name, not the raw bytes of the strings.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// OutOfRange has a plausible length with bad contents: its eleven settings integers make 44 bytes,
// the length the Garbage case uses too. Read in the order of a settings record, the first is the
// full-screen flag, the next eight are pad buttons, where 9, -1 and 100 lie outside the 0 to 8
// checked below, and 150 and -20 are the volumes.
const FileCase kCases[] = {
    {"Truncated", std::string(10, '\x01'), std::string(100, '\x01')},
    {"Garbage", Garbage(44, 1), Garbage(212, 2)},
    {"OutOfRange", Ints({7, 9, -1, 100, 3, 0, 1, 2, 3, 150, -20}),
     Ints({16, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
           5,  5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5})},
    {"Empty", "", ""},
};

class CorruptSaveFiles : public testing::TestWithParam<FileCase> {};

TEST_P(CorruptSaveFiles, GameStartsPlaysAndShowsTheSlotEmpty) {
    const FileCase& c = GetParam();
    harness::Boot(5);
    // The files must be in place before Init, which reads them. Boot has already started the game
    // once, so it is released and started again on the damaged files.
    g_Game.Release();
    std::ofstream(harness::WorkDir() + "gwcfg.dat", std::ios::binary) << c.settings;
    std::ofstream(harness::WorkDir() + "circuitdata/circuit00.dat", std::ios::binary) << c.circuit;
    g_Game.Init();

    for (const auto& row : g_Game.settings.padButton) {
        for (int32_t button : row) {
            EXPECT_GE(button, 0);
            EXPECT_LE(button, 8);
        }
    }
    Script_ClipboardGhost& editor = g_ClipboardGhost;
    EXPECT_EQ(editor.slots[0].valid, 0);
    for (int32_t v : editor.slots[0].values.v) EXPECT_EQ(v, 0);

    // LOAD FROM FILE, slot 0: nothing is loaded, the list stays open.
    ASSERT_TRUE(faults::OpenCircuitEditor());
    ASSERT_TRUE(faults::TapUntil(
        DIK_UP, [&] { return editor.menuCursor == 6; }, 8));
    // The first Z opens the list and the second picks slot 0. Screen 2 must survive the second
    // one, and the zeros show that no part of the file reached the edited values.
    harness::Tap(DIK_Z);
    ASSERT_EQ(editor.screen, 2);
    harness::Tap(DIK_Z);
    EXPECT_EQ(editor.screen, 2);
    for (int32_t v : editor.values[0].v) EXPECT_EQ(v, 0);
    harness::Tap(DIK_X);

    // Out to the title and into a battle.
    harness::Tap(DIK_X);
    // StartComputerBattle counts on the title's main menu, so the editor has to be gone before it
    // begins.
    ASSERT_TRUE(faults::RunUntil([] { return g_Game.currentScene != &g_ClipboardGhost; }, 60));
    harness::Frames(10);
    ASSERT_TRUE(faults::StartComputerBattle());
    // PlayBattle returns fewer than 300 if the battle scene is left early.
    EXPECT_EQ(faults::PlayBattle(300), 300);
}

INSTANTIATE_TEST_SUITE_P(Damaged, CorruptSaveFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FileCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
