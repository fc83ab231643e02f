// The meshes of a text X file, read with assimp, and the reply that carries
// them from the model-reading program back to the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace luna::sdl {

struct ModelVertex {
    float position[3];
    float normal[3];
    float colour[4];
};

struct MeshData {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    float material[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Reads the file's meshes here and now (assimp is opened for it and closed
// after); false with why. Running out of memory throws.
bool ReadXMeshes(const std::vector<uint8_t>& bytes, std::vector<MeshData>& meshes, std::string& why);

// The reply: a mark, then 1 and the meshes, or 0 and why.
std::vector<uint8_t> MeshReply(bool ok, const std::vector<MeshData>& meshes, const std::string& why);
// The meshes of a reply, every count and index checked; false with why
// (the reader's own, or what is wrong with the reply).
bool ParseMeshReply(const std::vector<uint8_t>& bytes, std::vector<MeshData>& meshes, std::string& why);

}  // namespace luna::sdl
