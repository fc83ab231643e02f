// Tiny BMP and TGA files built in memory for the decoder tests.
#include "image_files.h"
#include <algorithm>
#include "byte_writer.h"

namespace platform_test {

namespace {
// Writes blue, green, red and then, for four bytes, alpha: 0x40123456 becomes 56 34 12 40.
void PutPixel(std::vector<uint8_t>& out, uint32_t argb, int bytes) {
    out.push_back(static_cast<uint8_t>(argb));
    out.push_back(static_cast<uint8_t>(argb >> 8));
    out.push_back(static_cast<uint8_t>(argb >> 16));
    if (bytes == 4) out.push_back(static_cast<uint8_t>(argb >> 24));
}
}  // namespace

std::vector<uint8_t> MakeBmp(const Picture& picture, int bpp, bool topDown) {
    std::vector<uint32_t> palette;
    // The palette keeps distinct ARGB values in order of first use, so opaque and half-transparent
    // black get separate entries. Indices are written as one byte, which limits an 8-bit picture
    // to 256 different values.
    if (bpp == 8) {
        for (uint32_t c : picture.argb) {
            if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
        }
    }
    // BMP rows are padded to a multiple of four bytes. Three pixels at 24 bits are 72 bits, which
    // rounds up to 12 bytes, three of them padding.
    size_t stride = ((static_cast<size_t>(picture.width) * bpp + 31) / 32) * 4;
    // The two headers take 14 and 40 bytes, and each palette entry adds four: eight colours put
    // the pixels at 86.
    uint32_t offset = 54 + static_cast<uint32_t>(palette.size()) * 4;
    uint32_t size = offset + static_cast<uint32_t>(stride * picture.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, size);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(picture.width));
    // A negative height marks rows stored from the top, and it must agree with the row order
    // chosen in the loop below.
    Put32(out, static_cast<uint32_t>(topDown ? -picture.height : picture.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bpp));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(stride * picture.height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    // The mask zeroes the fourth byte of the entry, so the 8-bit format loses the picture's alpha.
    for (uint32_t c : palette) PutPixel(out, c & 0x00FFFFFF, 4);
    for (int row = 0; row < picture.height; ++row) {
        int y = topDown ? row : picture.height - 1 - row;
        size_t start = out.size();
        for (int x = 0; x < picture.width; ++x) {
            uint32_t c = picture.argb[static_cast<size_t>(y) * picture.width + x];
            if (bpp == 8) {
                out.push_back(static_cast<uint8_t>(std::find(palette.begin(), palette.end(), c) - palette.begin()));
            } else {
                PutPixel(out, c, bpp / 8);
            }
        }
        while (out.size() - start < stride) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> MakeTga(const Picture& picture, int depth, bool rle, bool topOrigin) {
    std::vector<uint8_t> out = {0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, static_cast<uint32_t>(picture.width));
    Put16(out, static_cast<uint32_t>(picture.height));
    out.push_back(static_cast<uint8_t>(depth));
    // Bit 0x20 tells the reader that the first stored row is the top one; the low bits give the
    // number of alpha bits, eight at depth 32.
    out.push_back(static_cast<uint8_t>((topOrigin ? 0x20 : 0) | (depth == 32 ? 8 : 0)));
    std::vector<uint32_t> pixels;
    for (int row = 0; row < picture.height; ++row) {
        int y = topOrigin ? row : picture.height - 1 - row;
        for (int x = 0; x < picture.width; ++x)
            pixels.push_back(picture.argb[static_cast<size_t>(y) * picture.width + x]);
    }
    const int bytes = depth / 8;
    if (!rle) {
        for (uint32_t c : pixels) PutPixel(out, c, bytes);
        return out;
    }
    // Runs of equal pixels as run packets, the rest as raw packets.
    size_t i = 0;
    // The scan sees one flat list, so a packet may cross the end of a row.
    while (i < pixels.size()) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) ++run;
        if (run > 1) {
            // Seven bits hold the count less one, which is why runs stop at 128 pixels; a run of
            // three is written as 0x82.
            out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            PutPixel(out, pixels[i], bytes);
        } else {
            while (i + run < pixels.size() && run < 128 && pixels[i + run] != pixels[i + run - 1]) ++run;
            // With A B C C the raw scan stops at three pixels because the fourth equals the third.
            // Giving one back writes A B raw and lets the next pass pack both C pixels as a run.
            if (i + run < pixels.size() && run > 1) --run;  // leave the start of the next run
            out.push_back(static_cast<uint8_t>(run - 1));
            for (size_t k = 0; k < run; ++k) PutPixel(out, pixels[i + k], bytes);
        }
        i += run;
    }
    return out;
}

}  // namespace platform_test
