// The title scene: cursor rules, the versus set-up, the leave timing, the
// other main menu entries, the ranking screen and the logo.
#include <cstring>
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Checks the title scene as the way into every main menu entry tried here and as a screen of its
// own. Keys change g_Title's screen, cursors and level; an accepted entry either switches the
// screen, as versus and ranking do, or starts a leave counted in leaveCounter that ends in another
// scene. That leave has two stages: 29 updates until the new palette and the fade-out, then 30
// more until the scene changes. Flags in g_Main and g_CharactorSelect outlive a scene, so several
// tests fill them with wrong values before leaving. The drawing tests set the fields directly and
// read the queued quads.
class TitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(11);
        harness::Frames(1);
    }
    // The ASSERT ends only this helper when it fails, not the test that called it.
    static void OpenVersus(int player = 0) {
        ChooseMainEntry(MENU_VERSUS, player);
        ASSERT_EQ(g_Title.screen, TITLE_VERSUS);
        harness::Frames(1);
    }
};

TEST_F(TitleTest, OpensOnTheMainMenuWithTheCursorOnVersus) {
    EXPECT_TRUE(Current(g_Title));
    EXPECT_EQ(g_Title.screen, TITLE_MAIN);
    EXPECT_EQ(g_Title.mainCursor, MENU_VERSUS);
    EXPECT_EQ(g_Title.automatonLevel, LEVEL_NARROW);
}

TEST_F(TitleTest, HeldDirectionsMoveOnThePressThenAtFortyFiftySixty) {
    struct Case {
        int screen;
        int player;
        int button;
        // A pointer to the member that has to move, so one loop can cover the cursors of both
        // screens and the level.
        int32_t Script_Title::*value;
    };
    const Case cases[] = {
        {TITLE_MAIN, 0, BTN_DOWN, &Script_Title::mainCursor},
        {TITLE_MAIN, 1, BTN_UP, &Script_Title::mainCursor},
        {TITLE_VERSUS, 0, BTN_DOWN, &Script_Title::versusCursor},
        {TITLE_VERSUS, 1, BTN_RIGHT, &Script_Title::automatonLevel},
        {TITLE_VERSUS, 0, BTN_LEFT, &Script_Title::automatonLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " button " << c.button);
        // Sets the screen directly, which spares the way through the menu and leaves the other
        // values as the last case left them.
        g_Title.screen = c.screen;
        const auto changes = ChangeFrames(c.player, c.button, 65, [&] { return g_Title.*(c.value); });
        // The first repeat comes in update 40 and then one every 10, much slower than in the solo
        // menu.
        EXPECT_EQ(changes, (std::vector<int>{1, 40, 50, 60}));
    }
}

TEST_F(TitleTest, EachMoveSoundsAndKicksTheLogo) {
    // Stopped first, so the speed measured below comes from this one kick.
    g_Title.logoVelocityX = g_Title.logoVelocityY = 0;
    Press(0, BTN_DOWN);
    EXPECT_TRUE(Played(kMove));
    EXPECT_EQ(g_Title.mainCursor, MENU_SOLELY);
    // A kick of 4 pixels a frame in a random direction, damped once.
    const float vx = g_Title.logoVelocityX, vy = g_Title.logoVelocityY;
    // The direction is random, so only the length is checked: 4 * 0.95 = 3.8, squared 14.44. The
    // tolerance leaves room for rounding in the direction.
    EXPECT_NEAR(vx * vx + vy * vy, 16.0f * 0.95f * 0.95f, 0.6f);
    // Angles count 65536 to a full turn, so the limit of 5 degrees is 910 units.
    EXPECT_LE(std::abs(g_Title.logoSpin), 5 * 65536 / 360);
}

