// X files of any contents: the check ends, reads only the given bytes (the
// sanitizers watch that) and says why whenever it refuses.
#include <cstdlib>
#include <string>

#include "xfile_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const bool passed = luna::CheckXFile(data, size, error);
    if (!passed && error.empty()) std::abort();
    return 0;
}
