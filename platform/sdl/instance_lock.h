// The single-instance lock: an exclusive flock on the game's directory
// itself, so it needs no file of its own and works from a read-only install,
// whoever runs the other instance.
#pragma once
#include <string>

namespace luna::sdl {

enum class LockResult { Held, Busy, Unavailable };

struct InstanceLock {
    LockResult result = LockResult::Unavailable;
    int descriptor = -1;  // holds the lock while open
    std::string error;    // why it is Unavailable
};

InstanceLock LockDirectory(const std::string& directory);
void Unlock(InstanceLock& lock);

}  // namespace luna::sdl
