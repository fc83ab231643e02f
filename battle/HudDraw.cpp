// The battle scene's draw pass, the centre and solo panels, and the side
// displays drawn into them.
#include <cstdint>
#include "LunaMath.h"
#include "LunaSprite.h"
#include "battle/Script_Main.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"

namespace {

// Draws the battle screen from the state of Script_Main and its players. Script_Main::Draw picks
// the parts by phase, pause and mode: a versus battle gets DrawHud for two sides, a solo mode gets
// it for one side plus DrawSolelyHud, and the pause menu replaces both along with the grids. The
// panel helpers take the number of sides n and shift their columns by it, and Quad, Backing and
// Icon16 turn their positions into sprites. The Player methods at the end draw the queue of next
// pieces, an announced attack and a character's bonus chart.
constexpr float kDepth = 32767.0f;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBacking = 0x80000000;

void Quad(LSPRITE batch, float x, float y, float w, float h, float sx, float sy, float sw, float sh, uint32_t colour) {
    // Both rectangles are given as a corner with width and height, not as two corners.
    LunaSprite::DrawSquare(batch, RECTF{x, y, w, h}, kDepth, RECTF{sx, sy, sw, sh}, colour, 1);
}

void Backing(float x, float y, float w, float h) {
    // Stretches a small area of the sheet over the panel in black at about half opacity.
    Quad(GameResources::effectBatch1, x, y, w, h, 0, 0, 15, 15, kBacking);
}

void Icon16(float x, float y, float sx, float sy) {
    Quad(GameResources::effectBatch2, x, y, 16, 16, sx, sy, 16, 16, kWhite);
}

// Angle units of frame × degreesPerFrame, truncated toward zero.
int32_t FrameAngle(int32_t frame, int32_t degreesPerFrame) {
    // A full turn is 65536 units, so 30 frames at 12 degrees give exactly one turn. The product is
    // taken in 64 bits because at 5 degrees per frame it would leave the 32-bit range after frame
    // 6553.
    return static_cast<int32_t>(static_cast<int64_t>(frame) * degreesPerFrame * 65536 / 360);
}

// White whose alpha pulses between 127 and 255 every 30 frames.
uint32_t PulseColour(int32_t frame) {
    // The cosine is 1 at frame 0, giving 191 + 64 = 255, and -1 at frame 15, giving 191 - 64 =
    // 127.
    const int32_t a = 191 - static_cast<int32_t>(-64.0f * LunaMath::Cos(FrameAngle(frame, 12)));
    return (static_cast<uint32_t>(a) << 24) | 0xFFFFFFu;
}

// Source cell of a win icon by kind (knock-out, spirit, kill).
void WinIconSource(int32_t kind, float& sx, float& sy) {
    switch (kind) {
        case 1:
            sx = 0;
            sy = 16;
            break;
        case 2:
            sx = 16;
            sy = 16;
            break;
        // Kind 0 and any unknown kind share this cell.
        default:
            sx = 16;
            sy = 0;
            break;
    }
}

const char* SoloName(int32_t mode) {
    switch (mode) {
        case MODE_TRANSMIGRATION: return "TRANSMIGRATION";
        case MODE_REVIBE_TIME_LIMITED: return "REVIBE TIME LIMITED";
        case MODE_SPIRIT_HANDLER: return "SPIRIT HANDLER";
        case MODE_SPIRIT_BREAKTHROUGH: return "SPIRIT BREAKTHROUGH";
        case MODE_KILL_BREAKTHROUGH: return "KILL BREAKTHROUGH";
        default: return "";
    }
}

void DrawLabelledNumber(float y, const char* label, int32_t n) {
    DrawString(448, y, label, 8, 8, kWhite);
    DrawNumber(560, y + 8, n, 16, 16, kWhite, 0);
}

// STELLA in hundredths, shown as a decimal.
void DrawStella(int32_t stella) {
    DrawString(288, 8, "STELLA", 8, 8, kWhite);
    DrawNumber(312, 16, stella / 100, 8, 16, kWhite, 0);
    DrawString(320, 16, ".", 8, 16, kWhite);
    // The hundredths are drawn as a plain number, so a missing tens digit needs its own 0: 1205
    // shows as 12, the point, this 0 and then 5.
    if ((stella % 100) / 10 == 0) DrawNumber(328, 16, 0, 8, 16, kWhite, 0);
    DrawNumber(336, 16, stella % 100, 8, 16, kWhite, 0);
    Backing(288, 16, 64, 16);
}

void DrawNextPieces(Player* players, int32_t n) {
    for (int32_t p = 0; p < n; ++p) {
        const float x = 240.0f + 96.0f * p;
        DrawString(x + 16, 48, "NEXT", 8, 8, kWhite);
        players[p].DrawNext(x, 56);
    }
}

// Where the icons of the gauge panels stand: left of the first panel.
float GaugeIconX(int32_t n) { return 240.0f + 88.0f * (n - 1) - 16.0f + (2 - n) * 80.0f; }

void DrawBreakthroughGauges(const Player* players, int32_t n) {
    for (int32_t p = 0; p < n; ++p) {
        const Player& side = players[p];
        const float x = 240.0f + 88.0f * p;
        // A breakthrough that is not enabled shows SEAL in place of its gauge. The spirit line
        // stands above the kill line.
        if (side.spiritBreakthroughEnabled) {
            DrawNumber(x + 48, 202, side.spiritGauge, 8, 16, kWhite, 0);
        } else {
            DrawString(x + 20, 202, "SEAL", 8, 16, kWhite);
        }
        if (side.killBreakthroughEnabled) {
            DrawNumber(x + 44, 218, side.killGauge, 8, 16, kWhite, 0);
        } else {
            DrawString(x + 20, 218, "SEAL", 8, 16, kWhite);
        }
        Backing(x, 200, 72, 32);
    }
    // The x is 304 for one side and 312 for two. With two, the icons fill the 16 pixel gap between
    // the panels at 240..312 and 328..400.
    Icon16(GaugeIconX(n), 200, 32, 0);
    Icon16(GaugeIconX(n), 216, 48, 0);
    // Starts at 240 for one side and at 272 for two, where its 96 pixels are centred on the 640
    // pixel screen.
    DrawString(n * 32.0f + 208.0f, 192, "BREAKTHROUGH", 8, 8, kWhite);
}

void DrawSolCharges(const Player* players, int32_t n, int32_t frame) {
    for (int32_t p = 0; p < n; ++p) {
        const Player& side = players[p];
        const float x = 240.0f + 88.0f * p;
        DrawNumber(x + 52, 266, side.shownCharge, 8, 16, kWhite, 0);
        DrawNumber(x + 44, 282, side.solChargeNeutralize, 8, 16, kWhite, 0);
        // The orb grows with the charge, from 16 pixels at 0 to 32 at 128. Half of s is taken off
        // both coordinates, so it grows around the middle of the 72 pixel panel.
        const float s = side.shownCharge * 0.125f + 16.0f;
        const RECTF dst{x + 36 - s / 2, 320 - s / 2, s, s};
        const RECTF src{288, 0, 32, 32};
        // Two half-transparent copies turn against each other, at 5 and -13 degrees per frame.
        LunaSprite::DrawSquareRotate(GameResources::effectBatch3, dst, kDepth, src, 0x80FFFFFF, FrameAngle(frame, 5), 1,
                                     0.0f, 0.0f);
        LunaSprite::DrawSquareRotate(GameResources::effectBatch3, dst, kDepth, src, 0x80FFFFFF, FrameAngle(frame, -13),
                                     1, 0.0f, 0.0f);
        Backing(x, 264, 72, 32);
    }
    Icon16(GaugeIconX(n), 264, 32, 16);
    Icon16(GaugeIconX(n), 280, 48, 16);
    DrawString((n * 5.0f + 25.0f) * 8.0f, 256, "SOL CHARGE", 8, 8, kWhite);
}

// A battle's end outside a sequence: continue, choose again or the title.
void DrawResultChoices(bool chooseAgain) {
    Backing(256, 240, 128, 48);
    DrawString(272, 240, "A:CONTINUE", 8, 16, kWhite);
    if (chooseAgain) {
        DrawString(272, 256, "B:H/D SELECT", 8, 16, kWhite);
    } else {
        DrawString(272, 256, "B:RETURN MENU", 8, 16, kWhite);
    }
    DrawString(272, 272, "C:TITLE", 8, 16, kWhite);
}

void DrawClearPanel(const Script_Main& scene) {
    Backing(256, 176, 128, 160);
    DrawString(280, 128, "CLEAR", 16, 32, kWhite);
    DrawString(272, 192, "CLEAR TIME", 8, 16, kWhite);
    // Frames to whole seconds at 60 per second, rounded down: 119 frames show as 1.
    DrawNumber(320, 208, scene.clearTime / 60, 8, 16, kWhite, 0);
    DrawString(336, 208, "SEC", 8, 16, kWhite);
    DrawString(272, 240, "TIME BONUS", 8, 16, kWhite);
    DrawNumber(352, 256, scene.timeBonus, 8, 16, kWhite, 0);
    DrawString(272, 288, "CLEAR BONUS", 8, 16, kWhite);
    DrawNumber(352, 304, scene.clearBonus, 8, 16, kWhite, 0);
    DrawString(296, 352, "PUSH A", 8, 16, PulseColour(scene.frame));
}

void DrawGameOverPanel() {
    DrawString(248, 128, "GAME OVER", 16, 32, kWhite);
    Backing(256, 192, 128, 82);
    DrawString(272, 208, "A:CONTINUE", 8, 16, kWhite);
    DrawString(272, 228, "B:STAY IN BED", 8, 16, kWhite);
    DrawString(272, 244, "  SULKING", 8, 16, kWhite);
}

// The SPIRIT, or the running wave as erased x 10, X, bonus.
void DrawScoreLines(const Player* players, int32_t n) {
    for (int32_t p = 0; p < n; ++p) {
        const Player& side = players[p];
        // The second side's line is set 32 pixels to the right and 32 down from the first.
        const float x0 = 232.0f + 32.0f * p;
        const float y0 = 384.0f + 32.0f * p;
        if (side.chain == 0) {
            DrawNumber(x0 + 128, y0 + 10, side.spirit, 16, 32, kWhite, 0);
        } else {
            const int32_t e = side.waveErased * 10;
            const int32_t b = side.waveBonus;
            // A four-digit bonus needs one more 16 pixel cell, so the erased count moves left by
            // 16.
            DrawNumber(b < 1000 ? x0 + 64 : x0 + 48, y0 + 10, e, 16, 32, kWhite, 0);
            // The X keeps its place between the two numbers as the bonus gains digits. With 5
            // erased and a bonus of 250, the digits of 250 fill x0 + 96 to x0 + 144, the X stands
            // at x0 + 80 and 50 ends there.
            const float xc = b < 10 ? x0 + 96 : b < 100 ? x0 + 88 : b < 1000 ? x0 + 80 : x0 + 64;
            DrawChar(xc, y0 + 26, 'X', 16, 16, kWhite);
            DrawNumber(x0 + 128, y0 + 10, b, 16, 32, kWhite, 0);
        }
        Backing(x0, y0 + 8, 144, 32);
    }
    DrawString(232, 384, "SPIRIT", 8, 8, kWhite);
}

// The wins since the last multiple of 20 in two columns of ten, and a large
// icon with the rounded count from 20 wins on.
void DrawWinIcons(const Player* players, int32_t n) {
    for (int32_t p = 0; p < n; ++p) {
        const WinRecord& record = players[p].winRecord;
        const float x = 8.0f + 608.0f * p;
        const int32_t c = record.count;
        // With 47 wins, 7 small icons are drawn and the large one reads 40. At exactly 40 the
        // small ones are gone and the large one stands alone.
        const int32_t r = c > 0 ? c % 20 : 0;
        for (int32_t i = 0; i < r; ++i) {
            float sx, sy;
            WinIconSource(record.ring[i], sx, sy);
            // Icons run down the first column for i 0..9 and down the second for i 10..19.
            Quad(GameResources::effectBatch1, x + 8.0f * (i / 10), 48.0f + 8.0f * (i % 10), 8, 8, sx, sy, 16, 16,
                 kWhite);
        }
        if (c >= 20) {
            Quad(GameResources::effectBatch1, x, 32, 16, 16, 16, 0, 16, 16, kWhite);
            // Rounded down to a multiple of 20. From 1000 wins on it stays at 999, which keeps the
            // number at three digits.
            const int32_t m = c >= 1000 ? 999 : c - c % 20;
            DrawNumber(c < 100 ? x + 8 : x + 4, 40, m, 8, 8, kWhite, 1);
        }
    }
}

}  // namespace

