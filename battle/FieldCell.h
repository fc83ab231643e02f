// One cell of a grid.
#pragma once
#include <cstdint>

// Link bits to same-colour unsealed neighbours.
constexpr uint32_t LINK_RIGHT = 1;
constexpr uint32_t LINK_DOWN = 2;
constexpr uint32_t LINK_LEFT = 4;
constexpr uint32_t LINK_UP = 8;

struct FieldCell {
    float x, y;
    int32_t content;  // 0 empty, 1..4 colour
    uint32_t links;
    uint8_t visited;
    uint8_t excited;
    float drawRects[8];
    int32_t seal;

    void Draw() const;
};
