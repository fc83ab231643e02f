// The file layer: asset lookup by load sub-directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class LunaFile {
public:
    // slot 0: loose files under <base>/<directory>, archive <base>/<archive>.
    static void SetPackFile(int slot, const char* directory, const char* archive);
    // Sub-directory for the names loaded next ("texture", "x", "se", "bgm").
    static void SetLoadPath(const char* subDirectory);
    static const std::string& GetLoadPath();
    // Looks name up as <base>/<dir>/<sub>/name, then <sub>/name in the
    // archive, then <base>/<sub>/name, then <base>/name. False when none
    // exists; 'where' (optional) tells which was used.
    static bool Load(const std::string& name, std::vector<uint8_t>& out, std::string* where = nullptr);
    // Releases the archive (at shutdown, or between tests).
    static void Shutdown();
};
