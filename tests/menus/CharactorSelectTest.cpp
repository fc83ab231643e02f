// The character select: cursor rules, who chooses which side, the roulette,
// the forward and back exits by mode flag, the cell colours and the drawing.
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Drives the character select frame by frame with simulated keys and checks the cursors, decisions
// and exits in the game's global objects. A test calls Open, which sets who is an automaton and
// which mode is on before entering the scene, and then often overwrites cursors to start from a
// known cell. The fields in g_Main follow the cursors, so many checks look at both. State lives in
// globals that outlast a test, which is why SetUp boots the game again each time.
class SelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(21);
        harness::Frames(1);
    }
    // Opens the screen as a scene switching here does.
    static void Open(uint8_t automaton0, uint8_t automaton1, uint8_t arcade = 0, uint8_t solo = 0, uint8_t ghost = 0,
                     int side = 0, int pad = 0) {
        // For both players 0 means a person and 1 an automaton. These and the mode flags are set
        // before Enter and the first frame, so the count of choosers already reflects them.
        g_Main.players[0].automaton = automaton0;
        g_Main.players[1].automaton = automaton1;
        g_CharactorSelect.arcadeFlag = arcade;
        g_CharactorSelect.soloFlag = solo;
        g_CharactorSelect.ghostFlag = ghost;
        g_CharactorSelect.choosingSide = side;
        g_CharactorSelect.choosingPad = pad;
        g_Game.currentScene = &g_CharactorSelect;
        g_CharactorSelect.Enter();
        harness::Frames(1);
    }
    static Script_CharactorSelect& S() { return g_CharactorSelect; }
    static int Charactor(int side) { return g_Main.players[side].charactor; }
};

TEST_F(SelectTest, EnterTakesTheFieldsCharactorsAndCountsChoosers) {
    g_Main.players[0].SetCharactor(6);
    g_Main.players[1].SetCharactor(13);
    // Leftovers of an earlier visit are planted here, so the zeros expected below prove that
    // opening the screen clears them.
    S().decided[0] = 1;
    S().leaveCounter = 70;
    Open(0, 0);
    EXPECT_EQ(S().cursor[0], 6);
    EXPECT_EQ(S().cursor[1], 13);
    EXPECT_EQ(S().previousCharactor[1], 13);
    EXPECT_EQ(S().choosers, 2);
    EXPECT_EQ(S().decided[0], 0);
    EXPECT_EQ(S().leaveCounter, 0);
    Open(0, 0, 0, 1);
    EXPECT_EQ(S().choosers, 1);
}

TEST_F(SelectTest, HeldDirectionsMoveOnThePressThenAtTwentyFiveThirtyOneThirtySeven) {
    Open(0, 0);
    S().cursor[0] = 0;
    const auto changes = ChangeFrames(0, BTN_RIGHT, 40, [] { return S().cursor[0]; });
    // The press moves at once, the first repeat comes 24 frames later and further ones 6 frames
    // apart. The next would fall on frame 43, beyond the 40 held.
    EXPECT_EQ(changes, (std::vector<int>{1, 25, 31, 37}));
}

TEST_F(SelectTest, CursorWrapsWithinItsRowAndJumpsRows) {
    struct Case {
        int from;
        int button;
        int to;
    };
    // The 16 cells form two rows, 0 to 7 and 8 to 15. Left and right wrap within a row, so 7 goes
    // to 0 and not to 8. Up and down move by 8 and wrap as well, so up from 3 in the top row lands
    // on 11.
    const Case cases[] = {
        {7, BTN_RIGHT, 0}, {15, BTN_RIGHT, 8}, {0, BTN_LEFT, 7},  {8, BTN_LEFT, 15},
        {3, BTN_LEFT, 2},  {3, BTN_UP, 11},    {11, BTN_DOWN, 3}, {12, BTN_RIGHT, 13},
    };
    Open(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " button " << c.button);
        S().cursor[1] = c.from;
        Press(1, c.button);
        EXPECT_EQ(S().cursor[1], c.to);
        EXPECT_EQ(Charactor(1), c.to);  // the field previews the cell at once
        EXPECT_TRUE(Played(kMove));
        // Press lifts the key without running a frame. These frames let the game see the release,
        // so that the same button in the next case counts as a new press.
        harness::Frames(2);
    }
}

