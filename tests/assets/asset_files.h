// Reading the generated data tree for the asset checks.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "luna_core.h"

namespace assets_test {

std::filesystem::path DataDir();  // the build's data/
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// Decodes texture/<name> with the platform's decoder and applies the game's colour key.
luna::Image LoadTexture(const std::string& name);

struct Rect {
    int x, y, w, h;
};

uint32_t Texel(const luna::Image& image, int x, int y);
bool HasVisible(const luna::Image& image, Rect r);  // any texel with alpha
std::vector<uint32_t> Cell(const luna::Image& image, Rect r);

// Every regular file under root, as paths relative to it with '/' separators, sorted.
std::vector<std::string> ListFiles(const std::filesystem::path& root);

}  // namespace assets_test
