// The circuit editor scene: entry, menu, setting, lists and the clipboard.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LunaClipboard.h"
#include "LunaHeadless.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace {

// Drives the circuit editor through key taps and whole frames. A test places the cursor, side,
// screen or page directly in g_ClipboardGhost, taps a button and reads back the values, the texts
// or the scene that followed. Whether copy and paste are offered is worked out during a frame, so
// a frame must run after the clipboard changes and before those flags are read. The editor shares
// its sides with g_Main, which holds the characters and automaton flags, and hands over to the
// character select and the battle.
class GhostScene : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(3, false);
        g_Game.currentScene = &g_ClipboardGhost;
        g_ClipboardGhost.Enter();
        harness::Frames(1);
    }
    static void Tap(int button, int player = 0) { harness::Tap(harness::KeyOf(player, button)); }
    static Script_ClipboardGhost& Ghost() { return g_ClipboardGhost; }
};

// Entry steps in only when neither side is an automaton. With one left, as in the second half, the
// human side stays human.
TEST_F(GhostScene, EnteringWithTwoPeopleMakesBothAutomatons) {
    g_Main.players[0].automaton = 0;
    g_Main.players[1].automaton = 0;
    Ghost().Enter();
    EXPECT_EQ(g_Main.players[0].automaton, 1);
    EXPECT_EQ(g_Main.players[1].automaton, 1);
    g_Main.players[0].automaton = 0;
    Ghost().Enter();
    EXPECT_EQ(g_Main.players[0].automaton, 0);
    EXPECT_EQ(g_Main.players[1].automaton, 1);
}

// Turning off side 0, the last automaton, turns side 1 on in its place. Turning side 0 on again
// does not undo that, so both end up as automatons.
TEST_F(GhostScene, GhostSelectAlwaysKeepsOneAutomatonSide) {
    g_Main.players[0].automaton = 1;
    g_Main.players[1].automaton = 0;
    Ghost().menuCursor = 2;
    Ghost().side = 0;
    Tap(BTN_A);
    EXPECT_EQ(g_Main.players[0].automaton, 0);
    EXPECT_EQ(g_Main.players[1].automaton, 1);
    Tap(BTN_A);
    EXPECT_EQ(g_Main.players[0].automaton, 1);
    EXPECT_EQ(g_Main.players[1].automaton, 1);
}

TEST_F(GhostScene, MenuCursorSkipsUnavailableEntries) {
    // The clipboard holds side 0's own text: neither copy nor paste for it.
    LunaClipboard::SetText(Ghost().texts[0].text);
    harness::Frames(1);
    ASSERT_EQ(Ghost().copyAvailable[0], 0);
    ASSERT_EQ(Ghost().pasteAvailable[0], 0);
    Ghost().side = 0;
    // Entry 4 lies between copy at 3 and paste at 5. With both unavailable, up lands on 2 and down
    // on 6. From entry 0, up wraps to 7.
    Ghost().menuCursor = 4;
    Tap(BTN_UP);
    EXPECT_EQ(Ghost().menuCursor, 2);
    Ghost().menuCursor = 4;
    Tap(BTN_DOWN);
    EXPECT_EQ(Ghost().menuCursor, 6);
    Ghost().menuCursor = 0;
    Tap(BTN_UP);
    EXPECT_EQ(Ghost().menuCursor, 7);
}

TEST_F(GhostScene, CopyThenPasteCarriesOneSideToTheOther) {
    g_Main.SetPlayerCharactor(0, 9);
    // Gives 0, 7, 4, 1 and so on, so neighbouring values differ and a shifted or swapped value
    // would show after the paste.
    for (int i = 0; i < kCircuitCount; ++i) Ghost().values[0].v[i] = (i * 7) % 10;
    // The values were written straight into the array; copying takes the text, so it has to be
    // encoded from them first.
    Ghost().EncodeCircuitTexts();
    Ghost().side = 0;
    Ghost().menuCursor = 3;
    Tap(BTN_A);
    std::string clip;
    ASSERT_TRUE(LunaClipboard::GetText(clip));
    EXPECT_EQ(clip, std::string(Ghost().texts[0].text) + " #gravewhirl ");

    Tap(BTN_RIGHT);
    ASSERT_EQ(Ghost().side, 1);
    Ghost().menuCursor = 5;
    harness::Frames(1);
    ASSERT_EQ(Ghost().pasteAvailable[1], 1);
    Tap(BTN_A);
    EXPECT_EQ(g_Main.players[1].charactor, 9);
    EXPECT_EQ(std::memcmp(Ghost().values[1].v, Ghost().values[0].v, sizeof(CircuitValues)), 0);
    // The side keeps at most the first 63 characters of what was pasted.
    EXPECT_EQ(std::string(Ghost().texts[1].text), clip.substr(0, 63));
    // The side's text now equals the clipboard: neither offered for it.
    harness::Frames(1);
    EXPECT_EQ(Ghost().copyAvailable[1], 0);
    EXPECT_EQ(Ghost().pasteAvailable[1], 0);
}

