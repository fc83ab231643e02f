// The option screen of the title: window mode, pad button assignment and
// the two volumes.
#include <type_traits>
#include "LunaInput.h"
#include "frame/GameInput.h"
#include "frame/GameSettings.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"
#include "menus/Script_Title.h"

namespace {

// The top byte is alpha: kDim is white at about half strength, kFaint at about a quarter.
constexpr uint32_t kDim = 0x80FFFFFF;
constexpr uint32_t kFaint = 0x40FFFFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr int kDikF15 = 0x66;  // a key ordinary keyboards lack
// Counts the rows from the last one, so OPTION_MUSIC_VOLUME has to stay last.
constexpr int32_t kOptionRows = OPTION_MUSIC_VOLUME + 1;
// Follows the array in GameSettings. DrawOption indexes kButtons and kRoles up to this count, so
// they must grow with it.
constexpr int kAssignedButtons =
    static_cast<int>(std::extent_v<decltype(GameSettings::padButton), 1>);  // ground shot, swap, excited shot, pause

constexpr const char* kButtons[4] = {"  A", "  B", "  C", "  D"};
constexpr const char* kRoles[4] = {"  GROUND SHOT", "  SWAP", "  EXCITED SHOT", "  PAUSE"};

void Text(float x, float y, const char* text, uint32_t colour) { DrawString(x, y, text, 16, 16, colour); }

// The text, and once more one pixel to the left in black when highlighted.
void Label(float x, float y, const char* text, bool highlighted) {
    Text(x, y, text, kDim);
    if (highlighted) Text(x - 1, y, text, kBlack);
}

}  // namespace

// Any screen other than TITLE_OPTION is taken as an assignment. That path ignores these flags and
// reads the pad itself, so b does not cancel it.
void Script_Title::HandleOptionInput(bool up, bool down, bool left, bool right, bool b) {
    if (screen == TITLE_OPTION) {
        HandleOptionListInput(up, down, left, right, b);
    } else {
        HandleAssignInput();
    }
}

// Handles one thing per call: a row move comes before b, and b before the row's own action.
void Script_Title::HandleOptionListInput(bool up, bool down, bool left, bool right, bool b) {
    GameSystem& g = Game();
    GameSettings& settings = g.settings;
    if (up || down) {
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        // Up adds one less than the row count instead of subtracting 1, so the remainder never
        // sees a negative number: from row 0 it gives the last row.
        optionRow += up ? kOptionRows - 1 : 1;
        optionRow %= kOptionRows;
        if (optionRow == OPTION_PAD_BUTTON_ASSIGN) {
            // Only a game pad's own A may start an assignment.
            LunaInput::SetKeyboardButton(0, BTN_A, kDikF15);
            LunaInput::SetKeyboardButton(1, BTN_A, kDikF15);
        } else {
            // Runs on a move to any other row, not just on leaving the assignment row.
            g.input.ApplyPadButtonAssign(&g);
        }
    } else if (b) {
        screen = TITLE_MAIN;
        g.input.ApplyPadButtonAssign(&g);
        GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
        // StepVolume makes no Save call of its own, so changed volumes are saved on the way out.
        settings.Save();
        GameSound::FadeOutMusic();
    } else if (optionRow == OPTION_WINDOW_MODE) {
        if (left || right) {
            // Left and right both flip the mode, which works only while the value is 0 or 1.
            settings.fullScreen = 1 - settings.fullScreen;
            settings.Save();
            GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        }
    } else if (optionRow == OPTION_PAD_BUTTON_ASSIGN) {
        StartAssignOnPressedPad();
    } else if (optionRow == OPTION_SOUND_VOLUME || optionRow == OPTION_MUSIC_VOLUME) {
        // The difference is the index into settings.volume, 0 for sound and 1 for music, so the
        // two row numbers must be adjacent.
        if (left || right) StepVolume(optionRow - OPTION_SOUND_VOLUME, left, right);
    }
}

// The assignment starts for the device whose A was pressed.
void Script_Title::StartAssignOnPressedPad() {
    GameInput& input = Game().input;
    int32_t device = -1;
    // The count must be exactly 1, so an A held longer does not start an assignment. Pad 0 wins if
    // both qualify.
    if (input.pad[0].hold[BTN_A] == 1) {
        device = 0;
    } else if (input.pad[1].hold[BTN_A] == 1) {
        device = 1;
    }
    if (device < 0) return;
    screen = device == 0 ? TITLE_ASSIGN_1P : TITLE_ASSIGN_2P;
    assignStep = 0;
    input.BeginPadButtonAssign(device);
    // HandleAssignInput accepts nothing until frame reaches 6, which keeps the A press that got
    // here from being taken as the first button.
    frame = 0;
}

