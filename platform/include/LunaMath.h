// Angles are 16-bit: 65536 units to a turn, 0 along +x, 16384 along +y.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

class LunaMath {
public:
    static float Sin(int32_t angle);  // uses the low 16 bits
    static float Cos(int32_t angle);
    static int32_t Atan2(float dx, float dy);  // 0..65535
};

class LunaRand {
public:
    static void Seed(uint32_t seed);
    static int32_t GetInt(int32_t min, int32_t max);  // closed range
    static float GetFloat(float min, float max);
};

class LunaCollision {
public:
    static bool CircleCircle(const CIRCLE& a, const CIRCLE& b);  // overlap
};
