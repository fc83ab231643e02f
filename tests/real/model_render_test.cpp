// 3D on the GL renderer: X-file models with their effect and fog, and 3D
// sprite quads, seen through the current camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "Luna3D.h"
#include "LunaFile.h"
#include "LunaModelEx.h"
#include "LunaSprite.h"
#include "LunaStyle.h"
#include "LunaTexture.h"
#include "platform/bounded_child.h"
#include "real_env.h"
#include "square_model.h"

using realtest::Near;

namespace {

constexpr uint32_t kClear = 0xFF102030;

class ModelRender : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        realtest::WriteAsset("x", "square.x", realtest::SquareX("200.0"));
        realtest::WriteAsset("x", "material.fx", std::string(realtest::kMaterialFx));
        realtest::WriteAsset("x", "broken.fx", std::string("// @vertex\nnot glsl\n// @fragment\nnor this\n"));
        camera_ = realtest::CameraOnTheSquare();
        Luna3D::SetCamera(camera_);
        LunaLight::SetLightType(0, 0);
        LunaLight::SetDirection(0, {0, 0, 1});
        LunaLight::SetColor(0, 1, 1, 1);
        Luna3D::SetLightEnable(0, true);
        Luna3D::SetZBufferEnable(true);
        Luna3D::SetZWriteEnable(true);
        LunaFile::SetLoadPath("x");
        model_ = LunaModelEx::CreateFromFile("square.x", 2, 0, 15, 0);
        ASSERT_NE(model_, INVALID_HANDLE);
    }
    void TearDown() override {
        LunaModelEx::Release(model_);
        LunaCamera::Release(camera_);
    }
    uint32_t RenderCentre(float x = 0.0f) {
        realtest::BeginFrame(kClear);
        LunaModelEx::TransformInit(model_);
        LunaModelEx::Translation(model_, x, 0, 0);
        LunaModelEx::TransformUpdate(model_, 0, false, 1);
        LunaModelEx::Rendering(model_);
        return realtest::Present().At(320, 240);
    }
    LCAMERA camera_ = INVALID_HANDLE;
    LMODEL model_ = INVALID_HANDLE;
};

TEST_F(ModelRender, EffectFileDrawsTheMaterialColour) {
    LunaModelEx::SetShader(model_, "material.fx", 0x831, -1);
    EXPECT_TRUE(Near(RenderCentre(), 0xFFFF8040, 2));
    // Moved off to the right: the centre shows the clear colour.
    EXPECT_TRUE(Near(RenderCentre(600.0f), kClear));
}

// An effect outlives the model it was first set on, and a file rewritten
// with other text is compiled anew.
TEST_F(ModelRender, EffectServesLaterModelsAndFollowsItsText) {
    LunaModelEx::SetShader(model_, "material.fx", 0x831, -1);
    LunaModelEx::Release(model_);
    model_ = LunaModelEx::CreateFromFile("square.x", 2, 0, 15, 0);
    ASSERT_NE(model_, INVALID_HANDLE);
    LunaModelEx::SetShader(model_, "material.fx", 0x831, -1);
    EXPECT_TRUE(Near(RenderCentre(), 0xFFFF8040, 2));

    std::string white = realtest::kMaterialFx;
    white.replace(white.find("fragColour = uMaterial;"), 23, "fragColour = vec4(1.0);");
    realtest::WriteAsset("x", "material.fx", white);
    LunaModelEx::SetShader(model_, "material.fx", 0x831, -1);
    EXPECT_TRUE(Near(RenderCentre(), 0xFFFFFFFF, 2));
}

