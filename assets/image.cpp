// The RGBA canvas and the drawing primitives the texture painters share.
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "bytes.h"

namespace gen {

namespace {
// Draws on an RGBA canvas and turns finished canvases into file bytes. The shapes scan a bounding
// box, test each pixel's centre and hand the hits to Blend; the fills and copies work on whole
// pixels through Set or Blend. Both drop coordinates outside the canvas, so callers may draw over
// the edges. AvoidKey belongs last in a painter, because EncodeBmp24 uses pure black for clear
// pixels and dark paint would otherwise be lost among them.
uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
}  // namespace

// A t outside 0..1 extrapolates and is then clamped per channel. Alpha is mixed too: from 100 to
// 200 at t = 0.25 gives 125.
Rgba Mix(Rgba a, Rgba b, float t) {
    return Rgba{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
                Clamp8(a.a + (b.a - a.a) * t)};
}

Rgba Scale(Rgba c, float f) { return Rgba{Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a}; }

Rgba Lighten(Rgba c, float t) { return Mix(c, Rgb(255, 255, 255, c.a), t); }

// A clear source leaves the pixel alone, so Blend cannot erase; use Set for that. An opaque
// source, or an empty destination, is copied exactly without a trip through floats.
void Image::Blend(int x, int y, Rgba c) {
    if (!Inside(x, y) || c.a == 0) return;
    Rgba& d = px[static_cast<size_t>(y) * width + x];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Colours are weighted by their alpha and divided by the resulting alpha, since pixels are
    // stored unpremultiplied. Source 200 at alpha 128 over an opaque 100 gives 150. The division
    // is defined because sa is above zero here.
    float sa = c.a / 255.0f, da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t dd) { return Clamp8((s * sa + dd * da * (1 - sa)) / oa); };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Clamp8(oa * 255)};
}

// Replaces the pixels, alpha included, so a clear colour erases. A width or height of zero or less
// draws nothing.
void Image::Fill(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Image::BlendFill(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

// The border is one pixel thick and lies inside the box. The corners are written twice, which only
// works unnoticed because Fill replaces instead of blending.
void Image::Frame(int x, int y, int w, int h, Rgba c) {
    Fill(x, y, w, 1, c);
    Fill(x, y + h - 1, w, 1, c);
    Fill(x, y, 1, h, c);
    Fill(x + w - 1, y, 1, h, c);
}

void Image::Disc(float cx, float cy, float r, Rgba c) { Ellipse(cx, cy, r, r, c); }

void Image::Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Testing centres makes the size depend on the half-pixel offset: centre 4 with radius
            // 3.5 covers columns 1 to 6, as column 0 lies exactly 3.5 away before any vertical
            // distance is added.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) Blend(x, y, c);
        }
}

void Image::Ring(float cx, float cy, float r0, float r1, Rgba c) {
    for (int y = static_cast<int>(std::floor(cy - r1)); y <= static_cast<int>(std::ceil(cy + r1)); ++y)
        for (int x = static_cast<int>(std::floor(cx - r1)); x <= static_cast<int>(std::ceil(cx + r1)); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d >= r0 && d <= r1) Blend(x, y, c);
        }
}

// Even-odd scanline fill: each row collects where its centre line crosses the edges, sorts the
// crossings and fills between pairs. The last point joins the first, and overlapping parts of one
// outline cancel out.
void Image::Polygon(const std::vector<float>& xy, Rgba c) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        float py = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < n; ++i) {
            float x0 = xy[2 * i], y0 = xy[2 * i + 1];
            float x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
            // One end counts as inclusive and the other as exclusive, so a vertex on the scanline
            // is not counted twice by the edges passing through it. Horizontal edges fail both
            // tests, which also keeps the divisor from being zero.
            if ((y0 <= py && y1 > py) || (y1 <= py && y0 > py)) xs.push_back(x0 + (py - y0) / (y1 - y0) * (x1 - x0));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5f)); x + 0.5f <= xs[k + 1]; ++x) Blend(x, y, c);
    }
}

