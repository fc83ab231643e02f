// Missing or corrupt assets give -1, are logged by name, and every
// operation on -1 does nothing.
#include <gtest/gtest.h>

#include "Luna3D.h"
#include "LunaFile.h"
#include "LunaModelEx.h"
#include "LunaSound.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "real_env.h"

namespace {

// Gives the loaders absent and malformed files, then drives the drawing, model, sound and font
// calls with handles that no load returned. The files go into the temporary base through
// WriteAsset, and SetLoadPath picks the directory where a loader finds its bare file name. The
// last test is the opposite case, a small font whose list and page both load. The tests are
// skipped when the shared backend cannot start.
class MissingAsset : public testing::Test {
protected:
    void SetUp() override {
        // The skip ends SetUp and keeps the test body from running. Started() remembers its first
        // result, so asking before each test starts nothing twice.
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
    }
};

TEST_F(MissingAsset, LoadersReturnInvalidAndLogTheName) {
    realtest::WriteAsset("texture", "garbage.bmp", std::string("BM not really a bitmap"));
    realtest::WriteAsset("x", "garbage.x", std::string("xof 0303txt 0032\nMesh {"));
    // The length 20 is needed because the text holds zero bytes: built from the pointer alone, the
    // string would end after "RIFF" and the 0x10, five characters in.
    realtest::WriteAsset("se", "garbage.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20));
    realtest::WriteAsset("texture", "notfont.lfd", std::string("something else\n"));
    struct Case {
        const char* sub;
        const char* file;
        // Lambdas without captures convert to this plain pointer, so loaders with different
        // parameter lists share one table.
        int32_t (*load)(const char*);
    };
    const Case cases[] = {
        {"texture", "nothere.bmp", [](const char* f) { return LunaTexture::CreateFromFile(f, 13, 0xFF000000); }},
        {"texture", "garbage.bmp", [](const char* f) { return LunaTexture::CreateFromFile(f, 13, 0xFF000000); }},
        {"x", "nothere.x", [](const char* f) { return LunaModelEx::CreateFromFile(f, 2, 0, 15, 0); }},
        {"x", "garbage.x", [](const char* f) { return LunaModelEx::CreateFromFile(f, 2, 0, 15, 0); }},
        {"se", "nothere.wav", [](const char* f) { return LunaSound::CreateFromFile(f, 1, 1, 0, 1); }},
        {"se", "garbage.wav", [](const char* f) { return LunaSound::CreateFromFile(f, 1, 1, 0, 1); }},
        {"texture", "nothere.lfd",
         [](const char* f) { return LunaFontSprite::CreateFromFile(f, ".tga", 1, 1024, 0, 14); }},
        {"texture", "notfont.lfd",
         [](const char* f) { return LunaFontSprite::CreateFromFile(f, ".tga", 1, 1024, 0, 14); }},
    };
    for (const Case& c : cases) {
        LunaFile::SetLoadPath(c.sub);
        EXPECT_EQ(c.load(c.file), INVALID_HANDLE) << c.file;
        // Logged searches the whole log, so each case has its own file name and no earlier case's
        // line can satisfy it.
        EXPECT_TRUE(realtest::Logged(c.file)) << c.file;
    }
}

TEST_F(MissingAsset, EveryOperationOnInvalidHandlesIsHarmless) {
    // INVALID_HANDLE is what a failed load gives; 12345 is a number other than -1 that no load in
    // this test returned.
    const int32_t bad[] = {INVALID_HANDLE, 12345};
    for (int32_t h : bad) {
        LunaTexture::ColorFill(h, 0);
        EXPECT_EQ(LunaTexture::GetWidth(h), 0);
        EXPECT_EQ(LunaTexture::GetHeight(h), 0);
        LunaTexture::Release(h);
        Luna3D::SetRenderTarget(h);
        LunaSprite3D::Rendering(h);
        LunaSprite::Rendering(h);
        LunaModelEx::SetShader(h, "fog.fx", 0x831, -1);
        LunaModelEx::TransformInit(h);
        LunaModelEx::Translation(h, 1, 2, 3);
        LunaModelEx::TransformUpdate(h, 0, false, 1);
        LunaModelEx::Rendering(h);
        LunaModelEx::Release(h);
        LunaSound::Play(h);
        LunaSound::Loop(h);
        LunaSound::Stop(h);
        EXPECT_FALSE(LunaSound::IsPlay(h));
        LunaSound::SetVolume(h, 50);
        LunaSound::SetPan(h, 50);
        LunaSound::Release(h);
        LunaFontSprite::ResetBuffer(h);
        LunaFontSprite::UpdateBuffer(h);
        LunaFontSprite::Rendering(h);
        LunaFontSprite::Release(h);
        LunaFont::SetDestination(h, h);
        LunaFont::Begin(h);
        LunaFont::DrawText(0, 0, 0xFFFFFFFF, "text");
        LunaFont::End(h);
        LunaFont::Release(h);
        LunaSurface::Release(h);
    }
    // The back buffer is still the target and still draws.
    realtest::BeginFrame(0xFF123456);
    EXPECT_TRUE(realtest::Near(realtest::Present().At(0, 0), 0xFF123456));
}

TEST_F(MissingAsset, FontSpriteLoadsItsPages) {
    // The page is listed as pg00 without an extension; the ".tga" passed to CreateFromFile
    // completes it to pg00.tga.
    realtest::WriteAsset("texture", "pages.lfd", std::string("LFD 1\npages 1\npage pg00\n"));
    realtest::WriteAsset("texture", "pg00.tga", realtest::Tga32(2, 2, {0xFFFFFFFF, 0, 0, 0xFFFFFFFF}));
    LunaFile::SetLoadPath("texture");
    LFONTSPRITE font = LunaFontSprite::CreateFromFile("pages.lfd", ".tga", 1, 1024, 0, 14);
    EXPECT_NE(font, INVALID_HANDLE);
    EXPECT_FALSE(realtest::Logged("pg00.tga"));  // the page loaded
    LunaFontSprite::Release(font);
}

}  // namespace
