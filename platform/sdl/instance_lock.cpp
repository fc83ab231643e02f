// The single-instance lock on the game's directory.
#include "instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace luna::sdl {

// Opens the directory and takes a non-blocking exclusive lock on it, reporting a lock held
// elsewhere as Busy and other failures as Unavailable; the open descriptor then carries the lock
// until Unlock.
InstanceLock LockDirectory(const std::string& directory) {
    InstanceLock lock;
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        lock.error = std::strerror(errno);
        return lock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        int error = errno;
        close(fd);
        lock.result = error == EWOULDBLOCK ? LockResult::Busy : LockResult::Unavailable;
        lock.error = std::strerror(error);
        return lock;
    }
    lock.result = LockResult::Held;
    lock.descriptor = fd;
    return lock;
}

void Unlock(InstanceLock& lock) {
    if (lock.descriptor >= 0) {
        flock(lock.descriptor, LOCK_UN);
        close(lock.descriptor);
    }
    // Back to descriptor -1, so a second Unlock does nothing.
    lock = InstanceLock{};
}

}  // namespace luna::sdl