// Copying stays on offer for each of these, since the clipboard holds something other than the
// side's own text.
TEST_F(GhostScene, PasteRefusesTextsThatDoNotStartLikeACircuitText) {
    for (const char* text : {"3Z", "G5", "a5", "hello"}) {
        LunaClipboard::SetText(text);
        harness::Frames(1);
        EXPECT_EQ(Ghost().pasteAvailable[0], 0) << text;
        EXPECT_EQ(Ghost().pasteAvailable[1], 0) << text;
        EXPECT_EQ(Ghost().copyAvailable[0], 1) << text;
    }
}

TEST_F(GhostScene, TemplatesAndReset) {
    Ghost().side = 1;
    Ghost().screen = 1;
    Ghost().page = 6;
    Ghost().row = 1;
    // Row 1 of this page holds the fill value, which goes up by one per tap from 0; A then writes
    // it to all the values of the chosen side.
    for (int i = 0; i < 7; ++i) Tap(BTN_RIGHT);
    EXPECT_EQ(Ghost().resetValue, 7);
    Tap(BTN_A);
    for (int32_t v : Ghost().values[1].v) ASSERT_EQ(v, 7);
    Tap(BTN_DOWN);  // DISCONNECT
    Tap(BTN_A);
    // The fill with 7 before this matters: the zeros expected outside the listed entries show that
    // the template overwrites everything.
    for (int i = 0; i < kCircuitCount; ++i) {
        int expected = 0;
        if (i == 0) expected = 4;
        if (i == 5 || i == 6 || i == 19) expected = 9;
        if (i == 18) expected = 2;
        EXPECT_EQ(Ghost().values[1].v[i], expected) << i;
    }
    EXPECT_EQ(Ghost().screen, 1);
}

// Row 0 is the page header and the values start at row 1. Row 9 of page 1 holds value 17, which
// fits nine values to a page: 1 * 9 + 9 - 1. Values wrap between 9 and 0, pages between 6 and 0.
TEST_F(GhostScene, ValueRowsWrapAndHeaderChangesPages) {
    Ghost().screen = 1;
    Ghost().page = 1;
    Ghost().row = 0;
    Tap(BTN_UP);
    EXPECT_EQ(Ghost().row, 9);
    Ghost().values[0].v[17] = 9;
    Tap(BTN_RIGHT);
    EXPECT_EQ(Ghost().values[0].v[17], 0);
    Tap(BTN_LEFT);
    EXPECT_EQ(Ghost().values[0].v[17], 9);
    Ghost().row = 0;
    Ghost().page = 0;
    Tap(BTN_LEFT);
    EXPECT_EQ(Ghost().page, 6);
    Tap(BTN_RIGHT);
    EXPECT_EQ(Ghost().page, 0);
}

// All ten slots are saved before the first is loaded, so one that overwrote another would show.
// Saving takes side 0 and loading fills side 1. Value 10 tells the slots apart: for slot 4 it is
// (10 + 4) % 10 = 4.
TEST_F(GhostScene, SaveAndLoadEverySlot) {
    for (int slot = 0; slot < 10; ++slot) {
        g_Main.SetPlayerCharactor(0, slot);
        for (int i = 0; i < kCircuitCount; ++i) Ghost().values[0].v[i] = (i + slot) % 10;
        Ghost().side = 0;
        Ghost().screen = 3;
        Ghost().slotCursor = slot;
        Tap(BTN_A);
        ASSERT_EQ(Ghost().screen, 0);
        ASSERT_EQ(Ghost().slots[slot].valid, 1);
    }
    for (int slot = 0; slot < 10; ++slot) {
        Ghost().side = 1;
        Ghost().menuCursor = 6;
        Tap(BTN_A);
        ASSERT_EQ(Ghost().screen, 2);
        Ghost().slotCursor = slot;
        Tap(BTN_A);
        ASSERT_EQ(Ghost().screen, 0);
        EXPECT_EQ(g_Main.players[1].charactor, slot);
        EXPECT_EQ(Ghost().values[1].v[10], (10 + slot) % 10);
    }
}

