// RGBA canvas with the drawing primitives the texture painters share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Rgb(int r, int g, int b, int a = 255) {
    return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

// Darkest colour a painter uses for lines: pure black is the colour key.
constexpr Rgba kInk = Rgb(12, 10, 20);

Rgba Mix(Rgba a, Rgba b, float t);
Rgba Scale(Rgba c, float f);    // rgb times f, clamped
Rgba Lighten(Rgba c, float t);  // toward white

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h) {}
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba Get(int x, int y) const { return Inside(x, y) ? px[static_cast<size_t>(y) * width + x] : Rgba{}; }
    void Set(int x, int y, Rgba c) {
        if (Inside(x, y)) px[static_cast<size_t>(y) * width + x] = c;
    }
    void Blend(int x, int y, Rgba c);  // source-over
    void Fill(int x, int y, int w, int h, Rgba c);
    void BlendFill(int x, int y, int w, int h, Rgba c);
    void Frame(int x, int y, int w, int h, Rgba c);
    // Filled shapes on pixel centres.
    void Disc(float cx, float cy, float r, Rgba c);
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void Ring(float cx, float cy, float r0, float r1, Rgba c);
    void Polygon(const std::vector<float>& xy, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float radius, Rgba c);
    void Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
    void BlendBlit(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
    // Paints ink around every opaque texel of the box that touches a clear one.
    void Outline(int x, int y, int w, int h, Rgba ink);
    // Pure black texels would turn transparent: lift them to ink.
    void AvoidKey();
};

// Encoders: bytes of a file.
std::vector<uint8_t> EncodeBmp24(const Image& image);  // bottom-up, alpha dropped
std::vector<uint8_t> EncodeTga32(const Image& image);  // uncompressed, top-left origin
std::vector<uint8_t> EncodePng(const Image& image);

// Small deterministic generator.
struct Random {
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

}  // namespace gen
