// The title scene: per-frame update, the main menu, the versus menu, the
// logo motion and the leave into the battle or the other scenes.
#include "menus/Script_Title.h"
#include "LunaMath.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/SceneTable.h"
#include "menus/Script_CharactorSelect.h"

// Runs the title scene as a small state machine. While leaveCounter is 0, Update calls
// HandleInput, which merges both pads, hands the result to the handler of the current screen and
// then eases the cursor box towards its target. A choice that leaves the title sets leaveCounter
// to 1; from then on input is ignored while the counter runs through the fade, and Leave picks the
// next scene from mainCursor. The versus menu gets there with mainCursor still on MENU_VERSUS, so
// versusCursor and lastPad settle who plays.
Script_Title g_Title;

namespace {

// Indexed by mainCursor: 16 per letter of the entry plus 32, so SEQUENCE gives 8 * 16 + 32 = 160.
// A renamed entry needs a new width here.
constexpr float kMainBoxWidth[6] = {160, 128, 128, 272, 144, 128};
constexpr float kVersusBoxWidth[3] = {160, 384, 384};

// The option list's box targets by row: centre x, centre y, width.
constexpr float kOptionBox[4][3] = {{232, 104, 336}, {216, 200, 304}, {240, 392, 352}, {240, 408, 352}};

// The ranking heading, where the box rests on the ranking screen.
constexpr float kRankingBox[3] = {318, 72, 144};

// A held direction fires on the press, then at 40, 50, 60 ... frames.
bool DirectionFires(int32_t hold) { return hold == 1 || (hold > 30 && hold % 10 == 0); }

}  // namespace

// Leaves optionRow, frame and leaveCounter as they are; Leave is what puts leaveCounter back to 0.
void Script_Title::Init() {
    mainCursor = MENU_VERSUS;
    versusCursor = 0;
    assignStep = 0;
    screen = TITLE_MAIN;
    lastPad = 0;
    automatonLevel = 1;
    // The box starts with no size in the top left corner and grows into place over the first
    // frames of input.
    boxX = boxY = boxW = boxH = 0.0f;
    logoX = 160.0f;
    logoY = 64.0f;
    logoAngle = 0.0f;
    logoSpin = 0.0f;
    logoVelocityX = logoVelocityY = 0.0f;
}

void Script_Title::Update() {
    // The press sets the counter to 1 and the end of that same Update makes it 2, so the fade
    // starts 29 frames after the press and Leave runs 59 frames after it.
    if (leaveCounter == 0) {
        HandleInput();
    } else if (leaveCounter == 30) {
        g_CharactorSelect.PickColourScheme();
        Game().StartFadeOut();
    } else if (leaveCounter >= 60) {
        Leave();
    }

    logoX += logoVelocityX;
    logoY += logoVelocityY;
    logoAngle += logoSpin;

    // Damping stops once a component is within 0.1, so the logo keeps drifting slowly instead of
    // coming to rest. From a full 4 a frame that takes about 72 frames.
    if (logoVelocityX > 0.1f || logoVelocityX < -0.1f) logoVelocityX *= 0.95f;
    if (logoVelocityY > 0.1f || logoVelocityY < -0.1f) logoVelocityY *= 0.95f;
    logoSpin *= 0.98f;

    // The position is set back to the limit before the velocity turns. The velocity was damped
    // just above, so without this the way back could fall short of the limit and the sign would
    // flip again on the next frame.
    if (logoX < -96.0f) {
        logoX = -96.0f;
        logoVelocityX = -logoVelocityX;
    } else if (logoX > 416.0f) {
        logoX = 416.0f;
        logoVelocityX = -logoVelocityX;
    }
    if (logoY < -96.0f) {
        logoY = -96.0f;
        logoVelocityY = -logoVelocityY;
    } else if (logoY > 256.0f) {
        logoY = 256.0f;
        logoVelocityY = -logoVelocityY;
    }

    frame += 1;
    // Runs after Leave, which has set the counter to 0, so a finished leave does not start a new
    // count.
    if (leaveCounter > 0) leaveCounter += 1;
}

