// The solo menu: its cursor rule, each challenge into its battle and back,
// the character choice for side 0, the way back and the drawing.
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Checks the solo menu as a hub: its cursor picks the charactor choice or one of five challenges,
// and each of these returns to it. SetUp boots the game and enters the menu from the title, so
// each test starts on a g_Solely that was opened by key presses. A decision starts a leave that
// counts in leaveCounter and hands over to the next scene 29 updates later. The tests then look at
// the state left in g_Main, g_CharactorSelect and GameSound, which the scenes share, and at the
// queued drawing.
class SoloTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(31);
        harness::Frames(1);
        // Into the solo menu from the title.
        ChooseMainEntry(MENU_SOLELY);
        ASSERT_NE(RunUntilScene(g_Solely, 100), -1);
        harness::Frames(20);
    }
};

TEST_F(SoloTest, HeldDirectionsMoveOnThePressThenAtTwelveEighteenTwentyFour) {
    g_Solely.cursor = 0;
    // ChangeFrames lists the updates in which the value changed, counted from 1. A held key
    // repeats after 12 updates and then every 6, so 26 updates give four moves, from 0 to 4.
    const auto changes = ChangeFrames(0, BTN_DOWN, 26, [] { return g_Solely.cursor; });
    EXPECT_EQ(changes, (std::vector<int>{1, 12, 18, 24}));
    EXPECT_EQ(g_Solely.cursor, 4);
    // Nineteen updates stop before the move at 24, so three steps up lead from 4 to 1.
    const auto up = ChangeFrames(0, BTN_UP, 19, [] { return g_Solely.cursor; });
    EXPECT_EQ(up, (std::vector<int>{1, 12, 18}));
    EXPECT_EQ(g_Solely.cursor, 1);
}

TEST_F(SoloTest, CursorWrapsAndUpWinsOverDown) {
    g_Solely.cursor = 0;
    Press(0, BTN_UP);
    EXPECT_EQ(g_Solely.cursor, 5);
    EXPECT_TRUE(Played(kMove));
    harness::Frames(1);
    Press(0, BTN_DOWN);
    EXPECT_EQ(g_Solely.cursor, 0);
    harness::Frames(1);
    // With both held, 5 can only come from up: down would give 1 from entry 0, and no move would
    // leave 0.
    harness::KeyDown(Key(0, BTN_UP));
    harness::KeyDown(Key(0, BTN_DOWN));
    harness::Frames(1);
    harness::ReleaseAll();
    EXPECT_EQ(g_Solely.cursor, 5);
}

TEST_F(SoloTest, OnlyPadZeroIsRead) {
    g_Solely.cursor = 2;
    // Neither the direction nor the A of pad 1 may count: the cursor stays and no leave starts.
    Tap(1, BTN_DOWN);
    Tap(1, BTN_A);
    EXPECT_EQ(g_Solely.cursor, 2);
    EXPECT_EQ(g_Solely.leaveCounter, 0);
}

// Goes through the five challenges in one run without a new boot, so each return must leave the
// menu ready for the next choice.
TEST_F(SoloTest, EachChallengeOpensItsBattleAndComesBackAfterTheResult) {
    struct Case {
        int entry;
        int32_t mode;
        uint8_t spiritBreakthrough, killBreakthrough;
    };
    // The breakthrough switches are on only in the challenge of that kind and off in the other
    // three.
    const Case cases[] = {
        {1, MODE_TRANSMIGRATION, 0, 0},      {2, MODE_REVIBE_TIME_LIMITED, 0, 0}, {3, MODE_SPIRIT_HANDLER, 0, 0},
        {4, MODE_SPIRIT_BREAKTHROUGH, 1, 0}, {5, MODE_KILL_BREAKTHROUGH, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Made an automaton on purpose, so that the 0 checked in the battle shows that the
        // challenge cleared it.
        g_Main.players[1].automaton = 1;
        g_Solely.cursor = c.entry;
        // Zeroed, so a positive counter after the press comes from this decision.
        GameSound::fadeCounter = 0;
        Press(0, BTN_A);
        EXPECT_TRUE(Played(kDecide));
        EXPECT_NE(NewestFadeOut(), nullptr);  // the fade-out starts in the deciding frame
        EXPECT_GT(GameSound::fadeCounter, 0);
        // The menu stays current for 28 updates after the deciding one; the battle takes over in
        // the 29th.
        harness::Frames(28);
        EXPECT_TRUE(Current(g_Solely));
        harness::Frames(1);
        ASSERT_TRUE(Current(g_Main));
        EXPECT_EQ(g_Main.phase, PHASE_READY);
        EXPECT_EQ(g_Main.battleMode, c.mode);
        EXPECT_EQ(g_Main.sequenceFlag, 0);
        EXPECT_EQ(g_CharactorSelect.soloFlag, 1);
        EXPECT_EQ(g_Main.players[0].automaton, 0);
        EXPECT_EQ(g_Main.players[1].automaton, 0);
        EXPECT_EQ(g_Main.players[0].spiritBreakthroughEnabled, c.spiritBreakthrough);
        EXPECT_EQ(g_Main.players[0].killBreakthroughEnabled, c.killBreakthrough);

        // Play: start, top out, and leave the result with B.
        harness::Frames(2);
        Tap(0, BTN_A);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_PLAY; }, 200), -1);
        // Side 0 tops out here, since it is the side the person plays in a challenge.
        ForceTopOut(g_Main.players[0]);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_RESULT; }, 300), -1);
        harness::Frames(2);
        Tap(0, BTN_B);
        ASSERT_NE(RunUntilScene(g_Solely, 100), -1);
        EXPECT_EQ(g_Solely.cursor, c.entry);  // back on the entry last chosen
        EXPECT_EQ(g_Solely.leaveCounter, 0);
        EXPECT_EQ(g_Solely.backFlag, 0);
        harness::Frames(20);
    }
}

