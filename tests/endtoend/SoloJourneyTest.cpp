// SOLELY from the title: the character choice and each challenge, every one
// coming back to the solo menu, then B to the title.
#include <gtest/gtest.h>

#include "battle/Script_Main.h"
#include "endtoend/Journey.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace {

using namespace journey;

bool ToSoloEntry(int entry) {
    return TapUntil(
        0, BTN_DOWN, [&] { return g_Solely.cursor == entry; }, 6);
}

TEST(SoloJourney, EveryChallengeAndTheChoiceReturnToTheSoloMenu) {
    harness::Boot(31);
    ASSERT_TRUE(ChooseMainEntry(MENU_SOLELY));
    ASSERT_TRUE(ReachScene(g_Solely));

    // HEROIC DEAD SELECT: one chooser on side 0, back with the choice.
    ASSERT_TRUE(ToSoloEntry(0));
    Tap(0, BTN_A);
    ASSERT_TRUE(ReachScene(g_CharactorSelect));
    EXPECT_EQ(g_CharactorSelect.soloFlag, 1);
    const int chosen = (g_CharactorSelect.cursor[0] + 1) % 8;
    Tap(0, BTN_RIGHT);
    Tap(0, BTN_A);
    ASSERT_TRUE(ReachScene(g_Solely, 200));
    EXPECT_EQ(g_Main.players[0].charactor, chosen);

    for (int entry = 1; entry <= 5; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(ToSoloEntry(entry));
        Tap(0, BTN_A);
        ASSERT_TRUE(ReachScene(g_Main));
        EXPECT_EQ(g_Main.battleMode, entry);
        EXPECT_EQ(g_Main.players[0].automaton, 0);
        EXPECT_EQ(g_Main.players[0].charactor, chosen);
        ASSERT_TRUE(PlayFromReady(0));
        harness::Frames(120);
        ASSERT_TRUE(TopOut(0));
        Tap(0, BTN_B);
        ASSERT_TRUE(ReachScene(g_Solely));
        EXPECT_EQ(g_Solely.cursor, entry);
    }

    Tap(0, BTN_B);
    ASSERT_TRUE(ReachScene(g_Title));
}

}  // namespace
