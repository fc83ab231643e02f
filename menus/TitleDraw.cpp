// The title scene's drawing: background, clouds, logo, cursor box, the main
// menu, the versus menu and the ranking screen.
#include <cstdint>
#include "LunaMath.h"
#include "LunaSprite.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"
#include "frame/ScreenFill.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Title.h"

namespace {

// Draws one frame of the title scene from the state that Update and HandleInput left behind,
// changing none of it. Draw goes from the background through clouds, logo and cursor box to the
// text of the current screen, with the slow motions computed straight from the frame counter. The
// menus share DrawMenu, while the ranking and option screens have methods of their own.
constexpr float kDepth = 32767.0f;
constexpr RECTF kPatch{0, 0, 4, 4};
constexpr uint32_t kDim = 0x80FFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

struct MenuText {
    const char* text;
    float x, y;
};

// The order must match MainMenuEntry, since mainCursor indexes this table. The y values follow the
// box targets in HandleInput, so moving a line means changing both.
constexpr MenuText kMain[6] = {
    {"SEQUENCE", 256, 320},        {"VERSUS", 272, 340},  {"SOLELY", 272, 360},
    {"CLIPBOARD GHOST", 200, 380}, {"RANKING", 264, 400}, {"OPTION", 272, 420},
};
constexpr MenuText kVersus[3] = {
    {"1P VS 2P", 256, 320}, {"1P VS AUTOMATON", 256, 340}, {"AUTOMATON VS AUTOMATON", 144, 360}};
constexpr const char* kLevels[4] = {"0 DISCONNECT", "1 NARROW", "2 BROAD", "3 FRAWLESS"};

// The ranking screen's layout.
constexpr float kRankingTitleX = 264, kRankingTitleY = 64;
constexpr float kRankingRowY = 112, kRankingRowStep = 24;
constexpr float kRankX = 112, kScoreX = 304, kNameX = 336;

// A full turn is 65536 units: 90 degrees give 16384. Taking a double keeps the fractions of a
// degree that the slow turns below depend on.
int32_t DegreesToAngle(double degrees) { return static_cast<int32_t>(degrees * 65536.0 / 360.0); }

void DrawMenu(const MenuText* entries, int count, int32_t cursor) {
    for (int i = 0; i < count; ++i) DrawString(entries[i].x, entries[i].y, entries[i].text, 16, 16, kDim);
    // The chosen entry is drawn a second time, in black and one unit to the left, over its dim
    // copy. A cursor out of range simply gets no highlight.
    if (cursor >= 0 && cursor < count) {
        const MenuText& e = entries[cursor];
        DrawString(e.x - 1, e.y, e.text, 16, 16, kBlack);
    }
}

}  // namespace

void Script_Title::Draw() {
    const double f = frame;

    // Background: a grey pulsing between 96 and 128.
    const float c = (LunaMath::Cos(DegreesToAngle(f / 5.0)) + 1.0f) * 0.5f;
    // The square makes the grey linger near its dark end. At frame 0 the cosine is 1 and the level
    // 128; half a cycle later, at frame 900, it is 96.
    const uint32_t level = 96u + static_cast<uint32_t>(32.0f * c * c);
    const uint32_t grey = 0xFF000000u | (level << 16) | (level << 8) | level;
    FillScreen(grey);

    // Two slowly turning cloud quads.
    const RECTF cloudSrc{static_cast<float>(f / 60.0), 0, 512, 512};
    // One degree in 40 frames, a full turn in 14400. The second quad turns the other way at a
    // slightly different rate, so the two keep shifting against each other.
    LunaSprite::DrawSquareRotate(GameResources::cloudBatch, {-160, -272, 1024, 1024}, kDepth, cloudSrc, 0x40FFFFFF,
                                 DegreesToAngle(f / 40.0), 1, 0, 0);
    LunaSprite::DrawSquareRotate(GameResources::cloudBatch, {-224, -272, 1024, 1024}, kDepth, cloudSrc, 0x40FFFFFF,
                                 DegreesToAngle(90.0 - f / 33.0), 1, 0, 0);

    // The other screens hide the logo, but Update keeps moving it, so it may reappear somewhere
    // else.
    if (screen == TITLE_MAIN || screen == TITLE_VERSUS) {
        LunaSprite::DrawSquareRotate(GameResources::effectBatch3, {logoX, logoY, 320, 63}, kDepth, {0, 448, 320, 63},
                                     0xFFFFFFFF, static_cast<int32_t>(logoAngle), 1, 0, 0);
    }

    // The cursor box, pulsing between alpha 64 and 192.
    const float s = LunaMath::Cos(DegreesToAngle(2.0 * f));
    // The square of the cosine repeats every 180 degrees, so the pulse takes 90 frames: alpha 192
    // at frame 0, 64 at frame 45.
    const uint32_t alpha = static_cast<uint32_t>(64.0f + 128.0f * s * s);
    // boxX and boxY are the centre, the quad wants its corner. The small patch is stretched to the
    // box, whatever its size.
    LunaSprite::DrawSquare(GameResources::effectBatch1, {boxX - boxW / 2, boxY - boxH / 2, boxW, boxH}, kDepth, kPatch,
                           (alpha << 24) | 0x00FFFFFF, 1);

    switch (screen) {
        case TITLE_MAIN: DrawMenu(kMain, 6, mainCursor); break;
        case TITLE_VERSUS:
            DrawMenu(kVersus, 3, versusCursor);
            // The range check guards the index into kLevels; a level outside it draws no line.
            if (automatonLevel >= 0 && automatonLevel < 4) DrawString(256, 392, kLevels[automatonLevel], 16, 16, kDim);
            break;
        case TITLE_RANKING: DrawRanking(); break;
        case TITLE_OPTION:
        case 5:
        case TITLE_ASSIGN_1P:
        case TITLE_ASSIGN_2P: DrawOption(); break;
        default: break;
    }
}

void Script_Title::DrawRanking() {
    DrawString(kRankingTitleX, kRankingTitleY, "RANKING", 16, 16, kDim);
    DrawString(kRankingTitleX - 1, kRankingTitleY, "RANKING", 16, 16, kBlack);
    const RankingRow* rows = Game().settings.ranking;
    // Eleven rows from y 112 to 352. The rows are read from the settings on each draw, so a
    // changed ranking shows at once.
    for (int i = 0; i < 11; ++i) {
        const float y = kRankingRowY + kRankingRowStep * i;
        DrawNumber(kRankX, y, i + 1, 16, 16, kDim, 0);
        DrawNumber(kScoreX, y, rows[i].score, 16, 16, kDim, 0);
        // Brings any stored number into 0 to 15 before it indexes the name table: 17 gives 1, -1
        // gives 15.
        const int32_t c = ((rows[i].charactor % 16) + 16) % 16;
        DrawString(kNameX, y, g_CharactorSelect.names.rows[c].name, 16, 16, kDim);
    }
}
