// The character select scene: entry, choosing, cell colours and the exits.
#include "menus/Script_CharactorSelect.h"
#include <optional>
#include "LunaMath.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/SceneTable.h"
#include "menus/Script_ArcadeMode.h"

// Lets one or two choosers pick characters on a grid of sixteen and then leaves for the scene the
// mode flags name. The flags and the chooser are set before the switch here, and Enter takes the
// starting cursors from g_Main's players. Each Update handles input, fades the cells, acts on
// leaveCounter and finally recounts the decisions, which starts or stops the leave. The counter
// drives both exits: input ends at 60, where the fade begins, and at 90 direction selects Leave
// (0) or BackExit (1).
Script_CharactorSelect g_CharactorSelect;

namespace {

// A held direction fires on the press, then at 25, 31, 37 ... frames.
bool DirectionFires(int32_t hold) { return hold == 1 || (hold > 20 && hold % 6 == 1); }

// One channel one step toward its target.
int32_t StepToward(int32_t value, int32_t target, int32_t step) {
    // The result never passes the target: with step 12, 250 toward 255 lands on 255, and 255
    // toward 100 gives 243. A value already at its target stays there.
    if (value + step <= target) return value + step;
    if (value - step < target) return target;
    return value - step;
}

}  // namespace

void Script_CharactorSelect::Init() {
    for (int i = 0; i < 8; ++i) {
        cursor[i] = i;
        decided[i] = 0;
        roulette[i] = 0;
        previousCharactor[i] = 0;
    }
    previousCharactor[1] = 3;
    choosers = 2;
    decidedCount = 0;
    for (int i = 0; i < 16; ++i) cellRed[i] = cellGreen[i] = cellBlue[i] = 255;
    leaveCounter = 0;
    direction = 0;
    frame = 0;
    names.Fill();
    for (int i = 0; i < 20; ++i) palette.red[i] = palette.green[i] = palette.blue[i] = 0;
    PickColourScheme();
    choosingPad = 0;
    choosingSide = 0;
}

void Script_CharactorSelect::Enter() {
    direction = 0;
    decidedCount = 0;
    leaveCounter = 0;
    frame = 0;
    for (uint8_t& d : decided) d = 0;
    // Read from the mode flags here, so these must be set before the switch to this scene;
    // changing them later would leave the number of choosers out of step.
    choosers = (arcadeFlag || soloFlag || ghostFlag) ? 1 : 2;
    for (int s = 0; s < 2; ++s) {
        cursor[s] = g_Main.players[s].charactor;
        // Kept for BackExit, because moving the cursor changes the player's character at once.
        previousCharactor[s] = g_Main.players[s].charactor;
    }
}

void Script_CharactorSelect::SetModeFlags(bool arcade, bool solo) {
    arcadeFlag = arcade ? 1 : 0;
    soloFlag = solo ? 1 : 0;
    if (arcade || solo) ghostFlag = 0;
}

void Script_CharactorSelect::ServeCircuitEditor() {
    arcadeFlag = 0;
    soloFlag = 0;
    ghostFlag = 1;
}

void Script_CharactorSelect::SetChooser(int32_t side, int32_t pad) {
    choosingSide = side;
    choosingPad = pad;
}

namespace {

// The cursor after the first direction that fires: left and right wrap
// within the row of eight, up and down change rows. None when none fires.
std::optional<int32_t> MovedCursor(int32_t c, const int32_t* hold) {
    // Left is tested first, then right, then up and down, so a diagonal moves sideways only. Left
    // from 8 gives 15, not 7. With just two rows, up and down are the same move: 3 goes to 11 and
    // back.
    if (DirectionFires(hold[BTN_LEFT])) return (c == 0) ? 7 : (c == 8) ? 15 : c - 1;
    if (DirectionFires(hold[BTN_RIGHT])) return (c == 7) ? 0 : (c == 15) ? 8 : c + 1;
    if (DirectionFires(hold[BTN_UP]) || DirectionFires(hold[BTN_DOWN])) return (c + 8) % 16;
    return std::nullopt;
}

}  // namespace

void Script_CharactorSelect::HandleSideInput(int32_t side, int32_t pad) {
    // The per-side arrays hold eight entries, and cursor[side] is bound to a reference below.
    if (side < 0 || side > 7 || pad < 0 || pad > 7) return;
    const int32_t* hold = Game().input.pad[pad].hold;
    int32_t& c = cursor[side];
    const int32_t before = c;

    if (!decided[side]) {
        if (const std::optional<int32_t> moved = MovedCursor(c, hold)) {
            c = *moved;
            GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        } else if (hold[BTN_A] == 1) {
            decided[side] = 1;
            roulette[side] = 0;
            // The roulette is switched off above, so the character shown at the press is the one
            // that stays.
            g_Main.SetPlayerCharactor(side, c);
            GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
        } else if (hold[BTN_B] == 1) {
            roulette[side] = 0;
            // Backing out is possible only while no side counts as decided and no leave is
            // running. Starting at 59 skips the wait a forward leave has: the counter is 60 at the
            // next update, which begins the fade.
            if (decidedCount == 0 && leaveCounter == 0) {
                direction = 1;
                leaveCounter = 59;
            }
            GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
        } else if (hold[BTN_C] == 1) {
            roulette[side] = roulette[side] ? 0 : 1;
        }
    } else if (hold[BTN_B] == 1) {
        decided[side] = 0;
        roulette[side] = 0;
        GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
    }

    // While the roulette is on, a new cell is drawn in each call and replaces a move made in the
    // same call.
    if (roulette[side]) c = LunaRand::GetInt(0, 15);
    if (c != before && side < 2) g_Main.players[side].SetCharactor(c);
}

