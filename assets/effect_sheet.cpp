// effect.tga: panels, icons, bullets, portraits, ingots, banners and the title logo.
#include <algorithm>
#include <cmath>
#include <string>

#include "effect_icons.h"
#include "font.h"
#include "painters.h"

namespace gen {

namespace {

// Composes a single 512x512 texture by painting each picture at a fixed position, so the
// coordinates in the final function are the sheet's layout and must not overlap. Icons and bullets
// come from the effect icon painters, while banners and the logo are drawn here from a translucent
// backdrop plus text. A last pass over the finished sheet runs after all painting.
void PaintBanner(Image& img, int x, int y, const std::string& text, Rgba top, Rgba bottom, Rgba band) {
    for (int j = 0; j < 16; ++j) {
        float t = std::fabs(j - 7.5f) / 7.5f;
        // Alpha is highest in the middle rows and falls to 92 of 255 at the top and bottom rows.
        int alpha = static_cast<int>(230 * (1 - t * t * 0.6f));
        for (int i = 0; i < 144; ++i) {
            // Fades the band in and out over 16 columns at each end; column 8 has half the row's
            // alpha.
            float edge = std::min(i, 143 - i) / 16.0f;
            int a = static_cast<int>(alpha * std::min(1.0f, edge));
            img.Set(x + i, y + j, Rgb(band.r, band.g, band.b, a));
        }
    }
    img.Fill(x + 8, y, 128, 1, Rgb(top.r, top.g, top.b, 200));
    img.Fill(x + 8, y + 15, 128, 1, Rgb(top.r, top.g, top.b, 200));
    TextStyle s;
    s.scaleY = 2;
    s.colour = top;
    s.bottom = bottom;
    // The width includes the shadow texel. "SPIRIT BREAKTHROUGH" has 19 characters, so 18 * 7 + 6
    // + 1 = 133 and the text starts 5 texels in.
    int w = TextWidth(text, 7, s);
    DrawText(img, x + (144 - w) / 2, y + 1, text, 7, s);
}

void PaintLogo(Image& img, int x, int y) {
    const std::string text = "GRAVEWHIRL";
    TextStyle s;
    s.scaleX = 4;
    s.scaleY = 7;
    s.bold = true;
    s.shadow = false;
    // Thick ink outline first, then the letters with an icy gradient.
    Image letters(320, 63);
    s.colour = Rgb(236, 246, 255);
    s.bottom = Rgb(110, 120, 255);
    DrawText(letters, (320 - TextWidth(text, 0, s)) / 2, 7, text, 0, s);
    for (int pass = 0; pass < 2; ++pass) letters.Outline(0, 0, 320, 63, pass == 0 ? Rgb(60, 30, 120) : kInk);
    // A crack of light through the middle of the letters.
    for (int i = 0; i < 320; ++i) {
        Rgba p = letters.Get(i, 30);
        // The letter gradient keeps red between 236 and 110, so this test picks the letter faces
        // and rejects the violet outline, whose red is 60.
        if (p.a && p.r > 100) letters.Set(i, 30, Rgb(255, 255, 255));
    }
    // A violet haze behind the letters and a crystal at each end.
    for (int j = 0; j < 63; ++j)
        for (int i = 0; i < 320; ++i) {
            float dx = (i - 160) / 175.0f, dy = (j - 31) / 34.0f;
            float a = 1 - (dx * dx + dy * dy);
            if (a > 0) img.Set(x + i, y + j, Rgb(70, 30, 130, static_cast<int>(110 * a * a)));
        }
    // The text is 280 texels wide, which leaves 20 on each side; a crystal 14 wide is centred in
    // each gap.
    int margin = (320 - TextWidth(text, 0, s)) / 2;
    for (int side = 0; side < 2; ++side) {
        float cx = side ? 320 - margin / 2.0f - 1 : margin / 2.0f, cy = 31;
        img.Polygon({x + cx, y + cy - 13, x + cx + 7, y + cy, x + cx, y + cy + 13, x + cx - 7, y + cy}, kInk);
        img.Polygon({x + cx, y + cy - 11, x + cx + 5.5f, y + cy, x + cx, y + cy + 11, x + cx - 5.5f, y + cy},
                    Rgb(90, 150, 255));
        img.Polygon({x + cx, y + cy - 11, x + cx + 5.5f, y + cy, x + cx, y + cy}, Rgb(190, 220, 255));
        img.Polygon({x + cx, y + cy + 11, x + cx - 5.5f, y + cy, x + cx, y + cy}, Rgb(40, 70, 190));
    }
    // The letters were drawn on their own image and are blended in last, so the haze stays visible
    // around them.
    img.BlendBlit(letters, 0, 0, 320, 63, x, y);
}

}  // namespace

Image PaintEffectSheet() {
    Image img(512, 512);
    img.Fill(0, 0, 16, 16, Rgb(255, 255, 255));
    PaintKnockOutIcon(img, 16, 0);
    PaintSpiritIcon(img, 0, 16, true);
    PaintKillIcon(img, 16, 16, true);
    PaintSpiritIcon(img, 32, 0, false);
    PaintKillIcon(img, 48, 0, false);
    PaintSolBulletsIcon(img, 32, 16);
    PaintNeutralizeIcon(img, 48, 16);
    for (int f = 0; f < 4; ++f) PaintBulletWarning(img, 64 + 16 * (f % 2), 16 * (f / 2), f);
    for (int k = 0; k < 4; ++k) PaintRowWarning(img, 96 + 32 * k, 0, k);
    PaintHomingBullet(img, 224, 0);
    PaintAimedBullet(img, 256, 0);
    PaintSolSymbol(img, 288, 0);
    PaintRing(img, 320, 0);
    for (int p = 0; p < 4; ++p) PaintShapeChip(img, 352 + 16 * (p % 2), 16 * (p / 2), p);
    PaintNeutralizeWarning(img, 384, 0);
    PaintPortraitFrame(img, 448, 0);
    for (int c = 0; c < 16; ++c) {
        Image portrait = PaintPortrait(c);
        // Portraits fill two rows of eight from y = 32, so number 9 lands at (48, 80). They end at
        // row 127, just above the ingots.
        img.Blit(portrait, 0, 0, 48, 48, (c % 8) * 48, (c / 8) * 48 + 32);
    }
    for (int f = 0; f < 6; ++f) PaintIngot(img, 16 * f, 128, f);
    PaintBanner(img, 96, 128, "SPIRIT BREAKTHROUGH", Rgb(255, 250, 200), Rgb(255, 190, 60), Rgb(60, 40, 120));
    PaintBanner(img, 96, 144, "KILL BREAKTHROUGH", Rgb(255, 220, 210), Rgb(255, 70, 60), Rgb(90, 16, 30));
    PaintLogo(img, 0, 448);
    // Has to stay after the last paint call, since anything painted later would miss this pass.
    img.AvoidKey();
    return img;
}

}  // namespace gen
