// The twenty UI colours the menus and the fades draw with.
#pragma once
#include <cstdint>

constexpr int32_t kUiColours = 20;

struct UiPalette {
    int32_t red[kUiColours];
    int32_t green[kUiColours];
    int32_t blue[kUiColours];

    // Colour n (a negative n wraps like a positive one): one channel (0 red,
    // 1 green, 2 blue; 0 for any other), or opaque ARGB.
    int32_t Channel(int32_t channel, int32_t n) const;
    uint32_t Colour(int32_t n) const;
};

// The UI colour the fades take.
constexpr int32_t kFadeUiColour = 9;
