// A plain colour over the whole screen, at the back.
#pragma once
#include <cstdint>
#include "LunaSprite.h"
#include "frame/GameResources.h"

inline void FillScreen(uint32_t colour) {
    LunaSprite::DrawSquare(GameResources::effectBatch1, {0, 0, 640, 480}, 32767.0f, {0, 0, 4, 4}, colour, 1);
}
