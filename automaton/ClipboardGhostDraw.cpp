// Drawing the circuit editor: its menu, the circuit setting and the slot lists.
#include <cstdio>

#include "LunaSprite.h"
#include "LunaTexture.h"
#include "automaton/CircuitTable.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"
#include "frame/ScreenFill.h"

namespace {

// Draws whichever editor screen is current, reading the script's state without changing it. Draw
// picks the screen, and each one fills the background first, then lays text, numbers and the
// cursor box over it. The menu and the setting page also show a help text, which HelpBox writes
// into a shared texture and then draws as one square. Numbers come from the editor's own values
// array, one set per side, not from the players' circuitValues.
constexpr uint32_t kDim = 0xFF2080C0;
constexpr uint32_t kNormal = 0xFF20C7FE;
constexpr uint32_t kCursor = 0xFFFDC620;
constexpr uint32_t kBright = 0xFF60FEFE;
constexpr uint32_t kHelp = 0xFF7F7FBF;
constexpr RECTF kPlain{0, 0, 4, 4};

void Plain(LSPRITE batch, const RECTF& dst, uint32_t colour) {
    LunaSprite::DrawSquare(batch, dst, 32767.0f, kPlain, colour, 1);
}

void HelpBox(const char* text, const RECTF& dst, float sourceSize) {
    // Without the clearing, the previous help text would remain under the new one.
    LunaTexture::ColorFill(GameResources::textTexture, 0);
    LunaFont::Begin(GameResources::systemFont, 1);
    LunaFont::DrawText(0, 0, 0xFFFFFFFF, text);
    LunaFont::End(GameResources::systemFont);
    LunaSprite::DrawSquare(GameResources::textBatch, dst, 32767.0f, {0, 0, sourceSize, sourceSize}, kHelp, 1);
}

}  // namespace

void Script_ClipboardGhost::Draw() {
    switch (screen) {
        case GHOST_MENU: DrawMenu(); break;
        case GHOST_CIRCUIT_SETTING: DrawCircuitSetting(); break;
        case GHOST_LOAD_LIST:
        // Both lists share one routine, which looks at screen again to tell loading from saving.
        case GHOST_SAVE_LIST: DrawSlotList(); break;
        default: break;
    }
}

void Script_ClipboardGhost::DrawMenu() {
    FillScreen(0xFF000000);
    DrawString(200, 32, "CLIPBOARD GHOST", 16, 16, kDim);
    for (int i = 0; i < 8; ++i) {
        const MenuEntryText& e = kGhostMenuEntries[i];
        // A label dims only when neither side can use the entry; the marks further down show each
        // side separately.
        const bool dim = EntryUnavailable(i, 0) && EntryUnavailable(i, 1);
        DrawString(e.x, e.y, e.label, 16, 16, dim ? kDim : kNormal);
    }
    // The mask keeps the index within the eight entries.
    const MenuEntryText& current = kGhostMenuEntries[menuCursor & 7];
    DrawString(current.x, current.y, current.label, 16, 16, kCursor);

    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 8; ++i) {
            if (EntryUnavailable(i, s)) continue;
            Plain(GameResources::effectBatch1, {128.0f + 368.0f * s, kGhostMenuEntries[i].y, 16, 16}, kNormal);
        }
    }
    // Half of the growth beyond 16 is taken off each coordinate, so the box stays centred on its
    // 16-pixel cell: size 48 starts 16 pixels up and left.
    Plain(GameResources::effectBatch1, {boxX - (boxSize - 16) / 2, boxY - (boxSize - 16) / 2, boxSize, boxSize},
          kCursor);
    // The help text disappears as soon as leaveCounter leaves zero.
    if (leaveCounter == 0) HelpBox(current.help, {192, 400, 256, 256}, 256);

    for (int s = 0; s < 2; ++s) {
        const Player& field = g_Main.players[s];
        const float px = 48.0f + 480.0f * s;
        const int32_t c = field.charactor & 15;
        const uint32_t frameColour = field.automaton ? kBright : kNormal;
        LunaSprite::DrawSquare(GameResources::effectBatch2, {px, 384, 64, 64}, 32767.0f, {448, 0, 64, 64}, frameColour,
                               1);
        // The portraits lie eight to a row, 48 pixels apart, starting 32 down: character 10 is cut
        // from x 96, y 80.
        LunaSprite::DrawSquare(GameResources::effectBatch2, {px + 8, 392, 48, 48}, 32767.0f,
                               {static_cast<float>((c % 8) * 48), static_cast<float>((c / 8) * 48 + 32), 48, 48}, kDim,
                               1);
        // Fifteen characters of 8 pixels make 120, so starting 28 left of the 64-pixel frame
        // centres the longer label.
        DrawString(px - 28, 456, field.automaton ? "CLIPBOARD GHOST" : " BOOTLEG GHOST", 8, 8, frameColour);
        const float vx = s == 0 ? 0.0f : 632.0f;
        for (int i = 0; i < kCircuitCount; ++i) DrawNumber(vx, 64.0f + 8 * i, values[s].v[i], 8, 8, kNormal, 0);
    }
}

