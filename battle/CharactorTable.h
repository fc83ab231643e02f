// The battle-side table of the sixteen characters.
#pragma once
#include <cstdint>

struct CharactorRow {
    char name[64];
    int32_t pattern[16];
    int32_t connectBonus[16];
    int32_t chainBonus[24];
};

constexpr int kCharactorCount = 16;
extern const CharactorRow CharactorTable[kCharactorCount];
extern const int32_t kColourBonus[4];
