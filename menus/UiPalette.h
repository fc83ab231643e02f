// The 32 colour schemes the twenty UI colours are drawn from.
#pragma once
#include <cstdint>
#include "frame/UiPalette.h"

struct ColourScheme {
    uint8_t rgb[5][3];
};
extern const ColourScheme kColourSchemes[32];
