// The text form of a circuit value set, exchanged through the clipboard.
#pragma once
#include <cstdint>
#include "battle/CircuitValues.h"

struct CircuitText {
    char text[64];
};

constexpr const char* kCircuitTextTag = " #gravewhirl ";

// Encodes character (0..15) and values (0..9) into text.
void EncodeCircuitText(int32_t character, const CircuitValues& values, CircuitText& out);
// Decodes a text; the character and values always come out in range.
void DecodeCircuitText(const char* text, int32_t& character, CircuitValues& values);
// An upper-case hexadecimal digit, then a decimal digit.
bool CircuitTextStartsValid(const char* text);
