// The small pictures of the effect sheet, each painted into its cell.
#include "effect_icons.h"

#include <algorithm>
#include <cmath>

#include "font.h"

namespace gen {

namespace {
// Builds small pictures out of layered shapes, back to front: usually an ink silhouette first,
// then a slightly smaller coloured shape that leaves the ink showing as an outline, then
// highlights. Coordinates are offsets from the cell's top-left corner, and nothing here clips to
// the cell, so a changed radius or offset can spill into a neighbouring picture. The painters keep
// no state between calls; animated ones take a frame number that directly indexes a small table.
constexpr float kPi = 3.14159265f;
const Rgba kWhite = Rgb(255, 255, 255);

// Walks 2 * points vertices at equal angles, even ones on the outer radius r1 and odd ones on the
// inner radius r0. The -kPi / 2 puts the first tip straight up when turn is 0; five points give
// ten vertices 36 degrees apart.
void Star(Image& img, float cx, float cy, float r0, float r1, int points, float turn, Rgba c) {
    std::vector<float> v;
    for (int i = 0; i < 2 * points; ++i) {
        float a = turn + i * kPi / points - kPi / 2;
        float r = i % 2 ? r0 : r1;
        v.push_back(cx + r * std::cos(a));
        v.push_back(cy + r * std::sin(a));
    }
    img.Polygon(v, c);
}

// The fill is inset from the ink on all sides. For size 16 the ink runs from y + 0.5 down to y +
// 15 and the fill from y + 2.2 to y + 14.
void Triangle(Image& img, int x, int y, int size, Rgba fill) {
    float s = static_cast<float>(size);
    img.Polygon({x + s / 2, y + 0.5f, x + s - 0.5f, y + s - 1.0f, x + 0.5f, y + s - 1.0f}, kInk);
    img.Polygon({x + s / 2, y + 2.2f, x + s - 2.2f, y + s - 2.0f, x + 2.2f, y + s - 2.0f}, fill);
}

// The bar takes 62% of the height and the dot starts at 78%, both truncated to whole texels. With
// top = y + 5 and h = 9 the bar covers rows 5 to 9 and the dot rows 12 and 13, leaving a two-row
// gap.
void Exclamation(Image& img, float cx, float top, float h, Rgba c) {
    img.Fill(static_cast<int>(cx) - 1, static_cast<int>(top), 2, static_cast<int>(h * 0.62f), c);
    img.Fill(static_cast<int>(cx) - 1, static_cast<int>(top + h * 0.78f), 2, 2, c);
}
}  // namespace

void Glow(Image& img, float cx, float cy, float radius, Rgba colour) {
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
            // Distance is measured from the texel's centre, as a fraction of the radius, so radius
            // must be above zero. Squaring the falloff makes the edge soft: halfway out, a quarter
            // of the colour's alpha is left.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d >= 1) continue;
            float a = (1 - d) * (1 - d);
            img.Blend(x, y, Rgb(colour.r, colour.g, colour.b, static_cast<int>(colour.a * a)));
        }
}

void PaintKnockOutIcon(Image& img, int x, int y) {
    img.Disc(x + 8, y + 8, 7.5f, kInk);
    img.Disc(x + 8, y + 8, 6.5f, Rgb(200, 40, 50));
    img.Line(x + 5, y + 5, x + 11, y + 11, 1.1f, kWhite);
    img.Line(x + 11, y + 5, x + 5, y + 11, 1.1f, kWhite);
}

