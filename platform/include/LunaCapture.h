// Reading back the last presented frame (tools and tests only).
#pragma once
#include <cstdint>
#include <vector>

class LunaCapture {
public:
    // 640 x 480 ARGB pixels of the last frame, top row first; false when
    // the backend keeps no pixels (headless).
    static bool LastFrame(std::vector<uint32_t>& argb, int& width, int& height);
};
