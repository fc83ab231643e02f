// The circuit text: worked examples, limits and round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "automaton/CircuitText.h"

namespace {

// Checks the text form of a circuit, a character and 52 values from 0 to 9, in both directions.
// Encoding is compared with fixed strings, and encoded sets are decoded again and compared value
// by value. The decoder also gets tagged, hand-written and random input. Filled and Encode keep
// the cases short: one builds a uniform set, the other hides the output buffer.
CircuitValues Filled(int32_t value) {
    CircuitValues set;
    for (int32_t& v : set.v) v = value;
    return set;
}

std::string Encode(int32_t character, const CircuitValues& set) {
    CircuitText text;
    EncodeCircuitText(character, set, text);
    return text.text;
}

TEST(CircuitText, EncodesTheWorkedExamples) {
    CircuitValues set = Filled(0);
    set.v[0] = 4;
    set.v[5] = set.v[6] = set.v[19] = 9;
    set.v[18] = 2;
    // Character 3 comes first, then the default 0, then each other value ahead of its letters: 2
    // on S (18), 4 on A (0), 9 on F, G and T (5, 6, 19).
    EXPECT_EQ(Encode(3, set), "302S4A9FGT");
    EXPECT_EQ(Encode(12, Filled(7)), "C7");
}

TEST(CircuitText, EqualCountsTakeTheSmallerDefault) {
    CircuitValues set = Filled(1);
    // Indices 26 to 51 are the lower-case letters. The counts tie at 26 each, so 1 becomes the
    // default and only the twos are spelled out.
    for (int i = 26; i < 52; ++i) set.v[i] = 2;
    EXPECT_EQ(Encode(0, set), "012abcdefghijklmnopqrstuvwxyz");
}

TEST(CircuitText, LongestTextHasFiftySevenCharacters) {
    // Nine values other than the default, on 46 indices.
    CircuitValues set = Filled(0);
    int index = 0;
    for (int v = 1; v <= 9; ++v) {
        // Six indices stay 0. With ten values on 52 indices the most frequent one has at least
        // six, so 2 leading characters, 9 digits and 46 letters are the maximum.
        int count = v <= 1 ? 6 : 5;  // 6 + 8 * 5 = 46
        for (int k = 0; k < count; ++k) set.v[index++] = v;
    }
    ASSERT_EQ(index, 46);
    const std::string text = Encode(15, set);
    EXPECT_EQ(text.size(), 57u);
    int32_t character = -1;
    CircuitValues back;
    DecodeCircuitText(text.c_str(), character, back);
    EXPECT_EQ(character, 15);
    EXPECT_EQ(std::memcmp(back.v, set.v, sizeof set.v), 0);
}

TEST(CircuitText, RoundTripsEveryCharacterAndRandomSets) {
    std::mt19937 rng(7);
    for (int32_t character = 0; character < 16; ++character) {
        for (int trial = 0; trial < 50; ++trial) {
            CircuitValues set;
            for (int32_t& v : set.v) v = static_cast<int32_t>(rng() % 10);
            int32_t decodedCharacter = -1;
            CircuitValues decoded;
            DecodeCircuitText(Encode(character, set).c_str(), decodedCharacter, decoded);
            ASSERT_EQ(decodedCharacter, character);
            ASSERT_EQ(std::memcmp(decoded.v, set.v, sizeof set.v), 0);
        }
    }
}

TEST(CircuitText, DecoderStopsAtTheTagAndLaterAssignmentsWin) {
    int32_t character = -1;
    CircuitValues set;
    DecodeCircuitText("302S4A9FGT #gravewhirl ", character, set);
    EXPECT_EQ(character, 3);
    EXPECT_EQ(set.v[18], 2);
    EXPECT_EQ(set.v[0], 4);
    EXPECT_EQ(set.v[19], 9);
    EXPECT_EQ(set.v[1], 0);

    // The set still holds the previous decode, so the 9 at index 2 shows that the default digit
    // overwrites old values.
    DecodeCircuitText("F9AB1A", character, set);  // A: 0 before any digit, then 1
    EXPECT_EQ(character, 15);
    EXPECT_EQ(set.v[0], 1);
    EXPECT_EQ(set.v[1], 0);
    EXPECT_EQ(set.v[2], 9);
}

TEST(CircuitText, AvailabilityCheck) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"302S", true}, {"F9", true}, {"3Z", false}, {"G5", false}, {"a5", false}, {"", false}, {"7", false}};
    // A valid start is an upper-case hexadecimal digit followed by a decimal digit; a single
    // character is too short.
    for (const Case& c : cases) EXPECT_EQ(CircuitTextStartsValid(c.text), c.valid) << c.text;
}

TEST(CircuitText, FuzzedDecoderStaysInRange) {
    std::mt19937 rng(11);
    char text[64];
    for (int trial = 0; trial < 20000; ++trial) {
        for (char& c : text) c = static_cast<char>(rng() % 256);
        // Cuts the text at a random position from 0 to 63, so empty and very short inputs occur
        // too.
        text[rng() % 64] = 0;
        text[63] = 0;
        int32_t character = -1;
        CircuitValues set;
        DecodeCircuitText(text, character, set);
        ASSERT_GE(character, 0);
        ASSERT_LE(character, 15);
        for (int32_t v : set.v) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 9);
        }
    }
}

}  // namespace
