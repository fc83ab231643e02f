// Twenty UI colours drawn from one of 32 colour schemes.
#pragma once
#include <cstdint>

struct ColourScheme {
    uint8_t rgb[5][3];
};
extern const ColourScheme kColourSchemes[32];

struct UiPalette {
    int32_t red[20];
    int32_t green[20];
    int32_t blue[20];
};