TEST_F(SoloTest, HeroicDeadSelectChoosesSideZerosCharactorAndComesBack) {
    g_Main.players[0].SetCharactor(2);
    // Both flags are set to wrong values first, to show that this entry clears them and raises
    // soloFlag.
    g_CharactorSelect.ghostFlag = 1;
    g_CharactorSelect.arcadeFlag = 1;
    g_Solely.cursor = 0;
    GameSound::fadeCounter = 0;
    Press(0, BTN_A);
    EXPECT_EQ(GameSound::fadeCounter, 0);  // the menu music goes on
    EXPECT_EQ(RunUntilScene(g_CharactorSelect, 100), 29);
    EXPECT_EQ(g_CharactorSelect.soloFlag, 1);
    EXPECT_EQ(g_CharactorSelect.arcadeFlag, 0);
    EXPECT_EQ(g_CharactorSelect.ghostFlag, 0);
    EXPECT_EQ(g_CharactorSelect.choosers, 1);
    EXPECT_EQ(g_CharactorSelect.choosingSide, 0);
    EXPECT_EQ(g_CharactorSelect.choosingPad, 0);
    // The choice opens on the charactor side 0 already has.
    EXPECT_EQ(g_CharactorSelect.cursor[0], 2);

    harness::Frames(20);
    // Up from cell 2 goes back by a row of eight and wraps round: 2 - 8 + 16 = 10.
    Tap(0, BTN_UP);  // cell 10
    Tap(0, BTN_A);
    ASSERT_NE(RunUntilScene(g_Solely, 200), -1);
    EXPECT_EQ(g_Main.players[0].charactor, 10);
    EXPECT_EQ(g_Solely.cursor, 0);
    // The music plays through the whole visit, unlike the way into a battle or back to the title.
    EXPECT_EQ(GameSound::fadeCounter, 0);
}

TEST_F(SoloTest, BGoesBackToTheTitleWithTheMusicFaded) {
    GameSound::fadeCounter = 0;
    Press(0, BTN_B);
    EXPECT_TRUE(Played(kCancel));
    EXPECT_EQ(g_Solely.backFlag, 1);
    EXPECT_GT(GameSound::fadeCounter, 0);
    EXPECT_EQ(RunUntilScene(g_Title, 100), 29);
    EXPECT_GE(LiveFades(), 1);
}

TEST_F(SoloTest, WhileLeavingNoInputIsReadAndNoHelpBoxIsDrawn) {
    g_Solely.cursor = 3;
    // Draw queues one quad for the help box and one text for the chosen entry, here entry 3.
    ClearBatches();
    g_Solely.Draw();
    EXPECT_EQ(LunaHeadless::Queued(GameResources::textBatch).size(), 1u);
    const auto& texts = LunaHeadless::FontTexts(GameResources::textTexture);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "[魂ノ運ビ手]\n\n魂の規定値を操作する時間を競う");

    Press(0, BTN_B);
    harness::Frames(2);
    // The leave started by B is running, so Down must leave the cursor on 3.
    Tap(0, BTN_DOWN);
    EXPECT_EQ(g_Solely.cursor, 3);
    ClearBatches();
    g_Solely.Draw();
    EXPECT_TRUE(LunaHeadless::Queued(GameResources::textBatch).empty());
}

TEST_F(SoloTest, DrawShowsTheEntriesTheFlickeringBarAndSideZerosCharactor) {
    g_Main.players[0].SetCharactor(6);
    g_Solely.cursor = 2;
    g_Solely.leaveCounter = 0;
    // An even and an odd frame, because the bar changes its colour with every frame.
    for (int32_t f : {10, 11}) {
        g_Solely.frame = f;
        ClearBatches();
        g_Solely.Draw();
        const auto& plain = LunaHeadless::Queued(GameResources::effectBatch1);
        // The background comes first and the bar second; the bar lies at y 192, the row of entry
        // 2.
        ASSERT_EQ(plain.size(), 2u);
        EXPECT_EQ(plain[0].colour, 0xFF2B2520u);
        EXPECT_FLOAT_EQ(plain[1].dst.y, 192);
        EXPECT_EQ(plain[1].colour, f % 2 ? 0xFF404F48u : 0xFF3D3C39u);
    }
    EXPECT_EQ(Row(32, 0xFF34A8A1, 32), "SOLELY MODE");
    EXPECT_EQ(Row(192), "REVIBE TIME LIMITED");
    EXPECT_FLOAT_EQ(RowX(192), 352);
    EXPECT_EQ(Row(368), "MAHILO");
    EXPECT_EQ(Row(360, kAnyColour, 8), "WLS003");
    const auto& pictures = LunaHeadless::Queued(GameResources::charastandBatch);
    ASSERT_EQ(pictures.size(), 1u);
    // The negative width mirrors the picture: the source runs from x 384 back to 320.
    EXPECT_FLOAT_EQ(pictures[0].src.x, 128 * 3);
    EXPECT_FLOAT_EQ(pictures[0].src.w, -64);
    EXPECT_FLOAT_EQ(pictures[0].src.y, 128);
}

}  // namespace
