// 16-bit angle math, the random generator and the circle test.
#include <cmath>
#include <random>
#include "LunaMath.h"
#include "luna_core.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kUnitsToRadians = 2.0 * kPi / 65536.0;

std::mt19937 g_random;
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

int32_t LunaRand::GetInt(int32_t min, int32_t max) {
    if (max < min) return min;
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min)) + 1;
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(g_random() % range));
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
