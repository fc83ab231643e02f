// Versus from the title: each kind into a battle and out again through each
// result button.
#include "MenuFixture.h"

using namespace menutest;

namespace {

class VersusPlaythrough : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(51);
        harness::Frames(1);
    }
    // From the title's main menu into a battle of that versus kind.
    static void StartVersus(int kind, int player) {
        ChooseMainEntry(MENU_VERSUS, player);
        harness::Frames(1);
        while (g_Title.versusCursor != kind) Tap(player, BTN_DOWN);
        Tap(player, BTN_A);
        ASSERT_NE(RunUntilScene(g_Main, 100), -1);
        harness::Frames(2);
    }
    // Starts the round, lets side 1 top out and waits for the result screen.
    static void PlayToResult() {
        Tap(0, BTN_A);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_PLAY; }, 200), -1);
        harness::Frames(10);
        ForceTopOut(g_Main.players[1]);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_RESULT; }, 300), -1);
        harness::Frames(2);
    }
};

TEST_F(VersusPlaythrough, PeopleLeaveTheResultByEachButton) {
    struct Case {
        int kind;
        int player;  // the pad that starts the battle and presses the result button
        int button;
    };
    const Case cases[] = {
        {0, 0, BTN_A}, {0, 1, BTN_B}, {0, 0, BTN_C}, {1, 0, BTN_A}, {1, 1, BTN_B}, {1, 0, BTN_C}, {1, 0, BTN_B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pad " << c.player << " button " << c.button);
        harness::Boot(51);
        harness::Frames(1);
        StartVersus(c.kind, c.player);
        PlayToResult();
        EXPECT_EQ(g_Main.winner, 0);
        EXPECT_EQ(g_Main.players[0].winRecord.count, 1);
        Tap(c.player, c.button);
        if (c.button == BTN_A) {
            EXPECT_EQ(g_Main.phase, PHASE_COUNTDOWN);  // rematch
            EXPECT_TRUE(Current(g_Main));
            continue;
        }
        if (c.button == BTN_C) {
            ASSERT_NE(RunUntilScene(g_Title, 60), -1);
            EXPECT_EQ(g_Title.screen, TITLE_VERSUS);
            harness::Frames(20);
            // The title takes input again and can start the next battle.
            Tap(0, BTN_A);
            ASSERT_NE(RunUntilScene(g_Main, 100), -1);
            EXPECT_EQ(g_Main.players[0].winRecord.count, 0);
            continue;
        }
        // B: the character select for both sides, then the battle again.
        ASSERT_NE(RunUntilScene(g_CharactorSelect, 60), -1);
        EXPECT_EQ(g_CharactorSelect.choosers, 2);
        EXPECT_EQ(g_CharactorSelect.cursor[0], 3);
        harness::Frames(5);
        const int human = c.kind == 0 ? -1 : (g_Main.players[0].automaton ? 1 : 0);
        if (human < 0) {
            Tap(0, BTN_RIGHT);
            Tap(0, BTN_A);
            Tap(1, BTN_A);
        } else {
            Tap(human, BTN_A);
            Tap(human, BTN_LEFT);
            Tap(human, BTN_A);
        }
        ASSERT_NE(RunUntilScene(g_Main, 200), -1);
        EXPECT_EQ(g_Main.phase, PHASE_READY);
        EXPECT_EQ(g_Main.players[0].charactor, human < 0 ? 4 : (human == 0 ? 3 : 2));
        EXPECT_EQ(g_Main.players[1].charactor, human < 0 ? 3 : (human == 1 ? 3 : 2));
        EXPECT_EQ(g_Main.players[0].winRecord.count, 1);  // kept through the selection
    }
}

TEST_F(VersusPlaythrough, TwoAutomatonsRematchByThemselvesAndBLeavesToTheTitle) {
    StartVersus(2, 0);
    ASSERT_EQ(g_Main.players[0].automaton, 1);
    ASSERT_EQ(g_Main.players[1].automaton, 1);
    PlayToResult();
    ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_COUNTDOWN; }, 100), -1);
    harness::Frames(30);
    Tap(1, BTN_B);
    ASSERT_NE(RunUntilScene(g_Title, 60), -1);
    EXPECT_EQ(g_Title.screen, TITLE_VERSUS);
}

TEST_F(VersusPlaythrough, APassedLevelReachesBothSidesThroughTheBattle) {
    ChooseMainEntry(MENU_VERSUS);
    harness::Frames(1);
    Tap(0, BTN_LEFT);  // 0 DISCONNECT
    Tap(0, BTN_DOWN);  // 1P VS AUTOMATON
    Tap(0, BTN_A);
    ASSERT_NE(RunUntilScene(g_Main, 100), -1);
    Player expected;
    expected.SetCircuitPreset(LEVEL_DISCONNECT, 7);
    for (int i = 0; i < kCircuitCount; ++i) {
        EXPECT_EQ(g_Main.players[1].circuitValues.v[i], expected.circuitValues.v[i]) << i;
    }
    EXPECT_EQ(g_Main.players[1].automaton, 1);
}

}  // namespace
