// The shared set-up of the real-backend suites: one started backend per process.
#include "real_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Luna.h"
#include "platform/byte_writer.h"
#include "Luna3D.h"
#include "LunaCapture.h"
#include "LunaFile.h"
#include "LunaTexture.h"
#include "luna_core.h"
#include "platform/sdl/backend.h"

namespace realtest {
namespace {

// Empty until StartOnce fills it, then ends with '/', which lets "data" be appended as plain text.
std::string gBase;

using platform_test::Put16;
using platform_test::Put32;

bool StartOnce() {
    // The final 0 keeps a value already in the environment, so another driver can be chosen from
    // outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/gw-real-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    gBase = std::string(pattern) + "/";
    // The suites write their assets under data/ as they go; the start needs it there.
    std::error_code error;
    if (!std::filesystem::create_directory(gBase + "data", error)) return false;
    luna::SetBaseDirectory(gBase);
    Luna::SetApplicationName("Gravewhirl Test");
    LunaFile::SetPackFile(0, "data", "data.bin");
    if (!Luna::Start()) return false;
    // Closed at exit, before the platform's own statics go.
    std::atexit([] {
        // gBase is constructed before this handler is registered, so it is still alive when the
        // handler reads it.
        luna::sdl::Shutdown();
        std::filesystem::remove_all(gBase);
    });
    return true;
}

}  // namespace

bool Started() {
    // The static runs StartOnce on the first call only; a failure is remembered too, so later
    // calls return false without a retry.
    static const bool started = StartOnce();
    return started;
}

const std::string& Base() { return gBase; }

void WriteAsset(const std::string& sub, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::path dir = std::filesystem::path(gBase) / "data" / sub;
    std::filesystem::create_directories(dir);
    // Opening truncates an existing file, so a test can rewrite an asset under the same name.
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteAsset(const std::string& sub, const std::string& name, const std::string& text) {
    WriteAsset(sub, name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> Bmp24(int width, int height, const std::vector<uint32_t>& argb) {
    // BMP rows are padded to a multiple of 4 bytes: width 1 gives 3 bytes, rounded to 4; width 2
    // gives 6, rounded to 8.
    int stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // Pixels start after 14 + 40 header bytes, so a 1 x 1 image makes a 58-byte file.
    Put32(b, 54 + stride * height);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, stride * height);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up
        for (int x = 0; x < width; ++x) {
            uint32_t p = argb[static_cast<size_t>(y) * width + x];
            // Stored as B, G, R; the alpha byte is dropped.
            b.push_back(p & 0xFF);
            b.push_back((p >> 8) & 0xFF);
            b.push_back((p >> 16) & 0xFF);
        }
        for (int pad = width * 3; pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

std::vector<uint8_t> Tga32(int width, int height, const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, width);
    Put16(b, height);
    b.push_back(32);
    b.push_back(0x28);                    // top-left origin, 8 alpha bits
    for (uint32_t p : argb) Put32(b, p);  // B, G, R, A
    return b;
}

std::vector<uint8_t> Wav(int milliseconds) {
    const uint32_t rate = 22050;
    // Multiplying first keeps the precision: 100 ms gives 2205 samples. The product fits 32 bits
    // up to 194783 ms.
    uint32_t samples = rate * milliseconds / 1000;
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(b, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) b.push_back(c);
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, rate);
    Put32(b, rate * 2);
    Put16(b, 2);
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(c);
    Put32(b, samples * 2);
    // A square wave that flips every 25 samples, so 22050 / 50 = 441 Hz; 0xE000 is -0x2000 as a
    // signed sample.
    for (uint32_t i = 0; i < samples; ++i) Put16(b, (i / 25) % 2 ? 0x2000 : 0xE000);
    return b;
}

LTEXTURE TextureFromPixels(const std::string& name, int width, int height, const std::vector<uint32_t>& argb,
                           bool tga) {
    WriteAsset("texture", name, tga ? Tga32(width, height, argb) : Bmp24(width, height, argb));
    // The load path stays at "texture" afterwards, so a test that loads from another folder sets
    // it again.
    LunaFile::SetLoadPath("texture");
    return LunaTexture::CreateFromFile(name.c_str(), tga ? 0 : 13, 0xFF000000u);
}

Frame Present() {
    Frame f;
    // Refresh comes first, so that the capture reads the frame just presented.
    Luna3D::Refresh(0);
    LunaCapture::LastFrame(f.pixels, f.width, f.height);
    return f;
}

void BeginFrame(uint32_t clearColour) {
    Luna3D::ResetRenderTarget();
    Luna3D::SetAlphaTestEnable(true);
    Luna3D::SetBlendingType(1);
    Luna3D::SetFilterEnable(false);
    Luna3D::SetVanishingPoint2D(false, 320, 240, 128);
    Luna3D::Clear(3, clearColour, 1.0f, 0);
}

bool Logged(const std::string& text) {
    for (const std::string& line : luna::LogLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    // Alpha is compared like the colours, and the bound is inclusive: with tolerance 2, 0x80
    // matches 0x82 but not 0x83.
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        if (ca - cb > tolerance || cb - ca > tolerance) return false;
    }
    return true;
}

}  // namespace realtest
