// 8-bit RGBA PNG files to and from ARGB pixels (top row first).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace golden {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

bool ReadPng(const std::string& path, Image& image);
bool WritePng(const std::string& path, const Image& image);

}  // namespace golden
