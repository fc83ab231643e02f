// X files of any contents: the model reader ends, reads only the given
// bytes (the sanitizers watch that), says why whenever it refuses, and a
// file it takes gives triangles that index within their meshes.
#include <cstdlib>
#include <string>
#include <vector>

#include "xfile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<luna::MeshData> meshes;
    std::string error;
    if (!luna::ReadXFile(data, size, meshes, error)) {
        if (error.empty() || error.size() > 100 || !meshes.empty()) std::abort();
        return 0;
    }
    if (meshes.empty()) std::abort();
    for (const luna::MeshData& mesh : meshes) {
        if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) std::abort();
        for (uint32_t index : mesh.indices)
            if (index >= mesh.vertices.size()) std::abort();
    }
    return 0;
}
