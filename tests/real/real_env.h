// Shared set-up of the real-backend suites: one started backend per process
// (offscreen video, dummy audio), assets written into a temporary base.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "LunaTypes.h"

namespace realtest {

// Starts the backend once; false when it cannot (no GL 3.3 context).
bool Started();
// The temporary base directory (trailing '/').
const std::string& Base();
// Writes base/data/<sub>/name.
void WriteAsset(const std::string& sub, const std::string& name, const std::vector<uint8_t>& bytes);
void WriteAsset(const std::string& sub, const std::string& name, const std::string& text);

// Image files from ARGB pixels, top row first.
std::vector<uint8_t> Bmp24(int width, int height, const std::vector<uint32_t>& argb);
std::vector<uint8_t> Tga32(int width, int height, const std::vector<uint32_t>& argb);
// A 16-bit mono PCM WAV of the given length.
std::vector<uint8_t> Wav(int milliseconds);

// Loads a texture from pixels written as a file under "texture".
LTEXTURE TextureFromPixels(const std::string& name, int width, int height, const std::vector<uint32_t>& argb,
                           bool tga = false);

// The frame: presents the back buffer and reads it back (640 x 480).
struct Frame {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Frame Present();

// Back buffer, default states of the game, cleared to the colour.
void BeginFrame(uint32_t clearColour);

// True when the log holds a line containing text.
bool Logged(const std::string& text);

// Colour channels within tolerance.
bool Near(uint32_t a, uint32_t b, int tolerance = 2);

}  // namespace realtest
