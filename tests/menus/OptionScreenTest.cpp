// The option screen: rows, window mode, volumes, the pad button assignment
// with its swap rule, and what reaches gwcfg.dat.
#include <cstdio>
#include <fstream>
#include <iterator>
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Operates the option screen by keyboard and simulated joystick, then compares the settings in
// memory, the saved file and the drawn text. ReadConfig decodes the file without the game's own
// loader, and its present flag tells a file that is not there yet from a saved one, which is how
// the tests pin down when saving happens. They start without a saved file. Most of them go through
// OpenOptions and GoToRow before the step under test.
struct ConfigFile {
    bool present = false;
    int32_t fullScreen = 0;
    int32_t pad[2][4]{};
    int32_t volume[2]{};
};

ConfigFile ReadConfig() {
    ConfigFile c;
    std::ifstream in(harness::WorkDir() + "gwcfg.dat", std::ios::binary);
    if (!in) return c;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The layout is 4 bytes of window mode, 2 pads of 16 and 2 volumes of 4, 44 in all. Another
    // size counts as no file, which also keeps the reads below in range.
    if (bytes.size() != 44) return c;
    const auto at = [&](size_t o) {
        // Little-endian: 5A 00 00 00 is 90. The top byte is widened to unsigned first, because
        // shifting 0x80 or more into the sign bit of an int would overflow.
        return static_cast<int32_t>(bytes[o] | bytes[o + 1] << 8 | bytes[o + 2] << 16 |
                                    static_cast<uint32_t>(bytes[o + 3]) << 24);
    };
    c.present = true;
    c.fullScreen = at(0);
    for (int p = 0; p < 2; ++p) {
        // Player 2's C, for instance, is at 4 + 16 + 8 = 28. The pads end at byte 35, just before
        // the volumes.
        for (int i = 0; i < 4; ++i) c.pad[p][i] = at(4 + 16 * p + 4 * i);
    }
    c.volume[0] = at(36);
    c.volume[1] = at(40);
    return c;
}

// Takes the device's raw button number, not a BTN_ value, and runs a released frame so that the
// next call is a new press.
void PressPadButton(int device, int button) {
    LunaHeadless::SetJoystickButton(device, button, true);
    harness::Frames(1);
    LunaHeadless::SetJoystickButton(device, button, false);
    harness::Frames(1);
}

class OptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(5);
        harness::Frames(1);
    }
    static void OpenOptions() {
        ChooseMainEntry(MENU_OPTION);
        ASSERT_EQ(g_Title.screen, TITLE_OPTION);
        // Lets the game see the A of the menu released before a test presses anything.
        harness::Frames(1);
    }
    // Moves down only and relies on the wrap, so going from row 3 to 2 passes 0 and 1.
    static void GoToRow(int row) {
        while (g_Title.optionRow != row) Tap(0, BTN_DOWN);
    }
    static const GameSettings& Settings() { return g_Game.settings; }
};

TEST_F(OptionTest, RowsWrapWithUpAndDown) {
    OpenOptions();
    ASSERT_EQ(g_Title.optionRow, 0);
    Press(0, BTN_UP);
    EXPECT_EQ(g_Title.optionRow, 3);
    EXPECT_TRUE(Played(kMove));
    harness::Frames(1);
    Press(1, BTN_DOWN);
    EXPECT_EQ(g_Title.optionRow, 0);
}

TEST_F(OptionTest, WindowModeFlipsAndIsSavedAtOnceWithoutChangingTheWindow) {
    OpenOptions();
    ASSERT_FALSE(ReadConfig().present);
    Press(0, BTN_RIGHT);
    EXPECT_TRUE(Played(kMove));
    EXPECT_EQ(Settings().fullScreen, 1);
    // Already on disk in the frame of the press, while volumes wait until the screen is left.
    EXPECT_EQ(ReadConfig().fullScreen, 1);
    EXPECT_FALSE(LunaHeadless::FullScreen());
    harness::Frames(1);
    Tap(0, BTN_LEFT);
    EXPECT_EQ(ReadConfig().fullScreen, 0);
}

TEST_F(OptionTest, VolumesStepByFiveWithinTheirRangeAndApplyAtOnce) {
    struct Case {
        int row;
        int32_t start;
        int button;
        int32_t want;
        bool sound;
    };
    // Row 2 is the sound volume, index 0, and row 3 the music, index 1. A press at the end of the
    // range changes nothing and stays silent, but 3 down to 0 is a change and does sound.
    const Case cases[] = {
        {2, 100, BTN_LEFT, 95, true}, {2, 0, BTN_LEFT, 0, false},      {2, 100, BTN_RIGHT, 100, false},
        {3, 80, BTN_RIGHT, 85, true}, {3, 100, BTN_RIGHT, 100, false}, {3, 5, BTN_LEFT, 0, true},
        {2, 3, BTN_LEFT, 0, true},  // an odd value from the file does not go below 0
    };
    OpenOptions();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.start);
        GoToRow(c.row);
        // Lets the move sound from GoToRow wear off, so that Played answers for the press below
        // alone.
        harness::Frames(3);
        g_Game.settings.volume[c.row - 2] = c.start;
        Press(0, c.button);
        EXPECT_EQ(Settings().volume[c.row - 2], c.want);
        EXPECT_EQ(Played(kMove), c.sound);
        if (c.row == 3) {
            EXPECT_FLOAT_EQ(GameSound::musicVolume, static_cast<float>(c.want));
        }
        harness::Frames(1);
    }
    EXPECT_FALSE(ReadConfig().present);  // written only when the screen is left
}

