// The system font draws UTF-8 text, line by line, into its texture.
#include <gtest/gtest.h>

#include "LunaSprite.h"
#include "LunaTexture.h"
#include "real_env.h"

namespace {

class Font : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        font_ = LunaFont::Create("ＭＳ ゴシック", 16, 0, 0);
        ASSERT_NE(font_, INVALID_HANDLE) << "IPAGothic (fonts-ipafont-gothic) not found";
        text_ = LunaTexture::Create(128, 64, 14);
        LunaFont::SetDestination(font_, text_);
        batch_ = LunaSprite::Create(60, 1, 0);
        LunaSprite::SetTexture(batch_, 0, text_);
    }
    void TearDown() override {
        LunaSprite::Release(batch_);
        LunaTexture::Release(text_);
        LunaFont::Release(font_);
    }
    // The text texture drawn at the top left of a black screen.
    realtest::Frame Show() {
        LunaSprite::ResetBuffer(batch_);
        LunaSprite::DrawSquare(batch_, {0, 0, 128, 64}, 32767, {0, 0, 128, 64}, 0xFFFFFFFF);
        LunaSprite::UpdateBuffer(batch_);
        realtest::BeginFrame(0xFF000000);
        LunaSprite3D::Rendering(batch_);
        return realtest::Present();
    }
    // Ink rows of the text texture as drawn on a black screen.
    std::vector<bool> InkRows(const char* text) {
        LunaTexture::ColorFill(text_, 0);
        LunaFont::Begin(font_, 1);
        LunaFont::DrawText(0, 0, 0xFFFFFFFF, text);
        LunaFont::End(font_);
        realtest::Frame f = Show();
        std::vector<bool> rows(64, false);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                if ((f.At(x, y) & 0xFF) > 0x80) rows[y] = true;
        return rows;
    }
    static bool Any(const std::vector<bool>& rows, int from, int to) {
        for (int y = from; y < to; ++y)
            if (rows[y]) return true;
        return false;
    }
    LFONT font_ = INVALID_HANDLE;
    LTEXTURE text_ = INVALID_HANDLE;
    LSPRITE batch_ = INVALID_HANDLE;
};

TEST_F(Font, LineFeedsStartNewLines) {
    struct Case {
        const char* text;
        bool secondLine;
    };
    for (Case c : {Case{"AB", false}, Case{"A\nB", true}, Case{"日本\n語", true}}) {
        std::vector<bool> rows = InkRows(c.text);
        EXPECT_TRUE(Any(rows, 0, 16)) << c.text;
        EXPECT_EQ(Any(rows, 18, 34), c.secondLine) << c.text;
        EXPECT_FALSE(Any(rows, 40, 64)) << c.text;
    }
}

// The texture's GL storage is made on its first drawing: what shows is what
// it holds by then, nothing or the last fill.
TEST_F(Font, TextureNeverFilledShowsNothingAndAFillShowsOnItsFirstDrawing) {
    EXPECT_EQ(Show().At(10, 10), 0xFF000000u);
    LTEXTURE fresh = LunaTexture::Create(128, 64, 14);
    LunaSprite::SetTexture(batch_, 0, fresh);
    LunaTexture::ColorFill(fresh, 0xFF00FF00);
    EXPECT_EQ(Show().At(10, 10), 0xFF00FF00u);
    LunaSprite::SetTexture(batch_, 0, text_);
    LunaTexture::Release(fresh);
}

TEST_F(Font, ColorFillClearsTheText) {
    ASSERT_TRUE(Any(InkRows("A"), 0, 16));
    LunaTexture::ColorFill(text_, 0);
    realtest::Frame f = Show();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(f.At(x, y), 0xFF000000u) << x << "," << y;
}

// Text drawn after a fill lands on the fill, on a texture that has had no
// text before.
TEST_F(Font, TextDrawnOverAFillKeepsTheFill) {
    LunaTexture::ColorFill(text_, 0xFF0000FF);
    LunaFont::Begin(font_, 1);
    LunaFont::DrawText(0, 0, 0xFFFFFFFF, "A");
    LunaFont::End(font_);
    realtest::Frame f = Show();
    EXPECT_EQ(f.At(100, 50), 0xFF0000FFu);
    bool ink = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ink = ink || ((f.At(x, y) >> 16) & 0xFF) > 0x80;
    EXPECT_TRUE(ink);
}

}  // namespace
