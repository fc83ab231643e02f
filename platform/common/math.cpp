// 16-bit angle math, the random generator and the circle test.
// The generator's refill of 624 words dominates a rematch's 500,000 draws:
// at O3 on 32-bit words the compiler vectorises it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif
#include <cmath>
#include <random>
#include "LunaMath.h"
#include "luna_core.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kUnitsToRadians = 2.0 * kPi / 65536.0;

// std::mt19937's parameters on 32-bit words (std::mt19937 keeps 64-bit
// ones here): the same sequence, a refill the compiler can vectorise.
using Mt19937Words = std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                                  0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;
Mt19937Words g_random;
}  // namespace

// Reduced to the first quadrant so that the axis angles are exact.
float LunaMath::Sin(int32_t angle) {
    uint32_t a = static_cast<uint32_t>(angle) & 0xFFFFu;
    uint32_t quadrant = a >> 14;
    double r = static_cast<double>(a & 0x3FFFu) * kUnitsToRadians;
    switch (quadrant) {
        case 0: return static_cast<float>(std::sin(r));
        case 1: return static_cast<float>(std::cos(r));
        case 2: return static_cast<float>(-std::sin(r));
        default: return static_cast<float>(-std::cos(r));
    }
}

float LunaMath::Cos(int32_t angle) { return Sin(static_cast<int32_t>(static_cast<uint32_t>(angle) + 16384u)); }

int32_t LunaMath::Atan2(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) return 0;
    double units = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) / kUnitsToRadians;
    long rounded = std::lround(units);
    return static_cast<int32_t>(static_cast<uint32_t>(rounded) & 0xFFFFu);
}

void LunaRand::Seed(uint32_t seed) { g_random.seed(seed); }

// One draw reduced modulo the range size. The size is at most 2^32, so the
// reduction fits 32 bits; a power of two (a full 2^32 included) is a mask.
int32_t LunaRand::GetInt(int32_t min, int32_t max) {
    if (max < min) return min;
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);  // size - 1
    const uint32_t draw = static_cast<uint32_t>(g_random());
    const uint32_t offset = (span & (span + 1u)) == 0 ? draw & span : draw % (span + 1u);
    return static_cast<int32_t>(static_cast<uint32_t>(min) + offset);
}

float LunaRand::GetFloat(float min, float max) {
    return min + (max - min) * static_cast<float>(g_random() / 4294967296.0);
}

bool LunaCollision::CircleCircle(const CIRCLE& a, const CIRCLE& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float r = a.r + b.r;
    return dx * dx + dy * dy < r * r;
}

namespace luna {
float AngleToRadians(int32_t angle) { return static_cast<float>(static_cast<double>(angle) * kUnitsToRadians); }

float ClampVolume(float volume) {
    if (!(volume >= 0.0f)) return 0.0f;  // NaN too
    return volume > 100.0f ? 100.0f : volume;
}

float ClampPan(float pan) {
    if (std::isnan(pan)) return 0.0f;
    if (pan < -100.0f) return -100.0f;
    return pan > 100.0f ? 100.0f : pan;
}
}  // namespace luna
