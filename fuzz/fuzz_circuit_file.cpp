// Circuit slot files of any length and content: a slot that reads as valid
// holds a character 0..15 and values 0..9; a refused one is untouched.
#include <cstdlib>

#include "automaton/CircuitSlot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CircuitSlot slot;
    slot.character = 3;
    for (int32_t& v : slot.values.v) v = 7;
    if (slot.ReadBytes(data, size)) {
        if (slot.character > 15) std::abort();
        for (int32_t v : slot.values.v) {
            if (v < 0 || v > 9) std::abort();
        }
    } else {
        if (slot.character != 3) std::abort();
        for (int32_t v : slot.values.v) {
            if (v != 7) std::abort();
        }
    }
    return 0;
}
