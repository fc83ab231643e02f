// The single-instance lock: an exclusive flock on a file.
#pragma once
#include <string>

namespace luna::sdl {

// An open descriptor that holds the lock, or -1 when another open file
// holds it (or the file cannot be opened).
int LockFile(const std::string& path);
void UnlockFile(int descriptor);

}  // namespace luna::sdl
