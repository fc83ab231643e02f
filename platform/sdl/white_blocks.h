// Which parts of a loaded picture are plain opaque white, so that a quad
// sampling only those shows its own colour and can be drawn without the
// texture (the software rasteriser fills such quads at less cost).
#pragma once
#include <cstdint>
#include <vector>

namespace luna::sdl {

class WhiteBlocks {
public:
    // From ARGB pixels, top row first.
    void Build(const uint32_t* argb, int width, int height);
    // After the picture changed in a way not kept here.
    void Clear() { white_.clear(); }
    // Whether every texel a quad with this source rectangle (in texels, a
    // negative size mirrors) can sample is opaque white, with one texel of
    // margin for filtering and rounding.
    bool Covers(float x, float y, float w, float h) const;

private:
    static constexpr int kBlock = 4;  // texels a side
    int width_ = 0, height_ = 0, blocksWide_ = 0;
    std::vector<bool> white_;  // by block, row by row
};

}  // namespace luna::sdl
