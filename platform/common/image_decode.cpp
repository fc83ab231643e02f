// BMP and TGA decoding into ARGB, top row first. Every read is bounds checked.
#include <new>
#include <stdexcept>

#include "luna_core.h"

namespace luna {

namespace {

// Decodes a whole image held in memory, taking it as BMP if it starts with "BM" and as TGA
// otherwise. Both decoders follow one order: check the header, check the size here, check that
// enough data is present, and only then allocate and fill the pixels. They write to a temporary
// image, which DecodeImage moves to the caller on success, so a failure leaves the caller's image
// alone. ApplyColourKey is a separate step on the decoded pixels.
bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxImageTexels;
}

// Has must cover a range before the getters touch it, because they index without a check. The
// reader only refers to the bytes, which have to outlive it.
struct Reader {
    const std::vector<uint8_t>& bytes;
    // Subtracts instead of adding offset and count, as that sum could wrap. With 100 bytes, offset
    // 98 and count 4 fail because only 2 remain.
    bool Has(size_t offset, size_t count) const { return offset <= bytes.size() && count <= bytes.size() - offset; }
    uint32_t U8(size_t o) const { return bytes[o]; }
    // Low byte first: 0x34, 0x12 reads as 0x1234.
    uint32_t U16(size_t o) const { return bytes[o] | (bytes[o + 1] << 8); }
    uint32_t U32(size_t o) const { return U16(o) | (U16(o + 2) << 16); }
};

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Returns false so that a decoder can set the message and leave in one statement.
bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// Extracts a channel given its bit mask, scaled to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    // Without this test the search for the lowest set bit would not end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & (1u << shift))) ++shift;
    // The largest value the field can hold, mapped to 255. Mask 0x7C00 gives shift 10 and max 31,
    // so a field of 16 becomes (16 * 255 + 15) / 31 = 132; adding max / 2 rounds to nearest.
    uint32_t max = mask >> shift;
    return static_cast<uint32_t>((static_cast<uint64_t>((pixel & mask) >> shift) * 255 + max / 2) / max);
}

bool DecodeBmp(const Reader& in, Image& out, std::string& error) {
    // 14 bytes of file header and 40 of the smallest info header accepted.
    if (!in.Has(0, 54)) return Fail(error, "truncated BMP header");
    uint32_t dataOffset = in.U32(10);
    uint32_t headerSize = in.U32(14);
    if (headerSize < 40 || !in.Has(14, headerSize)) return Fail(error, "unsupported BMP header");
    int32_t width = static_cast<int32_t>(in.U32(18));
    int32_t height = static_cast<int32_t>(in.U32(22));
    uint32_t bpp = in.U16(28);
    uint32_t compression = in.U32(30);
    uint32_t coloursUsed = in.U32(46);
    bool topDown = height < 0;
    // A negative height marks rows stored top first. It is widened before the sign change, since
    // the lowest 32-bit value has no positive counterpart.
    int64_t rows = topDown ? -static_cast<int64_t>(height) : height;
    if (!SizeAllowed(width, rows)) return Fail(error, "bad BMP size");

    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    bool bitfields = compression == 3 && bpp == 32;
    if (compression != 0 && !bitfields) return Fail(error, "compressed BMP not supported");
    if (bpp != 8 && bpp != 24 && bpp != 32) return Fail(error, "unsupported BMP depth");
    if (bitfields) {
        if (!in.Has(54, 12)) return Fail(error, "truncated BMP masks");
        masks[0] = in.U32(54);
        masks[1] = in.U32(58);
        masks[2] = in.U32(62);
        // The alpha mask belongs to the header only from 56 bytes on: 14 + 56 = 70, just past its
        // four bytes at 66. Otherwise masks[3] stays 0 and the pixels are made opaque.
        if (headerSize >= 56 && in.Has(66, 4)) masks[3] = in.U32(66);
    }

    std::vector<uint32_t> palette;
    if (bpp == 8) {
        // A count of 0 means the full 256, and larger counts are cut to that, the most an 8-bit
        // index can reach.
        uint32_t count = coloursUsed == 0 || coloursUsed > 256 ? 256 : coloursUsed;
        size_t start = 14 + static_cast<size_t>(headerSize);
        // Stops where the file ends, so a short palette is accepted; pixels that index past it
        // come out opaque black.
        for (uint32_t i = 0; i < count && in.Has(start + i * 4, 4); ++i) {
            size_t p = start + i * 4;
            palette.push_back(Argb(0xFF, in.U8(p + 2), in.U8(p + 1), in.U8(p)));
        }
        if (palette.empty()) return Fail(error, "BMP palette missing");
    }

    // Rows are padded to a multiple of four bytes: three pixels of 24 bits take 9 bytes, and (72 +
    // 31) / 32 * 4 gives 12.
    size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    // This one test covers all the pixel reads in the loops below.
    if (!in.Has(dataOffset, stride * static_cast<size_t>(rows))) return Fail(error, "truncated BMP pixels");

    out.width = width;
    out.height = static_cast<int>(rows);
    out.argb.assign(static_cast<size_t>(width) * rows, 0);
    bool anyAlpha = false;
    for (int64_t y = 0; y < rows; ++y) {
        size_t row = dataOffset + stride * static_cast<size_t>(y);
        // Rows are normally stored bottom first, so the first of four goes to row 3.
        int64_t destY = topDown ? y : rows - 1 - y;
        uint32_t* dest = &out.argb[static_cast<size_t>(destY) * width];
        for (int32_t x = 0; x < width; ++x) {
            if (bpp == 8) {
                uint32_t index = in.U8(row + x);
                dest[x] = index < palette.size() ? palette[index] : 0xFF000000u;
            } else if (bpp == 24) {
                size_t p = row + x * 3;
                dest[x] = Argb(0xFF, in.U8(p + 2), in.U8(p + 1), in.U8(p));
            } else if (bitfields) {
                uint32_t pixel = in.U32(row + x * 4);
                uint32_t a = masks[3] ? Channel(pixel, masks[3]) : 0xFF;
                dest[x] = Argb(a, Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2]));
            } else {
                size_t p = row + x * 4;
                dest[x] = Argb(in.U8(p + 3), in.U8(p + 2), in.U8(p + 1), in.U8(p));
                // Remembers whether the fourth byte is ever used; the step after the loop depends
                // on it.
                anyAlpha = anyAlpha || in.U8(p + 3) != 0;
            }
        }
    }
    // A plain 32-bit BMP whose fourth byte is all zero carries no alpha.
    if (bpp == 32 && !bitfields && !anyAlpha) {
        for (auto& texel : out.argb) texel |= 0xFF000000u;
    }
    return true;
}

