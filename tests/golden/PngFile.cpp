// Reading and writing 8-bit RGBA PNG files as ARGB pixels.
#include "golden/PngFile.h"
#include <png.h>
#include <cstdio>
#include <memory>

namespace golden {
namespace {

// Converts between PNG files and 0xAARRGGBB words through libpng. Both directions pass through a
// buffer of RGBA bytes and a table of pointers to its rows, since libpng works on rows of bytes.
// libpng reports an error by jumping back to the setjmp of the running function, which then frees
// the libpng structs and returns false. The File handle closes the stream on each return path, so
// the functions never close it themselves.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool ReadPng(const std::string& path, Image& image) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    // Buffers live outside the jump so that an error jump skips no destructor.
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    png_infop info = png_create_info_struct(png);
    // A failed info allocation shares this branch with the error jump, so a null info must not be
    // passed on by address.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // These transforms bring palette, grey, 16-bit and RGB input to four 8-bit samples per pixel,
    // with opaque alpha where the file has none. They must be set before png_read_update_info,
    // which makes the row layout match the buffer below.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    rgba.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (int y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    // The caller's image is touched only after the last libpng call, so a failed read leaves it as
    // it was.
    image.width = width;
    image.height = height;
    image.argb.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < image.argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Bytes 11 22 33 FF become 0xFF112233.
        image.argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                        static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    return true;
}

// The rows are laid out from width and height, so argb must hold at least width * height pixels.
bool WritePng(const std::string& path, const Image& image) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    std::vector<uint8_t> rgba(image.argb.size() * 4);
    for (size_t i = 0; i < image.argb.size(); ++i) {
        const uint32_t c = image.argb[i];
        // Each cast keeps the low byte: 0xFF112233 gives 11 22 33 FF, the inverse of ReadPng.
        rgba[i * 4 + 0] = static_cast<uint8_t>(c >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(c);
        rgba[i * 4 + 3] = static_cast<uint8_t>(c >> 24);
    }
    std::vector<png_bytep> rows(image.height);
    for (int y = 0; y < image.height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * image.width * 4;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace golden
