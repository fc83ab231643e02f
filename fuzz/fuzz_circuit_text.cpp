// Clipboard texts: what passes the check decodes to values in range, and a
// set encoded from the result decodes back to itself.
#include <cstdlib>
#include <cstring>

#include "automaton/CircuitText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char text[64] = {};
    std::memcpy(text, data, size < 63 ? size : 63);
    if (!CircuitTextStartsValid(text)) return 0;
    int32_t character = -1;
    CircuitValues values;
    DecodeCircuitText(text, character, values);
    if (character < 0 || character > 15) std::abort();
    for (int32_t v : values.v) {
        if (v < 0 || v > 9) std::abort();
    }
    CircuitText again;
    EncodeCircuitText(character, values, again);
    int32_t character2 = -1;
    CircuitValues values2;
    DecodeCircuitText(again.text, character2, values2);
    if (character2 != character || std::memcmp(values.v, values2.v, sizeof values.v) != 0) std::abort();
    return 0;
}