// The two variants differ in shape as well as colour: win gives a gold star and returns early,
// otherwise a blue flame is drawn.
void PaintSpiritIcon(Image& img, int x, int y, bool win) {
    Rgba c = win ? Rgb(255, 210, 70) : Rgb(110, 220, 255);
    if (win) {
        Star(img, x + 8, y + 8.5f, 3.4f, 8.0f, 5, 0, kInk);
        Star(img, x + 8, y + 8.5f, 2.5f, 6.5f, 5, 0, c);
        img.Disc(x + 7, y + 7, 1.2f, kWhite);
        return;
    }
    // A flame of spirit.
    img.Polygon({x + 8.0f, y + 0.5f, x + 14.0f, y + 10.0f, x + 8.0f, y + 15.5f, x + 2.0f, y + 10.0f}, kInk);
    img.Polygon({x + 8.0f, y + 2.5f, x + 12.5f, y + 10.0f, x + 8.0f, y + 14.0f, x + 3.5f, y + 10.0f}, c);
    img.Disc(x + 8, y + 10.5f, 2.2f, kWhite);
}

void PaintKillIcon(Image& img, int x, int y, bool win) {
    Rgba c = win ? Rgb(255, 90, 70) : Rgb(230, 40, 60);
    // Crossed blades.
    img.Line(x + 2, y + 2, x + 14, y + 14, 2.0f, kInk);
    // Both ink strokes go down before either bright one; otherwise the second blade's ink would
    // cut across the first blade's steel.
    img.Line(x + 14, y + 2, x + 2, y + 14, 2.0f, kInk);
    img.Line(x + 2.5f, y + 2.5f, x + 13.5f, y + 13.5f, 1.0f, Rgb(230, 230, 240));
    img.Line(x + 13.5f, y + 2.5f, x + 2.5f, y + 13.5f, 1.0f, Rgb(230, 230, 240));
    img.Disc(x + 8, y + 8, win ? 3.2f : 2.6f, kInk);
    img.Disc(x + 8, y + 8, win ? 2.4f : 1.8f, c);
}

void PaintSolBulletsIcon(Image& img, int x, int y) {
    for (int i = 0; i < 3; ++i) {
        // The discs climb to the right, with centres at (4, 11), (8, 8) and (12, 5). Neighbours
        // are 5 apart, less than two ink radii, so each disc overlaps the one before and its ink
        // separates them.
        float cx = x + 4.0f + 4 * i, cy = y + 11.0f - 3 * i;
        img.Disc(cx, cy, 3.0f, kInk);
        img.Disc(cx, cy, 2.2f, Rgb(255, 150, 40));
        img.Set(static_cast<int>(cx) - 1, static_cast<int>(cy) - 1, Rgb(255, 240, 180));
    }
}

void PaintNeutralizeIcon(Image& img, int x, int y) {
    img.Polygon({x + 2.0f, y + 1.5f, x + 14.0f, y + 1.5f, x + 14.0f, y + 8.0f, x + 8.0f, y + 15.0f, x + 2.0f, y + 8.0f},
                kInk);
    img.Polygon({x + 3.5f, y + 3.0f, x + 12.5f, y + 3.0f, x + 12.5f, y + 8.0f, x + 8.0f, y + 13.0f, x + 3.5f, y + 8.0f},
                Rgb(80, 170, 255));
    img.Fill(x + 7, y + 4, 2, 8, kWhite);
    img.Fill(x + 5, y + 6, 6, 2, kWhite);
}

// The frame must be 0 to 3, as it indexes kFill unchecked. Frame 2 has the reddest fill and also
// gets a pale border, which makes it the flash of the cycle.
void PaintBulletWarning(Image& img, int x, int y, int frame) {
    static const Rgba kFill[4] = {Rgb(255, 200, 40), Rgb(255, 150, 30), Rgb(255, 90, 40), Rgb(255, 176, 60)};
    Triangle(img, x, y, 16, kFill[frame]);
    Exclamation(img, x + 8, y + 5, 9, kInk);
    if (frame == 2) img.Frame(x, y, 16, 16, Rgb(255, 240, 200, 160));
}