void Script_Main::Draw() {
    if (phase == PHASE_READY) {
        const uint32_t colour = PulseColour(frame);
        DrawString(268, 352, "READY TO PLAY", 8, 16, colour);
        DrawString(296, 368, "PUSH A", 8, 16, colour);
    } else if (phase == PHASE_COUNTDOWN) {
        // Thirty frames per digit: 90 shows 3, 89 to 60 show 2 and 59 to 31 show 1. The last 30
        // show the words instead.
        if (phaseTimer > 30) {
            DrawNumber(304, 224, phaseTimer / 30, 32, 32, kWhite, 0);
        } else {
            DrawString(48, 224, "KEEP YOUR DIGNITY", 32, 32, kWhite);
        }
    }

    // While paused, neither the grids nor the panels are drawn, so the position cannot be studied.
    // The phase text above and the backdrop below still are.
    if (paused) {
        DrawString(280, 192, "PAUSE", 16, 16, kWhite);
        DrawString(200, 240, "RETURN TO GAME", 16, 16, kWhite);
        DrawString(200, 272, "RETURN TO TITLE", 16, 16, kWhite);
        // The cursor steps by the same 32 pixels as the two lines: 0 gives 240 and 1 gives 272.
        DrawString(168, 240.0f + 32.0f * pauseCursor, ">", 16, 16, kWhite);
    } else if (battleMode == MODE_VERSUS) {
        DrawHud(2);
        players[0].Draw();
        players[1].Draw();
    } else {
        players[0].Draw();
        DrawHud(1);
        DrawSolelyHud();
    }

    if (!Game().fastFlag) {
        // Setup has to come before DrawBackground, which renders with the model, camera, light and
        // fog chosen there. With fastFlag set, both are left out.
        if (backdropRequest) SetupBackground(backdropId);
        DrawBackground();
    }
}

