// The model-reading program the game starts for each X file: the file on
// standard input, the meshes (or why there are none) on standard output.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "luna_core.h"
#include "x_meshes.h"

constexpr size_t kMostFileBytes = 16u << 20;  // the game sends nothing past its own X-file limit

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
        if (luna::ReadToEnd(0, kMostFileBytes, -1, bytes, why)) ok = luna::sdl::ReadXMeshes(bytes, meshes, why);
        else why = "the model from the game " + why;
    } catch (const std::bad_alloc&) {
        why = "out of memory";
    } catch (const std::length_error&) {
        why = "out of memory";
    }
    const std::vector<uint8_t> reply = luna::sdl::MeshReply(ok, meshes, why);
    return luna::WriteAll(1, reply.data(), reply.size()) ? 0 : 1;
}