bool DecodeTga(const Reader& in, Image& out, std::string& error) {
    if (!in.Has(0, 18)) return Fail(error, "truncated TGA header");
    uint32_t idLength = in.U8(0);
    uint32_t mapType = in.U8(1);
    uint32_t type = in.U8(2);
    uint32_t mapLength = in.U16(5);
    uint32_t mapEntryBits = in.U8(7);
    int width = static_cast<int>(in.U16(12));
    int height = static_cast<int>(in.U16(14));
    uint32_t depth = in.U8(16);
    uint32_t descriptor = in.U8(17);
    // Type 2 is plain true colour and type 10 the same in run-length packets.
    if (type != 2 && type != 10) return Fail(error, "unsupported TGA type");
    if (mapType > 1) return Fail(error, "bad TGA colour map");
    if (depth != 24 && depth != 32) return Fail(error, "unsupported TGA depth");
    if (!SizeAllowed(width, height)) return Fail(error, "bad TGA size");

    // The pixels follow the 18-byte header, the id field and the colour map. A true-colour file
    // may carry a map too, and it has to be stepped over. Entry sizes round up to whole bytes, so
    // 15 bits take 2.
    size_t pos = 18 + idLength + (mapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0);
    size_t bytesPerPixel = depth / 8;
    size_t count = static_cast<size_t>(width) * height;
    bool topOrigin = (descriptor & 0x20) != 0;
    bool rightOrigin = (descriptor & 0x10) != 0;
    // The file's i-th pixel, stored top row first and left to right.
    auto place = [&](size_t i) {
        // For a 4 by 3 image stored from the bottom left, pixel 1 has sourceY 0 and sourceX 1, so
        // it goes to row 2, index 9.
        const size_t sourceY = i / static_cast<size_t>(width), sourceX = i % static_cast<size_t>(width);
        const size_t y = topOrigin ? sourceY : static_cast<size_t>(height) - 1 - sourceY;
        const size_t x = rightOrigin ? static_cast<size_t>(width) - 1 - sourceX : sourceX;
        return y * static_cast<size_t>(width) + x;
    };
    auto readPixel = [&](size_t p) {
        uint32_t a = bytesPerPixel == 4 ? in.U8(p + 3) : 0xFF;
        return Argb(a, in.U8(p + 2), in.U8(p + 1), in.U8(p));
    };

    if (type == 2) {
        if (!in.Has(pos, count * bytesPerPixel)) return Fail(error, "truncated TGA pixels");
    } else if (!in.Has(pos, 0) || count / 128 > in.bytes.size() - pos) {
        // A packet of at least two bytes gives at most 128 pixels.
        return Fail(error, "truncated TGA pixels");
    }
    std::vector<uint32_t>& pixels = out.argb;
    // Allocated only now, so that a short file claiming a huge image is turned away first.
    pixels.assign(count, 0);
    if (type == 2) {
        for (size_t i = 0; i < count; ++i) pixels[place(i)] = readPixel(pos + i * bytesPerPixel);
    } else {
        size_t i = 0;
        while (i < count) {
            if (!in.Has(pos, 1)) return Fail(error, "truncated TGA packet");
            uint32_t header = in.U8(pos++);
            // The low seven bits hold the length less one and the top bit the kind: 0x83 repeats
            // one pixel 4 times, 0x03 is followed by 4 separate pixels.
            size_t run = (header & 0x7F) + 1;
            // Keeps place(i) inside the image. A packet may cross from one row into the next,
            // since positions are worked out pixel by pixel.
            if (run > count - i) return Fail(error, "TGA packet past the image");
            if (header & 0x80) {
                if (!in.Has(pos, bytesPerPixel)) return Fail(error, "truncated TGA packet");
                uint32_t pixel = readPixel(pos);
                pos += bytesPerPixel;
                for (size_t k = 0; k < run; ++k) pixels[place(i++)] = pixel;
            } else {
                if (!in.Has(pos, run * bytesPerPixel)) return Fail(error, "truncated TGA packet");
                for (size_t k = 0; k < run; ++k, pos += bytesPerPixel) pixels[place(i++)] = readPixel(pos);
            }
        }
    }
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace

bool DecodeImage(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    Image decoded;
    Reader reader{bytes};
    // TGA has no signature at its start, so whatever is not a BMP goes to the TGA decoder, whose
    // header checks turn away other data.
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

void ApplyColourKey(Image& image, uint32_t key) {
    if ((key >> 24) == 0) return;  // no colour key
    // Alpha is forced to full on both sides, so only the colour is compared: key 0xFFFF00FF also
    // clears a texel 0x80FF00FF. A match becomes 0, transparent black.
    const uint32_t opaqueKey = key | 0xFF000000u;
    for (auto& texel : image.argb) {
        if ((texel | 0xFF000000u) == opaqueKey) texel = 0;
    }
}

}  // namespace luna