TEST_F(SelectTest, VersusBothDecideThenTheBattleRestartsWithTheirChoices) {
    Open(0, 0);
    S().cursor[0] = 4;
    S().cursor[1] = 9;
    Press(0, BTN_A);
    EXPECT_EQ(S().decided[0], 1);
    EXPECT_TRUE(Played(kDecide));
    EXPECT_EQ(S().leaveCounter, 0);
    Press(1, BTN_A);
    EXPECT_EQ(S().decidedCount, 2);
    EXPECT_EQ(S().leaveCounter, 1);
    // Cleared so that a positive value below can only come from this exit.
    GameSound::fadeCounter = 0;
    // The fade starts on the 60th frame after the second decision: 59 frames show none, one more
    // does.
    harness::Frames(59);
    EXPECT_EQ(NewestFadeOut(), nullptr);
    harness::Frames(1);
    EXPECT_NE(NewestFadeOut(), nullptr);
    EXPECT_GT(GameSound::fadeCounter, 0);
    // A phase other than ready is planted, so that finding PHASE_READY afterwards proves the
    // battle was restarted.
    g_Main.phase = PHASE_RESULT;
    EXPECT_EQ(RunUntilScene(g_Main, 100), 30);
    EXPECT_EQ(g_Main.phase, PHASE_READY);
    EXPECT_EQ(Charactor(0), 4);
    EXPECT_EQ(Charactor(1), 9);
}

TEST_F(SelectTest, ATakenBackDecisionCallsTheExitOff) {
    Open(0, 0);
    Press(0, BTN_A);
    Press(1, BTN_A);
    // Still within the 60 frames before the fade, when a decision can be withdrawn.
    harness::Frames(40);
    ASSERT_GT(S().leaveCounter, 0);
    Press(1, BTN_B);
    EXPECT_EQ(S().decided[1], 0);
    EXPECT_EQ(S().decided[0], 1);
    EXPECT_EQ(S().leaveCounter, 0);
    EXPECT_TRUE(Played(kCancel));
    // Longer than the 60 frames of waiting and 30 of fading together, so an exit that was still
    // running would have changed the scene by now.
    harness::Frames(120);
    EXPECT_TRUE(Current(g_CharactorSelect));
    EXPECT_EQ(NewestFadeOut(), nullptr);
}

TEST_F(SelectTest, BByAnUndecidedSideWhileTheOtherHasDecidedOnlyStopsItsRoulette) {
    Open(0, 0);
    Press(0, BTN_A);
    harness::Frames(1);
    Press(1, BTN_C);
    ASSERT_EQ(S().roulette[1], 1);
    harness::Frames(1);
    Press(1, BTN_B);
    EXPECT_EQ(S().roulette[1], 0);
    EXPECT_TRUE(Played(kCancel));
    // With nobody decided, B would leave for the title and set direction to 1. Here side 0 has
    // decided, so B ends the roulette and neither exit begins.
    EXPECT_EQ(S().direction, 0);
    EXPECT_EQ(S().leaveCounter, 0);
    EXPECT_EQ(S().decided[0], 1);
}

