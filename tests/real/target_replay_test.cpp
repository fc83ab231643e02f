// Render targets on the GL renderer: what is drawn into a target shows
// wherever the target is used, whether its drawing is replayed straight
// into the back buffer under a full-screen quad or put into its pixels.
#include <gtest/gtest.h>

#include "Luna3D.h"
#include "LunaFile.h"
#include "LunaModelEx.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "real_env.h"
#include "square_model.h"

using realtest::Near;

namespace {

constexpr uint32_t kBackClear = 0xFF102030;
constexpr uint32_t kTargetClear = 0xFF00C000;
constexpr uint32_t kMaterial = 0xFFFF8040;  // the square's diffuse colour
constexpr uint32_t kFarFog = 0xFF0000FF;
constexpr int kTargetTexels = 1024;

class TargetReplay : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        realtest::WriteAsset("x", "replay_square.x", realtest::SquareX("100.0"));
        realtest::WriteAsset("x", "replay_material.fx", std::string(realtest::kMaterialFx));
        camera_ = realtest::CameraOnTheSquare();
        Luna3D::SetCamera(camera_);
        Luna3D::SetZBufferEnable(true);
        Luna3D::SetZWriteEnable(true);
        LunaFile::SetLoadPath("x");
        model_ = LunaModelEx::CreateFromFile("replay_square.x", 2, 0, 15, 0);
        ASSERT_NE(model_, INVALID_HANDLE);
        LunaModelEx::SetShader(model_, "replay_material.fx", 0x831, -1);
        far_ = LunaModelEx::CreateFromFile("replay_square.x", 2, 0, 15, 0);  // the built-in effect
        target_ = LunaTexture::CreateRenderTarget(kTargetTexels, kTargetTexels, 9);
        ASSERT_NE(target_, INVALID_HANDLE);
        batch_ = LunaSprite::Create(64, 1, 0);
        LunaSprite::SetTexture(batch_, 0, target_);
    }
    void TearDown() override {
        LunaSprite::Release(batch_);
        LunaTexture::Release(target_);
        LunaModelEx::Release(far_);
        LunaModelEx::Release(model_);
        LunaCamera::Release(camera_);
    }
    static void Place(LMODEL model, float z) {
        LunaModelEx::TransformInit(model);
        LunaModelEx::Translation(model, 0, 0, z);
        LunaModelEx::TransformUpdate(model, 0, false, 1);
    }
    // The target: its clear colour with the square in the middle.
    void DrawTarget(uint32_t clear) {
        Luna3D::SetRenderTarget(target_);
        Luna3D::Clear(3, clear, 1.0f, 0);
        Place(model_, 0);
        LunaModelEx::Rendering(model_);
        Luna3D::ResetRenderTarget();
    }
    // The target shown on the back buffer at dst.
    void ShowTarget(RECTF dst) {
        LunaSprite::ResetBuffer(batch_);
        LunaSprite::DrawSquare(batch_, dst, 32767.0f, RECTF{0, 0, kTargetTexels, kTargetTexels}, 0xFFFFFFFF, 1);
        LunaSprite::UpdateBuffer(batch_);
        LunaSprite::Rendering(batch_);
    }
    LCAMERA camera_ = INVALID_HANDLE;
    LMODEL model_ = INVALID_HANDLE, far_ = INVALID_HANDLE;
    LTEXTURE target_ = INVALID_HANDLE;
    LSPRITE batch_ = INVALID_HANDLE;
};

constexpr RECTF kWholeScreen{0, 0, 640, 480};
constexpr RECTF kTopLeftQuarter{0, 0, 320, 240};

