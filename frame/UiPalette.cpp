// The UI colours by number.
#include "frame/UiPalette.h"

namespace {

// UI colour n as an index 0..19.
int32_t Slot(int32_t n) {
    // The remainder takes the sign of n, so a negative one is lifted by 20: -1 gives 19, while 40
    // gives 0.
    const int32_t r = n % kUiColours;
    return r < 0 ? r + kUiColours : r;
}

}  // namespace

int32_t UiPalette::Channel(int32_t channel, int32_t n) const {
    const int32_t k = Slot(n);
    switch (channel) {
        case 0: return red[k];
        case 1: return green[k];
        case 2: return blue[k];
        default: return 0;
    }
}

uint32_t UiPalette::Colour(int32_t n) const {
    const int32_t k = Slot(n);
    // Masking keeps an out-of-range channel from spilling into its neighbour: 256 becomes 0.
    return 0xFF000000u | (static_cast<uint32_t>(red[k]) & 0xFFu) << 16 |
           (static_cast<uint32_t>(green[k]) & 0xFFu) << 8 | (static_cast<uint32_t>(blue[k]) & 0xFFu);
}
