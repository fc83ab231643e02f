// A side's field: cells, backing, chip, aim preview, banners and name.
#include <cstdint>
#include "LunaMath.h"
#include "LunaSprite.h"
#include "battle/Player.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"

namespace {

// Draws one player's side from its current state, from the dark backing up to the banner and the
// rotated name. PreviewOf turns the state into a set of switches, PreviewPiece picks the four
// crystals to show, and DrawAimPreview combines both with the fill heights of the two columns
// under the cursor. Positions are pixels from originX and originY, with 16 pixels to a cell and 24
// rows to the height of the backing.
constexpr float kDepth = 32767.0f;
constexpr uint32_t kWhite = 0xFFFFFFFF;

void BlockQuad(float x, float y, float w, float h, float sx, float sy, float sw, float sh, uint32_t colour) {
    LunaSprite::DrawSquare(GameResources::blockBatch, RECTF{x, y, w, h}, kDepth, RECTF{sx, sy, sw, sh}, colour, 1);
}

// A full turn is 65536 units, so 90 degrees give 16384; the 64-bit product keeps long frame counts
// from overflowing before the division.
int32_t DegreesToAngle(int64_t degrees) { return static_cast<int32_t>(degrees * 65536 / 360); }

// What the aim preview shows in a state.
struct Preview {
    bool lines;
    bool crystals;
    bool ghosts;
    bool toColumnTop;  // lines end at the column's top crystal, not at the ghosts
    uint32_t lineColour;
    uint32_t ghostColour;
};

// Returns false and leaves out untouched when the state has no preview, or when the wait of
// PS_RESET has run out, so test the result before reading out.
bool PreviewOf(int32_t state, int32_t wait, Preview& out) {
    switch (state) {
        case PS_AIMING: out = {true, true, true, false, 0x80FFFFFF, 0x80FFFFFF}; return true;
        case PS_FALLING:
        case PS_LANDED:
        case PS_ERASING: out = {true, false, false, true, 0x40FFFFFF, 0}; return true;
        case PS_TURN_END: out = {true, true, true, false, 0x60FFFFFF, 0x60FFFFFF}; return true;
        case PS_RESET:
            if (wait <= 0) return false;
            out = {true, true, true, false, 0x60FFFFFF, 0x60FFFFFF};
            return true;
        default: return false;
    }
}

}  // namespace

// The sheet has a 64-pixel band per colour: linked shapes on its first row, excited ones 16 lower,
// sealed ones 32 lower. Colour 3 with links 5 reads from (80, 128). A seal hides links and
// excitement, and seals of 16 or more share the last column. x and y are the cell's centre.
void FieldCell::Draw() const {
    if (content <= 0) return;
    const float band = 64.0f * (content - 1);
    float sx, sy;
    if (seal <= 0) {
        sx = 16.0f * (links & 15u);
        sy = excited ? band + 16 : band;
    } else {
        sx = seal >= 16 ? 240.0f : 16.0f * (seal - 1);
        sy = band + 32;
    }
    BlockQuad(x - 8, y - 8, 16, 16, sx, sy, 16, 16, kWhite);
}

void Player::Draw() {
    LunaSprite::DrawSquare(GameResources::effectBatch1, RECTF{originX, originY, 192, 384}, kDepth, RECTF{0, 0, 15, 15},
                           0x80000000, 1);

    if (state != PS_LOSE_BANNER) {
        GameOf(game).DrawCharaChip(originX + 16.0f * cursorLine + 16, originY - 24, charactor, frameCounter,
                                   state == PS_OUT ? 0xFF000000 : kWhite);
    }

    DrawAimPreview();

    // The range test depends on the order of the state constants from PS_AIMING to PS_ERASING.
    const int32_t topRow = state >= PS_AIMING && state <= PS_ERASING ? 28 : 32;
    for (int32_t column = 0; column < kColumns; ++column) {
        for (int32_t row = 0; row < topRow; ++row) fields[0][column][row].Draw();
    }

    DrawAnnouncedAttack(originX, originY - 80);
    DrawBanner();
    DrawStringRotated(originX - 8, originY + 374, name, 8, 8, kWhite, 0xC000);
}

