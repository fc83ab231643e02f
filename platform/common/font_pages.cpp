// The page list of a bitmap-font file.
#include <sstream>
#include "luna_core.h"

namespace luna {

bool ParseFontPages(const std::vector<uint8_t>& bytes, std::vector<std::string>& pages) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != "LFD 1") return false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string key, value;
        fields >> key >> value;
        if (key == "page" && !value.empty() && pages.size() < kMaxFontPages) pages.push_back(value);
    }
    return true;
}

}  // namespace luna
