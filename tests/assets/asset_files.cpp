// Reading the generated data tree for the asset checks.
#include "asset_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assets_test {

// Finds and reads the build's generated files and gives the tests texel access to decoded
// textures. LoadTexture reads through DataDir and ReadBytes, and HasVisible and Cell scan a
// rectangle through Texel.
std::filesystem::path DataDir() { return std::filesystem::path(GW_BINARY_DIR) / "data"; }

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes. A file that cannot be opened gives an empty
    // vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

luna::Image LoadTexture(const std::string& name) {
    luna::Image image;
    std::string error;
    if (!luna::DecodeImage(ReadBytes(DataDir() / "texture" / name), image, error))
        throw std::runtime_error(name + ": " + error);
    luna::ApplyColourKey(image, 0xFF000000u);
    return image;
}

uint32_t Texel(const luna::Image& image, int x, int y) {
    // An index beyond the image throws, but an x past the row's end lands in the next row.
    return image.argb.at(static_cast<size_t>(y) * image.width + x);
}

bool HasVisible(const luna::Image& image, Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (Texel(image, x, y) >> 24) return true;
    return false;
}

// Texels come row by row, so cells of equal size can be compared as vectors.
std::vector<uint32_t> Cell(const luna::Image& image, Rect r) {
    std::vector<uint32_t> out;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) out.push_back(Texel(image, x, y));
    return out;
}

std::vector<std::string> ListFiles(const std::filesystem::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) out.push_back(entry.path().lexically_relative(root).generic_string());
    // Directory iteration has no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace assets_test
