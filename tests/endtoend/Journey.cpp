// A player's way through the game: keys, waits and quick round ends.
#include "endtoend/Journey.h"

#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace journey {

// Moves a player through the game for the end-to-end tests by pressing keys and running frames
// until a wanted state appears. Key, Tap and TapUntil pass a player and logical button on to the
// harness. On these rest the waits for a scene, the title menu choices and the battle steps. The
// steps expect to be called in playing order: a title choice, the scene reached, play begun, then
// TopOut. Waits have a limit and report failure as false, so a caller must check each result
// before going on.
int Key(int player, int button) { return harness::KeyOf(player, button); }

void Tap(int player, int button) { harness::Tap(Key(player, button)); }

bool TapUntil(int player, int button, const std::function<bool()>& done, int maxTaps) {
    return harness::TapUntil(Key(player, button), done, maxTaps);
}

bool Current(const Script& scene) { return g_Game.currentScene == &scene; }

namespace {
int SceneLeaveCounter(const Script& scene) {
    if (&scene == &g_Title) return g_Title.leaveCounter;
    if (&scene == &g_Main) return g_Main.leaveCounter;
    if (&scene == &g_CharactorSelect) return g_CharactorSelect.leaveCounter;
    if (&scene == &g_ArcadeMode) return g_ArcadeMode.leaveCounter;
    if (&scene == &g_Solely) return g_Solely.leaveCounter;
    if (&scene == &g_ClipboardGhost) return g_ClipboardGhost.leaveCounter;
    // A scene without an entry above counts as never leaving, so Settled is true for it as soon as
    // it is current. Add new scenes with a leave counter here.
    return 0;
}
}  // namespace

bool Settled(const Script& scene) { return Current(scene) && SceneLeaveCounter(scene) == 0; }

bool ReachScene(const Script& scene, int maxFrames) {
    // A few frames more: the fade-in of the switch.
    return RunUntil([&] { return Settled(scene); }, maxFrames) && (harness::Frames(2), Settled(scene));
}

bool ChooseMainEntry(int entry, int player) {
    // Fails at once anywhere but on the settled main menu, since taps elsewhere would move some
    // other cursor.
    if (!Settled(g_Title) || g_Title.screen != TITLE_MAIN) return false;
    if (!TapUntil(
            player, BTN_DOWN, [&] { return g_Title.mainCursor == entry; }, 6))
        return false;
    Tap(player, BTN_A);
    // True means only that A was pressed on the entry; callers check the screen or scene that
    // follows.
    return true;
}

bool StartVersus(int kind, int level, int player) {
    if (!ChooseMainEntry(MENU_VERSUS, player) || g_Title.screen != TITLE_VERSUS) return false;
    if (!TapUntil(
            player, BTN_DOWN, [&] { return g_Title.versusCursor == kind; }, 3))
        return false;
    if (!TapUntil(
            player, BTN_RIGHT, [&] { return g_Title.automatonLevel == level; }, 4))
        return false;
    Tap(player, BTN_A);
    return ReachScene(g_Main, 120);
}

bool PlayFromReady(int player) {
    // A is tapped only while the battle waits in PHASE_READY. Battles that start without that wait
    // go straight to RunToPlay.
    if (!TapUntil(
            player, BTN_A, [] { return g_Main.phase != PHASE_READY; }, 10))
        return false;
    return RunToPlay();
}

bool RunToPlay() {
    return RunUntil([] { return g_Main.phase == PHASE_PLAY; }, 300);
}

bool TopOut(int side) {
    Player& p = g_Main.players[side];
    // A checkerboard of four colours: no two neighbours match, nothing erases.
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            FieldCell& cell = p.fields[0][c][r];
            // Neighbours differ by 1 sideways, 2 vertically and 1 or 3 diagonally, modulo 4, so
            // they cannot match. Column 0 reads 1, 3, 1, 3 and column 1 reads 2, 4, 2, 4. Rows
            // from 25 up are emptied.
            cell.content = r < 25 ? (c + 2 * r) % 4 + 1 : 0;
            cell.excited = 0;
            cell.seal = 0;
            cell.links = 0;
        }
    }
    // An automaton shoots by itself, so its side only needs time. For a person each pass presses A
    // for one frame and leaves it up for one, which makes every pass a new press. Passes end as
    // soon as play does.
    for (int i = 0; i < 600 && g_Main.phase == PHASE_PLAY; ++i) {
        if (!p.automaton) {
            harness::KeyDown(Key(side, BTN_A));
            harness::Frames(1);
            harness::KeyUp(Key(side, BTN_A));
        }
        harness::Frames(1);
    }
    return RunUntil([] { return g_Main.phase == PHASE_RESULT; }, 300);
}

}  // namespace journey
