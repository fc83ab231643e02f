// Bitmap-font digits and text on the hsfont batch, and the character chips.
#include "frame/GameText.h"
#include "LunaMath.h"
#include "LunaSprite.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"

namespace {

// Draws digits, text and character chips as textured quads, placing each by arithmetic on fixed
// cell sizes. Text bytes pass through GlyphOf to a glyph number and through GlyphSource to a cell
// of the font texture, while DrawNumber addresses its digit rows directly. The quads go into
// sprite batches, so calls belong between the BeginBatches and RenderBatches of GameSystem::Draw.
constexpr float kDepth = 32767.0f;
constexpr int kMaxGlyphs = 80;

// Sixteen 8 by 8 glyphs to a row, starting 8 pixels down because the top row holds the small
// digits of DrawNumber. For '5' the glyph is 53 - 16 = 37, column 5 of row 2, so the cell is at
// (40, 24).
RECTF GlyphSource(uint8_t ch) {
    const int32_t g = GlyphOf(ch);
    return RECTF{static_cast<float>(8 * (g % 16)), static_cast<float>(8 * (g / 16) + 8), 8.0f, 8.0f};
}

}  // namespace

int32_t GlyphOf(uint8_t ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 65;
    // Digits start at glyph 32, the first of the third row.
    if (ch >= '0' && ch <= '9') return ch - 16;
    switch (ch) {
        case '.': return 26;
        case ':': return 27;
        case '+': return 28;
        case '-': return 29;
        case '*': return 30;
        case '/': return 31;
        case '<': return 45;
        case '>': return 46;
        case '@': return 47;
        case '_': return 61;
        case '(': return 62;
        case ')': return 63;
        case '\'': return 77;
        default: return 79;
    }
}

// x is the place of the last digit; the others extend to the left. For 305 the count is 3 and the
// digits 5, 0 and 3 are drawn at x, x - w and x - 2w. A negative number draws nothing.
void DrawNumber(float x, float y, int32_t n, float w, float h, uint32_t colour, int32_t style) {
    const float cellY = style == 1 ? 32.0f : 0.0f;
    const float cellH = style == 1 ? 16.0f : 8.0f;
    // The digit count comes from repeated float division.
    float f = static_cast<float>(n);
    int32_t count = 0;
    while (f >= 1.0f) {
        f = f / 10.0f;
        ++count;
    }
    int32_t p = 1;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t divisor = k <= 9 ? p : 1;
        const int32_t digit = (n / divisor) % 10;
        const RECTF dst{x - static_cast<float>(k) * w, y, w, h};
        const RECTF src{8.0f * static_cast<float>(digit), cellY, 8.0f, cellH};
        LunaSprite::DrawSquare(GameResources::hsfontBatch, dst, kDepth, src, colour, 1);
        // Stops at 1,000,000,000, the largest power of ten an int32_t holds; one more step would
        // overflow.
        if (k < 9) p *= 10;
    }
    // Zero gives a digit count of 0, so the loop above draws nothing and the single digit is drawn
    // here.
    if (n == 0) {
        const RECTF dst{x, y, w, h};
        const RECTF src{0.0f, cellY, 8.0f, cellH};
        LunaSprite::DrawSquare(GameResources::hsfontBatch, dst, kDepth, src, colour, 1);
    }
}

void DrawChar(float x, float y, uint8_t ch, float w, float h, uint32_t colour) {
    LunaSprite::DrawSquare(GameResources::hsfontBatch, RECTF{x, y, w, h}, kDepth, GlyphSource(ch), colour, 1);
}

void DrawString(float x, float y, const char* text, float w, float h, uint32_t colour) {
    if (!text) return;
    // Stops at the terminator or after 80 bytes. A byte without a glyph, a space included, still
    // takes one cell of width w.
    for (int i = 0; i < kMaxGlyphs && text[i] != '\0'; ++i)
        DrawChar(x + static_cast<float>(i) * w, y, static_cast<uint8_t>(text[i]), w, h, colour);
}

void DrawCharRotated(float x, float y, uint8_t ch, float w, float h, uint32_t colour, int32_t angle) {
    LunaSprite::DrawSquareRotate(GameResources::hsfontBatch, RECTF{x, y, w, h}, kDepth, GlyphSource(ch), colour, angle,
                                 1, 0.0f, 0.0f);
}

void DrawStringRotated(float x, float y, const char* text, float w, float h, uint32_t colour, int32_t angle) {
    if (!text) return;
    for (int i = 0; i < kMaxGlyphs && text[i] != '\0'; ++i) {
        const float along = w * static_cast<float>(i);
        // Each glyph is moved along the turned baseline and also turned by the same angle, so the
        // string rotates about its start as one line.
        DrawCharRotated(x + LunaMath::Cos(angle) * along, y + LunaMath::Sin(angle) * along,
                        static_cast<uint8_t>(text[i]), w, h, colour, angle);
    }
}

void GameSystem::DrawCharaChip(float x, float y, int32_t kind, int32_t anim, uint32_t colour) {
    switch (kind) {
        case 12:
            // Kinds 12 to 15 have one still cell each and ignore anim. They lie from x 192 on,
            // right of the four 48-pixel steps of the first column.
            chipSrc = RECTF{192, 0, 32, 32};
            chipDst = RECTF{x - 16, y - 16, 32, 32};
            break;
        case 13:
            chipSrc = RECTF{224, 0, 32, 32};
            chipDst = RECTF{x - 16, y - 16, 32, 32};
            break;
        case 14:
            chipSrc = RECTF{192, 128, 48, 48};
            chipDst = RECTF{x - 24, y - 32, 48, 48};
            break;
        case 15:
            chipSrc = RECTF{192, 176, 48, 48};
            chipDst = RECTF{x - 24, y - 32, 48, 48};
            break;
        default: {
            // Each of the four steps lasts 8 counts of anim. Kind 9 with anim 20 gives step 2, so
            // the source is x = 256 + 96 = 352 and y = 64: eight kinds are stacked per 256-pixel
            // column.
            const int32_t step = (anim / 8) % 4;
            chipSrc =
                RECTF{static_cast<float>((kind / 8) * 256 + step * 48), static_cast<float>((kind % 8) * 64), 48, 64};
            chipDst = RECTF{x - 24, y - 32, 48, 64};
            break;
        }
    }
    LunaSprite::DrawSquare(GameResources::charachipBatch, chipDst, kDepth, chipSrc, colour, 1);
}
