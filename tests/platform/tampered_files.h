// Data files that claim far more than they hold, for the limit suites.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform_test {

// A 32-bit RLE TGA of white run packets: as many as the picture needs, or
// `packets` of them when fewer.
std::vector<uint8_t> RleTga(int width, int height, size_t packets);
// A 24-bit BMP header (no pixels) of the given size.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height);
// A zip whose one deflated entry holds a byte but claims `claimed` bytes.
std::vector<uint8_t> ClaimingZip(const std::string& name, uint32_t claimed);
// A 56-byte text X file whose mesh claims `vertices` vertices.
std::string XClaimingVertices(const std::string& vertices);

}  // namespace platform_test
