// BMP and TGA decoding into ARGB, top row first. Every read is bounds checked.
#include <new>
#include <stdexcept>

#include "luna_core.h"

namespace luna {

namespace {

// Turns the bytes of a BMP or TGA file into an Image. DecodeImage picks the format, the header
// readers check sizes and depth and fill a small struct, and the pixel loops then read through
// Reader and write each pixel to its place with the top row first. Reader's U8, U16 and U32 do not
// check anything, so a Has call must cover the range before they are used. Image sizes go through
// SizeAllowed before memory is taken for the pixels, and its side limits are tested before the
// product is formed.
bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxImageTexels;
}

// Borrows the bytes, which must outlive it. Numbers are little-endian: 36 00 00 00 in hex reads as
// 54.
struct Reader {
    const std::vector<uint8_t>& bytes;
    // Compares with the bytes left instead of adding offset and count, as the sum could wrap
    // around. In 100 bytes, 4 at offset 98 fail because only 2 are left; an offset of 200 fails
    // the first test, before the subtraction.
    bool Has(size_t offset, size_t count) const { return offset <= bytes.size() && count <= bytes.size() - offset; }
    uint32_t U8(size_t o) const { return bytes[o]; }
    uint32_t U16(size_t o) const { return bytes[o] | (bytes[o + 1] << 8); }
    uint32_t U32(size_t o) const { return U16(o) | (U16(o + 2) << 16); }
};

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// Extracts a channel given its bit mask, scaled to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    // An empty mask has no lowest bit, and the search below would not end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & (1u << shift))) ++shift;
    uint32_t max = mask >> shift;
    // Adding half of max rounds to nearest. With mask 0xF800 and a field of 16, max is 31 and the
    // result (4080 + 15) / 31 = 132. The 64-bit product is needed for wide masks, which would
    // overflow 32 bits.
    return static_cast<uint32_t>((static_cast<uint64_t>((pixel & mask) >> shift) * 255 + max / 2) / max);
}

// The fields of a BMP's two headers that the decoder reads.
struct BmpHeader {
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    int32_t width = 0;
    // 64 bits wide, so that the lowest 32-bit height can be negated.
    int64_t rows = 0;
    bool topDown = false;
    uint32_t bpp = 0;
    bool bitfields = false;  // 32-bit pixels with channel masks
    uint32_t coloursUsed = 0;
    // The last mask stays 0 unless the header brings one, and BmpPixel then makes the pixel
    // opaque.
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};  // red, green, blue, alpha
};

bool ReadBmpHeader(const Reader& in, BmpHeader& h, std::string& error) {
    // 14 bytes of file header and 40 of info header, which covers the fixed offsets read below.
    if (!in.Has(0, 54)) return Fail(error, "truncated BMP header");
    h.dataOffset = in.U32(10);
    h.headerSize = in.U32(14);
    if (h.headerSize < 40 || !in.Has(14, h.headerSize)) return Fail(error, "unsupported BMP header");
    h.width = static_cast<int32_t>(in.U32(18));
    const int32_t height = static_cast<int32_t>(in.U32(22));
    h.bpp = in.U16(28);
    const uint32_t compression = in.U32(30);
    h.coloursUsed = in.U32(46);
    // A negative height means that the rows are stored from the top down.
    h.topDown = height < 0;
    h.rows = h.topDown ? -static_cast<int64_t>(height) : height;
    if (!SizeAllowed(h.width, h.rows)) return Fail(error, "bad BMP size");

    // Compression 3 is accepted for 32-bit pixels only; any other value than 0 is refused on the
    // next line.
    h.bitfields = compression == 3 && h.bpp == 32;
    if (compression != 0 && !h.bitfields) return Fail(error, "compressed BMP not supported");
    if (h.bpp != 8 && h.bpp != 24 && h.bpp != 32) return Fail(error, "unsupported BMP depth");
    if (h.bitfields) {
        // The colour masks lie at 54 with both header kinds: right behind a 40-byte header or
        // inside a longer one.
        if (!in.Has(54, 12)) return Fail(error, "truncated BMP masks");
        h.masks[0] = in.U32(54);
        h.masks[1] = in.U32(58);
        h.masks[2] = in.U32(62);
        // The alpha mask ends at byte 70, which is 14 + 56, so a shorter header does not hold it
        // and those bytes mean something else.
        if (h.headerSize >= 56 && in.Has(66, 4)) h.masks[3] = in.U32(66);
    }
    return true;
}

