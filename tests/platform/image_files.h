// Tiny BMP and TGA files built in memory for the decoder tests.
#pragma once
#include <cstdint>
#include <vector>

namespace platform_test {

struct Picture {
    int width, height;
    std::vector<uint32_t> argb;  // top row first
};

// bpp 8 (palette of the picture's colours), 24 or 32.
std::vector<uint8_t> MakeBmp(const Picture& picture, int bpp, bool topDown);
// depth 24 or 32; rle selects type 10.
std::vector<uint8_t> MakeTga(const Picture& picture, int depth, bool rle, bool topOrigin);

}  // namespace platform_test
