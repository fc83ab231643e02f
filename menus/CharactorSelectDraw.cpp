// The character select screen's drawing: cells, profiles, names, pictures.
#include "LunaSprite.h"
#include "battle/Script_Main.h"
#include "frame/GameResources.h"
#include "frame/GameText.h"
#include "frame/ScreenFill.h"
#include "menus/Script_CharactorSelect.h"

namespace {

// Paints the select screen back to front: background and heading, the sixteen cells in two rows of
// eight, then each shown side's profile, names and standing picture. It only reads the state that
// the scene's Update leaves behind, such as the cursors, decided flags and cell colours, and the
// two players in g_Main.
constexpr float kDepth = 32767.0f;

uint32_t Rgb(int32_t r, int32_t g, int32_t b) {
    return 0xFF000000u | (static_cast<uint32_t>(r) & 0xFFu) << 16 | (static_cast<uint32_t>(g) & 0xFFu) << 8 |
           (static_cast<uint32_t>(b) & 0xFFu);
}

}  // namespace

void Script_CharactorSelect::Draw() {
    FillScreen(UiColour(UI_BACKGROUND));
    DrawString(32, 16, "HEROIC DEAD SELECT", 32, 32, UiColour(UI_TEXT));

    for (int i = 0; i < 16; ++i) {
        const float x = 32.0f + 72.0f * (i % 8);
        const float y = 336.0f + 72.0f * (i / 8);
        LunaSprite::DrawSquare(GameResources::effectBatch2, {x, y, 64, 64}, kDepth, {448, 0, 64, 64},
                               Rgb(cellRed[i], cellGreen[i], cellBlue[i]), 1);
        const RECTF portrait{48.0f * (i % 8), 32.0f + 48.0f * (i / 8), 48, 48};
        // The portrait takes the inverse of its cell's colour, so the two stay in contrast while
        // the cell fades; a cell at 255 gives a portrait at 0.
        LunaSprite::DrawSquare(GameResources::effectBatch2, {x + 8, y + 8, 48, 48}, kDepth, portrait,
                               Rgb(255 - cellRed[i], 255 - cellGreen[i], 255 - cellBlue[i]), 1);
    }

    const bool modeFlag = arcadeFlag || soloFlag || ghostFlag;
    for (int s = 0; s < 2; ++s) {
        if (modeFlag && s != choosingSide) continue;
        const float x = 16.0f + 320.0f * s;
        g_Main.players[s].DrawProfile(x, 72, UiColour(UI_PANEL), UiColour(UI_PANEL_TEXT), UiColour(UI_BAR));

        const int32_t c = ((cursor[s] % 16) + 16) % 16;
        DrawString(x, 304, names.rows[c].title, 8, 8, UiColour(UI_TEXT));
        DrawString(x, 312, names.rows[c].name, 16, 16, UiColour(UI_TEXT));

        const int32_t d = decided[s] ? 1 : 0;
        const int32_t m = (s + 1) % 2;
        // Each character has two pictures side by side, and d picks the second once decided. For
        // side 0 the negative width mirrors it: c = 5 undecided starts at x 192 and runs back to
        // 128.
        const RECTF src{64.0f * (d + m + 2 * (c % 4)), 128.0f * (c / 4), 64.0f - 128.0f * m, 128};
        LunaSprite::DrawSquare(GameResources::charastandBatch, {96.0f + 320.0f * (s % 2), 96, 128, 256}, kDepth, src,
                               d ? 0xFFFFFFFFu : UiColour(s), 1);
    }
}