TEST_F(TitleTest, MainMenuWrapsBothWays) {
    // The six entries are 0 to 5, and a step past either end comes out at the other.
    g_Title.mainCursor = 0;
    Tap(0, BTN_UP);
    EXPECT_EQ(g_Title.mainCursor, 5);
    Tap(0, BTN_DOWN);
    EXPECT_EQ(g_Title.mainCursor, 0);
}

TEST_F(TitleTest, AAndBCountOnlyOnThePressFrame) {
    harness::KeyDown(Key(0, BTN_A));
    harness::Frames(40);
    harness::KeyUp(Key(0, BTN_A));
    EXPECT_EQ(g_Title.screen, TITLE_VERSUS);  // the press opened the menu; holding did not start a battle
    EXPECT_EQ(g_Title.leaveCounter, 0);
    // B is taken from pad 1 although pad 0 opened the menu.
    Press(1, BTN_B);
    EXPECT_EQ(g_Title.screen, TITLE_MAIN);
    EXPECT_TRUE(Played(kCancel));
}

TEST_F(TitleTest, VersusSidesFollowTheKindAndThePadThatPressedA) {
    struct Case {
        int kind;
        bool pad0, pad1;  // who presses A
        uint8_t automaton0, automaton1;
    };
    // In kind 1 the pad that pressed A gets the human side and the other side the automaton. When
    // both press in the same frame, pad 1 wins and side 0 becomes the automaton. Kinds 0 and 2
    // ignore the pad.
    const Case cases[] = {
        {0, true, false, 0, 0}, {1, true, false, 0, 1}, {1, false, true, 1, 0},
        {1, true, true, 1, 0},  {2, false, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pads " << c.pad0 << c.pad1);
        // Each case ends in a battle, so the next one needs a new boot to be back at the title.
        harness::Boot(11);
        harness::Frames(1);
        OpenVersus();
        g_Title.versusCursor = c.kind;
        if (c.pad0) harness::KeyDown(Key(0, BTN_A));
        if (c.pad1) harness::KeyDown(Key(1, BTN_A));
        harness::Frames(1);
        harness::ReleaseAll();
        // The counter already stands at 2 after the accepting update, and the battle follows 59
        // updates later.
        ASSERT_EQ(g_Title.leaveCounter, 2);
        ASSERT_EQ(RunUntilScene(g_Main, 100), 59);
        EXPECT_EQ(g_Main.players[0].automaton, c.automaton0);
        EXPECT_EQ(g_Main.players[1].automaton, c.automaton1);
    }
}

TEST_F(TitleTest, VersusStartSetsUpTheBattle) {
    OpenVersus();
    Tap(0, BTN_RIGHT);  // level 2 BROAD
    ASSERT_EQ(g_Title.automatonLevel, LEVEL_BROAD);
    // Win counts, charactors, mode and flags are given values a new versus battle must not keep,
    // so the checks below show a real reset.
    for (Player& p : g_Main.players) {
        p.winRecord.count = 3;
        p.SetCharactor(9);
    }
    g_Main.sequenceFlag = 1;
    g_Main.battleMode = MODE_SPIRIT_HANDLER;
    g_CharactorSelect.arcadeFlag = 1;
    g_CharactorSelect.soloFlag = 1;
    Tap(0, BTN_A);
    ASSERT_NE(RunUntilScene(g_Main, 100), -1);

    Player expected;
    // Versus takes its presets from the chosen level with the fixed second argument 7, where the
    // sequence passes its round.
    expected.SetCircuitPreset(LEVEL_BROAD, 7);
    for (const Player& p : g_Main.players) {
        // Both sides go back to charactor 3, not to the 9 set above.
        EXPECT_EQ(p.charactor, 3);
        EXPECT_EQ(p.winRecord.count, 0);
        EXPECT_EQ(std::memcmp(&p.circuitValues, &expected.circuitValues, sizeof expected.circuitValues), 0);
    }
    EXPECT_EQ(g_Main.phase, PHASE_READY);
    EXPECT_EQ(g_Main.battleMode, MODE_VERSUS);
    EXPECT_EQ(g_Main.sequenceFlag, 0);
    EXPECT_EQ(g_Main.ghostBattle, 0);
    EXPECT_EQ(g_Main.players[0].spiritBreakthroughEnabled, 1);
    EXPECT_EQ(g_Main.players[0].killBreakthroughEnabled, 1);
    EXPECT_EQ(g_CharactorSelect.arcadeFlag, 0);
    EXPECT_EQ(g_CharactorSelect.soloFlag, 0);
    EXPECT_EQ(g_Main.backdropId, 4);
    EXPECT_EQ(g_Main.backdropRequest, 1);
    // The title keeps the screen it was left from.
    EXPECT_EQ(g_Title.screen, TITLE_VERSUS);
    // Cleared on the way out, since a counter still running would make the title leave again when
    // it comes back.
    EXPECT_EQ(g_Title.leaveCounter, 0);
}

TEST_F(TitleTest, NewPaletteAndFadeOutComeTwentyNineUpdatesAfterTheAccept) {
    OpenVersus();
    // A copy, because the global palette is replaced during the leave.
    const UiPalette before = g_CharactorSelect.palette;
    Press(0, BTN_A);
    ASSERT_EQ(g_Title.leaveCounter, 2);
    const float boxY = g_Title.boxY;
    // One update short of the change: the palette is still the old one and no fade-out exists.
    harness::Frames(28);
    EXPECT_EQ(std::memcmp(&before, &g_CharactorSelect.palette, sizeof before), 0);
    EXPECT_EQ(NewestFadeOut(), nullptr);
    EXPECT_EQ(g_Title.boxY, boxY);  // the box stands still while leaving
    harness::Frames(1);
    EXPECT_NE(std::memcmp(&before, &g_CharactorSelect.palette, sizeof before), 0);
    const ObjectRecord* fade = NewestFadeOut();
    ASSERT_NE(fade, nullptr);
    // Registers 1 to 3 of the fade-out hold red, green and blue. They must match entry 9 of the
    // new palette, so the palette has to change before the fade-out is made.
    EXPECT_EQ(fade->reg[1], g_CharactorSelect.palette.red[9]);
    EXPECT_EQ(fade->reg[2], g_CharactorSelect.palette.green[9]);
    EXPECT_EQ(fade->reg[3], g_CharactorSelect.palette.blue[9]);
    // Together 29 + 29 updates with the title still current; the next one, the 59th, brings the
    // battle.
    harness::Frames(29);
    EXPECT_TRUE(Current(g_Title));
    harness::Frames(1);
    EXPECT_TRUE(Current(g_Main));
}

TEST_F(TitleTest, SoftResetDoesNotStopALeave) {
    OpenVersus();
    Press(0, BTN_A);
    harness::Frames(10);
    g_Game.SoftReset();
    EXPECT_TRUE(Current(g_Title));
    // 10 updates had passed before the reset and 49 follow, the same 59 as without it, so the
    // reset neither stops nor restarts the count.
    EXPECT_EQ(RunUntilScene(g_Main, 100), 49);
}

TEST_F(TitleTest, ClipboardGhostLeavesForTheEditor) {
    ChooseMainEntry(MENU_CLIPBOARD_GHOST);
    EXPECT_EQ(g_Title.leaveCounter, 2);
    ASSERT_NE(RunUntilScene(g_ClipboardGhost, 100), -1);
    EXPECT_EQ(g_Main.backdropId, 4);
    EXPECT_EQ(g_Main.backdropFrame, -1);
    EXPECT_EQ(g_Main.backdropRequest, 1);
}

TEST_F(TitleTest, SequenceOpensTheCharactorSelectForOnePersonAgainstTheAutomaton) {
    // These flags belong to other ways into the charactor select and must be cleared by this one.
    g_CharactorSelect.ghostFlag = 1;
    g_CharactorSelect.soloFlag = 1;
    // Pad 1 decides, so pad 1 also does the choosing, but for side 0: in the sequence the person
    // is on side 0 whichever pad is used.
    ChooseMainEntry(MENU_SEQUENCE, 1);
    ASSERT_EQ(g_Title.lastPad, 1);
    const int frames = RunUntilScene(g_CharactorSelect, 100);
    ASSERT_NE(frames, -1);
    EXPECT_EQ(g_CharactorSelect.arcadeFlag, 1);
    EXPECT_EQ(g_CharactorSelect.soloFlag, 0);
    EXPECT_EQ(g_CharactorSelect.ghostFlag, 0);
    EXPECT_EQ(g_CharactorSelect.choosers, 1);
    EXPECT_EQ(g_CharactorSelect.choosingSide, 0);
    EXPECT_EQ(g_CharactorSelect.choosingPad, 1);
    EXPECT_EQ(g_Main.sequenceFlag, 1);
    EXPECT_EQ(g_Main.players[0].automaton, 0);
    EXPECT_EQ(g_Main.players[1].automaton, 1);
    EXPECT_GE(LiveFades(), 1);
}

TEST_F(TitleTest, SolelyOpensTheSoloMenuThroughTheLeave) {
    // Of these four only the cursor survives, so the solo menu opens on the entry used last while
    // its leave state and frame start from 0.
    g_Solely.cursor = 4;
    g_Solely.backFlag = 1;
    g_Solely.leaveCounter = 12;
    g_Solely.frame = 77;
    ChooseMainEntry(MENU_SOLELY);
    EXPECT_TRUE(Played(kDecide));
    ASSERT_NE(RunUntilScene(g_Solely, 100), -1);
    EXPECT_EQ(g_Solely.cursor, 4);
    EXPECT_EQ(g_Solely.backFlag, 0);
    EXPECT_EQ(g_Solely.leaveCounter, 0);
    EXPECT_EQ(g_Solely.frame, 0);
}

TEST_F(TitleTest, RankingListsTheSettingsRowsAndBGoesBack) {
    // Placed in the fourth row although it beats the 10000 of the first, so the list must show the
    // rows in stored order, without sorting.
    g_Game.settings.ranking[3] = RankingRow{12345, 9, 1};
    ChooseMainEntry(MENU_RANKING);
    ASSERT_EQ(g_Title.screen, TITLE_RANKING);
    // The ranking is a screen of the title itself, so no leave starts.
    EXPECT_EQ(g_Title.leaveCounter, 0);
    ClearBatches();
    g_Title.Draw();
    EXPECT_EQ(Row(64, 0x80FFFFFF), "RANKING");
    EXPECT_EQ(Row(112), "1 10000 HOLLOW TENOR");
    // The number in front is the index plus 1 and a row is 24 pixels high: index 3 shows as 4 at y
    // 184.
    EXPECT_EQ(Row(112 + 3 * 24), "4 12345 NINE LIVES");
    EXPECT_EQ(Row(112 + 10 * 24), "11 5000 AL4TH");
    // The list ends after eleven rows.
    EXPECT_EQ(Row(112 + 11 * 24), "");

    harness::Frames(3);
    Press(1, BTN_B);
    EXPECT_EQ(g_Title.screen, TITLE_MAIN);
    EXPECT_TRUE(Played(kCancel));
    EXPECT_TRUE(Current(g_Title));
}

TEST_F(TitleTest, MenusDrawTheirEntriesWithTheChosenOneInBlack) {
    g_Title.mainCursor = MENU_CLIPBOARD_GHOST;
    ClearBatches();
    g_Title.Draw();
    EXPECT_EQ(Row(320, 0x80FFFFFF), "SEQUENCE");
    EXPECT_EQ(RowX(320), 256);
    EXPECT_EQ(Row(380, 0x80FFFFFF), "CLIPBOARD GHOST");
    // The chosen entry is queued twice at the same y, once in the common pale colour and once in
    // black.
    EXPECT_EQ(Row(380, 0xFF000000), "CLIPBOARD GHOST");
    // Letters are 16 pixels wide and centred on x 320: 15 letters start at 320 - 120 = 200, and
    // the black copy lies one pixel further left.
    EXPECT_EQ(RowX(380, 0xFF000000), 199);
    EXPECT_EQ(Row(420, 0xFF000000), "");
    EXPECT_EQ(LunaHeadless::Queued(GameResources::effectBatch3).size(), 1u);  // the logo

    g_Title.screen = TITLE_VERSUS;
    g_Title.versusCursor = 2;
    g_Title.automatonLevel = 3;
    ClearBatches();
    g_Title.Draw();
    EXPECT_EQ(Row(360, 0xFF000000), "AUTOMATON VS AUTOMATON");
    // Here 22 letters start at 320 - 176 = 144, less the one pixel.
    EXPECT_EQ(RowX(360, 0xFF000000), 143);
    EXPECT_EQ(Row(392, 0x80FFFFFF), "3 FRAWLESS");

    g_Title.screen = TITLE_OPTION;
    ClearBatches();
    g_Title.Draw();
    // The logo, the one quad of this batch on the main menu, is left out on the option screen.
    EXPECT_TRUE(LunaHeadless::Queued(GameResources::effectBatch3).empty());
}

TEST_F(TitleTest, BackgroundGreyPulsesBetween96And128) {
    struct Case {
        int32_t frame;
        uint32_t colour;
    };
    // Grey 0x80 is 128 and 0x60 is 96. The pulse is darkest at frame 900 and back at its start
    // after 1800.
    for (const Case c : {Case{0, 0xFF808080}, Case{900, 0xFF606060}, Case{1800, 0xFF808080}}) {
        g_Title.frame = c.frame;
        ClearBatches();
        g_Title.Draw();
        const auto& quads = LunaHeadless::Queued(GameResources::effectBatch1);
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads[0].colour, c.colour) << "frame " << c.frame;
        EXPECT_EQ(quads[0].dst.w, 640);
    }
}

