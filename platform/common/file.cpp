// Asset lookup: loose files under the data directory, the archive, then
// the sub-directory and the bare name beside the executable.
#include <physfs.h>
#include <fstream>
#include <iterator>
#include <system_error>
#include <filesystem>
#include "Luna.h"
#include "LunaFile.h"
#include "luna_core.h"

namespace {

std::string g_directory = "data";
std::string g_archive = "data.bin";
std::string g_loadPath;
std::string g_mounted;       // full path of the mounted archive
std::string g_failedMount;   // archive that exists but could not be mounted
bool g_physfsReady = false;

bool ReadLoose(const std::string& path, std::vector<uint8_t>& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One read of the whole file; what it holds now, should it have changed size.
    const auto size = std::filesystem::file_size(path, error);
    out.resize(error ? 0 : static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return false;
    // Anything past the size read above (a file still growing).
    in.clear();
    out.insert(out.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void Unmount() {
    if (!g_mounted.empty()) PHYSFS_unmount(g_mounted.c_str());
    g_mounted.clear();
}

void Forget() {
    Unmount();
    g_failedMount.clear();
}

bool MountArchive() {
    std::string path = Luna::BaseDirectory() + g_archive;
    if (g_archive.empty() || g_failedMount == path) return false;
    if (g_mounted == path) return true;
    Unmount();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    if (!g_physfsReady) g_physfsReady = PHYSFS_init(nullptr) != 0;
    if (!g_physfsReady) return false;
    if (PHYSFS_mount(path.c_str(), nullptr, 0) == 0) {
        Luna::LogError("cannot open archive " + path);
        g_failedMount = path;
        return false;
    }
    g_mounted = path;
    return true;
}

bool ReadArchive(const std::string& entry, std::vector<uint8_t>& out) {
    if (!MountArchive()) return false;
    PHYSFS_File* file = PHYSFS_openRead(entry.c_str());
    if (!file) return false;
    PHYSFS_sint64 length = PHYSFS_fileLength(file);
    bool ok = length >= 0;
    if (ok) {
        out.resize(static_cast<size_t>(length));
        ok = length == 0 || PHYSFS_readBytes(file, out.data(), static_cast<PHYSFS_uint64>(length)) == length;
    }
    PHYSFS_close(file);
    return ok;
}

std::string Normalised(std::string name) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

}  // namespace

void LunaFile::SetPackFile(int slot, const char* directory, const char* archive) {
    if (slot != 0) return;
    Forget();
    g_directory = directory ? Normalised(directory) : "";
    g_archive = archive ? Normalised(archive) : "";
}

void LunaFile::SetLoadPath(const char* subDirectory) { g_loadPath = subDirectory ? Normalised(subDirectory) : ""; }

const std::string& LunaFile::GetLoadPath() { return g_loadPath; }

bool LunaFile::Load(const std::string& name, std::vector<uint8_t>& out, std::string* where) {
    out.clear();
    if (name.empty()) return false;
    const std::string base = Luna::BaseDirectory();
    const std::string file = Normalised(name);
    const std::string sub = g_loadPath.empty() ? file : g_loadPath + "/" + file;
    const std::string dir = g_directory.empty() ? "" : g_directory + "/";

    std::string path = base + dir + sub;
    if (!ReadLoose(path, out)) {
        path = g_archive + ":" + sub;
        if (!ReadArchive(sub, out)) {
            path = base + sub;
            if (!ReadLoose(path, out)) {
                path = base + file;
                if (!ReadLoose(path, out)) {
                    out.clear();
                    Luna::LogError("file not found: " + sub);
                    return false;
                }
            }
        }
    }
    if (where) *where = path;
    return true;
}

void LunaFile::Shutdown() {
    Forget();
    if (g_physfsReady) PHYSFS_deinit();
    g_physfsReady = false;
}

namespace luna {
// Back to the defaults of a fresh process.
void FileReset() {
    LunaFile::Shutdown();
    g_directory = "data";
    g_archive = "data.bin";
    g_loadPath.clear();
}
}  // namespace luna