// The entries the header counts (256 when it counts none or too many), as
// far as the file holds them.
bool ReadBmpPalette(const Reader& in, const BmpHeader& h, std::vector<uint32_t>& palette, std::string& error) {
    const uint32_t count = h.coloursUsed == 0 || h.coloursUsed > 256 ? 256 : h.coloursUsed;
    // The palette follows the header, whose size varies: a 40-byte header puts it at 54.
    const size_t start = 14 + static_cast<size_t>(h.headerSize);
    for (uint32_t i = 0; i < count && in.Has(start + i * 4, 4); ++i) {
        const size_t p = start + i * 4;
        // Entries are stored blue, green, red and a fourth byte, which is ignored; palette colours
        // are opaque.
        palette.push_back(Argb(0xFF, in.U8(p + 2), in.U8(p + 1), in.U8(p)));
    }
    if (palette.empty()) return Fail(error, "BMP palette missing");
    return true;
}

// Pixel x of the row that starts at offset row; anyAlpha notes a plain
// 32-bit pixel whose fourth byte is set.
uint32_t BmpPixel(const Reader& in, const BmpHeader& h, const std::vector<uint32_t>& palette, size_t row, int32_t x,
                  bool& anyAlpha) {
    if (h.bpp == 8) {
        const uint32_t index = in.U8(row + x);
        // The palette may hold fewer than 256 entries, so an index past its end gives opaque
        // black.
        return index < palette.size() ? palette[index] : 0xFF000000u;
    }
    if (h.bpp == 24) {
        const size_t p = row + x * 3;
        return Argb(0xFF, in.U8(p + 2), in.U8(p + 1), in.U8(p));
    }
    if (h.bitfields) {
        const uint32_t pixel = in.U32(row + x * 4);
        const uint32_t a = h.masks[3] ? Channel(pixel, h.masks[3]) : 0xFF;
        return Argb(a, Channel(pixel, h.masks[0]), Channel(pixel, h.masks[1]), Channel(pixel, h.masks[2]));
    }
    const size_t p = row + x * 4;
    // Only noted here: whether the fourth byte is alpha at all can be told once the whole image
    // has been seen, so DecodeBmp corrects the pixels afterwards.
    anyAlpha = anyAlpha || in.U8(p + 3) != 0;
    return Argb(in.U8(p + 3), in.U8(p + 2), in.U8(p + 1), in.U8(p));
}

bool DecodeBmp(const Reader& in, Image& out, std::string& error) {
    BmpHeader h;
    if (!ReadBmpHeader(in, h, error)) return false;
    std::vector<uint32_t> palette;
    if (h.bpp == 8 && !ReadBmpPalette(in, h, palette, error)) return false;

    const int32_t width = h.width;
    const int64_t rows = h.rows;
    // Rows are padded to a multiple of 4 bytes. Five pixels of 24 bits are 120 bits; (120 + 31) /
    // 32 = 4 words, so 16 bytes with one of padding.
    const size_t stride = ((static_cast<size_t>(width) * h.bpp + 31) / 32) * 4;
    // This one check covers the pixel reads of the loop below, so BmpPixel makes none itself.
    if (!in.Has(h.dataOffset, stride * static_cast<size_t>(rows))) return Fail(error, "truncated BMP pixels");

    out.width = width;
    out.height = static_cast<int>(rows);
    out.argb.assign(static_cast<size_t>(width) * rows, 0);
    bool anyAlpha = false;
    for (int64_t y = 0; y < rows; ++y) {
        const size_t row = h.dataOffset + stride * static_cast<size_t>(y);
        // Files usually store the bottom row first: of 10 rows, file row 0 goes to row 9.
        const int64_t destY = h.topDown ? y : rows - 1 - y;
        uint32_t* dest = &out.argb[static_cast<size_t>(destY) * width];
        for (int32_t x = 0; x < width; ++x) dest[x] = BmpPixel(in, h, palette, row, x, anyAlpha);
    }
    // A plain 32-bit BMP whose fourth byte is all zero carries no alpha.
    if (h.bpp == 32 && !h.bitfields && !anyAlpha) {
        for (auto& texel : out.argb) texel |= 0xFF000000u;
    }
    return true;
}

