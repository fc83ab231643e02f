// Reading, replacing and appending to the game's own files with POSIX calls:
// never blocking on a FIFO, never following a link planted at a temporary
// name, following a link at the file only to the player's own file, and
// flushing a replaced file and its directory to disk.
#include "LunaSaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>

#include "Luna.h"
#include "luna_core.h"

namespace {

// Hops through symbolic links before a save gives up (as the kernel does).
constexpr int kMaxLinkHops = 40;
constexpr mode_t kNewFileMode = 0666;  // less the umask
constexpr mode_t kPermissionBits = 0777;

std::string Reason() { return std::strerror(errno); }

void LogFailure(const std::string& what, const std::string& path) {
    Luna::LogError(what + " " + path + ": " + Reason());
}

// The directory part of path ("." for a bare name).
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows path through symbolic links to the name of the file they end at,
// which need not exist yet. False (errno set) on a loop or a broken lookup.
bool ResolveLinks(const std::string& path, std::string& out) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) return false;
            out = current;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            out = current;
            return true;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length < 0) return false;
        if (length == 0 || static_cast<size_t>(length) >= sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string next(target, static_cast<size_t>(length));
        if (next[0] != '/') next = DirectoryOf(current).append("/").append(next);
        current = next;
    }
    errno = ELOOP;
    return false;
}

int CreateExclusive(const std::string& path) {
    int fd;
    do {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A new temporary file beside target, its name in temporary. One left by an
// interrupted save of ours is cleared first; anything else found under that
// name (a link, a FIFO, a directory, another user's file) is left alone and
// the save fails.
int CreateTemporary(const std::string& target, std::string& temporary) {
    temporary = target + ".tmp";
    const int fd = CreateExclusive(temporary);
    if (fd >= 0 || errno != EEXIST) return fd;

    struct stat info;
    if (lstat(temporary.c_str(), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        errno = EEXIST;
        return -1;
    }
    if (unlink(temporary.c_str()) != 0) return -1;
    return CreateExclusive(temporary);
}

bool FsyncRetrying(int fd) {
    int result;
    do {
        result = fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Some file systems cannot flush a directory; the rename has been made
// either way, so a failure here is only logged.
void FlushDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        LogFailure("cannot open the directory", directory);
        return;
    }
    if (!FsyncRetrying(fd) && errno != EINVAL && errno != EROFS) LogFailure("cannot flush the directory", directory);
    close(fd);
}

// Whether an existing target may be replaced: a regular file that could be
// written in place. A read-only file is left alone. Reached through a link
// (linked), it must exist and be the player's own: a link never creates a
// file elsewhere nor takes over another user's.
bool TargetReplaceable(const std::string& target, bool linked, bool& exists, mode_t& mode) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0) {
        exists = false;
        if (errno == ENOENT && !linked) return true;
        if (errno == ENOENT) Luna::LogError("a link to no file, not followed: " + target);
        else LogFailure("cannot look at", target);
        return false;
    }
    exists = true;
    mode = info.st_mode & kPermissionBits;
    if (!S_ISREG(info.st_mode)) {
        Luna::LogError("not a regular file, not replaced: " + target);
        return false;
    }
    if (linked && info.st_uid != geteuid()) {
        Luna::LogError("a link to another user's file, not replaced: " + target);
        return false;
    }
    const int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (probe < 0) {
        LogFailure("cannot write", target);
        return false;
    }
    close(probe);
    return true;
}

}  // namespace

bool LunaSaveFile::ReadRegular(const char* path, size_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    int fd;
    do {
        fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) LogFailure("cannot read", path);
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Luna::LogError(std::string("not a regular file, not read: ") + path);
        close(fd);
        return false;
    }
    out.resize(maxBytes);
    size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = read(fd, out.data() + got, maxBytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            LogFailure("cannot read", path);
            close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    out.resize(got);
    return true;
}

bool LunaSaveFile::Replace(const char* path, const uint8_t* data, size_t size) {
    std::string target;
    if (!ResolveLinks(path, target)) {
        LogFailure("cannot follow", path);
        return false;
    }
    bool exists = false;
    mode_t mode = 0;
    if (!TargetReplaceable(target, target != path, exists, mode)) return false;

    // Whoever ends the process waits until the temporary file is renamed or gone.
    const std::lock_guard<std::timed_mutex> section(luna::SaveInProgress());
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        LogFailure("cannot create a temporary file for", target);
        return false;
    }
    // The new file keeps the permissions of the one it replaces.
    bool ok = luna::WriteAll(fd, data, size) && (!exists || fchmod(fd, mode) == 0) && FsyncRetrying(fd);
    if (!ok) LogFailure("cannot write", temporary);
    if (close(fd) != 0 && ok) {
        LogFailure("cannot close", temporary);
        ok = false;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        LogFailure("cannot rename over", target);
        ok = false;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    FlushDirectory(DirectoryOf(target));
    return true;
}

namespace luna {
std::timed_mutex& SaveInProgress() {
    static std::timed_mutex held;
    return held;
}

int OpenRegularForWriting(const char* path, int extraFlags, std::string& reason) {
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | extraFlags, kNewFileMode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason = errno == ELOOP && (extraFlags & O_NOFOLLOW) ? "it is a symbolic link" : Reason();
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = "it is not a regular file";
        close(fd);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}
}  // namespace luna

std::FILE* LunaSaveFile::OpenAppend(const char* path) {
    std::string reason;
    const int fd = luna::OpenRegularForWriting(path, O_APPEND, reason);
    if (fd < 0) {
        Luna::LogError(std::string("cannot append to ") + path + ": " + reason);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "a");
    if (!file) {
        LogFailure("cannot append to", path);
        close(fd);
    }
    return file;
}
