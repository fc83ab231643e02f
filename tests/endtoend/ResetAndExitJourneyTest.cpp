// F4 from every scene back to the title, and Esc.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "Luna.h"
#include "LunaHeadless.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "endtoend/Journey.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace {

using namespace journey;

// Brings the game to many different places and presses a system key there. Each Place pairs a name
// with a function that plays from a fresh boot to that place, and the two parameterised suites run
// over the table. F4 must give a title that works with no object left over; Esc must end the
// message loop without leaving a settings file. Adding a place to the table extends the F4 suite
// by itself, while the Esc suite picks its places by index.
constexpr uint32_t kF4 = 0x73;
constexpr uint32_t kEsc = 0x1B;

struct Place {
    const char* name;
    // Starts on the title's main menu, so a boot has to come first. False means the place was not
    // reached and the test stops there.
    std::function<bool()> reach;
};

// GoogleTest finds this by argument lookup and prints the name for a parameter instead of its raw
// bytes.
void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }

bool Sequence() { return ChooseMainEntry(MENU_SEQUENCE) && ReachScene(g_CharactorSelect); }

// Names become part of the test names, so they must be unique and use only letters and digits. The
// order matters too, because the Esc suite takes entries 0, 2, 3 and 9.
const Place kPlaces[] = {
    {"TitleMainMenu", [] { return Settled(g_Title); }},
    {"VersusMenu", [] { return ChooseMainEntry(MENU_VERSUS) && g_Title.screen == TITLE_VERSUS; }},
    {"OptionScreen", [] { return ChooseMainEntry(MENU_OPTION) && g_Title.screen == TITLE_OPTION; }},
    {"BattleInPlay", [] { return StartVersus(2, 3, 0) && PlayFromReady(0); }},
    {"BattleResult", [] { return StartVersus(0, 1, 0) && PlayFromReady(0) && TopOut(1); }},
    {"CharactorSelect", [] { return Sequence(); }},
    {"NextPlay", [] { return Sequence() && (Tap(0, BTN_A), ReachScene(g_ArcadeMode, 200)); }},
    {"SoloMenu", [] { return ChooseMainEntry(MENU_SOLELY) && ReachScene(g_Solely); }},
    {"SoloBattle",
     [] {
         // Tap returns nothing, so the comma operator and the closing true let the two taps stand
         // inside the chain of conditions.
         return ChooseMainEntry(MENU_SOLELY) && ReachScene(g_Solely) && (Tap(0, BTN_DOWN), Tap(0, BTN_A), true) &&
                ReachScene(g_Main) && PlayFromReady(0);
     }},
    {"CircuitEditor", [] { return ChooseMainEntry(MENU_CLIPBOARD_GHOST) && ReachScene(g_ClipboardGhost); }},
    {"GhostBattle",
     [] {
         // Up from the first entry wraps to 7, the entry that starts the battle, so one tap is
         // normally enough.
         return ChooseMainEntry(MENU_CLIPBOARD_GHOST) && ReachScene(g_ClipboardGhost) &&
                TapUntil(
                    0, BTN_UP, [] { return g_ClipboardGhost.menuCursor == 7; }, 3) &&
                (Tap(0, BTN_A), ReachScene(g_Main)) && PlayFromReady(0);
     }},
};

class SoftReset : public testing::TestWithParam<Place> {};

TEST_P(SoftReset, F4OpensTheTitleAtOnceWithEveryObjectGone) {
    harness::Boot(61);
    ASSERT_TRUE(GetParam().reach());
    harness::SendKey(kF4);
    harness::Frames(1);
    EXPECT_TRUE(Current(g_Title));
    EXPECT_EQ(g_Title.screen, TITLE_MAIN);
    // Many places were reached by moving this cursor, so F4 has to put it back as well.
    EXPECT_EQ(g_Title.mainCursor, MENU_VERSUS);
    // The objects are counted one frame after the title has become current, not in the frame of
    // the key.
    harness::Frames(1);
    EXPECT_EQ(g_Game.LiveCount(), 0);
    // The title works on: into a battle again.
    harness::Frames(30);
    ASSERT_TRUE(StartVersus(2, 0, 0));
    EXPECT_TRUE(PlayFromReady(0));
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SoftReset, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<Place>& testCase) {
                             return std::string(testCase.param.name);
                         });

class Exit : public testing::TestWithParam<Place> {};

TEST_P(Exit, EscEndsTheProgramWithoutWritingTheSettings) {
    harness::Boot(62);
    ASSERT_TRUE(GetParam().reach());
    harness::SendKey(kEsc);
    // False from the loop is the sign that the program should end.
    EXPECT_FALSE(Luna::MessageLoop(false));
    EXPECT_TRUE(LunaHeadless::ExitRequested());
    // Release comes before the check so that a file written during shutdown would be caught too.
    g_Game.Release();
    EXPECT_FALSE(std::filesystem::exists(harness::WorkDir() + "gwcfg.dat"));
}

// These are the main menu, the option screen, a battle in play and the circuit editor.
INSTANTIATE_TEST_SUITE_P(Scenes, Exit, testing::Values(kPlaces[0], kPlaces[2], kPlaces[3], kPlaces[9]),
                         [](const testing::TestParamInfo<Place>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
