// Whole buffers written to a descriptor, and a descriptor read to its end.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "luna_core.h"

namespace luna {

// Moves bytes through a descriptor in as many calls as it takes, since one write or read may
// handle only part of them. Both functions repeat a call that a signal interrupted. WriteAll
// reports failure on an error or when no progress is made, while ReadToEnd also limits time and
// size and puts its reason in why.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadToEnd(int fd, size_t most, int milliseconds, std::vector<uint8_t>& bytes, std::string& why) {
    using Clock = std::chrono::steady_clock;
    // Fixed once, so the limit covers the whole transfer and not each wait. A negative value waits
    // without limit; 0 fails before anything is read.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    uint8_t chunk[65536];
    for (;;) {
        if (milliseconds >= 0) {
            pollfd p{fd, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            const int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) {
                why = "came too late";
                return false;
            }
        }
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("is unreadable: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        // Bytes already in the buffer count towards the limit and must not exceed it on entry, or
        // the unsigned subtraction would wrap.
        if (static_cast<size_t>(n) > most - bytes.size()) {
            why = "is too large";
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

}  // namespace luna
