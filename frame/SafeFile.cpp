/*
 * Saves a file by first probing the old one for write access, then building the new content beside
 * it, so the old bytes stay in place until the rename.
 */
#include "frame/SafeFile.h"
#include <cerrno>
#include <cstdio>
#include <string>

bool ReplaceFile(const char* name, const uint8_t* data, size_t size) {
    // Mode r+b tests write access without truncating; a file that does not exist yet also passes.
    std::FILE* existing = std::fopen(name, "r+b");
    const bool writable = existing != nullptr || errno == ENOENT;
    if (existing) std::fclose(existing);
    if (!writable) return false;

    const std::string temporary = std::string(name) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    // With ok last, the file is closed even after a failed write.
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), name) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}
