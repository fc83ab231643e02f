// gwcfg.dat contents of any length: the settings always end in range.
#include <cstdlib>

#include "frame/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameSettings settings{};
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < 4; ++i) settings.padButton[p][i] = i;
    }
    settings.ReadBytes(data, size);
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < 4; ++i) {
            if (settings.padButton[p][i] < 0 || settings.padButton[p][i] > 8) std::abort();
        }
    }
    return 0;
}
