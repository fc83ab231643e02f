// The page list of a bitmap-font file.
#include <sstream>
#include "Luna.h"
#include "LunaTexture.h"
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

bool PageWithinFontBudget(LTEXTURE page, uint64_t& texels, const std::string& font, const std::string& pageFile) {
    texels += static_cast<uint64_t>(LunaTexture::GetWidth(page)) * LunaTexture::GetHeight(page);
    if (texels <= kMaxFontTexels) return true;
    LunaTexture::Release(page);
    Luna::LogError("font " + font + ": pages from " + pageFile + " on left out (more texels than " +
                   std::to_string(kMaxFontTexels) + ")");
    return false;
}

}  // namespace luna