// Stepped by 5 and kept within 0 to 100.
void Script_Title::StepVolume(int32_t which, bool left, bool right) {
    GameSettings& settings = Game().settings;
    int32_t v = settings.volume[which];
    if (left && v >= 1) {
        // Clamped at both ends: 3 steps down to 0 and 98 up to 100. At a limit no sound plays, and
        // SetVolume gets the old value.
        v = v - 5 < 0 ? 0 : v - 5;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (right && v < 100) {
        v = v + 5 > 100 ? 100 : v + 5;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    settings.SetVolume(which, v);
}

// One logical button per accepted pad button.
void Script_Title::HandleAssignInput() {
    GameSystem& g = Game();
    GameSettings& settings = g.settings;
    const int32_t device = screen == TITLE_ASSIGN_2P ? 1 : 0;
    const int32_t n = g.input.GetPushedPadButton(device);
    // A negative n means no button. The bounds on assignStep keep the writes below inside the
    // array.
    if (n >= 0 && frame >= 6 && assignStep >= 0 && assignStep < kAssignedButtons) {
        GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
        int32_t* buttons = settings.padButton[device];
        int32_t old[kAssignedButtons];
        for (int i = 0; i < kAssignedButtons; ++i) old[i] = buttons[i];
        const int32_t s = assignStep;
        for (int i = 0; i < kAssignedButtons; ++i) {
            // Whatever role already had button n takes over the button this step gives up, so
            // distinct buttons stay distinct. With 0, 1, 2, 3 at step 0, pressing 2 gives 2, 1, 0,
            // 3; pressing 5, which no role has, gives 5, 1, 2, 3.
            if (old[i] == n) buttons[i] = old[s];
        }
        buttons[s] = n;
        assignStep += 1;
    }
    // Saved and applied only after the last role; until then the changes are just in memory.
    if (assignStep >= kAssignedButtons) {
        optionRow = OPTION_PAD_BUTTON_ASSIGN;
        screen = TITLE_OPTION;
        settings.Save();
        g.input.ApplyPadButtonAssign(&g);
    }
}

void Script_Title::DrawOption() {
    const GameSettings& settings = Game().settings;
    // The arrows' outward shift: 0, 8, then 16 pixels, 20 frames each. Frame 45 gives 16.
    const float k = static_cast<float>(((frame / 20) % 3) * 8);

    Text(272, 16, "OPTION", kDim);

    Label(80, 96, "STARTUP WINDOW MODE", optionRow == OPTION_WINDOW_MODE);
    Text(144, 128, "WINDOW", kFaint);
    Text(336, 128, "FULLSCREEN", kFaint);
    if (settings.fullScreen != 0) {
        // The active mode is drawn again in white, one pixel to the left of its faint text.
        Text(335, 128, "FULLSCREEN", kWhite);
        if (optionRow == OPTION_WINDOW_MODE) {
            Text(319 - k, 128, "<", kWhite);
            Text(495 + k, 128, ">", kWhite);
        }
    } else {
        Text(143, 128, "WINDOW", kWhite);
        if (optionRow == OPTION_WINDOW_MODE) {
            Text(127 - k, 128, "<", kWhite);
            Text(239 + k, 128, ">", kWhite);
        }
    }

    Label(80, 192, "PAD BUTTON ASSIGN", optionRow == OPTION_PAD_BUTTON_ASSIGN);
    Text(112, 224, "    1P 2P", kDim);
    for (int r = 0; r < kAssignedButtons; ++r) {
        const float y = 240.0f + 16.0f * r;
        Text(112, y, kButtons[r], kDim);
        Text(272, y, kRoles[r], kDim);
        for (int p = 0; p < 2; ++p) DrawNumber(192.0f + 48.0f * p, y, settings.padButton[p][r], 16, 16, kDim, 0);
    }

    Text(80, 384, "SOUND VOLUME", kDim);
    Text(80, 400, "MUSIC VOLUME", kDim);
    DrawNumber(352, 384, settings.volume[0], 16, 16, kDim, 0);
    DrawNumber(352, 400, settings.volume[1], 16, 16, kDim, 0);
    if (optionRow == OPTION_SOUND_VOLUME || optionRow == OPTION_MUSIC_VOLUME) {
        const bool sound = optionRow == OPTION_SOUND_VOLUME;
        // The selected volume row is redrawn in black over the dim one, also one pixel to the
        // left.
        const float y = sound ? 384.0f : 400.0f;
        Text(79, y, sound ? "SOUND VOLUME" : "MUSIC VOLUME", kBlack);
        DrawNumber(351, y, settings.volume[optionRow - OPTION_SOUND_VOLUME], 16, 16, kBlack, 0);
        Text(304 - k, y, "<", kWhite);
        Text(368 + k, y, ">", kWhite);
    }
}
