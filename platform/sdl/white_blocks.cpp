// Opaque white blocks of a loaded picture.
#include "white_blocks.h"

#include <algorithm>
#include <cmath>

namespace luna::sdl {

// Each block starts out white and can only lose that, so a single texel that is not 0xFFFFFFFF, in
// colour or alpha, settles it.
void WhiteBlocks::Build(const uint32_t* argb, int width, int height) {
    width_ = width;
    height_ = height;
    // Rounded up, so a picture 10 texels wide has 3 blocks, the last covering only 2 texels.
    blocksWide_ = (width + kBlock - 1) / kBlock;
    const int blocksHigh = (height + kBlock - 1) / kBlock;
    white_.assign(static_cast<size_t>(blocksWide_) * blocksHigh, true);
    const auto isWhite = [](uint32_t texel) { return texel == 0xFFFFFFFFu; };
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = argb + static_cast<size_t>(y) * width;
        const size_t first = static_cast<size_t>(y / kBlock) * blocksWide_;
        // A block found not white already needs no look at its other rows.
        for (int bx = 0; bx < blocksWide_; ++bx) {
            if (!white_[first + bx]) continue;
            const int x0 = bx * kBlock, x1 = std::min(width, x0 + kBlock);
            if (!std::all_of(row + x0, row + x1, isWhite)) white_[first + bx] = false;
        }
    }
}

bool WhiteBlocks::Covers(float x, float y, float w, float h) const {
    // With no blocks built, or after Clear, the answer is no, and the caller needs the texture.
    // Values that are not finite are refused before the casts to int below.
    if (white_.empty() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
        return false;
    const float x0 = std::min(x, x + w), x1 = std::max(x, x + w);
    const float y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    // The texels sampled, widened by one each way, clamped as the sampler clamps.
    const int tx0 = static_cast<int>(std::clamp(std::floor(x0) - 1.0f, 0.0f, static_cast<float>(width_ - 1)));
    // For x 4 and w 4 in a picture 16 wide, texels 3 to 8 are taken, so blocks 0 to 2 must all be
    // white.
    const int tx1 = static_cast<int>(std::clamp(std::ceil(x1), 0.0f, static_cast<float>(width_ - 1)));
    const int ty0 = static_cast<int>(std::clamp(std::floor(y0) - 1.0f, 0.0f, static_cast<float>(height_ - 1)));
    const int ty1 = static_cast<int>(std::clamp(std::ceil(y1), 0.0f, static_cast<float>(height_ - 1)));
    for (int by = ty0 / kBlock; by <= ty1 / kBlock; ++by)
        for (int bx = tx0 / kBlock; bx <= tx1 / kBlock; ++bx)
            if (!white_[static_cast<size_t>(by) * blocksWide_ + bx]) return false;
    return true;
}

}  // namespace luna::sdl