void Script_Main::DrawHud(int32_t n) {
    DrawStella(stella);
    // In the result phase one panel takes the place of the next pieces, gauges and charges.
    // Outside a sequence it is the list of choices; within one, lost decides between game over and
    // clear.
    if (phase != PHASE_RESULT) {
        DrawNextPieces(players, n);
        DrawBreakthroughGauges(players, n);
        DrawSolCharges(players, n, frame);
    } else if (!sequenceFlag) {
        // A second choice of characters is offered after a plain versus battle. Ghost battles and
        // solo modes offer the menu instead.
        DrawResultChoices(battleMode == MODE_VERSUS && !ghostBattle);
    } else if (!lost) {
        DrawClearPanel(*this);
    } else {
        DrawGameOverPanel();
    }
    DrawScoreLines(players, n);
    DrawWinIcons(players, n);
}

void Script_Main::DrawSolelyHud() {
    const Player& side = players[0];
    Backing(416, 80, 192, 384);
    // 0xC000 of 65536 units is three quarters of a turn, so the mode's name runs along the panel's
    // side.
    DrawStringRotated(408, 456, SoloName(battleMode), 8, 8, kWhite, 0xC000);

    if (battleMode == MODE_TRANSMIGRATION || battleMode == MODE_REVIBE_TIME_LIMITED) {
        DrawString(448, 96, "HIGH SPIRIT", 8, 8, kWhite);
        // The spirit can be negative, and the panel then shows 0. DrawScoreLines shows the value
        // as it is.
        DrawNumber(576, 104, side.spirit < 0 ? 0 : side.spirit, 16, 16, kWhite, 0);
    } else {
        // No best time is kept: the line always reads 0:00:00.
        DrawString(448, 96, "BEST TIME", 8, 8, kWhite);
        DrawNumber(480, 104, 0, 16, 16, kWhite, 0);
        DrawChar(496, 104, ':', 16, 16, kWhite);
        DrawNumber(512, 104, 0, 16, 16, kWhite, 0);
        DrawNumber(528, 104, 0, 16, 16, kWhite, 0);
        DrawChar(544, 104, ':', 16, 16, kWhite);
        DrawNumber(560, 104, 0, 16, 16, kWhite, 0);
        DrawNumber(576, 104, 0, 16, 16, kWhite, 0);
    }

    // The range test needs the timed modes to have consecutive values, with
    // MODE_REVIBE_TIME_LIMITED first and MODE_KILL_BREAKTHROUGH last.
    if (battleMode >= MODE_REVIBE_TIME_LIMITED && battleMode <= MODE_KILL_BREAKTHROUGH) {
        int32_t t;
        if (battleMode == MODE_REVIBE_TIME_LIMITED) {
            DrawString(448, 160, "LEFT TIME", 8, 8, kWhite);
            // Counts down from 7200 frames, two minutes at 60 frames per second. The other modes
            // count up.
            t = 7200 - soloFrame;
        } else {
            DrawString(448, 160, "TIME", 8, 8, kWhite);
            t = soloFrame;
        }
        // Frames to hundredths of a second, as 100 / 60 = 5 / 3. At 7200 frames h is 12000, which
        // gives 2 minutes, 0 seconds and 0 hundredths; at 100 frames h is 166, shown as 0:01:66.
        const int32_t h = static_cast<int32_t>(static_cast<int64_t>(t) * 5 / 3);
        const int32_t s = (h / 100) % 60;
        const int32_t hundredths = h % 100;
        DrawNumber(480, 168, h / 6000, 16, 16, kWhite, 0);
        DrawChar(496, 168, ':', 16, 16, kWhite);
        // Seconds and hundredths are plain numbers, so a value below 10 needs its leading 0 drawn
        // separately.
        if (s < 10) DrawNumber(512, 168, 0, 16, 16, kWhite, 0);
        DrawNumber(528, 168, s, 16, 16, kWhite, 0);
        DrawChar(544, 168, ':', 16, 16, kWhite);
        if (hundredths < 10) DrawNumber(560, 168, 0, 16, 16, kWhite, 0);
        DrawNumber(576, 168, hundredths, 16, 16, kWhite, 0);
        if (h < 0) DrawNumber(576, 168, 0, 16, 16, kWhite, 0);
    }

    // Solo modes draw no second grid, but in this one players[1] supplies the attack shown here.
    if (battleMode == MODE_SPIRIT_BREAKTHROUGH) players[1].DrawAnnouncedAttack(416, 0);
    if (battleMode == MODE_SPIRIT_HANDLER) {
        DrawString(448, 216, "REQUIRE SPIRIT", 8, 8, kWhite);
        // Shows what is still missing, so the number falls as the spirit rises.
        DrawNumber(576, 224, 34560 - side.spirit, 16, 16, kWhite, 0);
    }

    DrawLabelledNumber(336, "TORE CRYSTAL", side.tornCount);
    DrawLabelledNumber(368, "MAX CHAIN", side.maxChain);
    DrawLabelledNumber(400, "MAX COLOR", side.maxColor);
    DrawLabelledNumber(432, "MAX CONNECT", side.maxConnect);
}