// The fields of a TGA header that the decoder reads, and where its pixels go.
struct TgaHeader {
    uint32_t type = 0;  // 2 uncompressed, 10 run-length encoded
    int width = 0;
    int height = 0;
    size_t pixelStart = 0;  // past the image id and the colour map
    size_t bytesPerPixel = 0;
    bool topOrigin = false;
    bool rightOrigin = false;

    // Where the file's i-th pixel, stored top row first and left to right, goes.
    size_t Place(size_t i) const {
        // In a 4 by 3 image, i = 1 is file row 0, column 1. With a bottom origin it goes to row 2,
        // index 2 * 4 + 1 = 9; with a right origin as well, to column 2, index 10.
        const size_t sourceY = i / static_cast<size_t>(width), sourceX = i % static_cast<size_t>(width);
        const size_t y = topOrigin ? sourceY : static_cast<size_t>(height) - 1 - sourceY;
        const size_t x = rightOrigin ? static_cast<size_t>(width) - 1 - sourceX : sourceX;
        return y * static_cast<size_t>(width) + x;
    }

    // Stored blue, green, red and, at 4 bytes, alpha, which is taken as it stands. The caller must
    // have checked bytesPerPixel bytes at p.
    uint32_t PixelAt(const Reader& in, size_t p) const {
        const uint32_t a = bytesPerPixel == 4 ? in.U8(p + 3) : 0xFF;
        return Argb(a, in.U8(p + 2), in.U8(p + 1), in.U8(p));
    }
};

bool ReadTgaHeader(const Reader& in, TgaHeader& h, std::string& error) {
    if (!in.Has(0, 18)) return Fail(error, "truncated TGA header");
    const uint32_t idLength = in.U8(0);
    const uint32_t mapType = in.U8(1);
    h.type = in.U8(2);
    const uint32_t mapLength = in.U16(5);
    const uint32_t mapEntryBits = in.U8(7);
    h.width = static_cast<int>(in.U16(12));
    h.height = static_cast<int>(in.U16(14));
    const uint32_t depth = in.U8(16);
    const uint32_t descriptor = in.U8(17);
    if (h.type != 2 && h.type != 10) return Fail(error, "unsupported TGA type");
    if (mapType > 1) return Fail(error, "bad TGA colour map");
    if (depth != 24 && depth != 32) return Fail(error, "unsupported TGA depth");
    if (!SizeAllowed(h.width, h.height)) return Fail(error, "bad TGA size");

    // A colour map is skipped, not used, as both accepted types store full colours. Entry bits
    // round up to bytes: an id of 10 bytes and 256 entries of 15 bits give 18 + 10 + 512 = 540.
    // The sum may lie past the end of the file; DecodeTga checks that.
    h.pixelStart = 18 + idLength + (mapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0);
    h.bytesPerPixel = depth / 8;
    h.topOrigin = (descriptor & 0x20) != 0;
    h.rightOrigin = (descriptor & 0x10) != 0;
    return true;
}

