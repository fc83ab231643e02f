// The sequence ending: the scrolling roll with the credits, the results of
// the eight battles and the farewell.
#include <cstdio>
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"
#include "frame/ScreenFill.h"
#include "menus/Script_ArcadeMode.h"

namespace {

// The scroll past which the roll fades out.
constexpr int32_t kEndingLength = 2752;

// A section of the roll. Its current top is top minus the scroll, and both bounds are exclusive:
// kProduct is hidden at scroll 0, where y is 480, and shows from scroll 1. The bottom bound has to
// follow the height of the section, or its last lines vanish while still on screen.
struct Block {
    int32_t top;     // top y at scroll 0
    int32_t bottom;  // drawn while the top lies above this bound ... and below 480
};
constexpr Block kProduct{480, -16};
constexpr Block kOrigin{688, -80};
constexpr Block kStaff{944, -240};
constexpr Block kResult{1360, -1120};
// Six lines of 16 make 96, hence the bound. The top reaches -96 at scroll 2656 + 96 = 2752, which
// is kEndingLength, so the fade begins once the farewell has gone. A longer farewell needs all
// three values changed, and the loop count in DrawEnding.
constexpr Block kFarewell{2656, -96};

// Credits: texts about this project only.
constexpr const char* kGroupNames[2] = {"GRAVEWHIRL PROJECT", "A FALLING CRYSTAL GAME"};
constexpr const char* kAllWorks = "THE TEAM";
constexpr const char* kTestPlay[2] = {"AUTOMATON", "HEADLESS RIG"};
constexpr const char* kSpecialThanks = "EVERY PLAYER";

constexpr const char* kFarewellLines[6] = {
    "ALL PLAYING WAS OVER.",          "THE HEROIC DEAD SATISFIED.", "TERMINATING PLAY SYSTEM VER.",
    "         (DERAVEZ UVIDUDU 1.0)", "SEE YOU NEXT REVIVE.",       "BYE-BYE.",
};

bool Visible(float y, const Block& block) { return y > block.bottom && y < 480.0f; }

}  // namespace

// Does not advance frame itself; the music would start again on each call while frame stayed 0.
void Script_ArcadeMode::UpdateEnding() {
    GameSystem& g = Game();
    if (frame == 0) {
        GameSound::SelectBattleMusic(10);
        GameSound::PlayMusic(MUSIC_BATTLE);
    }
    // The scroll can move by 15 at a time and step over the exact length, so this tests for
    // greater. leaveCounter lets the fade start only once, while the roll goes on moving behind
    // it.
    if (endingScroll > kEndingLength && leaveCounter == 0) {
        g.StartFadeOut();
        GameSound::FadeOutMusic();
        leaveCounter = 1;
    }
    endingScroll += 1;
    // Holding A on the person's pad makes 15 a frame instead of 1: from scroll 0 the fade then
    // comes after 184 updates instead of 2753.
    if (g.input.pad[humanSide].hold[BTN_A] > 0) endingScroll += 14;
}

void Script_ArcadeMode::DrawEnding() {
    FillScreen(backgroundColour);
    const auto text = [this](float x, float y, const char* s) { DrawString(x, y, s, 16, 16, textColour); };
    const auto number = [this](float x, float y, int32_t n) { DrawNumber(x, y, n, 16, 16, textColour, 0); };
    const float scroll = static_cast<float>(endingScroll);

    float y = kProduct.top - scroll;
    // The x values are fixed per text. At 16 a letter these 11 letters take 176, so starting at
    // 232 centres them on 320; a text of another length needs another x.
    if (Visible(y, kProduct)) text(232, y, "GRAVEWHIRL.");

    y = kOrigin.top - scroll;
    if (Visible(y, kOrigin)) {
        text(256, y, "ORIGINAL");
        text(216, y + 32, kGroupNames[0]);
        text(176, y + 48, kGroupNames[1]);
    }

    y = kStaff.top - scroll;
    if (Visible(y, kStaff)) {
        text(280, y, "STAFF");
        text(248, y + 32, "ALL WORKS");
        text(280, y + 48, kAllWorks);
        text(248, y + 96, "TEST PLAY");
        text(296, y + 112, kTestPlay[0]);
        text(280, y + 128, kTestPlay[1]);
        text(208, y + 176, "SPECIAL THANKS");
        text(216, y + 192, kSpecialThanks);
    }

    y = kResult.top - scroll;
    if (Visible(y, kResult)) {
        text(272, y, "RESULT");
        // Opponent derives the fighter of each battle from the person's character, so that
        // character must still be the one the sequence was played with.
        const int32_t c = g_Main.players[humanSide & 1].charactor;
        for (int i = 0; i < 8; ++i) {
            // A battle takes 128 units, so the eight fill y to y + 1024, and TOTAL at y + 1056
            // stands where a ninth PLAY line would.
            const float t = y + 128.0f * i;
            char play[16];
            std::snprintf(play, sizeof play, "PLAY%d:", i + 1);
            text(128, t + 32, play);
            text(256, t + 32, names.rows[Opponent(c, i)].name);
            text(128, t + 48, "SPIRIT:");
            number(384, t + 48, resultSpirit[i]);
            text(128, t + 64, "KILL:");
            number(384, t + 64, resultKill[i]);
            text(128, t + 80, "TIME:");
            // Times are counted in sixtieths of a second and cut to whole seconds: 3599 shows 59.
            number(384, t + 80, resultTime[i] / 60);
            text(416, t + 80, "SEC");
        }
        text(128, y + 1056, "TOTAL");
        // A continue hides the totals, but the lines of the single battles above stay. Index 8 of
        // the result arrays holds the total, after the battles at 0 to 7.
        if (continueUsed) {
            text(128, y + 1072, "NO DATA");
        } else {
            text(128, y + 1072, "SPIRIT:");
            number(384, y + 1072, resultSpirit[8]);
            text(128, y + 1088, "KILL:");
            number(384, y + 1088, resultKill[8]);
            text(128, y + 1104, "TIME:");
            number(384, y + 1104, resultTime[8] / 60);
            text(416, y + 1104, "SEC");
            text(32, y + 1120, "AVR. KILL SPIRIT:");
            // Nothing torn: the average reads 0.
            number(384, y + 1120, resultKill[8] != 0 ? resultSpirit[8] / resultKill[8] : 0);
        }
    }

    y = kFarewell.top - scroll;
    if (Visible(y, kFarewell)) {
        for (int i = 0; i < 6; ++i) text(64, y + 16.0f * i, kFarewellLines[i]);
    }
}