TEST_F(SelectTest, OneHumanChoosesItsOwnSideThenTheAutomatons) {
    struct Case {
        int human;  // side and pad of the person
    };
    // Runs the same steps mirrored: a person on side 0 opens with automaton flags 0 and 1, a
    // person on side 1 with 1 and 0.
    for (const Case c : {Case{0}, Case{1}}) {
        SCOPED_TRACE(c.human);
        const int other = 1 - c.human;
        Open(c.human == 0 ? 0 : 1, c.human == 0 ? 1 : 0);
        S().cursor[0] = S().cursor[1] = 0;
        // The other pad does nothing.
        Press(other, BTN_RIGHT);
        Press(other, BTN_A);
        EXPECT_EQ(S().cursor[other], 0);
        EXPECT_EQ(S().decided[other], 0);
        // The person's first moves and A go to its own side.
        Press(c.human, BTN_RIGHT);
        EXPECT_EQ(S().cursor[c.human], 1);
        EXPECT_EQ(S().cursor[other], 0);
        Press(c.human, BTN_A);
        EXPECT_EQ(S().decided[c.human], 1);
        EXPECT_EQ(S().decided[other], 0);
        // Then they choose the automaton's side.
        Press(c.human, BTN_LEFT);
        // Left from cell 0 wraps to 7 on the automaton's side, while the person's own cursor stays
        // on 1.
        EXPECT_EQ(S().cursor[other], 7);
        EXPECT_EQ(S().cursor[c.human], 1);
        // B there takes back the person's own decision.
        Press(c.human, BTN_B);
        EXPECT_EQ(S().decided[c.human], 0);
        EXPECT_EQ(S().direction, 0);
        // The first A is a Tap because its released frame makes the second A a new press. With
        // Press the key would go down again before the game saw it up, and would count as held.
        Tap(c.human, BTN_A);
        Press(c.human, BTN_A);
        EXPECT_EQ(S().decided[0], 1);
        EXPECT_EQ(S().decided[1], 1);
        EXPECT_EQ(S().leaveCounter, 1);
        EXPECT_EQ(Charactor(other), 7);
        // B with both decided takes back both in the same frame.
        Press(c.human, BTN_B);
        EXPECT_EQ(S().decided[0], 0);
        EXPECT_EQ(S().decided[1], 0);
        EXPECT_EQ(S().leaveCounter, 0);
    }
}

TEST_F(SelectTest, TwoAutomatonsEachPadChoosesItsSideThenMayMoveTheOther) {
    // With two automatons both pads are live, each beginning with its own side.
    Open(1, 1);
    S().cursor[0] = S().cursor[1] = 0;
    Press(1, BTN_RIGHT);
    EXPECT_EQ(S().cursor[1], 1);
    EXPECT_EQ(S().cursor[0], 0);
    Press(1, BTN_A);
    // Side 1 is decided, so pad 1 now moves side 0. The frame of A has also released right, which
    // makes this a fresh press.
    Press(1, BTN_RIGHT);
    EXPECT_EQ(S().cursor[0], 1);
    Press(0, BTN_UP);
    // Pad 0 carries on from where pad 1 left the shared cursor: 1 + 8 = 9.
    EXPECT_EQ(S().cursor[0], 9);
}

TEST_F(SelectTest, RouletteChangesTheFieldEveryFrameUntilAStopsIt) {
    Open(0, 0);
    Press(0, BTN_C);
    ASSERT_EQ(S().roulette[0], 1);
    int changes = 0;
    for (int i = 0; i < 40; ++i) {
        const int before = Charactor(0);
        harness::Frames(1);
        EXPECT_EQ(Charactor(0), S().cursor[0]);
        if (Charactor(0) != before) ++changes;
    }
    // Fewer than 40 changes are accepted, which leaves room for frames in which the same cell
    // comes up again.
    EXPECT_GE(changes, 30);
    // One A both stops the roulette and decides. The cell is read after that frame, and the frames
    // that follow must leave cursor and field on it.
    Press(0, BTN_A);
    const int shown = S().cursor[0];
    EXPECT_EQ(S().roulette[0], 0);
    EXPECT_EQ(S().decided[0], 1);
    harness::Frames(5);
    EXPECT_EQ(S().cursor[0], shown);
    EXPECT_EQ(Charactor(0), shown);
    // C switches it off again before a decision.
    Press(1, BTN_C);
    harness::Frames(1);
    Press(1, BTN_C);
    EXPECT_EQ(S().roulette[1], 0);
}