// Run-length packets from pos until every pixel is set; each packet must
// stay inside the file and the image.
bool ReadTgaPackets(const Reader& in, const TgaHeader& h, size_t pos, std::vector<uint32_t>& pixels,
                    std::string& error) {
    // The caller must have sized pixels to width times height, as this is the number the packets
    // have to fill.
    const size_t count = pixels.size();
    size_t i = 0;
    while (i < count) {
        if (!in.Has(pos, 1)) return Fail(error, "truncated TGA packet");
        const uint32_t header = in.U8(pos++);
        // The low seven bits hold the length less one, the top bit tells the kind: 0x83 repeats
        // one pixel 4 times, 0x03 is followed by 4 separate pixels.
        const size_t run = (header & 0x7F) + 1;
        // i is below count here, so the subtraction cannot wrap. A run may cross the end of a row,
        // since Place works from the running index.
        if (run > count - i) return Fail(error, "TGA packet past the image");
        if (header & 0x80) {
            if (!in.Has(pos, h.bytesPerPixel)) return Fail(error, "truncated TGA packet");
            const uint32_t pixel = h.PixelAt(in, pos);
            pos += h.bytesPerPixel;
            for (size_t k = 0; k < run; ++k) pixels[h.Place(i++)] = pixel;
        } else {
            if (!in.Has(pos, run * h.bytesPerPixel)) return Fail(error, "truncated TGA packet");
            for (size_t k = 0; k < run; ++k, pos += h.bytesPerPixel) pixels[h.Place(i++)] = h.PixelAt(in, pos);
        }
    }
    return true;
}

bool DecodeTga(const Reader& in, Image& out, std::string& error) {
    TgaHeader h;
    if (!ReadTgaHeader(in, h, error)) return false;
    const size_t pos = h.pixelStart;
    const size_t count = static_cast<size_t>(h.width) * h.height;
    // Both types are tested against the file length before the pixels are allocated, so a tiny
    // file cannot claim a huge image. For run-length data this is a lower bound: 640 by 480 needs
    // more than 2400 bytes. Has with count 0 makes sure that pos is within the file before it is
    // subtracted.
    if (h.type == 2) {
        if (!in.Has(pos, count * h.bytesPerPixel)) return Fail(error, "truncated TGA pixels");
    } else if (!in.Has(pos, 0) || count / 128 > in.bytes.size() - pos) {
        // A packet of at least two bytes gives at most 128 pixels.
        return Fail(error, "truncated TGA pixels");
    }
    std::vector<uint32_t>& pixels = out.argb;
    pixels.assign(count, 0);
    if (h.type == 2) {
        for (size_t i = 0; i < count; ++i) pixels[h.Place(i)] = h.PixelAt(in, pos + i * h.bytesPerPixel);
    } else if (!ReadTgaPackets(in, h, pos, pixels, error)) {
        return false;
    }
    out.width = h.width;
    out.height = h.height;
    return true;
}

}  // namespace

// Returns false with a reason in error, and leaves out as it was, because decoding goes into a
// local image that is moved over only on success.
bool DecodeImage(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    Image decoded;
    Reader reader{bytes};
    // TGA has no signature at its start, so whatever does not begin with BM is tried as one and
    // left to the header checks.
    bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    bool ok = false;
    try {
        ok = bmp ? DecodeBmp(reader, decoded, error) : DecodeTga(reader, decoded, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::length_error&) {
        error = "out of memory";
    }
    if (ok) out = std::move(decoded);
    return ok;
}

// Compares colours without their alpha and clears a match to transparent black: with key
// 0xFF00FF00 the texel 0x8000FF00 becomes 0. A key whose top byte is 0 switches this off, so an
// opaque black key must be given as 0xFF000000.
void ApplyColourKey(Image& image, uint32_t key) {
    if ((key >> 24) == 0) return;  // no colour key
    const uint32_t opaqueKey = key | 0xFF000000u;
    for (auto& texel : image.argb) {
        if ((texel | 0xFF000000u) == opaqueKey) texel = 0;
    }
}

}  // namespace luna
