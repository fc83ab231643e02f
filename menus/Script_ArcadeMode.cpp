// The sequence scene: its rounds, the next-play screen and the way into
// each battle.
#include "menus/Script_ArcadeMode.h"
#include "LunaSprite.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameResources.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"
#include "frame/SceneTable.h"
#include "frame/ScreenFill.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Title.h"

// Runs a sequence of eight battles, showing a next-play screen before each one and an ending after
// the last. StartSequence resets the run and picks the first opponent; Update then counts down to
// Leave, which hands the round to g_Main. When a won battle switches back here, Enter moves on to
// the next round and files the results. The rounds count from 0, and endingFlag decides which half
// of Update, Draw and Leave applies.
Script_ArcadeMode g_ArcadeMode;

namespace {

void ClearResults(Script_ArcadeMode& scene) {
    for (int i = 0; i < 10; ++i) scene.resultSpirit[i] = scene.resultKill[i] = scene.resultTime[i] = 0;
    scene.endingScroll = 0;
    scene.continueUsed = 0;
}

}  // namespace

// For rounds 0 to 7 the offsets modulo 16 are 7, 14, 5, 12, 3, 10, 1 and 8, so a run meets eight
// different opponents and never the person's own character. Character 3 meets 10 first, then 1.
int32_t Script_ArcadeMode::Opponent(int32_t c, int32_t r) { return ((c + 7 * (r + 1)) % 16 + 16) % 16; }

void Script_ArcadeMode::Init() {
    leaveCounter = carriedSpirit = round = frame = endingFlag = 0;
    backgroundColour = textColour = 0xFFFFFFFF;
    humanSide = 0;
    names.Fill();
    ClearResults(*this);
}

void Script_ArcadeMode::Enter() {
    if (!g_Main.wonRoundWaiting) return;
    // Cleared at once so that one win advances one round. NextRound must come before RecordRound,
    // which files under round - 1.
    g_Main.wonRoundWaiting = 0;
    NextRound();
    // The kill gauge starts at 1400: what it lost is what the side erased.
    for (const Player& p : g_Main.players) {
        if (!p.automaton) RecordRound(p.spirit, 1400 - p.killGauge, g_Main.clearTime);
    }
}

void Script_ArcadeMode::StartSequence() {
    leaveCounter = carriedSpirit = round = frame = endingFlag = 0;
    backgroundColour = g_CharactorSelect.UiColour(UI_BACKGROUND);
    textColour = g_CharactorSelect.UiColour(UI_TEXT);
    Player* fields = g_Main.players;
    fields[1 - humanSide].SetCharactor(Opponent(fields[humanSide].charactor, 0));
    ClearResults(*this);
}

void Script_ArcadeMode::NextRound() {
    leaveCounter = frame = endingFlag = 0;
    round += 1;
    // Round 8 means that all eight battles are won; no further opponent is set, and RecordRound
    // still files the last one in slot 7.
    if (round >= 8) {
        endingFlag = 1;
        return;
    }
    Player* fields = g_Main.players;
    fields[1 - humanSide].SetCharactor(Opponent(fields[humanSide].charactor, round));
}

void Script_ArcadeMode::Update() {
    if (endingFlag) {
        UpdateEnding();
    } else {
        UpdateNextPlay();
    }
    // A leave requested in this update is already counted as 2 at its end, so Leave runs 29
    // updates after the request, once the fade has had time to run.
    if (leaveCounter == 30) Leave();
    frame += 1;
    if (leaveCounter >= 1) leaveCounter += 1;
}

void Script_ArcadeMode::Draw() {
    if (endingFlag) {
        DrawEnding();
    } else {
        DrawNextPlay();
    }
}

void Script_ArcadeMode::RecordRound(int32_t spirit, int32_t erased, int32_t clearTime) {
    const int32_t r = round - 1;
    // Only the eight round slots hold results; slot 8 holds the totals.
    if (r < 0 || r > 7) return;
    // The spirit passed in is a running total, so the round's gain is the difference from slot 8,
    // which must be read before it is overwritten. Totals of 300 and then 450 give gains of 300
    // and 150.
    resultSpirit[r] = spirit - resultSpirit[8];
    resultKill[r] = erased;
    resultTime[r] = clearTime;
    resultKill[8] += resultKill[r];
    resultTime[8] += resultTime[r];
    resultSpirit[8] = spirit;
    carriedSpirit = spirit;
}

void Script_ArcadeMode::TakeContinue() {
    continueUsed = 1;
    resultSpirit[8] = 0;
    resultKill[8] = 0;
}

void Script_ArcadeMode::UpdateNextPlay() {
    GameSystem& g = Game();
    if (frame == 180 || g.input.pad[humanSide].hold[BTN_A] == 1) {
        // Keeps a second press, or frame 180 arriving during the leave, from starting the fade
        // again.
        if (leaveCounter == 0) {
            g.StartFadeOut();
            leaveCounter = 1;
        }
    }
    if (frame == 0) {
        g_Main.RequestBackdrop();
        g_Main.players[0].SetCircuitPreset(g_Title.automatonLevel, round);
        g_Main.players[1].SetCircuitPreset(g_Title.automatonLevel, round);
        GameSound::SelectBattleMusic(round);
    }
}

void Script_ArcadeMode::Leave() {
    GameSystem& g = Game();
    if (endingFlag) {
        g.SwitchScene(NEXT_TITLE);
        return;
    }
    g.SwitchScene(g_Main);
    g_Main.OpenSequenceRound(round, humanSide, carriedSpirit);
}

void Script_ArcadeMode::DrawNextPlay() {
    FillScreen(backgroundColour);
    DrawString(160, 32, "NEXT PLAY", 32, 32, textColour);
    DrawNumber(464, 32, round + 1, 32, 32, textColour, 0);
    DrawString(288, 224, "VS", 32, 32, textColour);
    for (int s = 0; s < 2; ++s) {
        const int32_t c = ((g_Main.players[s].charactor % 16) + 16) % 16;
        const float x = 16.0f + 320.0f * s;
        DrawString(x, 360, names.rows[c].title, 8, 8, textColour);
        DrawString(x, 368, names.rows[c].name, 16, 16, textColour);
        // Picks the second picture of the character's pair, the one the select screen shows once
        // decided; c = 5 gives x 192 in the row at 128.
        const float cellX = 64.0f * (2 * (c % 4) + 1);
        // Side 0's portrait is mirrored so that the two face each other.
        const RECTF src =
            s == 0 ? RECTF{cellX + 64.0f, 128.0f * (c / 4), -64, 128} : RECTF{cellX, 128.0f * (c / 4), 64, 128};
        LunaSprite::DrawSquare(GameResources::charastandBatch, {96.0f + 320.0f * s, 96, 128, 256}, 32767.0f, src,
                               0xFFFFFFFF, 1);
    }
}
