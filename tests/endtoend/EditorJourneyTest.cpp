// CLIPBOARD GHOST from the title: edit, template, save, load, copy, paste,
// the ghost battle and back, then the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LunaClipboard.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "endtoend/Journey.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace {

using namespace journey;

Script_ClipboardGhost& Editor() { return g_ClipboardGhost; }

enum Entry { SETTING = 0, COPY = 3, SAVE = 4, PASTE = 5, LOAD = 6, PLAY = 7 };

bool ToEntry(int entry) {
    return TapUntil(
        0, BTN_DOWN, [&] { return Editor().menuCursor == entry; }, 9);
}

// On the TEMPLATE page: A on the row (1 RESET, 2..5 the templates), then
// back to the menu from the header row.
void ApplyTemplate(int row) {
    ASSERT_TRUE(ToEntry(SETTING));
    Tap(0, BTN_A);
    ASSERT_EQ(Editor().screen, 1);
    ASSERT_TRUE(TapUntil(
        0, BTN_UP, [] { return Editor().row == 0; }, 10));
    ASSERT_TRUE(TapUntil(
        0, BTN_LEFT, [] { return Editor().page == 6; }, 7));
    ASSERT_TRUE(TapUntil(
        0, BTN_DOWN, [&] { return Editor().row == row; }, 6));
    Tap(0, BTN_A);
    ASSERT_TRUE(TapUntil(
        0, BTN_UP, [] { return Editor().row == 0; }, 6));
    Tap(0, BTN_A);
    ASSERT_EQ(Editor().screen, 0);
}

// NARROW of the TEMPLATE page: 12 at 9, 1 at 0.
bool HoldsNarrow(const CircuitValues& values) { return values.v[12] == 9 && values.v[0] == 3 && values.v[1] == 0; }

TEST(EditorJourney, EditTemplateSaveLoadCopyPasteGhostBattleAndBack) {
    harness::Boot(41);
    ASSERT_TRUE(ChooseMainEntry(MENU_CLIPBOARD_GHOST));
    ASSERT_TRUE(ReachScene(Editor()));
    const CircuitValues& side0 = Editor().values[0];

    // CIRCUIT SETTING: the first value of the first page, 0 to 3.
    Tap(0, BTN_A);
    ASSERT_EQ(Editor().screen, 1);
    Tap(0, BTN_DOWN);
    for (int i = 0; i < 3; ++i) Tap(0, BTN_RIGHT);
    Tap(0, BTN_A);
    EXPECT_EQ(Editor().screen, 0);
    EXPECT_EQ(side0.v[0], 3);

    ApplyTemplate(3);
    ASSERT_TRUE(HoldsNarrow(side0));

    // SAVE TO FILE, slot 1.
    ASSERT_TRUE(ToEntry(SAVE));
    Tap(0, BTN_A);
    ASSERT_EQ(Editor().screen, 3);
    Tap(0, BTN_DOWN);
    Tap(0, BTN_A);
    EXPECT_EQ(Editor().screen, 0);
    const std::filesystem::path file = harness::WorkDir() + "circuitdata/circuit01.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 212u);

    // RESET to 0, then LOAD FROM FILE slot 1 brings NARROW back.
    ApplyTemplate(1);
    ASSERT_EQ(side0.v[12], 0);
    ASSERT_TRUE(ToEntry(LOAD));
    Tap(0, BTN_A);
    ASSERT_EQ(Editor().screen, 2);
    ASSERT_EQ(Editor().slotCursor, 1);
    Tap(0, BTN_A);
    EXPECT_EQ(Editor().screen, 0);
    EXPECT_TRUE(HoldsNarrow(side0));

    // COPY TO CLIPBOARD, RESET, PASTE FROM CLIPBOARD.
    ASSERT_TRUE(ToEntry(COPY));
    Tap(0, BTN_A);
    std::string text;
    ASSERT_TRUE(LunaClipboard::GetText(text));
    EXPECT_EQ(text.rfind(Editor().texts[0].text, 0), 0u) << text;
    ApplyTemplate(1);
    ASSERT_EQ(side0.v[12], 0);
    harness::Frames(1);
    ASSERT_TRUE(ToEntry(PASTE));
    Tap(0, BTN_A);
    EXPECT_TRUE(HoldsNarrow(side0));

    // PLAY: the ghost battle with the edited set, back to the editor.
    ASSERT_TRUE(ToEntry(PLAY));
    Tap(0, BTN_A);
    ASSERT_TRUE(ReachScene(g_Main));
    EXPECT_EQ(g_Main.ghostBattle, 1);
    EXPECT_TRUE(HoldsNarrow(g_Main.players[0].circuitValues));
    ASSERT_TRUE(PlayFromReady(0));
    ASSERT_TRUE(TopOut(1));
    Tap(0, BTN_B);
    ASSERT_TRUE(ReachScene(Editor()));
    EXPECT_EQ(Editor().screen, 0);
    EXPECT_TRUE(HoldsNarrow(side0));

    Tap(0, BTN_B);
    ASSERT_TRUE(ReachScene(g_Title));
}

}  // namespace
