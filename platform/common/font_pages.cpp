// The page list of a bitmap-font file.
#include <new>
#include <sstream>
#include <stdexcept>
#include "Luna.h"
#include "LunaFile.h"
#include "LunaTexture.h"
#include "luna_core.h"

namespace luna {

// Turns a font file into a list of page textures. ParseFontPages wants "LFD 1" as the first line,
// then collects the first word after each "page" key, skips other lines and ignores pages past
// kMaxFontPages; line ends may carry a carriage return. LoadFontPages loads the named images in
// that order while PageWithinFontBudget keeps count of their texels.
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

namespace {
// Adds the page's texels to the font's count; past the budget the page is
// released, the rest of the font's pages left out with a log line, and the
// answer is false.
bool PageWithinFontBudget(LTEXTURE page, uint64_t& texels, const std::string& font, const std::string& pageFile) {
    // Widened before the multiplication, so that a large page cannot overflow the product.
    texels += static_cast<uint64_t>(LunaTexture::GetWidth(page)) * LunaTexture::GetHeight(page);
    if (texels <= kMaxFontTexels) return true;
    LunaTexture::Release(page);
    Luna::LogError("font " + font + ": pages from " + pageFile + " on left out (more texels than " +
                   std::to_string(kMaxFontTexels) + ")");
    return false;
}
}  // namespace

bool LoadFontPages(const char* file, const char* pageExtension, int format, std::vector<LTEXTURE>& pages) {
    pages.clear();
    try {
        std::vector<uint8_t> bytes;
        if (!LunaFile::Load(file, bytes)) {
            Luna::LogError(std::string("font not loaded: ") + file);
            return false;
        }
        std::vector<std::string> names;
        if (!ParseFontPages(bytes, names)) {
            Luna::LogError(std::string("font not loaded: ") + file + " (not an LFD 1 file)");
            return false;
        }
        uint64_t texels = 0;
        for (const std::string& name : names) {
            const std::string pageFile = name + (pageExtension ? pageExtension : "");
            const LTEXTURE page = LunaTexture::CreateFromFile(pageFile.c_str(), format, 0xFF000000u);
            // A page that fails to load is skipped and the later ones move up, so an index in
            // pages may differ from the position in the file.
            if (page == INVALID_HANDLE) continue;
            // The pages before the limit are kept and the font still counts as loaded. The result
            // can be true even with an empty list.
            if (!PageWithinFontBudget(page, texels, file, pageFile)) break;
            pages.push_back(page);
        }
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    // The caller gets an empty list on this path, so textures already collected have to be
    // released here or nobody would hold their handles.
    for (LTEXTURE page : pages) LunaTexture::Release(page);
    pages.clear();
    Luna::LogError(std::string("font not loaded: ") + file + " (out of memory)");
    return false;
}

}  // namespace luna