void Script_CharactorSelect::Update() {
    GameSystem& g = Game();
    const bool modeFlag = arcadeFlag || soloFlag || ghostFlag;

    // Decisions can still be undone for the first 59 counts of a forward leave; from 60 on the
    // choice is fixed while the screen fades.
    if (leaveCounter < 60) HandleInput(modeFlag);
    StepCellColours(modeFlag);

    if (frame == 30 && leaveCounter == 0) GameSound::PlayMusic(MUSIC_MENU);

    if (leaveCounter == 60) {
        g.StartFadeOut();
        // The solo menu and the circuit editor are entered with the music still playing.
        if (!soloFlag && !ghostFlag) GameSound::FadeOutMusic();
    } else if (leaveCounter >= 90) {
        if (direction == 0) {
            Leave();
        } else {
            BackExit();
        }
    }

    frame += 1;
    if (leaveCounter > 0) leaveCounter += 1;
    CountDecided(modeFlag);
}

// One chooser with its pad, or both sides; a computer side is driven by the
// other side's pad once that side has decided.
void Script_CharactorSelect::HandleInput(bool modeFlag) {
    const Player* fields = g_Main.players;
    if (modeFlag) {
        HandleSideInput(choosingSide, choosingPad);
        return;
    }
    if (!fields[0].automaton && !fields[1].automaton) {
        HandleSideInput(0, 0);
        HandleSideInput(1, 1);
    }
    const int32_t pairs[2][2] = {{0, 1}, {1, 0}};
    for (const auto& pair : pairs) {
        const int32_t s = pair[0], p = pair[1];
        if (!fields[s].automaton) continue;
        // The computer side goes first, so the press of A that decides side p cannot also decide
        // side s in the same frame. Once both are decided, one press of B on that pad releases
        // both.
        if (decided[p]) HandleSideInput(s, p);
        HandleSideInput(p, p);
    }
}

// Cell colours: toward the cursors on them, or back to the idle colour.
void Script_CharactorSelect::StepCellColours(bool modeFlag) {
    for (int cell = 0; cell < 16; ++cell) {
        int32_t r = 0, gr = 0, b = 0, count = 0;
        for (int s = 0; s < 2; ++s) {
            if (modeFlag && s != choosingSide) continue;
            // A decided side no longer lights its cell. Two open cursors on one cell give the
            // average of their colours, so reds of 200 and 100 aim at 150.
            if (decided[s] || cursor[s] != cell) continue;
            r += palette.red[s];
            gr += palette.green[s];
            b += palette.blue[s];
            ++count;
        }
        int32_t step = 4;
        if (count > 0) {
            r /= count;
            gr /= count;
            b /= count;
            step = 12;
        } else {
            r = palette.red[UI_IDLE_CELL];
            gr = palette.green[UI_IDLE_CELL];
            b = palette.blue[UI_IDLE_CELL];
        }
        cellRed[cell] = StepToward(cellRed[cell], r, step);
        cellGreen[cell] = StepToward(cellGreen[cell], gr, step);
        cellBlue[cell] = StepToward(cellBlue[cell], b, step);
    }
}

// When every chooser has decided the leave starts; an undecided choice
// stops a leave forward again.
void Script_CharactorSelect::CountDecided(bool modeFlag) {
    decidedCount = 0;
    bool allDecided;
    if (!modeFlag) {
        for (int s = 0; s < choosers && s < 8; ++s) decidedCount += decided[s] ? 1 : 0;
        allDecided = decidedCount == choosers;
    } else {
        // With a single chooser decidedCount stays 0; the mask keeps the index within the eight
        // flags.
        allDecided = decided[choosingSide & 7] != 0;
    }
    if (allDecided && leaveCounter == 0) {
        direction = 0;
        leaveCounter = 1;
    }
    // A leave backwards has direction 1 and must survive this, since nobody has decided then.
    if (!allDecided && direction == 0) leaveCounter = 0;
}

void Script_CharactorSelect::Leave() {
    GameSystem& g = Game();
    Player* fields = g_Main.players;
    const auto setChosen = [&] {
        for (int i = 0; i < choosers && i < 2; ++i) fields[i].SetCharactor(cursor[i]);
    };
    if (arcadeFlag) {
        g.SwitchScene(NEXT_SEQUENCE);
        // Comes after the switch, whose Enter may still advance an old round; this resets the run
        // to round 0. The first opponent is derived from the player's character, which
        // HandleSideInput has kept in step with the cursor.
        g_ArcadeMode.StartSequence();
        setChosen();
    } else if (soloFlag) {
        setChosen();
        g.SwitchScene(NEXT_SOLO_MENU);
    } else if (ghostFlag) {
        setChosen();
        ghostFlag = 0;  // the selection served the ghost scene once
        g.SwitchScene(NEXT_CIRCUIT_EDITOR);
    } else {
        g.SwitchScene(g_Main);
        setChosen();
    }
}

void Script_CharactorSelect::BackExit() {
    GameSystem& g = Game();
    Player* fields = g_Main.players;
    if (soloFlag) {
        // Undoes the changes made by browsing: a player who came in with 4 and moved to 9 goes
        // back with 4.
        for (int s = 0; s < 2; ++s) fields[s].SetCharactor(previousCharactor[s]);
        g.SwitchScene(NEXT_SOLO_MENU);
    } else if (ghostFlag) {
        for (int s = 0; s < 2; ++s) fields[s].SetCharactor(previousCharactor[s]);
        ghostFlag = 0;
        g.SwitchScene(NEXT_CIRCUIT_EDITOR);
    } else {
        g.SwitchScene(NEXT_TITLE);
    }
}
