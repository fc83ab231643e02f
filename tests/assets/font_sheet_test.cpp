// hsfont.bmp: digits, glyph grid and the texel of the fades.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "asset_files.h"

namespace assets_test {
namespace {

// Glyph numbers the text table selects, with the character each stands for.
struct GlyphCase {
    int glyph;
    char ch;
};

std::vector<GlyphCase> SelectedGlyphs() {
    std::vector<GlyphCase> out;
    for (int i = 0; i < 26; ++i) out.push_back({i, static_cast<char>('A' + i)});
    // Digits take glyphs 32 to 41, directly after the letters and the first six signs.
    for (int i = 0; i < 10; ++i) out.push_back({32 + i, static_cast<char>('0' + i)});
    const GlyphCase signs[] = {{26, '.'}, {27, ':'}, {28, '+'}, {29, '-'}, {30, '*'}, {31, '/'}, {45, '<'},
                               {46, '>'}, {47, '@'}, {61, '_'}, {62, '('}, {63, ')'}, {77, '\''}};
    out.insert(out.end(), std::begin(signs), std::end(signs));
    return out;
}

// Sixteen glyphs to a row, starting 8 texels down because the small digits fill the top strip.
// Glyph 26 has column 10 and row 1, so its cell starts at x 80, y 16.
Rect GlyphCell(int g) { return {(g % 16) * 8, (g / 16) * 8 + 8, 8, 8}; }

TEST(FontSheet, EverySelectedGlyphIsDrawnAndUnique) {
    luna::Image image = LoadTexture("hsfont.bmp");
    std::set<std::vector<uint32_t>> seen;
    for (const GlyphCase& c : SelectedGlyphs()) {
        SCOPED_TRACE(std::string("glyph ") + std::to_string(c.glyph) + " '" + c.ch + "'");
        EXPECT_TRUE(HasVisible(image, GlyphCell(c.glyph)));
        // The insert reports false when an earlier glyph has exactly the same texels.
        EXPECT_TRUE(seen.insert(Cell(image, GlyphCell(c.glyph))).second);
    }
}

TEST(FontSheet, SpaceGlyphIsEmpty) { EXPECT_FALSE(HasVisible(LoadTexture("hsfont.bmp"), GlyphCell(79))); }

TEST(FontSheet, SmallAndTallDigitsAreDrawnAndDistinct) {
    luna::Image image = LoadTexture("hsfont.bmp");
    struct Style {
        const char* name;
        int y, h;
    };
    // The tall digits span y 32 to 47 and x 0 to 79, covering the grid cells of glyphs 48 to 57
    // and 64 to 73, none of which is selected above.
    for (const Style& s : {Style{"small", 0, 8}, Style{"tall", 32, 16}}) {
        // A fresh set for each style, so digits are compared within their own style.
        std::set<std::vector<uint32_t>> seen;
        for (int d = 0; d < 10; ++d) {
            SCOPED_TRACE(std::string(s.name) + " digit " + std::to_string(d));
            Rect r{8 * d, s.y, 8, s.h};
            EXPECT_TRUE(HasVisible(image, r));
            EXPECT_TRUE(seen.insert(Cell(image, r)).second);
        }
    }
}

// This texel lies inside the small zero's cell, so that digit's drawing must keep it solid.
TEST(FontSheet, FadeTexelIsOpaqueWhite) { EXPECT_EQ(Texel(LoadTexture("hsfont.bmp"), 1, 1), 0xFFFFFFFFu); }

TEST(FontSheet, SingularLabelIsThePluralWithoutItsLastLetter) {
    luna::Image image = LoadTexture("hsfont.bmp");
    // Both rectangles lie in the cell of glyph 44, which the selected glyphs leave free.
    EXPECT_TRUE(HasVisible(image, {100, 24, 4, 8}));  // the plural's last letter
    EXPECT_FALSE(HasVisible(image, {99, 24, 1, 8}));  // the singular ends on a gap, no letter cut
}

}  // namespace
}  // namespace assets_test
