// The meshes of a text X file, read with assimp in a child process.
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

// Reads the file's meshes; false with why. assimp runs in a child process,
// so that neither the library nor its working memory enters the game's
// (the game's peak memory is what the player's system sees), and a file
// that crashes or stalls it costs only the child. Where no child can be
// made, it runs here.
bool ReadXMeshes(const std::vector<uint8_t>& bytes, std::vector<MeshData>& meshes, std::string& why);

// The same, in this process.
bool ReadXMeshesHere(const std::vector<uint8_t>& bytes, std::vector<MeshData>& meshes, std::string& why);

}  // namespace luna::sdl
