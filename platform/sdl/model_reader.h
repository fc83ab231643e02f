// The meshes of a text X file, read by a program of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "x_meshes.h"

namespace luna::sdl {

// The model-reading program's file name, beside the game's own.
constexpr const char* kModelReaderProgram = "gravewhirl-read-model";

// The model-reading program to start (by default the one beside the
// running program).
void UseModelReader(const std::string& path);

// A file's meshes being read with assimp by the model-reading program, so
// that neither the library nor its working memory enters the game's (the
// game's peak memory is what the player's system sees), a file that crashes
// or stalls it costs only that program, and the game goes on while it
// reads. The program is started afresh rather than forked: a forked copy
// would share the game's memory until it ends, and every page the game
// wrote meanwhile would be copied. Where it cannot be started, the file is
// read here at once.
class MeshReading {
public:
    MeshReading() = default;
    explicit MeshReading(const std::vector<uint8_t>& bytes);
    MeshReading(MeshReading&& other) noexcept;
    MeshReading& operator=(MeshReading&& other) noexcept;
    MeshReading(const MeshReading&) = delete;
    MeshReading& operator=(const MeshReading&) = delete;
    ~MeshReading();  // a reader still reading is ended

    // Waits for the meshes (a few seconds at the most); false with why.
    bool Finish(std::vector<MeshData>& meshes, std::string& why);

private:
    void Abandon();
    // Closes the pipe and waits for the reader, killed first when stop;
    // its status.
    int EndChild(bool stop);

    int child_ = -1, fd_ = -1;
    bool ok_ = false;
    std::vector<MeshData> meshes_;
    std::string why_;
};

}  // namespace luna::sdl
