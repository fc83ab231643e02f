// Ogg Vorbis files decoded straight into a mixer chunk's buffer.
#pragma once
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <vector>

namespace luna::sdl {

// The chunk of an Ogg Vorbis file whose rate and channels are the open
// device's: decoded once into a buffer of its exact size, with no
// conversion pass. Null when the file is not such a one or does not decode.
Mix_Chunk* DecodeVorbisAsIs(const std::vector<uint8_t>& bytes);

}  // namespace luna::sdl