// The target drawn this frame, shown over the whole screen or a quarter of
// it: its middle shows the square, its corner the target's clear colour.
TEST_F(TargetReplay, TargetShowsWhatWasDrawnIntoIt) {
    struct Case {
        const char* what;
        RECTF dst;
        int middleX, middleY, cornerX, cornerY;
    };
    const Case cases[] = {
        {"whole screen", kWholeScreen, 320, 240, 8, 8},
        {"top left quarter", kTopLeftQuarter, 160, 120, 8, 8},
    };
    for (const Case& c : cases) {
        realtest::BeginFrame(kBackClear);
        DrawTarget(kTargetClear);
        ShowTarget(c.dst);
        realtest::Frame f = realtest::Present();
        EXPECT_TRUE(Near(f.At(c.middleX, c.middleY), kMaterial, 3)) << c.what;
        EXPECT_TRUE(Near(f.At(c.cornerX, c.cornerY), kTargetClear, 3)) << c.what;
        if (c.dst.w < 640) {
            EXPECT_TRUE(Near(f.At(600, 400), kBackClear)) << c.what;
        }
    }
}

// Shown over the whole screen, the target is drawn at the screen's own
// resolution, so the square's edges are sharp (no pixel between its colour
// and the target's clear colour), even with another target bound and left
// empty in between, as a frame of the game does.
TEST_F(TargetReplay, WholeScreenTargetIsDrawnAtScreenResolution) {
    const bool otherTargetBetween[] = {false, true};
    LTEXTURE other = LunaTexture::CreateRenderTarget(kTargetTexels, kTargetTexels, 9);
    ASSERT_NE(other, INVALID_HANDLE);
    for (bool between : otherTargetBetween) {
        DrawTarget(kTargetClear);
        realtest::BeginFrame(kBackClear);
        if (between) {
            Luna3D::SetRenderTarget(other);
            Luna3D::ResetRenderTarget();
        }
        Luna3D::SetFilterEnable(true);
        ShowTarget(kWholeScreen);
        Luna3D::SetFilterEnable(false);
        realtest::Frame f = realtest::Present();
        int square = 0, mixed = 0;
        for (int x = 0; x < f.width; ++x) {
            const uint32_t p = f.At(x, 240);
            if (Near(p, kMaterial, 3)) ++square;
            else if (!Near(p, kTargetClear, 3)) ++mixed;
        }
        EXPECT_GT(square, 100) << "other target between: " << between;
        EXPECT_EQ(mixed, 0) << "other target between: " << between;
    }
    LunaTexture::Release(other);
}

// Shown whole once, the target keeps its picture for a later frame that
// shows it without drawing into it again.
TEST_F(TargetReplay, TargetKeepsItsPictureForLaterFrames) {
    realtest::BeginFrame(kBackClear);
    DrawTarget(kTargetClear);
    ShowTarget(kWholeScreen);
    realtest::Present();
    realtest::BeginFrame(kBackClear);
    ShowTarget(kTopLeftQuarter);
    realtest::Frame f = realtest::Present();
    EXPECT_TRUE(Near(f.At(160, 120), kMaterial, 3));
    EXPECT_TRUE(Near(f.At(8, 8), kTargetClear, 3));
    EXPECT_TRUE(Near(f.At(600, 400), kBackClear));
}

// The quad leaves the back buffer's depth alone: a model drawn after it,
// farther than the square in the target, still shows.
TEST_F(TargetReplay, TargetDepthStaysInTheTarget) {
    realtest::BeginFrame(kBackClear);
    DrawTarget(kTargetClear);
    ShowTarget(kWholeScreen);
    Luna3D::SetFog(0.0f, 1.0f, kFarFog);  // the built-in effect: all fog
    Place(far_, 300);
    LunaModelEx::Rendering(far_);
    EXPECT_TRUE(Near(realtest::Present().At(320, 240), kFarFog, 3));
}

// A target cleared to a translucent colour is blended over the back buffer.
TEST_F(TargetReplay, TranslucentTargetBlendsOverTheBackBuffer) {
    constexpr uint32_t kHalfRed = 0x80FF0000;
    realtest::BeginFrame(kBackClear);
    DrawTarget(kHalfRed);
    ShowTarget(kWholeScreen);
    // 0x80 of red over the back buffer's colour.
    const uint32_t blended = 0xFF000000 | (((0xFF * 0x80 + 0x10 * 0x7F) / 0xFF) << 16) | (((0x20 * 0x7F) / 0xFF) << 8) |
                             ((0x30 * 0x7F) / 0xFF);
    EXPECT_TRUE(Near(realtest::Present().At(8, 8), blended, 3));
}

}  // namespace
