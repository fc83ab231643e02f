// The angle math and the collision tests.
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <set>
#include "LunaMath.h"
#include "luna_core.h"

namespace {

TEST(AngleMath, SinCosInEveryQuadrant) {
    struct Case {
        int32_t angle;
        float sin, cos;
    };
    const float h = std::sqrt(0.5f);
    // A full turn is 65536 units, so 8192 is 45 degrees. The last two rows check wrapping: -16384
    // equals 49152, and one turn plus 16384 equals 16384.
    const Case cases[] = {
        {0, 0, 1},      {8192, h, h},   {16384, 1, 0}, {24576, h, -h},  {32768, 0, -1},          {40960, -h, -h},
        {49152, -1, 0}, {57344, -h, h}, {65536, 0, 1}, {-16384, -1, 0}, {0x10000 + 16384, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(LunaMath::Sin(c.angle), c.sin, 1e-6f);
        EXPECT_NEAR(LunaMath::Cos(c.angle), c.cos, 1e-6f);
    }
}

TEST(AngleMath, Atan2InEveryQuadrant) {
    struct Case {
        float dx, dy;
        int32_t angle;
    };
    // The arguments are dx first, then dy. A dy of -1e-6 lies about 0.01 units below zero and must
    // give 0, not 65536. For 3 and 4 the angle is 53.13 degrees, or 9672 units.
    const Case cases[] = {
        {1, 0, 0},      {1, 1, 8192},   {0, 1, 16384}, {-1, 1, 24576}, {-1, 0, 32768}, {-1, -1, 40960},
        {0, -1, 49152}, {1, -1, 57344}, {0, 0, 0},     {1, -1e-6f, 0}, {3, 4, 9672},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        int32_t angle = LunaMath::Atan2(c.dx, c.dy);
        EXPECT_GE(angle, 0);
        EXPECT_LE(angle, 65535);
        EXPECT_EQ(angle, c.angle);
    }
}

TEST(AngleMath, Atan2InvertsSinCos) {
    // The odd step avoids landing on the quadrant borders after 0. The last sample is 65344, far
    // enough from a full turn that an error of one unit cannot wrap round to 0.
    for (int32_t angle = 0; angle < 65536; angle += 1021) {
        EXPECT_NEAR(LunaMath::Atan2(LunaMath::Cos(angle), LunaMath::Sin(angle)), angle, 1) << angle;
    }
}

TEST(CircleTest, OverlapIsStrict) {
    struct Case {
        CIRCLE a, b;
        bool overlap;
    };
    // Centres at 3, 4 are 5 apart: radii adding up to 5.1 overlap, those adding up to 4.9 do not.
    // Two zero radii at one point fail because 0 is not less than 0.
    const Case cases[] = {
        {{0, 0, 1}, {1.5f, 0, 1}, true}, {{0, 0, 1}, {2, 0, 1}, false},  // touching
        {{0, 0, 1}, {3, 4, 4.1f}, true}, {{0, 0, 1}, {-3, -4, 3.9f}, false}, {{5, 5, 0}, {5, 5, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LunaCollision::CircleCircle(c.a, c.b), c.overlap);
        EXPECT_EQ(LunaCollision::CircleCircle(c.b, c.a), c.overlap);
    }
}

TEST(Random, IntsStayInTheClosedRange) {
    LunaRand::Seed(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = LunaRand::GetInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);  // both ends are reached
    EXPECT_EQ(LunaRand::GetInt(5, 5), 5);
    // With the bounds reversed the first argument comes back.
    EXPECT_EQ(LunaRand::GetInt(9, 2), 9);
}

TEST(Random, FloatsStayInTheHalfOpenRange) {
    LunaRand::Seed(11);
    for (int i = 0; i < 2000; ++i) {
        float v = LunaRand::GetFloat(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        // The end value is let through here, since a double just below 4 can round up to 4.0f when
        // narrowed.
        ASSERT_LE(v, 4.0f);
    }
}

TEST(Random, SameSeedSameSequenceAndDefinedFormula) {
    auto draw = [](uint32_t seed) {
        LunaRand::Seed(seed);
        std::vector<int32_t> values;
        for (int i = 0; i < 20; ++i) values.push_back(LunaRand::GetInt(0, 99));
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));

    // Each call uses one engine draw, so the reference stays in step: the integer takes the first
    // draw modulo 10, the float scales the second by 1 / 2^32.
    std::mt19937 reference(5);
    LunaRand::Seed(5);
    EXPECT_EQ(LunaRand::GetInt(10, 19), static_cast<int32_t>(10 + reference() % 10));
    EXPECT_FLOAT_EQ(LunaRand::GetFloat(0.0f, 2.0f), static_cast<float>(2.0 * (reference() / 4294967296.0)));
}

TEST(Levels, VolumeAndPanAreClamped) {
    struct Case {
        float in, volume, pan;
    };
    // Volume is held to 0..100 and pan to -100..100. NaN needs a case of its own because
    // comparisons with it are false, so simple limit checks could let it through.
    const Case cases[] = {
        {-5, 0, -5}, {0, 0, 0}, {55.5f, 55.5f, 55.5f}, {100, 100, 100}, {150, 100, 100}, {-150, 0, -100}, {NAN, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(luna::ClampVolume(c.in), c.volume) << c.in;
        EXPECT_EQ(luna::ClampPan(c.in), c.pan) << c.in;
    }
}

}  // namespace
