// BMP and TGA files of any content: a decoded image has the size it claims
// and one texel per pixel; a refused one says why and leaves the output alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "luna_core.h"

namespace {
constexpr int kUntouched = -7;
constexpr uint32_t kColourKey = 0xFF000000u;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    luna::Image image;
    image.width = image.height = kUntouched;
    std::string error;
    if (!luna::DecodeImage(bytes, image, error)) {
        if (error.empty() || image.width != kUntouched || image.height != kUntouched || !image.argb.empty())
            std::abort();
        return 0;
    }
    if (image.width <= 0 || image.height <= 0) std::abort();
    if (image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) std::abort();
    luna::ApplyColourKey(image, kColourKey);
    return 0;
}
