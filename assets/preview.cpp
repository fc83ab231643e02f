// The mock battle screen of the contact sheet, built from the generated sheets.
#include "preview.h"

#include <string>

#include "font.h"

namespace gen {

namespace {

// Nearest-neighbour quad with a tint, as the sprite batches draw it.
void Quad(Image& dst, const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
          Rgba tint = Rgb(255, 255, 255)) {
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            // Integer scaling picks the source pixel: when 8 pixels are drawn 16 wide, i = 6 and i
            // = 7 both read source column 3.
            Rgba p = src.Get(sx + i * sw / dw, sy + j * sh / dh);
            // Black counts as clear, like zero alpha. The test comes before the tint, so a black
            // tint, as in Field, still paints a shadow.
            if (p.a == 0 || (p.r == 0 && p.g == 0 && p.b == 0)) continue;
            p = Rgba{static_cast<uint8_t>(p.r * tint.r / 255), static_cast<uint8_t>(p.g * tint.g / 255),
                     static_cast<uint8_t>(p.b * tint.b / 255), static_cast<uint8_t>(p.a * tint.a / 255)};
            dst.Blend(dx + i, dy + j, p);
        }
}

// Grid cell of a character; the blank cell 79 for any other.
int Glyph(char ch) {
    for (int g = 0; g < 79; ++g)
        if (GridChar(g) == ch) return g;
    return 79;
}

void Text(Image& dst, const Image& font, int x, int y, const std::string& text, int size, Rgba tint) {
    for (size_t i = 0; i < text.size(); ++i) {
        int g = Glyph(text[i]);
        // Cells run 16 to a row and the grid starts 8 pixels down the sheet: glyph 17 is read from
        // (8, 16), the blank cell 79 from (120, 40).
        Quad(dst, font, (g % 16) * 8, (g / 16) * 8 + 8, 8, 8, x + static_cast<int>(i) * size, y, size, size, tint);
    }
}

void Field(Image& dst, const Sheets& s, int ox, int oy, uint32_t seed) {
    Quad(dst, s.effect, 0, 0, 15, 15, ox, oy, 192, 384, Rgb(0, 0, 0, 128));
    dst.BlendFill(ox, oy, 192, 384, Rgb(0, 0, 0, 128));
    int grid[24][12] = {};
    Random rnd(seed);
    for (int x = 0; x < 12; ++x) {
        // Columns stand 6 to 13 blocks high and rest on row 23. Colours start at 1 because 0 marks
        // an empty cell.
        int h = 6 + static_cast<int>(rnd.Next() % 8);
        for (int y = 24 - h; y < 24; ++y) grid[y][x] = 1 + static_cast<int>(rnd.Next() % 4);
    }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x) {
            int c = grid[y][x];
            if (!c) continue;
            // One bit per neighbour of the same colour: right 1, below 2, left 4, above 8. The sum
            // is the sheet column, so a block joined to the right and below has links 3 and reads
            // from x = 48.
            int links = 0;
            if (x < 11 && grid[y][x + 1] == c) links |= 1;
            if (y < 23 && grid[y + 1][x] == c) links |= 2;
            if (x > 0 && grid[y][x - 1] == c) links |= 4;
            if (y > 0 && grid[y - 1][x] == c) links |= 8;
            int sx = 16 * links, sy = 64 * (c - 1);
            // On the bottom row x = 0, 5 and 10 take sheet columns 2, 7 and 12, replacing the link
            // column. This test goes first, so a sealed block is never also excited.
            if (y == 23 && x % 5 == 0) sx = 16 * ((x + 2) % 15), sy += 32;  // a few sealed
            else if (links && (x + y) % 7 == 0) sy += 16;                   // a few excited
            Quad(dst, s.block, sx, sy, 16, 16, ox + 16 * x, oy + 16 * y, 16, 16);
        }
}

}  // namespace

Image PreviewScreen(const Sheets& s) {
    Image img(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) img.Set(x, y, Mix(Rgb(0x54, 0x40, 0x3D), Rgb(20, 18, 40), y / 479.0f));
    // Later calls blend over earlier ones, so backdrop and fields come before the figure and text.
    Field(img, s, 32, 80, 5);
    Field(img, s, 416, 80, 6);
    Quad(img, s.stand, 64 * 1, 0, 64, 128, 256, 112, 128, 256);
    Text(img, s.font, 32, 24, "SCORE 0012345", 8, Rgb(255, 255, 255));
    Text(img, s.font, 416, 24, "SPIRIT 088", 16, Rgb(255, 220, 120));
    Text(img, s.font, 224, 400, "GRAVE", 32, Rgb(180, 220, 255));
    // A chain display: tall digit and label.
    Quad(img, s.font, 8 * 3, 32, 8, 16, 120, 200, 8, 16);
    Quad(img, s.font, 80, 24, 24, 8, 128, 208, 24, 8);
    Quad(img, s.effect, 96, 128, 144, 16, 248, 60, 144, 16);
    // Walks a 2x2 group of 16-pixel tiles: i = 3 reads from (368, 16) and lands at x = 300.
    for (int i = 0; i < 4; ++i) Quad(img, s.effect, 352 + 16 * (i % 2), 16 * (i / 2), 16, 16, 240 + 20 * i, 84, 16, 16);
    Quad(img, s.effect, 288, 0, 32, 32, 300, 370, 32, 32);
    Quad(img, s.chip, 0, 64 * 2, 48, 64, 180, 20, 48, 64);
    return img;
}

}  // namespace gen