TEST_F(OptionTest, BLeavesSavingEverythingAndFadingTheMusic) {
    OpenOptions();
    GoToRow(3);
    Tap(0, BTN_LEFT);
    GoToRow(2);
    Tap(0, BTN_LEFT);
    Tap(0, BTN_LEFT);
    ASSERT_FALSE(ReadConfig().present);
    Press(0, BTN_B);
    EXPECT_EQ(g_Title.screen, TITLE_MAIN);
    EXPECT_TRUE(Played(kCancel));
    EXPECT_GT(GameSound::fadeCounter, 0);
    const ConfigFile c = ReadConfig();
    ASSERT_TRUE(c.present);
    // Two steps down from 100 for the sound, one from 80 for the music.
    EXPECT_EQ(c.volume[0], 90);
    EXPECT_EQ(c.volume[1], 75);
    EXPECT_EQ(c.fullScreen, 0);
    // The row is kept for the next visit.
    harness::Frames(1);
    OpenOptions();
    EXPECT_EQ(g_Title.optionRow, 2);
}

TEST_F(OptionTest, OnTheAssignRowOnlyAPadsOwnAAnswers) {
    OpenOptions();
    // Moving the cursor onto the row is what switches the keyboard's A off; the next test arrives
    // without moving.
    GoToRow(1);
    Tap(0, BTN_A);  // the keyboard's A is switched off on this row
    EXPECT_EQ(g_Title.screen, TITLE_OPTION);
    PressPadButton(1, 0);  // player 2's pad A
    EXPECT_EQ(g_Title.screen, TITLE_ASSIGN_2P);
    EXPECT_EQ(g_Title.assignStep, 0);
}

TEST_F(OptionTest, KeyboardAStillAnswersUntilTheCursorHasMoved) {
    // Set before the screen opens, which keeps the row, so the cursor stands here without having
    // moved.
    g_Title.optionRow = 1;
    OpenOptions();
    Tap(0, BTN_A);
    EXPECT_EQ(g_Title.screen, TITLE_ASSIGN_1P);
}

TEST_F(OptionTest, FullAssignmentSwapsTakenButtonsAndIsSaved) {
    OpenOptions();
    GoToRow(1);
    PressPadButton(0, 0);
    ASSERT_EQ(g_Title.screen, TITLE_ASSIGN_1P);
    // Too early, and the keyboard, are both ignored.
    PressPadButton(0, 3);
    Tap(0, BTN_B);
    EXPECT_EQ(g_Title.assignStep, 0);
    // Waits out the time after opening in which pad buttons are ignored.
    harness::Frames(4);

    struct Step {
        int button;
        int32_t want[4];
    };
    // The steps set A, B, C and the fourth button in turn, starting from 0, 1, 2, 3. In the third,
    // C asks for 2, which A holds, so A receives C's old 0 and no number is used twice.
    const Step steps[] = {
        {2, {2, 1, 0, 3}},  // A takes C's button; C gets A's old one
        {7, {2, 7, 0, 3}},  // a free button changes nothing else
        {2, {0, 7, 2, 3}},
        {5, {0, 7, 2, 5}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        PressPadButton(0, s.button);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Settings().padButton[0][i], s.want[i]) << "button " << i;
    }
    EXPECT_EQ(g_Title.screen, TITLE_OPTION);
    EXPECT_EQ(g_Title.optionRow, 1);
    const ConfigFile c = ReadConfig();
    ASSERT_TRUE(c.present);
    const int32_t want[4] = {0, 7, 2, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.pad[0][i], want[i]);
        // Player 2's mapping is untouched, so each button still has its own index.
        EXPECT_EQ(c.pad[1][i], i);
    }

    // The new mapping is in force: pad button 7 is B.
    LunaHeadless::SetJoystickButton(0, 7, true);
    harness::Frames(1);
    EXPECT_EQ(g_Game.input.pad[0].hold[BTN_B], 1);
    LunaHeadless::SetJoystickButton(0, 7, false);
    harness::Frames(1);
    // And the keyboard is back.
    harness::KeyDown(Key(0, BTN_C));
    harness::Frames(1);
    EXPECT_EQ(g_Game.input.pad[0].hold[BTN_C], 1);
    harness::ReleaseAll();
}

TEST_F(OptionTest, DrawShowsTheValuesAndMarksTheRow) {
    OpenOptions();
    // Differs from player 1's value, so the line must show both pads in the right order.
    g_Game.settings.padButton[1][2] = 8;
    g_Title.optionRow = 2;
    g_Title.frame = 45;  // arrows two steps out
    ClearBatches();
    g_Title.Draw();
    EXPECT_EQ(Row(16, 0x80FFFFFF), "OPTION");
    EXPECT_EQ(Row(128, 0xFFFFFFFF), "WINDOW");
    EXPECT_EQ(RowX(128, 0xFFFFFFFF), 143);
    // Row adds blanks only between glyphs, so the two in front come from quads that were really
    // drawn.
    EXPECT_EQ(Row(272, 0x80FFFFFF), "  C 2 8   EXCITED SHOT");
    EXPECT_EQ(Row(384, 0xFF000000), "SOUND VOLUME 100");
    // The selected row has black text, so the leftmost white quad on its line is the arrow, 16
    // pixels out from 304.
    EXPECT_EQ(RowX(384, 0xFFFFFFFF), 304 - 16);
    EXPECT_EQ(Row(400, 0x80FFFFFF), "MUSIC VOLUME 80");
    EXPECT_EQ(Row(400, 0xFF000000), "");
}

}  // namespace
