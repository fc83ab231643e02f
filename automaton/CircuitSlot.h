// One of the ten circuit files circuitdata/circuit0N.dat.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "battle/CircuitValues.h"

struct CircuitSlot {
    static constexpr size_t kFileSize = 212;

    uint32_t character = 0;
    CircuitValues values{};
    int32_t slotNumber = 0;
    uint8_t valid = 0;

    std::string FileName() const;
    void Save(uint32_t character, const CircuitValues& values);
    void Load();
    void DrawValues(float x, float y, uint32_t colour) const;
    // The file's bytes over the slot; false (slot untouched) when they are
    // not a whole file with a character 0..15 and values 0..9.
    bool ReadBytes(const uint8_t* data, size_t size);
};
