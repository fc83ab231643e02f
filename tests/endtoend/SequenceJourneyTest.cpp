// SEQUENCE from the title: the choice, eight battles with one lost and
// continued, the ending, and back to the title.
#include <gtest/gtest.h>

#include "battle/Script_Main.h"
#include "endtoend/Journey.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace {

using namespace journey;

// Plays the arcade sequence from the title with real key presses, ending each battle quickly with
// TopOut. The first test wins eight battles, loses and continues one of them on the way, and
// watches the ending return to the title. The second loses its first battle and declines to
// continue. Between battles control passes back to g_ArcadeMode, whose round and endingFlag tell
// which battle is next or that the ending has begun.
TEST(SequenceJourney, EightBattlesWithAContinueTheEndingAndTheTitle) {
    harness::Boot(21);
    ASSERT_TRUE(ChooseMainEntry(MENU_SEQUENCE));
    ASSERT_TRUE(ReachScene(g_CharactorSelect));
    EXPECT_EQ(g_CharactorSelect.arcadeFlag, 1);
    EXPECT_EQ(g_CharactorSelect.choosers, 1);
    Tap(0, BTN_A);
    ASSERT_TRUE(ReachScene(g_ArcadeMode, 200));
    const int person = g_Main.players[0].charactor;

    for (int battle = 0; battle < 8; ++battle) {
        SCOPED_TRACE(battle);
        // Rounds count from 0. The lost and continued battle must not add one, so round 3 still
        // follows round 2.
        ASSERT_EQ(g_ArcadeMode.round, battle);
        ASSERT_EQ(g_ArcadeMode.endingFlag, 0);
        // With person 3 the opponents begin 10, 1, 8. As 7 and 16 share no factor, the eight
        // differ from each other and from the person.
        EXPECT_EQ(g_Main.players[1].charactor, (person + 7 * (battle + 1)) % 16);
        Tap(0, BTN_A);  // past "NEXT PLAY"
        ASSERT_TRUE(ReachScene(g_Main, 100));
        EXPECT_EQ(g_Main.players[0].automaton, 0);
        EXPECT_EQ(g_Main.players[1].automaton, 1);
        ASSERT_TRUE(RunToPlay());
        if (battle == 2) {
            // Lost, then continued: the same battle again.
            ASSERT_TRUE(TopOut(0));
            EXPECT_EQ(g_Main.lost, 1);
            Tap(0, BTN_A);
            // A at the lost result restarts the battle directly, without passing through
            // g_ArcadeMode, so the loop's own round stays valid.
            ASSERT_TRUE(RunToPlay());
            EXPECT_EQ(g_ArcadeMode.continueUsed, 1);
        }
        ASSERT_TRUE(TopOut(1));
        EXPECT_EQ(g_Main.lost, 0);
        Tap(0, BTN_A);
        ASSERT_TRUE(ReachScene(g_ArcadeMode, 100));
    }

    // The ending, sped up with A held, then the title.
    EXPECT_EQ(g_ArcadeMode.endingFlag, 1);
    harness::KeyDown(Key(0, BTN_A));
    // Waits only until the title is current, so that A can be let go before the wait for it to
    // settle.
    ASSERT_TRUE(RunUntil([] { return Current(g_Title); }, 600));
    harness::KeyUp(Key(0, BTN_A));
    EXPECT_GT(g_ArcadeMode.endingScroll, 2752);
    ASSERT_TRUE(ReachScene(g_Title));
}

TEST(SequenceJourney, LostBattleWithoutContinueGoesToTheTitle) {
    harness::Boot(22);
    ASSERT_TRUE(ChooseMainEntry(MENU_SEQUENCE));
    ASSERT_TRUE(ReachScene(g_CharactorSelect));
    Tap(0, BTN_A);
    ASSERT_TRUE(ReachScene(g_ArcadeMode, 200));
    ASSERT_TRUE(RunUntil([] { return Current(g_Main); }, 300));  // "NEXT PLAY" times out
    ASSERT_TRUE(RunToPlay());
    ASSERT_TRUE(TopOut(0));
    // B at the lost result gives up the run, where A would continue it.
    Tap(0, BTN_B);
    ASSERT_TRUE(ReachScene(g_Title));
}

}  // namespace