TEST_F(SelectTest, BWithNobodyDecidedGoesBackToTheTitle) {
    g_Main.players[0].SetCharactor(2);
    Open(0, 0);
    Press(0, BTN_RIGHT);
    Press(0, BTN_B);
    EXPECT_EQ(S().direction, 1);
    // Going back starts the counter at 60, skipping the wait of a forward exit, so the fade is
    // there one frame later.
    EXPECT_EQ(S().leaveCounter, 60);
    EXPECT_TRUE(Played(kCancel));
    harness::Frames(1);
    EXPECT_NE(NewestFadeOut(), nullptr);
    EXPECT_EQ(RunUntilScene(g_Title, 100), 30);
    EXPECT_EQ(Charactor(0), 3);  // the last preview stays
}

TEST_F(SelectTest, ExitsByModeFlag) {
    struct Case {
        const char* name;
        uint8_t arcade, solo, ghost;
        bool back;
        const Script* to;
        bool musicFades;
        int charactor0;  // field 0 afterwards
    };
    // Field 0 starts at 4 and two steps right preview 5 and 6. Forward cases step back left and
    // decide on 5. Going back in arcade keeps the previewed 6, while solo and ghost restore the 4
    // from before the screen opened.
    const Case cases[] = {
        {"arcade forward", 1, 0, 0, false, &g_ArcadeMode, true, 5},
        {"arcade back", 1, 0, 0, true, &g_Title, true, 6},
        {"solo forward", 0, 1, 0, false, &g_Solely, false, 5},
        {"solo back", 0, 1, 0, true, &g_Solely, false, 4},
        {"ghost forward", 0, 0, 1, false, &g_ClipboardGhost, false, 5},
        {"ghost back", 0, 0, 1, true, &g_ClipboardGhost, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends in another scene with changed globals, so the game is booted anew.
        harness::Boot(21);
        harness::Frames(1);
        g_Main.players[0].SetCharactor(4);
        g_Main.players[1].SetCharactor(10);
        // Nonzero values are planted to show that returning to the solo menu resets both.
        g_Solely.leaveCounter = 9;
        g_Solely.backFlag = 1;
        Open(0, 1, c.arcade, c.solo, c.ghost);
        ASSERT_EQ(S().choosers, 1);
        Tap(0, BTN_RIGHT);
        Tap(0, BTN_RIGHT);  // previews 6, then the field keeps what is shown
        if (c.back) {
            Press(0, BTN_B);
        } else {
            Tap(0, BTN_LEFT);
            Press(0, BTN_A);
        }
        // Cleared after the button frame, so the check below tells whether the music fades along
        // with the picture.
        GameSound::fadeCounter = 0;
        ASSERT_NE(RunUntil([] { return NewestFadeOut() != nullptr; }, 100), -1);
        EXPECT_EQ(GameSound::fadeCounter > 0, c.musicFades);
        ASSERT_EQ(RunUntilScene(*c.to, 100), 30);
        EXPECT_EQ(Charactor(0), c.charactor0);
        if (c.to == &g_ArcadeMode) {
            EXPECT_EQ(g_ArcadeMode.round, 0);
            // Arcade picks the opponent from the choice: 5 gives (5 + 7) % 16 = 12. The other
            // exits keep the 10 set above.
            EXPECT_EQ(Charactor(1), (c.charactor0 + 7) % 16);
        } else {
            EXPECT_EQ(Charactor(1), 10);
        }
        if (c.to == &g_Solely) {
            EXPECT_EQ(g_Solely.leaveCounter, 0);
            EXPECT_EQ(g_Solely.backFlag, 0);
        }
        if (c.to == &g_ClipboardGhost) {
            EXPECT_EQ(S().ghostFlag, 0);  // cleared on the way back
        }
        EXPECT_GE(LiveFades(), 1);
    }
}

TEST_F(SelectTest, CellsEaseTowardTheirCursorsColours) {
    Open(0, 0);
    UiPalette& p = S().palette;
    // Entries 0 and 1 colour the two cursors and entry 8 is the resting colour. Both cursors share
    // cell 5, so red aims at (200 + 101) / 2 = 150.
    p.red[0] = 200, p.green[0] = 0, p.blue[0] = 100;
    p.red[1] = 101, p.green[1] = 50, p.blue[1] = 0;
    p.red[8] = 40, p.green[8] = 40, p.blue[8] = 40;
    S().cursor[0] = S().cursor[1] = 5;
    // Cell 5 starts 10, 5 and 1 away from its target, less than one step, so it must land exactly
    // and not overshoot. In cell 6 blue is 2 away from 40 and tests the same for the smaller step.
    S().cellRed[5] = 140, S().cellGreen[5] = 30, S().cellBlue[5] = 49;
    S().cellRed[6] = 50, S().cellGreen[6] = 30, S().cellBlue[6] = 42;
    // Called directly so that exactly one step of easing happens.
    g_CharactorSelect.Update();
    // Target: the integer mean (150, 25, 50), in steps of 12.
    EXPECT_EQ(S().cellRed[5], 150);
    EXPECT_EQ(S().cellGreen[5], 25);
    EXPECT_EQ(S().cellBlue[5], 50);
    // No cursor: back toward colour 8 in steps of 4.
    EXPECT_EQ(S().cellRed[6], 46);
    EXPECT_EQ(S().cellGreen[6], 34);
    EXPECT_EQ(S().cellBlue[6], 40);
    // A decided side no longer tints its cell.
    S().decided[1] = 1;
    g_CharactorSelect.Update();
    // Only side 0 tints the cell now, so red heads for 200 and gains one step: 150 + 12.
    EXPECT_EQ(S().cellRed[5], 162);
}

TEST_F(SelectTest, DrawShowsOneProfilePerChooserWithItsPicture) {
    Open(0, 0);
    S().cursor[0] = 5;
    S().cursor[1] = 14;
    S().decided[1] = 1;
    ClearBatches();
    g_CharactorSelect.Draw();
    EXPECT_EQ(Row(16, S().UiColour(10), 32), "HEROIC DEAD SELECT");
    // Both names share one line of text. Row orders the glyphs by x and puts a single blank in the
    // gap between the two profiles.
    EXPECT_EQ(Row(312, S().UiColour(10)), "DENLI S_M_O_G");
    EXPECT_EQ(Row(304, S().UiColour(10), 8), "WLS002 GREAT ONE");
    const auto& pictures = LunaHeadless::Queued(GameResources::charastandBatch);
    ASSERT_EQ(pictures.size(), 2u);
    // The negative width mirrors the picture: it runs from x 192 back to 128. The numbers fit a
    // sheet with four characters to a row and two 64-wide poses each, where 5 is column 1, row 1
    // (y 128) and 14 is column 2, row 3 (y 384).
    EXPECT_FLOAT_EQ(pictures[0].src.x, 192);  // side 0: mirrored choosing pose
    EXPECT_FLOAT_EQ(pictures[0].src.w, -64);
    EXPECT_FLOAT_EQ(pictures[0].src.y, 128);
    EXPECT_EQ(pictures[0].colour, S().UiColour(0));
    EXPECT_FLOAT_EQ(pictures[1].dst.x, 416);
    EXPECT_FLOAT_EQ(pictures[1].src.x, 64 * (1 + 2 * 2));  // decided pose
    EXPECT_FLOAT_EQ(pictures[1].src.y, 384);
    EXPECT_EQ(pictures[1].colour, 0xFFFFFFFFu);
    int frames = 0;
    // Cell frames are told from other effects by their source position and width; one is expected
    // for each of the 16 cells.
    for (const LunaQuad& q : LunaHeadless::Queued(GameResources::effectBatch2)) {
        if (q.src.x == 448 && q.src.y == 0 && q.dst.w == 64) ++frames;
    }
    EXPECT_EQ(frames, 16);

    // Changed without reopening the screen: Draw itself reads the flag and leaves out the second
    // profile.
    S().soloFlag = 1;
    ClearBatches();
    g_CharactorSelect.Draw();
    EXPECT_EQ(LunaHeadless::Queued(GameResources::charastandBatch).size(), 1u);
    EXPECT_EQ(Row(312, S().UiColour(10)), "DENLI");
}

}  // namespace
