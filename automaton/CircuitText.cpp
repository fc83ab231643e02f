// Encoding and decoding the text form of a circuit value set.
#include "automaton/CircuitText.h"

#include <cstring>

namespace {

// Packs a character and 52 values into a short text and unpacks it again. The text is a
// hexadecimal digit for the character, a digit for the most common value, then groups of a value
// digit followed by the letters of the indices that hold it, A to Z for 0..25 and a to z for
// 26..51. Values equal to the common one are left out, which keeps the text short. For example,
// character 3 with every value 1 except a 9 at index 0 becomes 319A.
char IndexLetter(int32_t i) { return i < 26 ? static_cast<char>('A' + i) : static_cast<char>('a' + (i - 26)); }

}  // namespace

void EncodeCircuitText(int32_t character, const CircuitValues& values, CircuitText& out) {
    std::memset(out.text, 0, sizeof out.text);
    // Index lists by value; values outside 0..9 never reach here, but keep
    // the encoder safe with them anyway.
    int32_t lists[10][kCircuitCount];
    // Some value must occur at least 6 times, as 52 values share 10 lists; that is why at most 46
    // letters are written.
    int32_t lengths[10] = {};
    for (int32_t i = 0; i < kCircuitCount; ++i) {
        int32_t v = values.v[i];
        if (v < 0 || v > 9) v = 0;
        lists[v][lengths[v]++] = i;
    }
    if (character < 0 || character > 15) character = 0;
    size_t n = 0;
    out.text[n++] = static_cast<char>(character < 10 ? '0' + character : 'A' + (character - 10));
    int32_t defaultValue = 0;
    int32_t best = lengths[0];
    for (int32_t v = 1; v < 10; ++v) {
        // The strict comparison lets the lowest value win a tie, so equal sets give equal texts.
        if (lengths[v] > best) {
            best = lengths[v];
            defaultValue = v;
        }
    }
    out.text[n++] = static_cast<char>('0' + defaultValue);
    for (int32_t v = 0; v < 10; ++v) {
        if (v == defaultValue || lengths[v] == 0) continue;
        out.text[n++] = static_cast<char>('0' + v);
        for (int32_t k = 0; k < lengths[v]; ++k) out.text[n++] = IndexLetter(lists[v][k]);
    }
    // At most 2 + 9 + 46 = 57 characters: always room for the zero byte.
}

void DecodeCircuitText(const char* text, int32_t& character, CircuitValues& values) {
    char c0 = text[0];
    if (c0 >= '0' && c0 <= '9') {
        character = c0 - '0';
    } else if (c0 >= 'A' && c0 <= 'F') {
        character = c0 - 'A' + 10;
    } else {
        character = 0;
    }
    int32_t defaultValue = 0;
    if (c0 != 0 && text[1] >= '0' && text[1] <= '9') defaultValue = text[1] - '0';
    // The default is filled in before the early return, so a text of one character still sets
    // every value.
    for (int32_t i = 0; i < kCircuitCount; ++i) values.v[i] = defaultValue;
    if (c0 == 0 || text[1] == 0) return;
    // Letters that come before any value digit are given 0. If a letter appears twice, the later
    // one wins.
    int32_t current = 0;
    for (int32_t pos = 2; pos < 64; ++pos) {
        char c = text[pos];
        if (c >= '0' && c <= '9') {
            current = c - '0';
        } else if (c >= 'A' && c <= 'Z') {
            values.v[c - 'A'] = current;
        } else if (c >= 'a' && c <= 'z') {
            values.v[c - 'a' + 26] = current;
        } else {
            break;
        }
    }
}

bool CircuitTextStartsValid(const char* text) {
    char c0 = text[0];
    // An empty text fails here, and the && below then keeps text[1] from being read.
    bool hex = (c0 >= '0' && c0 <= '9') || (c0 >= 'A' && c0 <= 'F');
    return hex && text[1] >= '0' && text[1] <= '9';
}