TEST_F(TitleTest, LogoBouncesAtItsBoundsAndDampsAboveATenth) {
    struct Case {
        float x, vx;
        float wantX, wantVx;
    };
    // The logo moves with the old speed, is held at the bound, and only then shows the damped
    // speed: -94 - 4 = -98 becomes -96, and 4 * 0.95 = 3.8 points back. In the open, 100 goes to
    // 101 and the speed drops to 0.95.
    const Case cases[] = {
        {-94, -4, -96, 3.8f},       // bounces back with the damped speed
        {414, 4, 416, -3.8f},       // the right bound
        {100, 0.1f, 100.1f, 0.1f},  // a tenth is not damped
        {100, -0.1f, 99.9f, -0.1f}, {100, 1, 101, 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        g_Title.logoX = c.x;
        g_Title.logoY = 100;
        g_Title.logoVelocityX = c.vx;
        g_Title.logoVelocityY = 0;
        // Set again for each case, because every update takes 2 percent off the spin, 100 to 98.
        g_Title.logoSpin = 100;
        g_Title.Update();
        EXPECT_FLOAT_EQ(g_Title.logoX, c.wantX);
        EXPECT_FLOAT_EQ(g_Title.logoVelocityX, c.wantVx);
        EXPECT_FLOAT_EQ(g_Title.logoSpin, 98);
    }
    // The lower bound works the same way: 250 + 8 = 258 is held at 256, and the speed turns to -8
    // * 0.95 = -7.6.
    g_Title.logoY = 250;
    g_Title.logoVelocityY = 8;
    g_Title.Update();
    EXPECT_FLOAT_EQ(g_Title.logoY, 256);
    EXPECT_FLOAT_EQ(g_Title.logoVelocityY, -7.6f);
}

}  // namespace
