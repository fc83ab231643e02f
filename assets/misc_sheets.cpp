// bullet.bmp, explode.tga, cloud.tga, bg.tga and the text font page.
#include <algorithm>
#include <cmath>

#include "effect_icons.h"
#include "font.h"
#include "noise.h"
#include "painters.h"

namespace gen {

namespace {
// Paints five texture sheets procedurally and describes the glyph layout of the last one as text.
// Each animation frame is computed from its index, which gives both its cell on the sheet and its
// phase. Seeds are fixed, so a rerun repeats the same shapes. PaintFontPage and FontDescription
// work out the same grid separately and have to be changed together.
constexpr float kPi = 3.14159265f;
}

Image PaintBulletSheet() {
    Image img(128, 128);
    // Template 0: small orb pulsing, 4 frames of 8x8 at (0, 0).
    for (int f = 0; f < 4; ++f) {
        // The dark disc goes first and stays visible as a rim around the smaller bright one.
        img.Disc(8 * f + 4, 4, 3.5f, kInk);
        // The radius switches between 2.5 and 2.8. Pixel centres 2.5 across and 0.5 up are 2.55
        // away, so only the larger disc reaches them, and that is the visible pulse.
        img.Disc(8 * f + 4, 4, 2.5f + 0.3f * (f % 2), Rgb(255, 140, 60));
        img.Disc(8 * f + 3.5f, 3.5f, 1.0f, Rgb(255, 240, 200));
    }
    // Template 1: spinning spark, 8 frames at (0, 8).
    for (int f = 0; f < 8; ++f) {
        // Steps of 45 degrees. A line looks the same after half a turn, so frames 4 to 7 repeat
        // the angles of 0 to 3.
        float a = f * kPi / 4;
        float cx = 8 * f + 4, cy = 12;
        img.Line(cx - 3 * std::cos(a), cy - 3 * std::sin(a), cx + 3 * std::cos(a), cy + 3 * std::sin(a), 1.0f,
                 Rgb(140, 220, 255));
        img.Disc(cx, cy, 1.2f, Rgb(255, 255, 255));
    }
    // Template 2: large orb, 4 frames of 16x16 at (64, 0).
    for (int f = 0; f < 4; ++f) {
        float cx = 64 + 16 * f + 8;
        img.Disc(cx, 8, 7, kInk);
        img.Disc(cx, 8, 6, Rgb(160, 80, 255));
        // The ring moves outward from radii 3 to 4 in the first frame to 5.1 to 6.1 in the last,
        // where it meets the edge of the orb.
        img.Ring(cx, 8, 3 + f * 0.7f, 4 + f * 0.7f, Rgb(230, 200, 255));
        img.Disc(cx - 2, 6, 1.5f, Rgb(255, 255, 255));
    }
    // Template 3: tiny star, 4 frames at (64, 96).
    for (int f = 0; f < 4; ++f) {
        float cx = 64 + 8 * f + 4, cy = 100;
        // Alternates between arms of 1.5 and 3, as f % 2 is taken before the multiplication.
        float r = 1.5f + f % 2 * 1.5f;
        img.Line(cx - r, cy, cx + r, cy, 0.6f, Rgb(255, 240, 160));
        img.Line(cx, cy - r, cx, cy + r, 0.6f, Rgb(255, 240, 160));
        img.Set(static_cast<int>(cx), static_cast<int>(cy), Rgb(255, 255, 255));
    }
    img.AvoidKey();
    return img;
}

Image PaintExplodeSheet() {
    Image img(256, 320);
    for (int f = 0; f < 20; ++f) {
        // Four columns by five rows of 64-pixel cells: frame 6 starts at (128, 64).
        int ox = 64 * (f % 4), oy = 64 * (f / 4);
        float t = f / 19.0f;
        // The square root makes the blast grow fastest at the start: from 8 it reaches 19 after a
        // quarter of the time and 30 at the end.
        float radius = 8 + 22 * std::sqrt(t);
        // Full strength up to frame 8, then a linear fall to about 0.08 in frame 19, so the last
        // frame is still faintly visible.
        float fade = f < 8 ? 1.0f : 1.0f - (f - 8) / 12.0f;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
                float d = std::hypot(dx, dy);
                float n = TileFbm((x + f * 3) / 8.0f, (y - f * 2) / 8.0f, 8, 3, 77u);
                float edge = radius * (0.75f + 0.5f * n);
                if (d >= edge) continue;
                float r = d / edge;
                // Hot in the middle and cooling with time. With n = 0.4 the centre is clamped to 1
                // in frame 0 and drops to 0.32 in frame 19, inside the darkest band.
                float heat = std::clamp((1 - r) * (1.4f - t * 1.2f) + n * 0.3f, 0.0f, 1.0f);
                // Neighbouring bands share their end colours at 0.7 and 0.35, so no seam shows
                // between them.
                Rgba c = heat > 0.7f    ? Mix(Rgb(255, 220, 120), Rgb(255, 255, 240), (heat - 0.7f) / 0.3f)
                         : heat > 0.35f ? Mix(Rgb(240, 90, 30), Rgb(255, 220, 120), (heat - 0.35f) / 0.35f)
                                        : Mix(Rgb(70, 50, 60), Rgb(240, 90, 30), heat / 0.35f);
                float a = std::clamp((1 - r * r) * 1.6f, 0.0f, 1.0f) * fade;
                c.a = static_cast<uint8_t>(255 * a);
                if (c.a > 0) img.Set(ox + x, oy + y, c);
            }
    }
    img.AvoidKey();
    return img;
}

