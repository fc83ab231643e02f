// The model-reading program the game starts for each X file: the file on
// standard input, the meshes (or why there are none) on standard output.
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "luna_core.h"
#include "x_meshes.h"

namespace {

constexpr size_t kMostFileBytes = 16u << 20;  // the game sends nothing past its own X-file limit

// Standard input to its end; false when it is unreadable or too long.
bool ReadInput(std::vector<uint8_t>& bytes, std::string& why) {
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(0, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "the model could not be read from the game";
            return false;
        }
        if (n == 0) return true;
        if (static_cast<size_t>(n) > kMostFileBytes - bytes.size()) {
            why = "the model is too large";
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Only ever the game's reader: it ends with the game that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2 || std::to_string(getppid()) != argv[1]) {
        std::fprintf(stderr, "%s: reads X files for Gravewhirl, which starts it\n", argv[0]);
        return 2;
    }
    std::vector<uint8_t> bytes;
    std::vector<luna::sdl::MeshData> meshes;
    std::string why;
    bool ok = false;
    try {
        ok = ReadInput(bytes, why) && luna::sdl::ReadXMeshes(bytes, meshes, why);
    } catch (const std::bad_alloc&) {
        why = "out of memory";
    } catch (const std::length_error&) {
        why = "out of memory";
    }
    const std::vector<uint8_t> reply = luna::sdl::MeshReply(ok, meshes, why);
    return luna::WriteAll(1, reply.data(), reply.size()) ? 0 : 1;
}
