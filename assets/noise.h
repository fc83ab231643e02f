// Tileable value noise for clouds and fire.
#pragma once
#include <cstdint>

namespace gen {

// Smooth noise in 0..1 with period `period` lattice cells in x and y.
float TileNoise(float x, float y, int period, uint32_t seed);
// Sum of octaves, each doubling the frequency; period is that of the first octave.
float TileFbm(float x, float y, int period, int octaves, uint32_t seed);

}  // namespace gen
