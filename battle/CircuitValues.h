// One computer opponent's 52 circuit values (0..9 each).
#pragma once
#include <cstdint>

constexpr int kCircuitCount = 52;

struct CircuitValues {
    int32_t v[kCircuitCount];
};

// Strength of a built-in computer opponent.
enum AutomatonLevel : int32_t { LEVEL_DISCONNECT = 0, LEVEL_NARROW = 1, LEVEL_BROAD = 2, LEVEL_FRAWLESS = 3 };