Image PaintCloudSheet() {
    Image img(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            float n = TileFbm(x / 64.0f, y / 64.0f, 8, 5, 1234u);
            // Noise up to 0.38 is open sky, and from about 0.76 the cloud is solid.
            float a = std::clamp((n - 0.38f) * 2.6f, 0.0f, 1.0f);
            float shade = std::clamp(0.75f + (n - 0.5f) * 0.8f, 0.6f, 1.0f);
            Rgba c = Mix(Rgb(150, 160, 200), Rgb(250, 250, 255), shade);
            // A smoothstep softens the cloud edges: a = 0.1 gives alpha 7 where a straight ramp
            // would give 25.
            c.a = static_cast<uint8_t>(255 * a * a * (3 - 2 * a));
            img.Set(x, y, c.a ? c : Rgba{});
        }
    img.AvoidKey();
    return img;
}

Image PaintBackgroundSheet() {
    Image img(256, 128);
    // Tower segment and its top: dark stone with lit windows.
    for (int k = 0; k < 2; ++k) {
        int ox = 128 + 32 * k;
        img.Fill(ox + 4, 0, 24, 32, Rgb(60, 56, 90));
        img.Fill(ox + 4, 0, 6, 32, Rgb(84, 80, 120));
        img.Fill(ox + 24, 0, 4, 32, Rgb(36, 34, 60));
        if (k == 0) {
            for (int w = 0; w < 2; ++w) img.Fill(ox + 12 + 6 * w, 10, 3, 6, Rgb(255, 210, 120));
            img.Fill(ox + 2, 30, 28, 2, Rgb(40, 36, 64));
        } else {
            img.Polygon({ox + 2.0f, 16.0f, ox + 16.0f, 0.0f, ox + 30.0f, 16.0f}, Rgb(90, 60, 110));
            // Repaints the lower half in one colour, over the light and dark side strips drawn
            // earlier.
            img.Fill(ox + 4, 16, 24, 16, Rgb(60, 56, 90));
            img.Disc(ox + 16, 22, 3, Rgb(255, 120, 80));
        }
    }
    // Extra quad: a balcony ring.
    img.Fill(128, 40, 64, 16, Rgb(70, 64, 100));
    img.Fill(128, 40, 64, 3, Rgb(110, 104, 150));
    for (int i = 0; i < 8; ++i) img.Fill(130 + 8 * i, 46, 4, 6, Rgb(30, 28, 50));
    // Lightning bolt, left to right.
    Random rnd(9);
    float yy = 16;
    for (int i = 0; i <= 16; ++i) {
        float x = 128 + 4.0f * i;
        // Heights are relative to row 96 and kept within 6 to 26, so the bolt wanders between rows
        // 102 and 122.
        float ny = std::clamp(yy + rnd.Range(-5, 5), 102.0f - 96.0f, 26.0f);
        Glow(img, x, 96 + yy, 5, Rgb(160, 180, 255, 200));
        img.Line(x, 96 + yy, x + 4, 96 + ny, 1.0f, Rgb(240, 245, 255));
        yy = ny;
    }
    img.AvoidKey();
    return img;
}

Image PaintFontPage() {
    Image img(256, 256);
    TextStyle s;
    s.scaleX = 2;
    s.scaleY = 2;
    for (int ch = 32; ch < 128; ++ch) {
        int i = ch - 32;
        // Code 65 has index 33, so it lands in column 1 of row 2. The glyph is drawn one pixel
        // below the top of its cell.
        DrawGlyph(img, (i % 16) * 16, (i / 16) * 16 + 1, static_cast<char>(ch), s);
    }
    img.AvoidKey();
    return img;
}

std::string FontDescription() {
    std::string text = "LFD 1\npages 1\npage font00\n";
    text += "size 16 16\n";
    text += "# glyph code page x y w h\n";
    for (int ch = 32; ch < 128; ++ch) {
        int i = ch - 32;
        // Gives the whole cell, without the one-pixel offset used when drawing: code 65 becomes
        // "glyph 65 0 16 32 16 16".
        text += "glyph " + std::to_string(ch) + " 0 " + std::to_string((i % 16) * 16) + " " +
                std::to_string((i / 16) * 16) + " 16 16\n";
    }
    return text;
}

}  // namespace gen