void Script_ClipboardGhost::DrawCircuitSetting() {
    FillScreen(0xFF000000);
    DrawString(200, 32, "CIRCUIT SETTING", 16, 16, kDim);
    // Steps through 0, 4 and 8, changing every 20 frames, and pushes the arrows outward by that
    // much; frame 45 gives 8.
    const int32_t o = 4 * ((frame / 20) % 3);
    const int32_t rows = pageRowCount[page];
    auto rowColour = [this](int32_t r) { return r == row ? kCursor : kNormal; };

    DrawString(64, 64, CircuitTableRow(page, 0).name, 16, 16, rowColour(0));
    if (row == 0) {
        DrawChar(40.0f - o, 64, '<', 16, 16, kBright);
        DrawChar(504.0f + o, 64, '>', 16, 16, kBright);
    }
    for (int32_t r = 1; r <= rows; ++r) {
        DrawString(64, 80.0f + 32 * r, CircuitTableRow(page, r).name, 16, 16, rowColour(r));
    }
    if (page < kTemplatePage) {
        for (int32_t r = 1; r <= rows; ++r) {
            // Row 0 is the header, so row 1 holds the page's first circuit, hence the - 1.
            const int32_t v = values[side].v[pageFirstIndex[page] + r - 1];
            DrawNumber(24, 80.0f + 32 * r, v, 16, 16, v > 0 ? kBright : kDim, 0);
        }
    } else {
        // The template page has one number, resetValue, at the height of row 1 (80 + 32).
        DrawNumber(24, 112, resetValue, 16, 16, kBright, 0);
    }
    // Arrows appear only beside a row with a number; the header has its own pair above, and later
    // template rows have none.
    if ((row > 0 && page < kTemplatePage) || (page == kTemplatePage && row == 1)) {
        DrawChar(8.0f - o, 80.0f + 32 * row, '<', 16, 16, kBright);
        DrawChar(40.0f + o, 80.0f + 32 * row, '>', 16, 16, kBright);
    }
    Plain(GameResources::effectBatch1, {boxX - (boxSize - 16) / 2, boxY - (boxSize - 16) / 2, boxSize, boxSize}, kDim);

    char help[512];
    const char* text = CircuitTableRow(page, row).help;
    if (page == kTemplatePage && row == 1) {
        // Only this row's help is used as a format, taking resetValue; the others are drawn as
        // they stand. The result is cut to fit the 512-byte buffer.
        std::snprintf(help, sizeof help, text, resetValue);
        text = help;
    }
    HelpBox(text, {128, 400, 512, 512}, 512);
}

void Script_ClipboardGhost::DrawSlotList() {
    FillScreen(0xFF000000);
    const bool load = screen == GHOST_LOAD_LIST;
    DrawString(288, 32, load ? "LOAD" : "SAVE", 16, 16, kDim);
    for (int i = 0; i < 10; ++i) {
        const float x = i % 2 == 0 ? 224.0f : 192.0f;
        const float y = 96.0f + 32 * i;
        const CircuitSlot& slot = slots[i];
        if (slot.valid) {
            // When saving, filled slots away from the cursor are dimmed; when loading they keep
            // the normal colour.
            uint32_t colour = i == slotCursor ? kCursor : (load ? kNormal : kDim);
            Game().DrawCharaChip(x, y, static_cast<int32_t>(slot.character & 15), frame, 0xFFFFFFFF);
            slot.DrawValues(x, y, colour);
        } else {
            // An empty slot keeps this colour even under the cursor, so only the box marks it.
            DrawString(x, y, "EMPTY", 16, 16, kHelp);
        }
    }
    Plain(GameResources::effectBatch1, {boxX - (boxSize - 16) / 2, boxY - (boxSize - 16) / 2, boxSize, boxSize},
          kCursor);
}
