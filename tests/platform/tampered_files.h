// Data files that claim far more than they hold, for the limit suites.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_writer.h"

namespace platform_test {

// A 32-bit RLE TGA of white run packets: as many as the picture needs, or
// `packets` of them when fewer.
inline std::vector<uint8_t> RleTga(int width, int height, size_t packets) {
    std::vector<uint8_t> out = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, static_cast<uint32_t>(width));
    Put16(out, static_cast<uint32_t>(height));
    out.push_back(32);
    out.push_back(0x28);
    uint64_t left = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    for (size_t i = 0; i < packets && left > 0; ++i) {
        const uint64_t run = left < 128 ? left : 128;
        out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
        Put32(out, 0xFFFFFFFFu);
        left -= run;
    }
    return out;
}

// A 24-bit BMP header (no pixels) of the given size.
inline std::vector<uint8_t> BmpHeader(int32_t width, int32_t height) {
    std::vector<uint8_t> out = {'B', 'M'};
    Put32(out, 54);
    Put32(out, 0);
    Put32(out, 54);  // pixel data offset
    Put32(out, 40);  // header size
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    return out;
}

// A zip whose one deflated entry holds a byte but claims `claimed` bytes.
inline std::vector<uint8_t> ClaimingZip(const std::string& name, uint32_t claimed) {
    // One stored deflate block holding "x".
    const std::vector<uint8_t> body = {0x01, 0x01, 0x00, 0xFE, 0xFF, 'x'};
    const uint32_t crcOfX = 0x8CDC1683u;
    auto common = [&](std::vector<uint8_t>& out) {
        Put16(out, 20);    // version needed
        Put16(out, 0);     // flags
        Put16(out, 8);     // deflated
        Put16(out, 0);     // time
        Put16(out, 0x21);  // date 1980-01-01
        Put32(out, crcOfX);
        Put32(out, static_cast<uint32_t>(body.size()));
        Put32(out, claimed);
        Put16(out, static_cast<uint32_t>(name.size()));
        Put16(out, 0);  // extra
    };
    std::vector<uint8_t> out, central;
    Put32(out, 0x04034b50);
    common(out);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(central, 0x02014b50);
    Put16(central, 20);  // version made by
    common(central);
    for (int i = 0; i < 3; ++i) Put16(central, 0);  // comment, disk, internal attributes
    Put32(central, 0);                              // external attributes
    Put32(central, 0);                              // local header offset
    central.insert(central.end(), name.begin(), name.end());
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// A 56-byte text X file whose mesh claims `vertices` vertices.
inline std::string XClaimingVertices(const std::string& vertices) {
    std::string text = "xof 0303txt 0032\nMesh c {\n " + vertices + ";\n 0;0;0;;\n}\n";
    if (text.size() < 56) text.insert(17, std::string(56 - text.size(), ' '));
    return text;
}

}  // namespace platform_test
