// A full frame on the GL renderer: 2000 quads over the 12 front batches and
// one render-target pass (a 1024 x 1024 target cleared, filled and composed
// over the screen), at 640 x 480 (llvmpipe: LP_NUM_THREADS=8). The argument
// is the quad size in pixels: 16 like the game's cells and glyphs, 32 for
// its larger pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Luna.h"
#include "Luna3D.h"
#include "LunaFile.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "luna_core.h"
#include "platform/sdl/backend.h"

// Times whole frames drawn through the Luna sprite and 3D calls, with textures made in memory
// instead of read from data. The benchmark starts the backend once, then each run builds a scene,
// draws five untimed frames, times the rest and releases the scene. A frame fills the sprite
// buffers first and submits them afterwards, going through the render target on the way. The base
// directory is shared with main, which deletes it after the backend has shut down.
bool GameMessageProc(uint32_t, uintptr_t, intptr_t) { return true; }

namespace {

constexpr int kFrontBatches = 12;
constexpr int kQuads = 2000;

// Holds bare handles with no destructor, so a copy shares them and Release must be called exactly
// once per Build.
struct Scene {
    std::vector<LTEXTURE> textures;
    std::vector<LSPRITE> front;
    LTEXTURE target = INVALID_HANDLE;
    LSPRITE background = INVALID_HANDLE, onTarget = INVALID_HANDLE;
};

bool Start(const std::string& base) {
    // The final 0 keeps a value already in the environment, so a caller can still choose another
    // driver or thread count. These must be set before Luna::Start.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "8", 0);
    luna::SetBaseDirectory(base);
    Luna::SetApplicationName("Gravewhirl Bench");
    LunaFile::SetPackFile(0, nullptr, nullptr);  // everything it draws is made here
    return Luna::Start();
}

Scene Build() {
    Scene s;
    // One texture more than the front batches: 0 to 11 go to them and 12 to the background.
    for (int i = 0; i < kFrontBatches + 1; ++i) {
        LTEXTURE t = LunaTexture::Create(256, 256, 14);
        LunaTexture::ColorFill(t, 0x80FFFFFF);
        s.textures.push_back(t);
    }
    for (int i = 0; i < kFrontBatches; ++i) {
        LSPRITE b = LunaSprite::Create(15000, 1, 0);
        LunaSprite::SetTexture(b, 0, s.textures[i]);
        s.front.push_back(b);
    }
    s.target = LunaTexture::CreateRenderTarget(1024, 1024, 9);
    s.background = LunaSprite::Create(15000, 1, 0);
    LunaSprite::SetTexture(s.background, 0, s.textures[kFrontBatches]);
    s.onTarget = LunaSprite::Create(15000, 1, 0);
    LunaSprite::SetTexture(s.onTarget, 0, s.target);
    return s;
}

void Frame(const Scene& s, int frame, float size) {
    for (LSPRITE b : s.front) LunaSprite::ResetBuffer(b);
    LunaSprite::ResetBuffer(s.background);
    LunaSprite::ResetBuffer(s.onTarget);
    for (int i = 0; i < kQuads; ++i) {
        LSPRITE b = s.front[i % kFrontBatches];
        // The ranges are 640 - 32 and 480 - 32, so an unrotated quad of up to 32 pixels stays on
        // screen.
        RECTF dst{static_cast<float>((i * 37 + frame) % 608), static_cast<float>((i * 53) % 448), size, size};
        // At size 32 the last column starts at 7 * 32 = 224 and ends at 256, the texture's width;
        // a larger size would read past it.
        RECTF src{static_cast<float>(i % 8) * size, 0, size, size};
        uint32_t colour = 0xFF000000u | (i * 0x10203u);
        // Since 12 is a multiple of 4, the 500 rotated quads all land in batches 0, 4 and 8, and
        // the other nine hold only upright ones.
        if (i % 4 == 0) LunaSprite::DrawSquareRotate(b, dst, 32767, src, colour, i * 512 + frame * 64);
        else LunaSprite::DrawSquare(b, dst, 32767, src, colour);
    }
    LunaSprite::DrawSquare(s.background, {0, 0, 1024, 1024}, 32767, {0, 0, 256, 256}, 0xFFFFFFFF);
    LunaSprite::DrawSquare(s.onTarget, {0, 0, 640, 480}, 32767, {0, 0, 1024, 1024}, 0xFFFFFFFF);
    for (LSPRITE b : s.front) LunaSprite::UpdateBuffer(b);
    LunaSprite::UpdateBuffer(s.background);
    LunaSprite::UpdateBuffer(s.onTarget);

    Luna3D::BeginScene();
    Luna3D::ResetRenderTarget();
    Luna3D::SetAlphaTestEnable(true);
    Luna3D::SetBlendingType(1);
    Luna3D::SetFilterEnable(false);
    Luna3D::Clear(3, 0xFF802080, 1.0f, 0);
    Luna3D::SetRenderTarget(s.target);
    Luna3D::Clear(3, 0xFF54403D, 1.0f, 0);
    LunaSprite3D::Rendering(s.background);
    // The target must be filled before this switch back to the screen, because onTarget samples it
    // next.
    Luna3D::ResetRenderTarget();
    Luna3D::SetFilterEnable(true);
    LunaSprite3D::Rendering(s.onTarget);
    Luna3D::SetFilterEnable(false);
    for (LSPRITE b : s.front) LunaSprite3D::Rendering(b);
    Luna3D::EndScene();
    Luna3D::Refresh(0);
}

std::string gBase;

void Release(const Scene& s) {
    for (LSPRITE b : s.front) LunaSprite::Release(b);
    LunaSprite::Release(s.background);
    LunaSprite::Release(s.onTarget);
    for (LTEXTURE t : s.textures) LunaTexture::Release(t);
    LunaTexture::Release(s.target);
}

void BM_RealFrame(benchmark::State& state) {
    // The static initialiser runs once for both sizes, and a failed start is remembered, so later
    // runs skip too.
    static const bool started = [] {
        char pattern[] = "/tmp/gw-bench-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        // Set before Start so that main removes the directory even when the start fails.
        gBase = std::string(pattern) + "/";
        return Start(gBase);
    }();
    if (!started) {
        state.SkipWithError("the backend did not start (no GL 3.3 context?)");
        return;
    }
    Scene scene = Build();
    int frame = 0;
    float size = static_cast<float>(state.range(0));
    for (int i = 0; i < 5; ++i) Frame(scene, frame++, size);  // warm-up: buffers reach their size
    // Drains the warm-up's queued work, which would otherwise count towards the first timed frame.
    glFinish();
    for (auto _ : state) {
        Frame(scene, frame++, size);
        glFinish();  // the frame is done, not only queued
    }
    state.counters["quads"] = kQuads;
    Release(scene);
}
// Wall time is used because rasteriser threads do work that the calling thread's CPU time would
// miss.
BENCHMARK(BM_RealFrame)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    luna::sdl::Shutdown();
    // Empty when no benchmark ran or mkdtemp failed, leaving nothing to delete.
    if (!gBase.empty()) std::filesystem::remove_all(gBase);
    return 0;
}