void PaintRowWarning(Image& img, int x, int y, int frame) {
    static const Rgba kFill[4] = {Rgb(255, 200, 40), Rgb(255, 150, 30), Rgb(255, 80, 40), Rgb(255, 150, 30)};
    img.Fill(x + 1, y + 19, 30, 12, kInk);
    img.Fill(x + 2, y + 20, 28, 10, Rgb(80, 20, 30));
    for (int i = 0; i < 6; ++i) {
        float cx = x + 4.5f + 4.6f * i;
        // Adding the frame to the lamp number shifts the colours one lamp to the left per frame.
        // The table repeats after four, so frame 3 leads back into frame 0 without a jump.
        img.Disc(cx, y + 24.5f, 1.9f, kFill[(i + frame) % 4]);
        img.Disc(cx, y + 24.5f + 2.5f, 1.0f, kFill[(i + frame + 2) % 4]);
    }
    Triangle(img, x + 8, y + 1, 16, kFill[frame]);
    Exclamation(img, x + 16, y + 6, 9, kInk);
    // Two micro digits are seven texels wide, so they end at x + 7, just left of the triangle.
    DrawMicro(img, x + 1, y + 2, "12", kFill[frame]);
}

void PaintHomingBullet(Image& img, int x, int y) {
    Glow(img, x + 16, y + 16, 16, Rgb(255, 120, 200, 230));
    for (int i = 0; i < 3; ++i) {
        float a = i * 2 * kPi / 3;
        // Each of the three arms is ten dots spiralling out from radius 4 to 13, turning 0.22
        // radians per step. Dots shrink from 1.6 to 0.7 and their alpha drops from 220 to 85, so
        // the arms taper into the glow.
        for (int t = 0; t < 10; ++t) {
            float r = 4 + t, b = a + t * 0.22f;
            img.Disc(x + 16 + r * std::cos(b), y + 16 + r * std::sin(b), 1.6f - t * 0.1f,
                     Rgb(255, 190, 230, 220 - 15 * t));
        }
    }
    // Drawn after the arms, so the core covers their inner ends.
    img.Disc(x + 16, y + 16, 5, Rgb(255, 230, 250));
    img.Disc(x + 16, y + 16, 3, kWhite);
}

void PaintAimedBullet(Image& img, int x, int y) {
    Glow(img, x + 16, y + 16, 15, Rgb(120, 200, 255, 220));
    Star(img, x + 16, y + 16, 3.5f, 14.5f, 4, 0, Rgb(160, 220, 255, 230));
    // Turned by 45 degrees, so the short tips fall between the long ones.
    Star(img, x + 16, y + 16, 2.0f, 9.0f, 4, kPi / 4, Rgb(230, 245, 255));
    img.Disc(x + 16, y + 16, 2.5f, kWhite);
}

void PaintSolSymbol(Image& img, int x, int y) {
    Glow(img, x + 16, y + 16, 16, Rgb(255, 170, 40, 255));
    Star(img, x + 16, y + 16, 6, 15, 8, 0, Rgb(255, 190, 60, 235));
    // Eight tips stand 45 degrees apart, so a turn of kPi / 8 places these halfway between the
    // tips of the larger star.
    Star(img, x + 16, y + 16, 4, 10, 8, kPi / 8, Rgb(255, 230, 120));
    img.Disc(x + 16, y + 16, 5.5f, Rgb(255, 250, 220));
    img.Ring(x + 16, y + 16, 5.5f, 6.5f, Rgb(230, 110, 20));
}

void PaintRing(Image& img, int x, int y) {
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            float d = std::hypot(i + 0.5f - 16, j + 0.5f - 16);
            // Opacity peaks at radius 12.5 and reaches zero 3 texels to either side, so the band
            // lies between 9.5 and 15.5 and ends inside the cell. At distance 14 the alpha is 127.
            float a = std::max(0.0f, 1 - std::fabs(d - 12.5f) / 3.0f);
            if (a > 0) img.Set(x + i, y + j, Rgb(255, 255, 255, static_cast<int>(255 * a)));
        }
}