TEST_F(ModelRender, BuiltInEffectLightsAndFogs) {
    struct Case {
        const char* effect;  // missing or broken: the built-in effect
        float fogNear, fogFar;
        bool fogged;
    };
    const Case cases[] = {
        {"missing.fx", 10.0f, 5000.0f, false},
        {"broken.fx", 10.0f, 5000.0f, false},
        {"missing.fx", 0.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        LunaModelEx::SetShader(model_, c.effect, 0x831, -1);
        Luna3D::SetFog(c.fogNear, c.fogFar, 0xFF00FF00);
        uint32_t centre = RenderCentre();
        if (c.fogged) {
            EXPECT_TRUE(Near(centre, 0xFF00FF00, 2)) << c.effect;
        } else {
            // Lit material: red strongest, then green, then blue.
            uint32_t r = (centre >> 16) & 0xFF, g = (centre >> 8) & 0xFF, b = centre & 0xFF;
            EXPECT_GT(r, g) << c.effect;
            EXPECT_GT(g, b) << c.effect;
            EXPECT_GT(r, 0xC0u) << c.effect;
        }
    }
    EXPECT_TRUE(realtest::Logged("broken.fx"));
    EXPECT_TRUE(realtest::Logged("missing.fx"));
}

TEST_F(ModelRender, NearerModelHidesFartherOneWithDepth) {
    LunaModelEx::SetShader(model_, "material.fx", 0x831, -1);
    LMODEL second = LunaModelEx::CreateFromFile("square.x", 2, 0, 15, 0);
    realtest::BeginFrame(kClear);
    LunaModelEx::TransformInit(model_);
    LunaModelEx::Translation(model_, 0, 0, -100);  // nearer, material colour
    LunaModelEx::TransformUpdate(model_, 0, false, 1);
    LunaModelEx::Rendering(model_);
    LunaModelEx::TransformInit(second);
    LunaModelEx::Translation(second, 0, 0, 100);
    LunaModelEx::TransformUpdate(second, 0, false, 1);
    Luna3D::SetFog(0.0f, 1.0f, 0xFF0000FF);  // the built-in effect: all fog blue
    LunaModelEx::Rendering(second);
    EXPECT_TRUE(Near(realtest::Present().At(320, 240), 0xFFFF8040, 2));
    LunaModelEx::Release(second);
}

// Two squares of side 400 in one file: first an opaque orange one at z = 50,
// then a half-transparent blue one in front of it at z = -50.
std::string TwoSquaresX() {
    auto square = [](const char* z) {
        const std::string c = std::string(";") + z + ";";
        return "-200.0;-200.0" + c + ",-200.0;200.0" + c + ",200.0;200.0" + c + ",200.0;-200.0" + c;
    };
    return "xof 0303txt 0032\n"
           "Frame Root {\n"
           "  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n"
           "  Mesh Squares {\n"
           "    8; " +
           square("50.0") + "," + square("-50.0") +
           ";\n"
           "    4; 3;0,1,2;, 3;0,2,3;, 3;4,5,6;, 3;4,6,7;;\n"
           "    MeshNormals { 1; 0.0;0.0;-1.0;; 4; 3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;; }\n"
           "    MeshMaterialList { 2; 4; 0, 0, 1, 1;;\n"
           "      Material { 1.0;0.5;0.25;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
           "      Material { 0.0;0.0;1.0;0.5;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
           "    }\n"
           "  }\n"
           "}\n";
}

// Meshes drawn in another order than the file's must give the same picture:
// the transparent square in front is blended over the opaque one behind it.
TEST_F(ModelRender, TransparentMeshInFrontShowsTheOneBehind) {
    realtest::WriteAsset("x", "two.x", TwoSquaresX());
    LMODEL two = LunaModelEx::CreateFromFile("two.x", 2, 0, 15, 0);
    ASSERT_NE(two, INVALID_HANDLE);
    LunaModelEx::SetShader(two, "material.fx", 0x831, -1);
    realtest::BeginFrame(kClear);
    LunaModelEx::TransformInit(two);
    LunaModelEx::TransformUpdate(two, 0, false, 1);
    LunaModelEx::Rendering(two);
    // Half blue over orange (0xFFFF8040).
    EXPECT_TRUE(Near(realtest::Present().At(320, 240), 0xFF80409F, 3));
    LunaModelEx::Release(two);
}

// Reading the game's largest model in the game raises its peak memory by
// little more than the model itself.
TEST_F(ModelRender, ReadingAModelLeavesThePeakMemoryAlone) {
    std::ifstream cloud(GW_BINARY_DIR "/data/x/cloud.x", std::ios::binary);
    ASSERT_TRUE(cloud) << "no generated cloud.x";
    realtest::WriteAsset("x", "cloud.x", std::string(std::istreambuf_iterator<char>(cloud), {}));
    LunaModelEx::SetShader(model_, "material.fx", 0x831, -1);
    EXPECT_TRUE(Near(RenderCentre(), 0xFFFF8040, 2));  // the drawing's own memory is taken now
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";  // the peak becomes the resident size
    }
    const uint64_t before = bounded::StatusBytes("VmRSS");
    if (bounded::StatusBytes("VmHWM") > before + (64u << 10)) GTEST_SKIP() << "the peak cannot be reset here";
    LMODEL second = LunaModelEx::CreateFromFile("cloud.x", 2, 0, 15, 0);
    ASSERT_NE(second, INVALID_HANDLE);
    LunaModelEx::SetShader(second, "material.fx", 0x831, -1);
    realtest::BeginFrame(kClear);
    LunaModelEx::Rendering(second);
    EXPECT_LT(bounded::StatusBytes("VmHWM") - before, 1u << 20);
    // The clouds show: not every pixel keeps the clear colour.
    const realtest::Frame frame = realtest::Present();
    EXPECT_NE(std::count(frame.pixels.begin(), frame.pixels.end(), kClear), std::ssize(frame.pixels));
    LunaModelEx::Release(second);
}

// A well-formed file that holds no mesh gives no model, and says why.
TEST_F(ModelRender, FileWithoutMeshesGivesNoModelAndSaysSo) {
    realtest::WriteAsset("x", "empty.x", std::string("xof 0303txt 0032\nFrame Root {\n}\n"));
    EXPECT_EQ(LunaModelEx::CreateFromFile("empty.x", 2, 0, 15, 0), INVALID_HANDLE);
    EXPECT_TRUE(realtest::Logged("model unreadable: empty.x (no meshes)"));
}

TEST_F(ModelRender, SpriteQuadIsPlacedByStyleAndCamera) {
    LTEXTURE white = realtest::TextureFromPixels("white3d.bmp", 1, 1, {0xFFFFFFFF});
    LSPRITE3D sprite = LunaSprite3D::Create(4096, 1);
    LunaSprite3D::SetTexture(sprite, 0, white);
    LunaSprite3D::ResetBuffer(sprite);
    LunaStyle style;
    style.TransformInit();
    style.RotationX(32768);
    style.TransformUpdate();
    // 100 x 100 at the origin, and one far off to the left.
    LunaSprite3D::DrawSquare(sprite, style, 0, 0, 0, 100, 100, {0, 0, 1, 1}, 0xFFFF0000);
    LunaSprite3D::DrawSquare(sprite, style, -5000, 0, 0, 100, 100, {0, 0, 1, 1}, 0xFF00FF00);
    LunaSprite3D::UpdateBuffer(sprite);
    realtest::BeginFrame(kClear);
    Luna3D::Clear(2, 0xFFFFFFFF, 32767.0f, 0);
    LunaSprite3D::Rendering(sprite);
    realtest::Frame f = realtest::Present();
    EXPECT_TRUE(Near(f.At(320, 240), 0xFFFF0000));
    EXPECT_TRUE(Near(f.At(320, 100), kClear));
    LunaSprite3D::Release(sprite);
    LunaTexture::Release(white);
}

}  // namespace