void Image::Line(float x0, float y0, float x1, float y1, float radius, Rgba c) {
    float minX = std::min(x0, x1) - radius, maxX = std::max(x0, x1) + radius;
    float minY = std::min(y0, y1) - radius, maxY = std::max(y0, y1) + radius;
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
            float px0 = x + 0.5f - x0, py0 = y + 0.5f - y0;
            // Position of the nearest point along the segment. Clamping it to the ends gives round
            // caps, and a segment of zero length becomes a disc.
            float t = len2 > 0 ? std::clamp((px0 * dx + py0 * dy) / len2, 0.0f, 1.0f) : 0.0f;
            if (std::hypot(px0 - t * dx, py0 - t * dy) <= radius) Blend(x, y, c);
        }
}

// Copies clear pixels as well, and reads outside src count as clear, so both erase what was
// underneath. BlendBlit leaves the destination alone in those places.
void Image::Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) Set(dx + i, dy + j, src.Get(sx + i, sy + j));
}

void Image::BlendBlit(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) Blend(dx + i, dy + j, src.Get(sx + i, sy + j));
}

void Image::Outline(int x, int y, int w, int h, Rgba ink) {
    // Marks are collected first and painted afterwards. Painting at once would make fresh ink
    // count as opaque and let the outline spread across the box.
    std::vector<uint8_t> mark(static_cast<size_t>(w) * h, 0);
    // Pixels outside the box count as clear, so neighbouring sprites on a sheet do not cause ink
    // here. Only the four direct neighbours are asked, never the diagonals.
    auto opaque = [&](int i, int j) { return i >= x && j >= y && i < x + w && j < y + h && Get(i, j).a >= 128; };
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (opaque(i, j)) continue;
            if (opaque(i - 1, j) || opaque(i + 1, j) || opaque(i, j - 1) || opaque(i, j + 1))
                mark[static_cast<size_t>(j - y) * w + (i - x)] = 1;
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (mark[static_cast<size_t>(j) * w + i]) Set(x + i, y + j, ink);
}

void Image::AvoidKey() {
    // Only pixels with all three channels below 8 change: (3, 5, 2) becomes (8, 8, 10) with its
    // alpha kept, while (0, 0, 9) stays.
    for (Rgba& p : px)
        if (p.a != 0 && p.r < 8 && p.g < 8 && p.b < 8) p = Rgb(std::max<int>(p.r, 8), 8, std::max<int>(p.b, 10), p.a);
}

std::vector<uint8_t> EncodeBmp24(const Image& image) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored in
    // 16.
    int stride = (image.width * 3 + 3) & ~3;
    uint32_t dataSize = static_cast<uint32_t>(stride) * image.height;
    std::vector<uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, image.width);
    Put32(out, image.height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        // Rows go out from the last to the first because a positive height in the header means
        // bottom-up storage.
        for (int x = 0; x < image.width; ++x) {
            Rgba p = image.Get(x, y);
            if (p.a < 128) p = Rgba{};  // transparent: the colour key
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (int pad = image.width * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> EncodeTga32(const Image& image) {
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;  // uncompressed true colour
    out[12] = image.width & 0xFF;
    out[13] = image.width >> 8;
    out[14] = image.height & 0xFF;
    out[15] = image.height >> 8;
    out[16] = 32;
    out[17] = 0x28;  // 8 alpha bits, top-left origin
    out.reserve(18 + image.px.size() * 4);
    for (const Rgba& p : image.px) {
        // Colour left behind in fully clear pixels is zeroed; partly clear pixels keep theirs.
        Rgba q = p.a == 0 ? Rgba{} : p;
        out.push_back(q.b);
        out.push_back(q.g);
        out.push_back(q.r);
        out.push_back(q.a);
    }
    return out;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failure while writing returns an empty
    // vector, not a partial file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // Output goes to memory: the io pointer is the address of out, so out has to outlive every
    // write call below.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba p = image.Get(x, y);
            row[4 * x] = p.r, row[4 * x + 1] = p.g, row[4 * x + 2] = p.b, row[4 * x + 3] = p.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace gen