void Player::DrawNext(float x, float y) {
    Backing(x, y, 64, 112);
    // In other states the panel stays empty, with its backing already drawn.
    if (!((state >= PS_RESET && state <= PS_ERASING) || state == PS_TURN_END)) return;

    // From 21 on there is no shift. Below that, the 20 - waitCounter used further down stays at 0
    // or above.
    const bool sliding = (state == PS_TURN_END || state == PS_RESET) && waitCounter < 21;
    // In PS_RESET the list starts one piece before pieceCounter.
    const int32_t first = state == PS_RESET ? pieceCounter - 1 : pieceCounter;
    for (int32_t k = 0; k < 3; ++k) {
        int32_t cells[4];
        BuildPiece(first + k, cells);
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t colour = cells[j];
            if (colour < 1 || colour > 4) continue;
            // A piece takes three rows of 16 pixels: an empty one, then cells 2 and 3, then cells
            // 0 and 1. Piece 0 thus stands at 16 and 32, piece 1 at 64 and 80. Piece 2 starts at
            // 112, below the panel, and comes into view only during a slide.
            int32_t v = (3 * k + 2 - j / 2) * 16;
            // Shifts the list up by 0 at waitCounter 20, 24 at 10 and 48 at 0. A shift of 48 is
            // one whole piece, so every piece then stands where the one ahead of it would stand
            // unshifted.
            if (sliding) v -= ((20 - waitCounter) * 48) / 20;
            // Cells wholly outside the 112 pixel panel are dropped; those crossing an edge are cut
            // below.
            if (v <= -16 || v >= 112) continue;
            const float cx = x + 16.0f + 16.0f * (j % 2);
            const float band = 64.0f * (colour - 1);
            if (v <= 0) {
                // Cut at the top edge by moving the source down as well: at v = -4, 12 pixels are
                // drawn starting from row 4 of the cell. At v = 0 the cell is whole.
                Quad(GameResources::blockBatch, cx, y, 16, 16.0f + v, 0, band - v, 16, 16.0f + v, kWhite);
            } else if (v > 96) {
                // Cut at the bottom edge by height alone: at v = 104, the upper 8 pixels remain.
                Quad(GameResources::blockBatch, cx, y + v, 16, 112.0f - v, 0, band, 16, 112.0f - v, kWhite);
            } else {
                Quad(GameResources::blockBatch, cx, y + v, 16, 16, 0, band, 16, 16, kWhite);
            }
        }
    }
}

