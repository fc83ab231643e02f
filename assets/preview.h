// A mock 640x480 battle screen built from the generated sheets, for the contact sheet.
#pragma once
#include "image.h"

namespace gen {

struct Sheets {
    const Image& block;
    const Image& effect;
    const Image& font;
    const Image& stand;
    const Image& chip;
};

Image PreviewScreen(const Sheets& sheets);

}  // namespace gen
