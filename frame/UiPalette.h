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

// The UI colours by role; 0..7 are the cursors of the character select.
enum UiColourId : int32_t {
    UI_IDLE_CELL = 8,
    UI_BACKGROUND = 9,  // the screens' background and the fades
    UI_TEXT = 10,
    UI_PANEL = 11,
    UI_PANEL_TEXT = 12,
    UI_BAR = 13
};
