// VERSUS from the title: two people, a person against the AUTOMATON from
// either pad, and two AUTOMATONs at each level with their rematch.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/Script_Main.h"
#include "endtoend/Journey.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace {

using namespace journey;

TEST(VersusJourney, TwoPeopleRematchCharactorSelectAndBackToTheTitle) {
    harness::Boot(11);
    ASSERT_TRUE(StartVersus(0, 1, 0));
    EXPECT_EQ(g_Main.players[0].automaton, 0);
    EXPECT_EQ(g_Main.players[1].automaton, 0);
    ASSERT_TRUE(PlayFromReady(1));  // pad 1's A starts it too

    ASSERT_TRUE(TopOut(1));
    EXPECT_EQ(g_Main.winner, 0);
    EXPECT_EQ(g_Main.players[0].winRecord.count, 1);
    Tap(0, BTN_A);  // rematch
    ASSERT_TRUE(RunToPlay());
    ASSERT_TRUE(TopOut(0));
    EXPECT_EQ(g_Main.winner, 1);
    EXPECT_EQ(g_Main.players[1].winRecord.count, 1);

    // B: the character select; both choose, and the battle opens again.
    Tap(0, BTN_B);
    ASSERT_TRUE(ReachScene(g_CharactorSelect));
    EXPECT_EQ(g_CharactorSelect.choosers, 2);
    Tap(0, BTN_RIGHT);
    Tap(0, BTN_A);
    Tap(1, BTN_A);
    ASSERT_TRUE(ReachScene(g_Main, 200));
    EXPECT_EQ(g_Main.phase, PHASE_READY);
    EXPECT_EQ(g_Main.players[0].charactor, 4);
    ASSERT_TRUE(PlayFromReady(0));
    ASSERT_TRUE(TopOut(1));

    // C: the title, on the versus sub-menu it was left from.
    Tap(0, BTN_C);
    ASSERT_TRUE(ReachScene(g_Title));
    EXPECT_EQ(g_Title.screen, TITLE_VERSUS);
}

class PersonAgainstAutomaton : public testing::TestWithParam<int> {};

TEST_P(PersonAgainstAutomaton, ThePadThatPressedAPlaysItsOwnSide) {
    const int pad = GetParam();
    harness::Boot(12);
    ASSERT_TRUE(StartVersus(1, 2, pad));
    EXPECT_EQ(g_Main.players[pad].automaton, 0);
    EXPECT_EQ(g_Main.players[1 - pad].automaton, 1);
    ASSERT_TRUE(PlayFromReady(pad));

    // The person's pad moves the person's side only.
    const int cursor = g_Main.players[pad].cursorLine;
    harness::KeyDown(Key(pad, BTN_LEFT));
    harness::Frames(3);
    harness::KeyUp(Key(pad, BTN_LEFT));
    EXPECT_NE(g_Main.players[pad].cursorLine, cursor);

    ASSERT_TRUE(TopOut(1 - pad));
    EXPECT_EQ(g_Main.winner, pad);
    Tap(pad, BTN_B);
    ASSERT_TRUE(ReachScene(g_CharactorSelect));
    Tap(pad, BTN_A);  // the person's side, then the AUTOMATON's
    Tap(pad, BTN_A);
    ASSERT_TRUE(ReachScene(g_Main, 200));
    EXPECT_EQ(g_Main.players[1 - pad].automaton, 1);
}

INSTANTIATE_TEST_SUITE_P(EitherPad, PersonAgainstAutomaton, testing::Values(0, 1));

class AutomatonAgainstAutomaton : public testing::TestWithParam<int> {};

TEST_P(AutomatonAgainstAutomaton, PlaysAtTheLevelAndRematchesByItself) {
    const int level = GetParam();
    harness::Boot(13);
    ASSERT_TRUE(StartVersus(2, level, 0));
    Player preset;
    preset.Init();
    preset.SetCircuitPreset(level, 7);
    for (const Player& p : g_Main.players) {
        EXPECT_EQ(p.automaton, 1);
        EXPECT_EQ(std::memcmp(&p.circuitValues, &preset.circuitValues, sizeof preset.circuitValues), 0);
    }
    ASSERT_TRUE(PlayFromReady(0));
    ASSERT_TRUE(TopOut(1));
    // No key: the rematch comes by itself and play goes on.
    ASSERT_TRUE(RunUntil([] { return g_Main.phase == PHASE_COUNTDOWN; }, 120));
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(g_Main.players[0].winRecord.count, 1);
    harness::Frames(600);
    EXPECT_TRUE(Current(g_Main));

    Tap(0, BTN_B);
    ASSERT_TRUE(ReachScene(g_Title));
}

INSTANTIATE_TEST_SUITE_P(EachLevel, AutomatonAgainstAutomaton, testing::Values(0, 1, 2, 3));

}  // namespace
