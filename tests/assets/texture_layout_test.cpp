// Every texture against the cells the game's drawing reads from it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "asset_files.h"

namespace assets_test {
namespace {

// Decodes the game's sprite sheets and holds them against hard-coded sizes and rectangles, so a
// cell that is moved, emptied or duplicated shows up as a failure. LoadTexture supplies the
// pixels, HasVisible tells whether a rectangle holds something, and Cell returns its texels as a
// vector that a std::set compares for uniqueness. The block sheet tests compute cell positions
// from colour band, row and link bits instead of listing them. Each test loads its own images, so
// they share no state.
struct SizeCase {
    const char* file;
    int width, height;
};

TEST(TextureSizes, EveryTextureDecodesAtItsSize) {
    const SizeCase cases[] = {{"block.bmp", 256, 256},   {"bullet.bmp", 128, 128},    {"effect.tga", 512, 512},
                              {"hsfont.bmp", 128, 64},   {"charachip.bmp", 512, 512}, {"charastand.bmp", 512, 512},
                              {"explode.tga", 256, 320}, {"cloud.tga", 512, 512},     {"font00.tga", 256, 256}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.file);
        luna::Image image = LoadTexture(c.file);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
    // The background may be larger than needed, so it gets lower bounds: the bg.tga cells in the
    // next table reach x = 160 + 32 = 192 and y = 96 + 32 = 128.
    luna::Image bg = LoadTexture("bg.tga");
    EXPECT_GE(bg.width, 192);
    EXPECT_GE(bg.height, 128);
}

struct CellCase {
    const char* file;
    const char* what;
    Rect cell;
};

TEST(TextureCells, EveryCellTheGameDrawsHoldsAPicture) {
    // Overlapping entries are legitimate here, because cells are checked for content and not for
    // difference: the singular label is the plural one without its last 4 texel columns.
    const CellCase cases[] = {
        {"bullet.bmp", "template 0", {0, 0, 32, 8}},
        {"bullet.bmp", "template 1", {0, 8, 64, 8}},
        {"bullet.bmp", "template 2", {64, 0, 64, 16}},
        {"bullet.bmp", "template 3", {64, 96, 32, 8}},
        {"effect.tga", "knock-out win", {16, 0, 16, 16}},
        {"effect.tga", "spirit win", {0, 16, 16, 16}},
        {"effect.tga", "kill win", {16, 16, 16, 16}},
        {"effect.tga", "spirit icon", {32, 0, 16, 16}},
        {"effect.tga", "kill icon", {48, 0, 16, 16}},
        {"effect.tga", "sol bullets icon", {32, 16, 16, 16}},
        {"effect.tga", "neutralize icon", {48, 16, 16, 16}},
        {"effect.tga", "homing bullet", {224, 0, 32, 32}},
        {"effect.tga", "aimed bullet", {256, 0, 32, 32}},
        {"effect.tga", "sol charge symbol", {288, 0, 32, 32}},
        {"effect.tga", "ring", {320, 0, 32, 32}},
        {"effect.tga", "neutralize warning", {384, 0, 32, 32}},
        {"effect.tga", "frame", {448, 0, 64, 64}},
        {"effect.tga", "spirit banner", {96, 128, 144, 16}},
        {"effect.tga", "kill banner", {96, 144, 144, 16}},
        {"effect.tga", "logo", {0, 448, 320, 63}},
        {"hsfont.bmp", "plural label", {80, 24, 24, 8}},
        {"hsfont.bmp", "singular label", {80, 24, 20, 8}},
        {"hsfont.bmp", "colour label", {80, 32, 24, 8}},
        {"hsfont.bmp", "group label", {80, 40, 24, 8}},
        {"hsfont.bmp", "neutralize label", {80, 48, 48, 16}},
        {"charachip.bmp", "kind 12", {192, 0, 32, 32}},
        {"charachip.bmp", "kind 13", {224, 0, 32, 32}},
        {"charachip.bmp", "kind 14", {192, 128, 48, 48}},
        {"charachip.bmp", "kind 15", {192, 176, 48, 48}},
        {"bg.tga", "tower segment", {128, 0, 32, 32}},
        {"bg.tga", "last segment", {160, 0, 32, 32}},
        {"bg.tga", "extra quad", {128, 32, 64, 32}},
        {"bg.tga", "lightning", {128, 96, 64, 32}},
        {"cloud.tga", "billboard", {0, 0, 128, 128}},
    };
    std::map<std::string, luna::Image> loaded;  // each sheet decoded once
    for (const CellCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        auto it = loaded.find(c.file);
        // LoadTexture runs on a miss alone; a bare emplace would evaluate its arguments, and so
        // decode the sheet, before finding the key taken.
        if (it == loaded.end()) it = loaded.emplace(c.file, LoadTexture(c.file)).first;
        EXPECT_TRUE(HasVisible(it->second, c.cell));
    }
}

// The frames of an animation: each holds a picture and no two are the same.
struct AnimationCase {
    const char* file;
    const char* what;
    std::vector<Rect> frames;
};

// Frames side by side at one height: Row(96, 0, 32, 32, 4) starts them at x = 96, 128, 160 and
// 192.
std::vector<Rect> Row(int x, int y, int w, int h, int count) {
    std::vector<Rect> out;
    for (int i = 0; i < count; ++i) out.push_back({x + i * w, y, w, h});
    return out;
}

// Fills row by row, so perRow must not be 0. Grid(20, 4, 64, 64, 0, 0) puts frame 5 at (64, 64)
// and frame 19 at (192, 256), whose far corner (256, 320) is the full size of explode.tga.
std::vector<Rect> Grid(int count, int perRow, int w, int h, int x0, int y0) {
    std::vector<Rect> out;
    for (int i = 0; i < count; ++i) out.push_back({x0 + (i % perRow) * w, y0 + (i / perRow) * h, w, h});
    return out;
}

TEST(TextureCells, AnimationFramesAndCharacterPicturesAreDistinct) {
    std::vector<Rect> chips, stands, portraits, shapes;
    // Kinds run downwards, eight to a column, with columns 256 texels apart: kind 9 is at (256,
    // 64), which is also where its own step row begins below.
    for (int k = 0; k < 12; ++k) chips.push_back({(k / 8) * 256, (k % 8) * 64, 48, 64});
    for (int c = 0; c < 16; ++c) {
        stands.push_back({128 * (c % 4), 128 * (c / 4), 64, 128});
        stands.push_back({128 * (c % 4) + 64, 128 * (c / 4), 64, 128});
        portraits.push_back({(c % 8) * 48, (c / 8) * 48 + 32, 48, 48});
    }
    for (int p = 0; p < 4; ++p) shapes.push_back({352 + 16 * (p % 2), 16 * (p / 2), 16, 16});
    const AnimationCase cases[] = {
        {"effect.tga", "single-bullet warning", {{64, 0, 16, 16}, {80, 0, 16, 16}, {64, 16, 16, 16}, {80, 16, 16, 16}}},
        {"effect.tga", "row warning", Row(96, 0, 32, 32, 4)},
        {"effect.tga", "ingot", Row(0, 128, 16, 16, 6)},
        {"effect.tga", "portraits", portraits},
        {"effect.tga", "shape chips", shapes},
        {"explode.tga", "explosion", Grid(20, 4, 64, 64, 0, 0)},
        {"charachip.bmp", "figures of kinds 0 to 11", chips},
        {"charachip.bmp", "steps of kind 0", Row(0, 0, 48, 64, 4)},
        {"charachip.bmp", "steps of kind 9", Row(256, 64, 48, 64, 4)},
        {"charastand.bmp", "choosing and decided poses", stands},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        luna::Image image = LoadTexture(c.file);
        // A fresh set per animation is required, since cases share cells: the first step of kind 0
        // is the same rectangle as figure 0, and one common set would report it as a repeat.
        std::set<std::vector<uint32_t>> seen;
        for (const Rect& r : c.frames) {
            EXPECT_TRUE(HasVisible(image, r)) << r.x << "," << r.y;
            EXPECT_TRUE(seen.insert(Cell(image, r)).second) << "repeats at " << r.x << "," << r.y;
        }
    }
}

TEST(EffectSheet, PlainPatchIsOpaqueWhite) {
    luna::Image image = LoadTexture("effect.tga");
    // Covers texels 0 to 14 on both axes, leaving out the sixteenth row and column. ASSERT stops
    // at the first bad texel instead of logging up to 225 failures.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) ASSERT_EQ(Texel(image, x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST(BlockSheet, EveryCrystalCellIsFilledAndUnique) {
    luna::Image image = LoadTexture("block.bmp");
    // One set spans the whole sheet, so the 4 * 3 * 16 = 192 cells must differ across colours as
    // well as within a band.
    std::set<std::vector<uint32_t>> seen;
    for (int band = 0; band < 4; ++band)
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 16; ++i) {
                // A band is 64 texels high but the three rows take 48 of them; the remaining 16
                // are not examined.
                Rect r{16 * i, 64 * band + 16 * row, 16, 16};
                SCOPED_TRACE("band " + std::to_string(band) + " row " + std::to_string(row) + " cell " +
                             std::to_string(i));
                EXPECT_TRUE(HasVisible(image, r));
                EXPECT_TRUE(seen.insert(Cell(image, r)).second);
            }
}

TEST(BlockSheet, LinkedFormsReachTheEdgesTheyJoin) {
    luna::Image image = LoadTexture("block.bmp");
    for (int band = 0; band < 4; ++band)
        for (int bits = 0; bits < 16; ++bits) {
            // The cell's column number is its link mask: 1 joins at x + 15, 2 at y + 15, 4 at x
            // and 8 at y. Mask 5 sits at x = 80 and needs visible texels at (95, y + 8) and (80, y
            // + 8), but transparent ones at (88, y + 15) and (88, y).
            int x = 16 * bits, y = 64 * band;
            SCOPED_TRACE("band " + std::to_string(band) + " bits " + std::to_string(bits));
            EXPECT_EQ(Texel(image, x + 15, y + 8) >> 24 != 0, (bits & 1) != 0);
            EXPECT_EQ(Texel(image, x + 8, y + 15) >> 24 != 0, (bits & 2) != 0);
            EXPECT_EQ(Texel(image, x, y + 8) >> 24 != 0, (bits & 4) != 0);
            EXPECT_EQ(Texel(image, x + 8, y) >> 24 != 0, (bits & 8) != 0);
        }
}

struct HueCase {
    int colour;  // 1..4
    const char* name;
    bool red, green, blue;  // which channels are strong
};

TEST(BlockSheet, AimTexelCarriesTheCrystalColour) {
    const HueCase cases[] = {{1, "red", true, false, false},
                             {2, "green", false, true, false},
                             {3, "blue", false, false, true},
                             {4, "yellow", true, true, false}};
    luna::Image image = LoadTexture("block.bmp");
    for (const HueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 64 * colour - 60 equals 64 * (colour - 1) + 4, which is texel (4, 4) in the first cell
        // of the colour's band: y = 4 for colour 1, 196 for colour 4.
        uint32_t t = Texel(image, 4, 64 * c.colour - 60);
        EXPECT_EQ(t >> 24, 0xFFu);
        int channel[3] = {static_cast<int>((t >> 16) & 0xFF), static_cast<int>((t >> 8) & 0xFF),
                          static_cast<int>(t & 0xFF)};
        bool strong[3] = {c.red, c.green, c.blue};
        for (int k = 0; k < 3; ++k) {
            if (strong[k]) EXPECT_GE(channel[k], 180) << k;
            else EXPECT_LE(channel[k], 140) << k;
        }
    }
}

TEST(BlockSheet, ColoursDifferInShapeNotOnlyHue) {
    // The plain unjoined crystals' coverage masks must all differ.
    luna::Image image = LoadTexture("block.bmp");
    std::set<std::vector<bool>> masks;
    for (int band = 0; band < 4; ++band) {
        std::vector<bool> mask;
        // Any nonzero alpha counts as covered, so shading and colour drop out and shape is what
        // remains.
        for (uint32_t t : Cell(image, {0, 64 * band, 16, 16})) mask.push_back((t >> 24) != 0);
        EXPECT_TRUE(masks.insert(mask).second) << band;
    }
}

}  // namespace
}  // namespace assets_test
