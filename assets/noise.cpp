// Tileable value noise for clouds and fire.
#include "noise.h"

#include <cmath>

namespace gen {

namespace {
// Hashes a lattice corner and the seed to a repeatable value in 0..1. The arithmetic is unsigned,
// so large products wrap harmlessly, and the 24 bits kept fit a float exactly.
float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0f;
}
float Smooth(float t) { return t * t * (3 - 2 * t); }
// C++ gives -1 % 4 = -1; adding p and reducing again yields 3, so p must be positive.
int Wrap(int v, int p) { return ((v % p) + p) % p; }
}  // namespace

float TileNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = Smooth(x - x0), fy = Smooth(y - y0);
    float a = Lattice(Wrap(x0, period), Wrap(y0, period), seed);
    // In the last cell x0 + 1 wraps to column 0, which makes opposite edges meet.
    float b = Lattice(Wrap(x0 + 1, period), Wrap(y0, period), seed);
    float c = Lattice(Wrap(x0, period), Wrap(y0 + 1, period), seed);
    float d = Lattice(Wrap(x0 + 1, period), Wrap(y0 + 1, period), seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TileFbm(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * TileNoise(x, y, period, seed + o * 7919u);
        norm += amp;
        // Period grows with the coordinates, so every octave repeats over the same original span.
        x *= 2, y *= 2, period *= 2, amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace gen