void Player::DrawAnnouncedAttack(float x, float y) {
    const int32_t a = shownAnnounced;
    // The attack is split into twelves and a remainder, so 30 shows as 2 rows and 6 singles. A
    // part that is 0 is left out with its icon.
    const int32_t singles = a % 12;
    const int32_t rows = a / 12;
    // The icon changes every second frame. Both kinds run through four pictures, the singles in
    // two rows of two and the rows side by side.
    const int32_t k = frameCounter / 2;
    if (singles > 0) {
        Icon16(x + 16, y + 8, (k % 2 + 4) * 16.0f, ((k % 4) / 2) * 16.0f);
        DrawNumber(x + 32, y + 16, singles, 16, 16, kWhite, 0);
    }
    if (rows > 0) {
        Quad(GameResources::effectBatch2, x + 64, y, 32, 32, ((k % 4) + 3) * 32.0f, 0, 32, 32, kWhite);
        DrawNumber(x + 96, y + 16, rows, 16, 16, kWhite, 0);
    }
    const int32_t neutralize = announcedNeutralize;
    if (neutralize >= 1) {
        Quad(GameResources::effectBatch2, x + 144, y, 32, 32, 384, 0, 32, 32, kWhite);
        // Bluish while the garbage will drop excited, reddish once it drops sealed.
        DrawNumber(x + 160, y + 16, neutralize, 16, 16, neutralize <= 4 ? 0xFF8B99DA : 0xFFDA8B97, 1);
    }
}