void PaintShapeChip(Image& img, int x, int y, int shape) {
    img.Fill(x, y, 16, 16, Rgb(24, 28, 60));
    img.Frame(x, y, 16, 16, Rgb(110, 130, 200));
    auto cell = [&](int cx, int cy) {
        img.Fill(x + 2 + 6 * cx, y + 2 + 6 * cy, 6, 6, kInk);
        img.Fill(x + 3 + 6 * cx, y + 3 + 6 * cy, 4, 4, Rgb(230, 236, 255));
    };
    // The lower pair is common to all shapes. Shape 0 has nothing else, 1 adds the upper left
    // cell, 2 the upper right, and 3 both.
    cell(0, 1), cell(1, 1);
    if (shape == 1 || shape == 3) cell(0, 0);
    if (shape == 2 || shape == 3) cell(1, 0);
}

void PaintNeutralizeWarning(Image& img, int x, int y) {
    img.Polygon(
        {x + 4.0f, y + 2.0f, x + 28.0f, y + 2.0f, x + 28.0f, y + 15.0f, x + 16.0f, y + 30.0f, x + 4.0f, y + 15.0f},
        kInk);
    img.Polygon(
        {x + 6.0f, y + 4.0f, x + 26.0f, y + 4.0f, x + 26.0f, y + 15.0f, x + 16.0f, y + 27.5f, x + 6.0f, y + 15.0f},
        Rgb(70, 150, 255));
    // Covers the right half of the blue shield with a darker blue, so it has to follow the full
    // shield and precede the mark.
    img.Polygon({x + 16.0f, y + 4.0f, x + 26.0f, y + 4.0f, x + 26.0f, y + 15.0f, x + 16.0f, y + 27.5f},
                Rgb(40, 100, 220));
    Exclamation(img, x + 16, y + 7, 16, Rgb(255, 230, 80));
}

void PaintPortraitFrame(Image& img, int x, int y) {
    // White so that the cell colour tints it; the middle stays clear for the portrait.
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) {
            // Distance to the nearest side, 0 on the border. Skipping 8 and above leaves a 48x48
            // opening, the size of a portrait.
            int edge = std::min(std::min(i, j), std::min(63 - i, 63 - j));
            if (edge >= 8) continue;
            int level = edge == 0 || edge == 7 ? 150 : edge == 1 ? 255 : 215 + 8 * ((i + j) % 2);
            img.Set(x + i, y + j, Rgb(level, level, level));
        }
    for (int k = 0; k < 4; ++k) {
        // The low bit of k picks left or right, the high bit top or bottom.
        int cx = k % 2 ? x + 59 : x + 4, cy = k / 2 ? y + 59 : y + 4;
        img.Disc(cx + 0.5f, cy + 0.5f, 3.2f, Rgb(255, 255, 255));
        img.Disc(cx + 0.5f, cy + 0.5f, 1.5f, Rgb(140, 140, 140));
    }
}

void PaintIngot(Image& img, int x, int y, int frame) {
    // A gold bar turning: its top face narrows and widens, with a glint sweeping over it.
    static const float kWidth[6] = {12, 10, 7, 4, 7, 10};
    float w = kWidth[frame];
    float cx = x + 8;
    img.Polygon(
        {cx - w / 2 - 1, y + 5.0f, cx + w / 2 + 1, y + 5.0f, cx + w / 2 + 2, y + 12.0f, cx - w / 2 - 2, y + 12.0f},
        kInk);
    img.Polygon({cx - w / 2, y + 6.0f, cx + w / 2, y + 6.0f, cx + w / 2 + 1, y + 11.0f, cx - w / 2 - 1, y + 11.0f},
                Rgb(230, 170, 40));
    img.Fill(static_cast<int>(cx - w / 2), y + 6, static_cast<int>(w), 2, Rgb(255, 230, 120));
    // The glint moves three texels per frame, wrapped by the current face width so it stays on the
    // bar: frame 2 gives 6 % 7 = 6, frame 3 gives 9 % 4 = 1.
    int gx = static_cast<int>(cx - w / 2) + (frame * 3) % std::max(1, static_cast<int>(w));
    img.Fill(gx, y + 6, 1, 5, Rgb(255, 255, 230));
}

}  // namespace gen
