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

// A file's meshes being read with assimp in a child process, so that
// neither the library nor its working memory enters the game's (the game's
// peak memory is what the player's system sees), a file that crashes or
// stalls it costs only the child, and the game goes on while it reads.
// Where no child can be made, the file is read here at once.
class MeshReading {
public:
    MeshReading() = default;
    explicit MeshReading(const std::vector<uint8_t>& bytes);
    MeshReading(MeshReading&& other) noexcept;
    MeshReading& operator=(MeshReading&& other) noexcept;
    MeshReading(const MeshReading&) = delete;
    MeshReading& operator=(const MeshReading&) = delete;
    ~MeshReading();  // a child still reading is ended

    // Waits for the meshes (a few seconds at the most); false with why.
    bool Finish(std::vector<MeshData>& meshes, std::string& why);

private:
    void Abandon();
    // Closes the pipe and waits for the child, killed first when stop;
    // its status.
    int EndChild(bool stop);

    int child_ = -1, fd_ = -1;
    bool ok_ = false;
    std::vector<MeshData> meshes_;
    std::string why_;
};

}  // namespace luna::sdl
