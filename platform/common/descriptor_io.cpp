// Whole buffers written to a descriptor.
#include <unistd.h>

#include <cerrno>

#include "luna_core.h"

namespace luna {

// Repeats write because one call may take only part of the buffer; an interrupted call is retried,
// while another error or a zero return gives false, perhaps with some bytes already written.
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

}  // namespace luna