void Player::PreviewPiece(int32_t shown[4]) const {
    if (state == PS_AIMING) {
        for (int32_t i = 0; i < 4; ++i) shown[i] = piece[i];
        return;
    }
    // In PS_RESET the counter has already moved on, so the piece now arriving is the one before
    // it; DrawNext makes the same correction.
    BuildPiece(state == PS_RESET ? pieceCounter - 1 : pieceCounter, shown);
    // The next piece shows its top crystals only while it drops in.
    if (state != PS_TURN_END && state != PS_RESET) shown[PIECE_TL] = shown[PIECE_TR] = 0;
}

void Player::DrawAimPreview() {
    Preview preview;
    if (!PreviewOf(state, waitCounter, preview)) return;
    const float ox = originX;
    const float oy = originY;
    const int32_t c = cursorLine;
    int32_t shown[4];
    PreviewPiece(shown);
    // The squared timer moves the two columns' crystals in opposite directions: at 4 the offset is
    // 16 pixels, so each appears in the other's column.
    const int32_t swap = state == PS_AIMING && swapTimer > 0 ? swapTimer * swapTimer : 0;
    // The arriving piece hangs 4 pixels higher for each frame of wait, and reaches its place at 0.
    const int32_t dy = state == PS_TURN_END || state == PS_RESET ? 4 * waitCounter : 0;
    int32_t fill[2];
    float dx[2];
    for (int32_t k = 0; k < 2; ++k) {
        fill[k] = GetColumnFill(0, c + k);
        dx[k] = static_cast<float>(k == 0 ? swap : -swap);
    }

    for (int32_t k = 0; k < 2; ++k) {
        const int32_t colour = shown[k];
        if (colour < 1 || colour > 4) continue;
        // With 5 cells filled, the line is 304 pixels long down to the column's top, 288 down to a
        // single ghost, and 272 when a second ghost is stacked on it.
        int32_t h = preview.toColumnTop ? 16 * (24 - fill[k]) : 16 * (23 - fill[k]);
        if (!preview.toColumnTop && shown[2 + k] != 0) h -= 16;
        // Over a column filled to the top there is no line left to draw.
        if (h <= 0) continue;
        // The source is one texel inside the crystal's own band, stretched, so the line takes the
        // crystal's colour.
        BlockQuad(ox + 16.0f * (c + k) + 7 + dx[k], oy, 2, static_cast<float>(h), 4, 64.0f * colour - 60, 1, 1,
                  preview.lineColour);
    }
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t colour = shown[i];
        if (colour < 1 || colour > 4) continue;
        const int32_t k = i % 2;
        const int32_t level = i / 2;
        const float x = ox + 16.0f * (c + k) + dx[k];
        const float band = 64.0f * (colour - 1);
        if (preview.crystals) BlockQuad(x, oy - 16 - 16.0f * level - dy, 16, 16, 0, band, 16, 16, kWhite);
        if (preview.ghosts) {
            // Ghosts stand where the piece would land: over 5 filled cells, the lower one is in
            // row 18 from the top and the upper one in row 17.
            BlockQuad(x, oy + 16.0f * (23 - level - fill[k]), 16, 16, 0, band, 16, 16, preview.ghostColour);
        }
    }
}

// WIN bobs over the field; LOSE shakes for the first half of every two seconds.
void Player::DrawBanner() {
    const int32_t f = frameCounter;
    if (state == PS_WIN_BANNER) {
        const float bob = 32.0f * LunaMath::Cos(DegreesToAngle(2LL * f));
        DrawString(originX + 48, originY + 96 + bob, "WIN", 32, 32, kWhite);
    } else if (state == PS_LOSE_BANNER) {
        const int32_t phase = f % 120;
        // The swing starts at 30 pixels and shrinks evenly to nothing by frame 60 of the cycle.
        const float shake = phase < 60 ? LunaMath::Cos(DegreesToAngle(24LL * f)) * (60 - phase) * 0.5f : 0.0f;
        DrawString(originX + 32 + shake, originY + 288, "LOSE", 32, 32, kWhite);
    }
}
