// The BMP and TGA decoder: every format, the colour key and truncated files.
#include <gtest/gtest.h>
#include <random>
#include "image_files.h"
#include "luna_core.h"

namespace platform_test {
namespace {

// Opaque black (the key), black at half alpha, colours, a repeated run.
const Picture kPicture{4,
                       3,
                       {0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,  //
                        0xFF00FF00, 0x80000000, 0x800000FF, 0xFFFFFFFF,  //
                        0x40123456, 0xFF000000, 0xFF000001, 0xFF000000}};

// The make pointers take no arguments, so the lambdas in kFormats capture nothing and build their
// file from the global kPicture.
struct Format {
    const char* name;
    std::vector<uint8_t> (*make)();
    // False means the file stores no usable alpha, and the decoder has to hand back opaque texels.
    bool alpha;
};

const Format kFormats[] = {
    {"bmp8", [] { return MakeBmp(kPicture, 8, false); }, false},
    {"bmp24", [] { return MakeBmp(kPicture, 24, false); }, false},
    {"bmp24 top-down", [] { return MakeBmp(kPicture, 24, true); }, false},
    {"bmp32", [] { return MakeBmp(kPicture, 32, false); }, true},
    {"bmp32 top-down", [] { return MakeBmp(kPicture, 32, true); }, true},
    {"tga24", [] { return MakeTga(kPicture, 24, false, false); }, false},
    {"tga24 top", [] { return MakeTga(kPicture, 24, false, true); }, false},
    {"tga32", [] { return MakeTga(kPicture, 32, false, false); }, true},
    {"tga24 rle", [] { return MakeTga(kPicture, 24, true, false); }, false},
    {"tga32 rle top", [] { return MakeTga(kPicture, 32, true, true); }, true},
};

TEST(ImageDecode, EveryFormatDecodesAndTakesTheColourKey) {
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.name);
        luna::Image image;
        std::string error;
        ASSERT_TRUE(luna::DecodeImage(format.make(), image, error)) << error;
        ASSERT_EQ(image.width, kPicture.width);
        ASSERT_EQ(image.height, kPicture.height);
        luna::ApplyColourKey(image, 0xFF000000);
        // Image and picture both keep the top row first, so a bottom-up file whose rows were not
        // flipped would fail here.
        for (size_t i = 0; i < kPicture.argb.size(); ++i) {
            // For example, 0x40123456 must come back unchanged from tga32 but as 0xFF123456 from
            // bmp24.
            uint32_t expected = format.alpha ? kPicture.argb[i] : (kPicture.argb[i] | 0xFF000000);
            if ((expected & 0x00FFFFFF) == 0) expected = 0;  // black at any alpha is keyed out
            EXPECT_EQ(image.argb[i], expected) << "texel " << i;
        }
    }
}

TEST(ImageDecode, KeyOfAlphaZeroKeepsEveryTexel) {
    luna::Image image;
    std::string error;
    ASSERT_TRUE(luna::DecodeImage(MakeBmp(kPicture, 24, false), image, error));
    auto before = image.argb;
    // Texel 0 is opaque black and shares its RGB with this key, so only the key's zero alpha keeps
    // it from being cleared.
    luna::ApplyColourKey(image, 0x00000000);
    EXPECT_EQ(image.argb, before);
    luna::ApplyColourKey(image, 0xFFFF0000);
    EXPECT_EQ(image.argb[1], 0u);
    EXPECT_EQ(image.argb[0], 0xFF000000u);
}

TEST(ImageDecode, EveryTruncationIsRejected) {
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.name);
        auto bytes = format.make();
        // The loop stops one byte short of the whole file. A four-pixel row needs no BMP padding
        // at these depths, so even the longest cut loses pixel data.
        for (size_t length = 0; length < bytes.size(); ++length) {
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            luna::Image image;
            std::string error;
            EXPECT_FALSE(luna::DecodeImage(cut, image, error)) << "length " << length;
        }
    }
}

TEST(ImageDecode, BadHeadersAreRejected) {
    struct Case {
        const char* name;
        size_t offset;
        // These bytes overwrite the header in file order, lowest byte first: {0, 0, 0, 0x40} makes
        // the height 0x40000000.
        std::vector<uint8_t> patch;
        bool bmp;
    };
    // Each row spoils one header field and leaves the rest as built. The data offset becomes 65536
    // in a file of 90 bytes, and the huge TGA claims 16383 by 3 pixels while its packets still
    // supply 12.
    const Case cases[] = {
        {"bmp zero width", 18, {0, 0, 0, 0}, true},
        {"bmp negative width", 18, {0xFF, 0xFF, 0xFF, 0xFF}, true},
        {"bmp huge height", 22, {0, 0, 0, 0x40}, true},
        {"bmp 16 bit", 28, {16, 0}, true},
        {"bmp rle", 30, {1, 0, 0, 0}, true},
        {"bmp data offset past the end", 10, {0, 0, 1, 0}, true},
        {"tga colour mapped", 2, {1}, false},
        {"tga 16 bit", 16, {16}, false},
        {"tga zero height", 14, {0, 0}, false},
        {"tga huge rle image", 12, {0xFF, 0x3F}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = c.bmp ? MakeBmp(kPicture, 24, false) : MakeTga(kPicture, 24, true, false);
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        luna::Image image;
        std::string error;
        EXPECT_FALSE(luna::DecodeImage(bytes, image, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ImageDecode, RlePacketPastTheImageIsRejected) {
    // Two equal pixels give a single run packet, whose header byte follows the 18-byte file header
    // and therefore sits at index 18.
    auto bytes = MakeTga(Picture{2, 1, {0xFF112233, 0xFF112233}}, 24, true, false);
    ASSERT_EQ(bytes[18], 0x81);  // one run of two
    bytes[18] = 0x82;            // a run of three into a two-pixel image
    luna::Image image;
    std::string error;
    // The packet's one colour is still complete, so the refusal has to come from the pixel count
    // and not from missing bytes.
    EXPECT_FALSE(luna::DecodeImage(bytes, image, error));
}

TEST(ImageDecode, GarbageNeverDecodesInconsistently) {
    // The fixed seed gives the same 500 inputs on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 500; ++i) {
        std::vector<uint8_t> bytes(random() % 96);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        // Random bytes would seldom start with the BMP signature, so odd rounds plant it to get
        // past that check. Lengths run from 0 to 95, hence the size test.
        if (i % 2 && bytes.size() >= 2) {
            bytes[0] = 'B';
            bytes[1] = 'M';
        }
        luna::Image image;
        std::string error;
        // Either answer is accepted for garbage; a success only has to deliver as many texels as
        // its width and height promise.
        if (luna::DecodeImage(bytes, image, error)) {
            EXPECT_EQ(image.argb.size(), static_cast<size_t>(image.width) * image.height);
        }
    }
}

}  // namespace
}  // namespace platform_test
