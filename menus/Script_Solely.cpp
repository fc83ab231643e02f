// The solo menu scene: its input, its leave and its drawing.
#include "menus/Script_Solely.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameResources.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"
#include "frame/SceneTable.h"
#include "frame/ScreenFill.h"
#include "menus/Script_CharactorSelect.h"

// Offers six entries: the character select and five challenge battles. HandleInput moves the
// cursor or starts a leave, Update counts that leave to 30, and Leave then switches to the title,
// the character select or g_Main, depending on backFlag and the cursor. Both the person's input
// and the character shown belong to player 0. The cursor outlives a visit, while Enter resets the
// counters and backFlag.
Script_Solely g_Solely;

namespace {

constexpr float kDepth = 32767.0f;
constexpr RECTF kPatch{0, 0, 4, 4};

struct SoloEntry {
    const char* label;
    float y;
    const char* help;
};

// Entry 0 opens the character select; entries 1..5 are the challenges, each
// a battle prepared by Script_Main::SetMode.
constexpr int32_t kFirstChallengeEntry = 1;
// The order must match entries 1 to 5 of kEntries, since Leave indexes this with the entry less
// one: entry 3, SPIRIT HANDLER, takes index 2.
constexpr SetModeKind kChallengeModes[5] = {SETMODE_TRANSMIGRATION, SETMODE_REVIBE_TIME_LIMITED, SETMODE_SPIRIT_HANDLER,
                                            SETMODE_SPIRIT_BREAKTHROUGH, SETMODE_KILL_BREAKTHROUGH};

constexpr SoloEntry kEntries[6] = {
    {"HEROIC DEAD SELECT", 128, "[英霊ノ選択]\n\n再生する英霊を選択"},
    {"TRANSMIGRATION", 160, "[永久ノ輪廻]\n\n阻害されることのない永久"},
    {"REVIBE TIME LIMITED", 192, "[制限サレシ復活]\n\n時間内に魂を操作する量を競う"},
    {"SPIRIT HANDLER", 224, "[魂ノ運ビ手]\n\n魂の規定値を操作する時間を競う"},
    {"SPIRIT BREAKTHROUGH", 256, "[羽化-魂]\n\n魂による羽化までの時間を競う"},
    {"KILL BREAKTHROUGH", 288, "[羽化-千切リ]\n\n千切りによる羽化までの時間を競う"},
};

// A held direction fires on the press, then at 12, 18, 24 ... frames.
bool DirectionFires(int32_t hold) { return hold == 1 || (hold > 10 && hold % 6 == 0); }

// Brings any cursor into 0 to 5, negative ones too: -1 gives 5.
int32_t Entry(int32_t cursor) { return ((cursor % 6) + 6) % 6; }

}  // namespace

void Script_Solely::Init() {
    leaveCounter = cursor = frame = backFlag = 0;
    backgroundColour = 0xFF2B2520;
    cursorColours[0] = 0xFF3D3C39;
    cursorColours[1] = 0xFF404F48;
    textColour = 0xFF34A8A1;
    names.Fill();
}

// The cursor is left alone, so the menu reopens on the entry last used.
void Script_Solely::Enter() {
    frame = 0;
    leaveCounter = 0;
    backFlag = 0;
}

void Script_Solely::Update() {
    // Input is read only while no leave is running, so the chosen entry and backFlag cannot change
    // before Leave reads them. A press sets the counter to 1 and the same update raises it to 2;
    // Leave follows 29 updates after the press.
    if (leaveCounter == 0) {
        HandleInput();
    } else if (leaveCounter == 30) {
        Leave();
    }
    if (frame == 30 && leaveCounter == 0) GameSound::PlayMusic(MUSIC_MENU);
    frame += 1;
    if (leaveCounter >= 1) leaveCounter += 1;
}

void Script_Solely::HandleInput() {
    GameSystem& g = Game();
    const int32_t* hold = g.input.pad[0].hold;
    if (hold[BTN_A] == 1) {
        leaveCounter = 1;
        g.StartFadeOut();
        // The menu music goes on into the character select.
        if (cursor != 0) GameSound::FadeOutMusic();
        backFlag = 0;
        GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
    } else if (hold[BTN_B] == 1) {
        leaveCounter = 1;
        g.StartFadeOut();
        GameSound::FadeOutMusic();
        backFlag = 1;
        GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
    } else if (DirectionFires(hold[BTN_UP])) {
        // Adding 5 modulo 6 is one step up without going below zero: 0 goes to 5, and 3 to 2.
        cursor = (cursor + 5) % 6;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (DirectionFires(hold[BTN_DOWN])) {
        cursor = (cursor + 1) % 6;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
}

void Script_Solely::Leave() {
    GameSystem& g = Game();
    const int32_t entry = Entry(cursor);
    if (backFlag) {
        g.SwitchScene(NEXT_TITLE);
    } else if (entry < kFirstChallengeEntry) {
        // Flags and chooser are set before the switch, because the character select's Enter reads
        // the flags to set the number of choosers.
        g_CharactorSelect.SetModeFlags(false, true);
        g_CharactorSelect.SetChooser(0, 0);
        g.SwitchScene(NEXT_CHARACTOR_SELECT);
    } else {
        g.SwitchScene(g_Main);
        // Comes after the switch, so the challenge is set up once g_Main's own entry routine has
        // run.
        g_Main.SetMode(kChallengeModes[entry - kFirstChallengeEntry]);
    }
}

void Script_Solely::Draw() {
    FillScreen(backgroundColour);
    DrawString(144, 32, "SOLELY MODE", 32, 32, textColour);
    for (const SoloEntry& e : kEntries) DrawString(352, e.y, e.label, 8, 16, textColour);
    // The bar's y follows the 32-pixel spacing of kEntries, so cursor 2 lies at 192, beside REVIBE
    // TIME LIMITED. Its two colours alternate from frame to frame.
    LunaSprite::DrawSquare(GameResources::effectBatch1, {320, 128.0f + 32.0f * cursor, 256, 16}, kDepth, kPatch,
                           cursorColours[((frame % 2) + 2) % 2], 1);

    const int32_t c = ((g_Main.players[0].charactor % 16) + 16) % 16;
    DrawString(16, 360, names.rows[c].title, 8, 8, textColour);
    DrawString(16, 368, names.rows[c].name, 16, 16, textColour);
    // The negative source width mirrors the second picture of the pair, as for side 0 elsewhere: c
    // = 5 starts at x 256 and runs back to 192.
    LunaSprite::DrawSquare(GameResources::charastandBatch, {96, 96, 128, 256}, kDepth,
                           {128.0f * (c % 4 + 1), 128.0f * (c / 4), -64, 128}, 0xFFFFFFFF, 1);

    // The help is shown only until a leave starts. The texture is cleared first so that the text
    // of the entry shown before does not remain under the new one.
    if (leaveCounter == 0) {
        LunaTexture::ColorFill(GameResources::textTexture, 0);
        LunaFont::Begin(GameResources::systemFont, 1);
        LunaFont::DrawText(0, 0, 0xFFFFFFFF, kEntries[Entry(cursor)].help);
        LunaFont::End(GameResources::systemFont);
        LunaSprite::DrawSquare(GameResources::textBatch, {320, 352, 256, 256}, kDepth, {0, 0, 256, 256}, textColour, 1);
    }
}
