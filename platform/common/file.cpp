// Asset lookup: loose files under the data directory, the archive, then
// the sub-directory and the bare name beside the executable.
#include <fcntl.h>
#include <physfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>
#include "Luna.h"
#include "LunaFile.h"
#include "luna_core.h"

namespace {

// Finds an asset by name in up to four places and reads it whole into memory. LunaFile::Load
// builds the names and LookUp walks the places: ReadLoose serves the loose files and ReadArchive
// the archive, which MountArchive mounts on first need. Each place answers with a Read value, and
// only Absent sends the search on. The settings and the mount state are shared by the whole
// process, so a change of archive has to go through Forget.
std::string g_directory = "data";
std::string g_archive = "data.bin";
std::string g_loadPath;
std::string g_mounted;      // full path of the mounted archive
// Keeps a bad archive from being opened, and its error logged, again on every lookup. Forget
// clears it.
std::string g_failedMount;  // archive that exists but could not be mounted
bool g_physfsReady = false;

// How a lookup at one place ended.
enum class Read { Absent, Done, Refused };

std::string TooLarge(const std::string& path, uint64_t size) {
    return "file refused: " + path + " (" + std::to_string(size) + " bytes, at most " +
           std::to_string(luna::kMaxAssetBytes) + ")";
}

Read ReadLoose(const std::string& path, std::vector<uint8_t>& out) {
    std::error_code error;
    // The error code overload does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::is_regular_file(path, error)) return Read::Absent;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Read::Absent;
    const auto size = std::filesystem::file_size(path, error);
    // Checked before the resize, so an oversized file costs no memory.
    if (!error && size > luna::kMaxAssetBytes) {
        Luna::LogError(TooLarge(path, size));
        return Read::Refused;
    }
    // One read of the whole file; then what it grew by meanwhile, if
    // anything, up to the limit.
    out.resize(error ? 0 : static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Cuts the buffer to what was really read, in case the file shrank after its size was taken.
    out.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return Read::Absent;
    // A short read sets the end and fail flags, and reads would go on failing without this.
    in.clear();
    char chunk[4096];
    // The last, partial chunk makes read fail but still counts through gcount. With 5000 bytes
    // left, the passes take 4096 and 904, and the third finds 0 and stops.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        out.insert(out.end(), chunk, chunk + in.gcount());
        if (out.size() > luna::kMaxAssetBytes) {
            Luna::LogError(TooLarge(path, out.size()));
            out.clear();
            return Read::Refused;
        }
    }
    return in.bad() ? Read::Absent : Read::Done;
}

void Unmount() {
    if (!g_mounted.empty()) PHYSFS_unmount(g_mounted.c_str());
    g_mounted.clear();
}

void Forget() {
    Unmount();
    g_failedMount.clear();
}

// Returns true when the archive for the current base directory and name is mounted, mounting it if
// needed. A missing file is not remembered, so an archive that turns up later is still found.
bool MountArchive() {
    std::string path = Luna::BaseDirectory() + g_archive;
    if (g_archive.empty() || g_failedMount == path) return false;
    if (g_mounted == path) return true;
    // The path differs from the mounted one here, so the old archive must go first or its entries
    // would still answer lookups.
    Unmount();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    if (!g_physfsReady) g_physfsReady = PHYSFS_init(nullptr) != 0;
    if (!g_physfsReady) return false;
    if (PHYSFS_mount(path.c_str(), nullptr, 0) == 0) {
        Luna::LogError("cannot open archive " + path + ": " + PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
        g_failedMount = path;
        return false;
    }
    g_mounted = path;
    return true;
}

Read ReadArchive(const std::string& entry, std::vector<uint8_t>& out) {
    if (!MountArchive()) return Read::Absent;
    PHYSFS_File* file = PHYSFS_openRead(entry.c_str());
    if (!file) return Read::Absent;
    // The length an entry claims is checked before anything is inflated.
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    Read result = Read::Absent;
    // PhysicsFS reports an unknown length as -1, which falls through both branches and stays
    // Absent.
    if (length > static_cast<PHYSFS_sint64>(luna::kMaxAssetBytes)) {
        Luna::LogError(TooLarge(g_archive + ":" + entry, static_cast<uint64_t>(length)));
        result = Read::Refused;
    } else if (length >= 0) {
        out.resize(static_cast<size_t>(length));
        // An empty entry counts as found without a read; a short read makes the entry Absent and
        // the search goes on.
        const bool whole =
            length == 0 || PHYSFS_readBytes(file, out.data(), static_cast<PHYSFS_uint64>(length)) == length;
        result = whole ? Read::Done : Read::Absent;
    }
    PHYSFS_close(file);
    return result;
}

// The places of a name, in lookup order, until one has it or refuses it.
Read LookUp(const std::string& base, const std::string& dir, const std::string& sub, const std::string& file,
            std::vector<uint8_t>& out, std::string& path) {
    // With directory data, load path img and name a.bmp this tries data/img/a.bmp,
    // data.bin:img/a.bmp, img/a.bmp and a.bmp. The path is set before each try, so an error
    // message can name the place that failed.
    path = base + dir + sub;
    Read read = ReadLoose(path, out);
    if (read != Read::Absent) return read;
    path = g_archive + ":" + sub;
    read = ReadArchive(sub, out);
    if (read != Read::Absent) return read;
    path = base + sub;
    read = ReadLoose(path, out);
    if (read != Read::Absent) return read;
    path = base + file;
    return ReadLoose(path, out);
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
    // Also forgets a failed mount, so naming the same archive again gives it a new try.
    Forget();
    g_directory = directory ? Normalised(directory) : "";
    g_archive = archive ? Normalised(archive) : "";
}

void LunaFile::SetLoadPath(const char* subDirectory) { g_loadPath = subDirectory ? Normalised(subDirectory) : ""; }

const std::string& LunaFile::GetLoadPath() { return g_loadPath; }

// Returns true with the bytes in out and, if asked, the place in where. On failure out is empty
// and where untouched. An empty name fails without a log line.
bool LunaFile::Load(const std::string& name, std::vector<uint8_t>& out, std::string* where) {
    out.clear();
    if (name.empty()) return false;
    const std::string base = Luna::BaseDirectory();
    const std::string file = Normalised(name);
    const std::string sub = g_loadPath.empty() ? file : g_loadPath + "/" + file;
    const std::string dir = g_directory.empty() ? "" : g_directory + "/";

    std::string path;
    Read read = Read::Absent;
    try {
        read = LookUp(base, dir, sub, file, out, path);
    } catch (const std::bad_alloc&) {
        Luna::LogError("out of memory reading " + path);
        // Refused rather than Absent, so that a lack of memory is not also logged as a missing
        // file.
        read = Read::Refused;
    } catch (const std::length_error&) {
        Luna::LogError("out of memory reading " + path);
        read = Read::Refused;
    }
    if (read != Read::Done) {
        out.clear();
        // Gives back the memory that a partial read may have taken.
        out.shrink_to_fit();
        if (read == Read::Absent) Luna::LogError("file not found: " + sub);
        return false;
    }
    if (where) *where = path;
    return true;
}

void LunaFile::Shutdown() {
    // Has to come before the deinit, because unmounting needs the library still running.
    Forget();
    if (g_physfsReady) PHYSFS_deinit();
    // Lets the next MountArchive start the library again.
    g_physfsReady = false;
}

namespace luna {
// Loads with another load path for one call and then restores the old one. The path is used as
// given, not passed through Normalised, so it must have forward slashes.
bool LoadFrom(const std::string& loadPath, const std::string& name, std::vector<uint8_t>& out) {
    const std::string saved = g_loadPath;
    g_loadPath = loadPath;
    const bool found = LunaFile::Load(name, out);
    g_loadPath = saved;
    return found;
}

// Returns a message for the user, or an empty text when the data directory exists or the archive
// mounts. The checks go from missing to damaged, so the message names the first cause that
// applies.
std::string DataMissing() {
    if (g_directory.empty() && g_archive.empty()) return "";  // a caller that reads no data
    const std::string base = Luna::BaseDirectory();
    std::error_code error;
    if (!g_directory.empty() && std::filesystem::is_directory(base + g_directory, error)) return "";
    const std::string path = base + g_archive;
    std::string why;
    const auto status = std::filesystem::status(path, error);
    if (g_archive.empty() || !std::filesystem::exists(status)) {
        why = "is missing";
    } else if (!std::filesystem::is_regular_file(status)) {
        // Opened only to learn whether it can be read; otherwise a lack of permission would be
        // reported as damage. O_NONBLOCK keeps the open from waiting should the path have become a
        // pipe since the check.
        why = "is not a regular file";
    } else if (const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd < 0) {
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else {
        close(fd);
        if (MountArchive()) return "";
        why = "is damaged";
    }
    const std::string directory = g_directory.empty() ? "" : " and there is no " + base + g_directory + "/";
    return "no game data: " + path + " " + why + directory + " (rebuild with ./run)";
}

// Back to the defaults of a fresh process.
void FileReset() {
    // Drops the mount as well, so the next lookup starts from the default names.
    LunaFile::Shutdown();
    g_directory = "data";
    g_archive = "data.bin";
    g_loadPath.clear();
}
}  // namespace luna
