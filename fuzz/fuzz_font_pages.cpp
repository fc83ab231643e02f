// Bitmap-font files of any content: an accepted file names at most the page limit,
// each a single non-empty word; a refused one names none.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "luna_core.h"

namespace {
bool IsWord(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::vector<std::string> pages;
    if (!luna::ParseFontPages(bytes, pages)) {
        if (!pages.empty()) std::abort();
        return 0;
    }
    if (pages.size() > luna::kMaxFontPages) std::abort();
    for (const std::string& name : pages) {
        if (!IsWord(name)) std::abort();
    }
    return 0;
}