void Script_Title::HandleInput() {
    const GameInput& input = Game().input;
    bool up = false, down = false, left = false, right = false, a = false, b = false;
    for (int pad = 0; pad < 2; ++pad) {
        const int32_t* hold = input.pad[pad].hold;
        up = up || DirectionFires(hold[BTN_UP]);
        down = down || DirectionFires(hold[BTN_DOWN]);
        left = left || DirectionFires(hold[BTN_LEFT]);
        right = right || DirectionFires(hold[BTN_RIGHT]);
        // Only the first frame of a press counts, so the A that opens a sub-menu does not also
        // decide in it on the next frame. When both pads press together, pad 1 is the one
        // remembered.
        if (hold[BTN_A] == 1) {
            a = true;
            lastPad = pad;
        }
        b = b || hold[BTN_B] == 1;
    }

    bool known = true;
    switch (screen) {
        case TITLE_MAIN: HandleMainInput(up, down, a); break;
        case TITLE_VERSUS: HandleVersusInput(up, down, left, right, a, b); break;
        case TITLE_RANKING:
            if (b) {
                screen = TITLE_MAIN;
                GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
            }
            break;
        case TITLE_OPTION:
        case TITLE_ASSIGN_1P:
        case TITLE_ASSIGN_2P: HandleOptionInput(up, down, left, right, b); break;
        default: known = false; break;
    }

    // Reads screen again after the handler ran, so the box heads for the new screen in the frame
    // of the change. A screen value without a case above leaves the box where it is.
    if (known) {
        float tx = 0, ty = 0, tw = 0;
        switch (screen) {
            case TITLE_MAIN:
                tx = 318;
                // The menu lines start at y 320 and stand 20 apart; 8 more is the middle of a 16
                // high line. Row 2 gives 368.
                ty = 328.0f + 20.0f * mainCursor;
                // The double remainder keeps the index in 0 to 5 even for a negative cursor: -1
                // gives 5.
                tw = kMainBoxWidth[((mainCursor % 6) + 6) % 6];
                break;
            case TITLE_VERSUS:
                tx = 318;
                ty = 328.0f + 20.0f * versusCursor;
                tw = kVersusBoxWidth[((versusCursor % 3) + 3) % 3];
                break;
            case TITLE_RANKING:
                tx = kRankingBox[0];
                ty = kRankingBox[1];
                tw = kRankingBox[2];
                break;
            case TITLE_OPTION: {
                const float* t = kOptionBox[((optionRow % 4) + 4) % 4];
                tx = t[0];
                ty = t[1];
                tw = t[2];
                break;
            }
            default:  // assigning: the cell of the button asked next
                tx = 192.0f + 48.0f * (screen == TITLE_ASSIGN_2P ? 1 : 0);
                ty = 248.0f + 16.0f * assignStep;
                tw = 32;
                break;
        }
        // Halves the distance on each frame: from 0 towards 318 the centre goes 159, 238.5, 278.25
        // and so on.
        boxX = (boxX + tx) * 0.5f;
        boxY = (boxY + ty) * 0.5f;
        boxW = (boxW + tw) * 0.5f;
        boxH = (boxH + 16.0f) * 0.5f;
    }

    if (up || down) {
        // A full turn is 65536 units, so the logo is kicked at speed 4 in a random direction. The
        // spin is a whole number of degrees from -5 to 5 a frame, in the same units: 5 gives 910.
        const int32_t t = LunaRand::GetInt(0, 65535);
        logoVelocityX = LunaMath::Cos(t) * 4.0f;
        logoVelocityY = LunaMath::Sin(t) * 4.0f;
        logoSpin = static_cast<float>(LunaRand::GetInt(-5, 5) * 65536 / 360);
    }
}

void Script_Title::HandleMainInput(bool up, bool down, bool a) {
    if (down) {
        mainCursor = (mainCursor + 1) % 6;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    if (up) {
        // Adding 5 modulo 6 steps back by one without going negative: 0 gives 5. The versus
        // handler does the same with 2 of 3 and 3 of 4.
        mainCursor = (mainCursor + 5) % 6;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    if (!a) return;
    switch (mainCursor) {
        case MENU_VERSUS: screen = TITLE_VERSUS; break;
        case MENU_OPTION:
            screen = TITLE_OPTION;
            GameSound::PlayMusic(MUSIC_MENU);
            break;
        case MENU_RANKING: screen = TITLE_RANKING; break;
        default: leaveCounter = 1; break;  // SEQUENCE, SOLELY, CLIPBOARD GHOST
    }
    GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
}

void Script_Title::HandleVersusInput(bool up, bool down, bool left, bool right, bool a, bool b) {
    if (down) {
        versusCursor = (versusCursor + 1) % 3;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    if (up) {
        versusCursor = (versusCursor + 2) % 3;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    if (right) {
        automatonLevel = (automatonLevel + 1) % 4;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    if (left) {
        automatonLevel = (automatonLevel + 3) % 4;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    if (a) {
        // Keeps screen on TITLE_VERSUS, so the versus menu stays drawn during the fade.
        leaveCounter = 1;
        GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
    } else if (b) {
        screen = TITLE_MAIN;
        GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
    }
}

// Must run before mainCursor, versusCursor or lastPad change again, since it reads the choice from
// them and not from a saved copy.
void Script_Title::Leave() {
    GameSystem& g = Game();
    Player* fields = g_Main.players;
    fields[0].ClearWinRecord();
    fields[1].ClearWinRecord();

    switch (mainCursor) {
        case MENU_VERSUS: {
            // In 1P VS AUTOMATON the person keeps the side of the pad that pressed A last: with
            // lastPad 1, side 0 gets the AUTOMATON and side 1 the person. Row 2 gives both sides
            // to it, row 0 neither.
            const bool computerFirst = versusCursor == 2 || (versusCursor == 1 && lastPad != 0);
            const bool computerSecond = versusCursor == 2 || (versusCursor == 1 && lastPad == 0);
            fields[0].automaton = computerFirst ? 1 : 0;
            fields[1].automaton = computerSecond ? 1 : 0;
            // Both sides get the preset of the chosen level, a person's side too.
            fields[0].SetCircuitPreset(automatonLevel, 7);
            fields[1].SetCircuitPreset(automatonLevel, 7);
            g_Main.SetMode(SETMODE_VERSUS);
            fields[0].SetCharactor(3);
            fields[1].SetCharactor(3);
            g.SwitchScene(g_Main);
            g_Main.RequestBackdrop();
            GameSound::SelectBattleMusic(-1);
            break;
        }
        case MENU_CLIPBOARD_GHOST:
            g.SwitchScene(NEXT_CIRCUIT_EDITOR);
            g_Main.RequestBackdrop();
            GameSound::SelectBattleMusic(-1);
            break;
        case MENU_SEQUENCE:
            // One person on side 0 against the AUTOMATON on side 1.
            g_Main.SetMode(SETMODE_SEQUENCE);
            fields[0].automaton = 0;
            fields[1].automaton = 1;
            g_CharactorSelect.SetChooser(0, lastPad);
            g.SwitchScene(NEXT_CHARACTOR_SELECT);
            break;
        case MENU_SOLELY: g.SwitchScene(NEXT_SOLO_MENU); break;
        default: break;
    }
    leaveCounter = 0;
}