void Player::DrawProfile(float x, float y, uint32_t panelColour, uint32_t textColour, uint32_t barColour) {
    const LSPRITE batch = GameResources::effectBatch2;
    Quad(batch, x, y, 288, 48, 0, 0, 4, 4, panelColour);

    DrawString(x + 4, y + 1, "CHAIN", 8, 16, textColour);
    for (int32_t i = 0; i < 16; ++i) {
        // Bars grow up from y + 48, so the height is taken off the top edge. The integer division
        // drops small steps: a bonus of 64 gives 16 pixels, while 3 gives none.
        const float h = static_cast<float>(chainBonus[i] / 4);
        Quad(batch, x + 6.0f * i, y + 48 - h, 6, h, 0, 0, 4, 4, barColour);
    }
    DrawString(x + 100, y + 1, "COLOR", 8, 16, textColour);
    for (int32_t i = 0; i < 4; ++i) {
        const float h = static_cast<float>(2 * colourBonus[i]);
        // Four bars of 24 pixels take the same 96 as sixteen of 6, so the three charts fill the
        // 288 pixel panel side by side.
        Quad(batch, x + 96 + 24.0f * i, y + 48 - h, 24, h, 0, 0, 4, 4, barColour);
    }
    DrawString(x + 196, y + 1, "CONNECT", 8, 16, textColour);
    for (int32_t i = 0; i < 16; ++i) {
        const float h = connectBonus[i] * 2.66f;
        Quad(batch, x + 192 + 6.0f * i, y + 48 - h, 6, h, 0, 0, 4, 4, barColour);
    }
    for (int32_t i = 0; i < 16; ++i) {
        const int32_t p = shapePattern[i];
        // The pictures lie two to a row in the sheet, so pattern 3 is taken from x 368, y 16.
        // Sixteen of them at a step of 18 span the width of the panel above.
        Quad(batch, x + 1 + 18.0f * i, y + 56, 16, 16, 352.0f + 16.0f * (p % 2), 16.0f * (p / 2), 16, 16, panelColour);
    }
}
