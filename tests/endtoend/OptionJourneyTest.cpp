// OPTION from the title: window mode, pad buttons and volumes, the file
// they go to, and the next start that reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "LunaHeadless.h"
#include "endtoend/Journey.h"
#include "frame/GameInput.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace {

using namespace journey;

// Follows the option screen from a key press to the settings in memory, the configuration file and
// the next start. ConfigFile reads the whole file back as a list of 32-bit values, so a test can
// compare what is stored with what is in use at any step. The journey depends on its order: full
// screen, pad buttons and volumes are changed on one boot, then the same bytes are put before a
// second Init. That Init must bring all of them back.
std::vector<int32_t> ConfigFile() {
    std::ifstream in(harness::WorkDir() + "gwcfg.dat", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int32_t> values;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t v = 0;
        // The bytes are joined lowest first. The cast to uint8_t matters where char is signed: a
        // byte of 0x80 or more would otherwise fill the higher bits with ones.
        for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + k])) << (8 * k);
        values.push_back(static_cast<int32_t>(v));
    }
    return values;
}

void PressPadButton(int device, int button) {
    LunaHeadless::SetJoystickButton(device, button, true);
    // Press and release each get a frame of their own, so the same or the next button is seen as a
    // new press.
    harness::Frames(1);
    LunaHeadless::SetJoystickButton(device, button, false);
    harness::Frames(1);
}

TEST(OptionJourney, WindowModePadButtonsVolumesTheFileAndTheNextStart) {
    harness::Boot(51);
    ASSERT_TRUE(ChooseMainEntry(MENU_OPTION));
    ASSERT_EQ(g_Title.screen, TITLE_OPTION);
    ASSERT_EQ(g_Title.optionRow, 0);

    Tap(0, BTN_RIGHT);  // FULLSCREEN at the next start, saved at once
    EXPECT_EQ(g_Game.settings.fullScreen, 1);
    // The setting is stored, but the running window stays as it is until the next Init.
    EXPECT_FALSE(LunaHeadless::FullScreen());
    ASSERT_EQ(ConfigFile().size(), 11u);
    EXPECT_EQ(ConfigFile()[0], 1);

    // PAD BUTTON ASSIGN for player 1 with pad 0: buttons 3, 2, 1, 0.
    Tap(0, BTN_DOWN);
    ASSERT_EQ(g_Title.optionRow, 1);
    PressPadButton(0, 0);
    ASSERT_EQ(g_Title.screen, TITLE_ASSIGN_1P);
    harness::Frames(8);
    // The buttons are taken in the order pressed. In 3, 2, 1, 0 no button equals its own index, so
    // a plain 0 to 3 assignment would fail the checks below.
    for (int button : {3, 2, 1, 0}) PressPadButton(0, button);
    ASSERT_EQ(g_Title.screen, TITLE_OPTION);
    const int32_t assigned[4] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_Game.settings.padButton[0][i], assigned[i]);
        // Value 0 of the file is the window mode; the first pad's four buttons follow it at 1 to
        // 4.
        EXPECT_EQ(ConfigFile()[1 + i], assigned[i]);
    }

    // Volumes: applied at once, written when the screen is left.
    Tap(0, BTN_DOWN);
    // One tap is a step of 5, from 100 to 95.
    Tap(0, BTN_LEFT);
    EXPECT_EQ(g_Game.settings.volume[0], 95);
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(GameSound::banks[0][0]), 95.0f);
    Tap(0, BTN_DOWN);
    Tap(0, BTN_RIGHT);
    EXPECT_EQ(g_Game.settings.volume[1], 85);
    // The file still has the old 100 while 95 is already heard: volumes wait for the screen to be
    // left.
    EXPECT_EQ(ConfigFile()[9], 100);
    Tap(0, BTN_B);
    EXPECT_EQ(g_Title.screen, TITLE_MAIN);
    const std::vector<int32_t> file = ConfigFile();
    ASSERT_EQ(file.size(), 11u);
    EXPECT_EQ(file[9], 95);
    EXPECT_EQ(file[10], 85);

    // The next start reads it: full screen, the buttons, the volumes.
    std::ifstream in(harness::WorkDir() + "gwcfg.dat", std::ios::binary);
    // The bytes are held in memory across Boot and Release and written back just before Init, so
    // it reads exactly this file whatever those two calls do to it.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    harness::Boot(52);
    g_Game.Release();
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Init opens it.
    std::ofstream(harness::WorkDir() + "gwcfg.dat", std::ios::binary) << bytes;
    g_Game.Init();
    EXPECT_TRUE(LunaHeadless::FullScreen());
    EXPECT_EQ(g_Game.settings.padButton[0][0], 3);
    EXPECT_EQ(g_Game.settings.volume[0], 95);
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(GameSound::banks[0][0]), 95.0f);
    EXPECT_EQ(g_Game.settings.volume[1], 85);
}

}  // namespace