TEST_F(GhostScene, GhostBattleInstallsTheSetsAndReturnsToTheEditor) {
    for (int32_t& v : Ghost().values[0].v) v = 3;
    for (int32_t& v : Ghost().values[1].v) v = 5;
    g_Main.players[0].automaton = 1;
    g_Main.players[1].automaton = 1;
    Ghost().menuCursor = 7;
    // Has no part in starting the battle; it shows below that the list position, like the values,
    // survives the trip, while the screen goes back to 0.
    Ghost().slotCursor = 4;
    Tap(BTN_A);
    harness::Frames(40);
    ASSERT_EQ(g_Game.currentScene, &g_Main);
    EXPECT_EQ(g_Main.ghostBattle, 1);
    EXPECT_EQ(g_Main.battleMode, MODE_VERSUS);
    EXPECT_EQ(g_Main.players[0].circuitValues.v[0], 3);
    EXPECT_EQ(g_Main.players[1].circuitValues.v[51], 5);

    // B in a battle of two automatons goes back to the editor.
    Tap(BTN_B);
    harness::Frames(40);
    ASSERT_EQ(g_Game.currentScene, &g_ClipboardGhost);
    EXPECT_EQ(Ghost().screen, 0);
    EXPECT_EQ(Ghost().slotCursor, 4);
    EXPECT_EQ(Ghost().values[1].v[0], 5);
}

TEST_F(GhostScene, HeroicDeadSelectChoosesTheSidesCharacterWithThePadThatAskedAndComesBack) {
    // Both start at 1 so that the zeros below show the editor clears them before opening the
    // select scene.
    g_CharactorSelect.arcadeFlag = g_CharactorSelect.soloFlag = 1;
    g_Main.SetPlayerCharactor(0, 2);
    g_Main.SetPlayerCharactor(1, 5);
    Ghost().side = 1;
    Ghost().menuCursor = 1;
    Tap(BTN_A, 1);
    harness::Frames(29);
    ASSERT_EQ(g_Game.currentScene, &g_CharactorSelect);
    EXPECT_EQ(g_CharactorSelect.ghostFlag, 1);
    EXPECT_EQ(g_CharactorSelect.arcadeFlag, 0);
    EXPECT_EQ(g_CharactorSelect.soloFlag, 0);
    EXPECT_EQ(g_CharactorSelect.choosingSide, 1);
    EXPECT_EQ(g_CharactorSelect.choosingPad, 1);
    EXPECT_EQ(g_CharactorSelect.choosers, 1);
    EXPECT_EQ(g_CharactorSelect.cursor[1], 5);

    // Moves from character 5, where the cursor was placed for side 1, to 6. Side 0 must keep its
    // 2.
    Tap(BTN_RIGHT, 1);
    Tap(BTN_A, 1);
    harness::Frames(95);
    ASSERT_EQ(g_Game.currentScene, &g_ClipboardGhost);
    EXPECT_EQ(g_Main.players[1].charactor, 6);
    EXPECT_EQ(g_Main.players[0].charactor, 2);
    // A counter left running here would carry the editor off again right after the return.
    EXPECT_EQ(Ghost().leaveCounter, 0);
}

TEST_F(GhostScene, BackLeavesForTheTitleAfterTwentyNineFrames) {
    // The press is spelled out so that it takes exactly one frame. With the 28 after it the editor
    // is still current, and the 30th frame shows the title.
    harness::KeyDown(harness::KeyOf(0, BTN_B));
    harness::Frames(1);
    harness::KeyUp(harness::KeyOf(0, BTN_B));
    harness::Frames(28);
    EXPECT_EQ(g_Game.currentScene, &g_ClipboardGhost);
    harness::Frames(1);
    EXPECT_EQ(g_Game.currentScene, &g_Title);
}

}  // namespace
