// GetInt must give exactly one mt19937 draw reduced modulo the range size,
// for every range shape: the game's shuffles and replays depend on it.
#include <gtest/gtest.h>
#include <cstdint>
#include <random>
#include "LunaMath.h"

namespace {

// The plain formula: min + draw % (max - min + 1), in 64 bits.
int32_t Reference(std::mt19937& engine, int32_t min, int32_t max) {
    if (max < min) return min;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min)) + 1;
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(engine() % range));
}

struct Range {
    int32_t min, max;
};

TEST(RandomDraws, MatchThePlainFormulaForEveryRangeShape) {
    const Range ranges[] = {
        {0, 255},
        {0, 1},
        {0, 0},
        {5, 5},
        {0, 2},
        {1, 4},
        {-3, 3},
        {-128, 127},
        {0, 65535},
        {0, 999},
        {0, 1 << 30},
        {0, INT32_MAX},
        {INT32_MIN, -1},
        {INT32_MIN, 0},
        {INT32_MIN, INT32_MAX},
        {-1, INT32_MAX},
        {INT32_MIN, INT32_MIN + 6},
        {9, 2},
        {0, (1 << 24) - 1},
    };
    const uint32_t seeds[] = {0u, 1u, 7u, 5489u, 0xDEADBEEFu, 0xFFFFFFFFu};
    for (uint32_t seed : seeds) {
        LunaRand::Seed(seed);
        std::mt19937 engine(seed);
        for (int round = 0; round < 2000; ++round) {
            for (const Range& r : ranges) {
                const int32_t expected = Reference(engine, r.min, r.max);
                ASSERT_EQ(LunaRand::GetInt(r.min, r.max), expected)
                    << "seed " << seed << ", round " << round << ", range " << r.min << ".." << r.max;
            }
        }
    }
}

// The rematch shuffle's pattern: long runs of one power-of-two range.
TEST(RandomDraws, MatchThePlainFormulaOverALongRunOfOneRange) {
    const Range ranges[] = {{0, 255}, {0, 254}, {1, 256}};
    for (const Range& r : ranges) {
        LunaRand::Seed(12345);
        std::mt19937 engine(12345);
        for (int i = 0; i < 200000; ++i)
            ASSERT_EQ(LunaRand::GetInt(r.min, r.max), Reference(engine, r.min, r.max))
                << "draw " << i << ", range " << r.min << ".." << r.max;
    }
}

// An empty range draws nothing: the sequence after it is unchanged.
TEST(RandomDraws, AnEmptyRangeLeavesTheSequenceAlone) {
    LunaRand::Seed(99);
    std::mt19937 engine(99);
    EXPECT_EQ(LunaRand::GetInt(10, 3), 10);
    EXPECT_EQ(LunaRand::GetInt(0, 255), static_cast<int32_t>(engine() % 256));
}

}  // namespace
