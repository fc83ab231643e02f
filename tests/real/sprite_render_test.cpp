// 2D batches on the GL renderer: placement, texture, colour key, targets,
// layer order, rotation, mirroring, blending and the vanishing point.
#include <gtest/gtest.h>

#include "Luna3D.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "real_env.h"

using realtest::Frame;
using realtest::Near;

namespace {

// Colours are packed with alpha in the top byte, then red, green and blue, so 0xFFFF0000 is opaque
// red. Texels, tints, clear colours and the pixels read back all use this layout.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF404040;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Gives each test a fresh two-texel texture and an empty batch on it, so a source rectangle of {0,
// 0, 1, 1} picks red and {1, 0, 1, 1} picks green. A test clears with BeginFrame, queues quads
// with DrawSquare, submits them with Draw and checks pixels of the Frame that Present returns.
class SpriteRender : public testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp and the test body is not run, but TearDown still is: it then
        // finds batches_ empty and pair_ still INVALID_HANDLE.
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        // 2 x 1: red left, green right.
        pair_ = realtest::TextureFromPixels("pair.bmp", 2, 1, {kRed, kGreen});
        ASSERT_NE(pair_, INVALID_HANDLE);
        batch_ = NewBatch(pair_);
    }
    void TearDown() override {
        // Tests release their own textures at the end of their bodies, so a batch may still name a
        // released texture here; nothing is drawn with it any more. The shared texture goes only
        // after the batches that use it.
        for (LSPRITE s : batches_) LunaSprite::Release(s);
        LunaTexture::Release(pair_);
    }
    // The batch is recorded in batches_, and TearDown releases it, so a test must not release it
    // itself. The size of 600 gives room for 100 quads at six vertices each. INVALID_HANDLE is
    // accepted as the texture, for a batch without one.
    LSPRITE NewBatch(LTEXTURE texture) {
        LSPRITE s = LunaSprite::Create(600, 1, 0);
        LunaSprite::SetTexture(s, 0, texture);
        LunaSprite::ResetBuffer(s);
        batches_.push_back(s);
        return s;
    }
    // Submits what has been queued so far, into whichever target is bound at that moment. It does
    // not empty the batch: a test that fills the same batch again calls ResetBuffer first, or the
    // old quads would be drawn too.
    static void Draw(LSPRITE s) {
        LunaSprite::UpdateBuffer(s);
        LunaSprite3D::Rendering(s);
    }
    LTEXTURE pair_ = INVALID_HANDLE;
    LSPRITE batch_ = INVALID_HANDLE;
    std::vector<LSPRITE> batches_;
};

TEST_F(SpriteRender, QuadCoversExactlyItsPixelsWithTexelAndTint) {
    realtest::BeginFrame(kBlue);
    // Destination rectangles are x, y, width, height in pixels; source rectangles are the same in
    // texels. This one covers columns 10 to 49 and rows 20 to 49.
    LunaSprite::DrawSquare(batch_, {10, 20, 40, 30}, 32767, {0, 0, 1, 1}, kWhite);       // red texel
    LunaSprite::DrawSquare(batch_, {100, 20, 40, 30}, 32767, {1, 0, 1, 1}, 0xFF808080);  // green, half tint
    Draw(batch_);
    Frame f = realtest::Present();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 480);
    // The first and last covered pixels, then one pixel beyond each side: an offset of a single
    // pixel in either direction fails one of these.
    EXPECT_TRUE(Near(f.At(10, 20), kRed));
    EXPECT_TRUE(Near(f.At(49, 49), kRed));
    EXPECT_TRUE(Near(f.At(9, 20), kBlue));
    EXPECT_TRUE(Near(f.At(50, 20), kBlue));
    EXPECT_TRUE(Near(f.At(10, 19), kBlue));
    EXPECT_TRUE(Near(f.At(10, 50), kBlue));
    // Texel times tint: green 0xFF * 0x80 / 0xFF = 0x80.
    EXPECT_TRUE(Near(f.At(120, 35), 0xFF008000));
}

TEST_F(SpriteRender, ColourKeyedTexelsLeaveTheBackground) {
    // Black is the key; the TGA keeps its own alpha as well.
    LTEXTURE keyed = realtest::TextureFromPixels("keyed.bmp", 2, 1, {0xFF000000, kRed});
    LTEXTURE alpha = realtest::TextureFromPixels("alpha.tga", 2, 1, {0x00FFFFFF, 0x80FFFFFF}, true);
    ASSERT_NE(keyed, INVALID_HANDLE);
    ASSERT_NE(alpha, INVALID_HANDLE);
    LSPRITE k = NewBatch(keyed), a = NewBatch(alpha);
    realtest::BeginFrame(kBlue);
    LunaSprite::DrawSquare(k, {0, 0, 64, 32}, 32767, {0, 0, 2, 1}, kWhite);
    LunaSprite::DrawSquare(a, {0, 100, 64, 32}, 32767, {0, 0, 2, 1}, kWhite);
    Draw(k);
    Draw(a);
    Frame f = realtest::Present();
    // Each texel is stretched over 32 columns, so x = 10 reads the left texel and x = 50 the right
    // one.
    EXPECT_TRUE(Near(f.At(10, 10), kBlue));
    EXPECT_TRUE(Near(f.At(50, 10), kRed));
    EXPECT_TRUE(Near(f.At(10, 110), kBlue));
    EXPECT_TRUE(Near(f.At(50, 110), 0xFF8080FF, 3));  // half white over blue
    LunaTexture::Release(keyed);
    LunaTexture::Release(alpha);
}

TEST_F(SpriteRender, RenderTargetIsDrawnAsATextureTheRightWayUp) {
    LTEXTURE target = LunaTexture::CreateRenderTarget(64, 64, 9);
    ASSERT_NE(target, INVALID_HANDLE);
    LSPRITE onTarget = NewBatch(target);
    // Red target with a green top-left quarter, drawn in target pixels.
    realtest::BeginFrame(kBlue);
    // The quad has to be drawn between binding and resetting the target; after the reset, drawing
    // goes to the back buffer again, where the target serves as a texture.
    Luna3D::SetRenderTarget(target);
    Luna3D::Clear(3, kRed, 1.0f, 0);
    LunaSprite::DrawSquare(batch_, {0, 0, 32, 32}, 32767, {1, 0, 1, 1}, kWhite);
    Draw(batch_);
    Luna3D::ResetRenderTarget();
    LunaSprite::DrawSquare(onTarget, {100, 100, 128, 128}, 32767, {0, 0, 64, 64}, kWhite);
    Draw(onTarget);
    Frame f = realtest::Present();
    // The target is shown at twice its size, so its green 32 x 32 quarter covers pixels 100 to 163
    // both ways. Upside down, the quarter would lie at the bottom left and this pixel would be
    // red.
    EXPECT_TRUE(Near(f.At(110, 110), kGreen));
    EXPECT_TRUE(Near(f.At(220, 220), kRed));
    EXPECT_TRUE(Near(f.At(220, 110), kRed));
    EXPECT_TRUE(Near(f.At(99, 99), kBlue));
    LunaTexture::Release(target);
}

TEST_F(SpriteRender, LaterBatchesAndLaterQuadsCoverEarlierOnes) {
    LSPRITE other = NewBatch(pair_);
    struct Case {
        bool redBatchFirst;
        uint32_t expected;
    };
    // All quads share one depth, so only the order of drawing decides the overlap, columns and
    // rows 25 to 49. Running both orders shows that neither the order of creation nor that of
    // filling matters.
    for (Case c : {Case{true, kGreen}, Case{false, kRed}}) {
        LunaSprite::ResetBuffer(batch_);
        LunaSprite::ResetBuffer(other);
        realtest::BeginFrame(kBlue);
        LunaSprite::DrawSquare(batch_, {0, 0, 50, 50}, 32767, {0, 0, 1, 1}, kWhite);   // red
        LunaSprite::DrawSquare(other, {25, 25, 50, 50}, 32767, {1, 0, 1, 1}, kWhite);  // green
        if (c.redBatchFirst) {
            Draw(batch_);
            Draw(other);
        } else {
            Draw(other);
            Draw(batch_);
        }
        Frame f = realtest::Present();
        EXPECT_TRUE(Near(f.At(40, 40), c.expected)) << "red batch first: " << c.redBatchFirst;
    }
    // Within one batch the later quad wins.
    LunaSprite::ResetBuffer(batch_);
    realtest::BeginFrame(kBlue);
    LunaSprite::DrawSquare(batch_, {0, 0, 50, 50}, 32767, {1, 0, 1, 1}, kWhite);
    LunaSprite::DrawSquare(batch_, {25, 25, 50, 50}, 32767, {0, 0, 1, 1}, kWhite);
    Draw(batch_);
    EXPECT_TRUE(Near(realtest::Present().At(40, 40), kRed));
}

TEST_F(SpriteRender, RotatedQuadsTurnClockwiseAboutTheirCentre) {
    // A 40 x 10 bar centred on (200, 200): red left half, green right half.
    struct Case {
        int32_t angle;
        int redX, redY, greenX, greenY;
    };
    // A full turn is 65536 units. The sampled points lie 10 pixels from the centre, inside the
    // bar's 20-pixel half length, one in each colour.
    const Case cases[] = {
        {0, 190, 200, 210, 200},
        {16384, 200, 190, 200, 210},  // a quarter turn: the right end points down
        {32768, 210, 200, 190, 200},
        {49152, 200, 210, 200, 190},
    };
    for (const Case& c : cases) {
        LunaSprite::ResetBuffer(batch_);
        realtest::BeginFrame(kBlue);
        LunaSprite::DrawSquareRotate(batch_, {180, 195, 40, 10}, 32767, {0, 0, 2, 1}, kWhite, c.angle);
        Draw(batch_);
        Frame f = realtest::Present();
        EXPECT_TRUE(Near(f.At(c.redX, c.redY), kRed)) << "angle " << c.angle;
        EXPECT_TRUE(Near(f.At(c.greenX, c.greenY), kGreen)) << "angle " << c.angle;
        // Off the turned bar: background.
        bool vertical = c.angle == 16384 || c.angle == 49152;
        // (215, 200) lies inside the level bar but outside the upright one, and (200, 215) the
        // other way round, so a bar that failed to turn is caught.
        EXPECT_TRUE(Near(vertical ? f.At(215, 200) : f.At(200, 215), kBlue)) << "angle " << c.angle;
    }
}

TEST_F(SpriteRender, NegativeSourceWidthMirrors) {
    realtest::BeginFrame(kBlue);
    // The source starts at x = 2 and runs back to 0, so the left 20 columns read the green texel
    // and the right 20 the red one.
    LunaSprite::DrawSquare(batch_, {0, 0, 40, 10}, 32767, {2, 0, -2, 1}, kWhite);
    Draw(batch_);
    Frame f = realtest::Present();
    EXPECT_TRUE(Near(f.At(5, 5), kGreen));
    EXPECT_TRUE(Near(f.At(35, 5), kRed));
}

TEST_F(SpriteRender, BlendingTypeSevenInvertsTheDestination) {
    LTEXTURE white = realtest::TextureFromPixels("white.bmp", 1, 1, {kWhite});
    LSPRITE s = NewBatch(white);
    realtest::BeginFrame(kGrey);
    // The blending type stays set until it is changed, so 1 is put back after the draw.
    Luna3D::SetBlendingType(7);
    LunaSprite::DrawSquare(s, {0, 0, 10, 10}, 32767, {0, 0, 1, 1}, kWhite);
    Draw(s);
    Luna3D::SetBlendingType(1);
    Frame f = realtest::Present();
    // White less the background: 0xFF - 0x40 = 0xBF.
    EXPECT_TRUE(Near(f.At(5, 5), 0xFFBFBFBF, 2));
    EXPECT_TRUE(Near(f.At(15, 5), kGrey));
    LunaTexture::Release(white);
}

// Quads over plain white texels are drawn as their colour alone; the texels
// next to them, and a picture filled after loading, must still show.
TEST_F(SpriteRender, QuadsOverPlainWhiteTexelsKeepTheirNeighboursAndLaterFills) {
    std::vector<uint32_t> texels(8 * 4, kRed);  // 8 x 4: white left half, red right half
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texels[y * 8 + x] = kWhite;
    LTEXTURE picture = realtest::TextureFromPixels("halves.bmp", 8, 4, texels);
    ASSERT_NE(picture, INVALID_HANDLE);
    // A batch is drawn without its texture only when all its quads allow it.
    LSPRITE whiteOnly = NewBatch(picture), edge = NewBatch(picture), redColumn = NewBatch(picture);
    constexpr uint32_t kHalfWhite = 0x80FFFFFF;
    // Refills and draws all three batches, so the same scene can be compared under both filters
    // and again after the texture is filled.
    auto frame = [&](bool linear) {
        realtest::BeginFrame(kBlue);
        Luna3D::SetFilterEnable(linear);
        for (LSPRITE b : {whiteOnly, edge, redColumn}) LunaSprite::ResetBuffer(b);
        LunaSprite::DrawSquare(whiteOnly, {0, 0, 64, 64}, 32767, {0, 0, 2, 2}, kHalfWhite);
        // Runs from x = 3 back to 1, leaving a white column between it and the red half, so linear
        // filtering does not reach red.
        LunaSprite::DrawSquare(whiteOnly, {200, 0, 64, 64}, 32767, {3, 0, -2, 2}, 0xFF808080);  // mirrored
        LunaSprite::DrawSquare(edge, {100, 0, 80, 64}, 32767, {0, 0, 4, 4}, kWhite);            // the whole white half
        // Five columns over 80 pixels are 16 pixels each, so the red one shows from x = 364 to
        // 379. Treating this quad as plain white would lose it.
        LunaSprite::DrawSquare(redColumn, {300, 0, 80, 64}, 32767, {0, 0, 5, 4}, kWhite);
        for (LSPRITE b : {whiteOnly, edge, redColumn}) Draw(b);
        return realtest::Present();
    };
    for (bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear filtering" : "nearest filtering");
        Frame f = frame(linear);
        EXPECT_TRUE(Near(f.At(32, 32), 0xFF7F7FFF));
        EXPECT_TRUE(Near(f.At(232, 32), 0xFF808080));
        EXPECT_TRUE(Near(f.At(375, 32), kRed, linear ? 40 : 2));
        // At the half's edge filtering reaches the red texels beside it.
        if (linear) EXPECT_FALSE(Near(f.At(179, 32), kWhite, 40));
        else EXPECT_TRUE(Near(f.At(179, 32), kWhite));
    }
    LunaTexture::ColorFill(picture, kGreen);
    // Had the texels still been taken for white, the first pixel would stay light blue instead of
    // half green over blue. This last call also leaves linear filtering off.
    Frame f = frame(false);
    EXPECT_TRUE(Near(f.At(32, 32), 0xFF007F7F));
    EXPECT_TRUE(Near(f.At(140, 32), kGreen));
    LunaTexture::Release(picture);
}

// A batch larger than any before it still draws every quad.
TEST_F(SpriteRender, BatchThatGrowsFromFrameToFrameDrawsAllItsQuads) {
    // Going down to 30 after 100 also shows that quads left over from the larger frame are not
    // drawn.
    for (int quads : {10, 100, 30}) {  // 100: the batch's capacity
        SCOPED_TRACE(quads);
        realtest::BeginFrame(kBlue);
        LunaSprite::ResetBuffer(batch_);
        for (int i = 0; i < quads; ++i)  // 4 x 4 red squares, 25 a row
            LunaSprite::DrawSquare(batch_, {static_cast<float>(i % 25 * 8), static_cast<float>(i / 25 * 8), 4, 4},
                                   32767, {0, 0, 1, 1}, kWhite);
        Draw(batch_);
        Frame f = realtest::Present();
        const int last = quads - 1;
        EXPECT_TRUE(Near(f.At(1, 1), kRed));
        // With 30 quads the last is number 29, in column 4 of row 1, sampled at (33, 9); the empty
        // place after it is at (41, 9).
        EXPECT_TRUE(Near(f.At(last % 25 * 8 + 1, last / 25 * 8 + 1), kRed));
        EXPECT_TRUE(Near(f.At(quads % 25 * 8 + 1, quads / 25 * 8 + 1), kBlue));  // the next place is empty
    }
}

TEST_F(SpriteRender, VanishingPointMovesOnlyQuadsOffTheBaseDepth) {
    struct Case {
        float z;
        bool grows;
    };
    for (Case c : {Case{32767.0f, false}, Case{32767.0f - 64.0f, true}}) {
        LunaSprite::ResetBuffer(batch_);
        realtest::BeginFrame(kBlue);
        Luna3D::SetVanishingPoint2D(true, 320, 240, 128);
        // Centred on (400, 240), 20 x 20: nearer quads grow away from the point.
        LunaSprite::DrawSquare(batch_, {390, 230, 20, 20}, c.z, {0, 0, 1, 1}, kWhite);
        Draw(batch_);
        // Switched off only after the draw that needs it, so that later drawing is flat again.
        Luna3D::SetVanishingPoint2D(false, 320, 240, 128);
        Frame f = realtest::Present();
        // The quad starts 80 pixels right of the point, and x = 480 is twice as far. The nearer
        // quad must cover that pixel and have left its old centre; the one at base depth must stay
        // put.
        EXPECT_EQ(Near(f.At(400, 240), kRed), !c.grows) << "z " << c.z;
        EXPECT_EQ(Near(f.At(480, 240), kRed), c.grows) << "z " << c.z;
    }
}

TEST_F(SpriteRender, BatchWithoutTextureOrOnItsOwnTargetDrawsNothing) {
    LTEXTURE target = LunaTexture::CreateRenderTarget(32, 32, 9);
    // Three cases: no texture at all, a target drawn while it is itself bound, and the same target
    // shown afterwards to inspect its contents.
    LSPRITE none = NewBatch(INVALID_HANDLE), self = NewBatch(target), shown = NewBatch(target);
    realtest::BeginFrame(kBlue);
    LunaSprite::DrawSquare(none, {0, 0, 50, 50}, 32767, {0, 0, 1, 1}, kWhite);
    Draw(none);
    // Drawn onto itself with a green tint, the red target would turn black.
    Luna3D::SetRenderTarget(target);
    Luna3D::Clear(1, kRed, 1.0f, 0);
    LunaSprite::DrawSquare(self, {0, 0, 32, 32}, 32767, {0, 0, 32, 32}, kGreen);
    Draw(self);
    Luna3D::ResetRenderTarget();
    LunaSprite::DrawSquare(shown, {100, 100, 32, 32}, 32767, {0, 0, 32, 32}, kWhite);
    Draw(shown);
    Frame f = realtest::Present();
    EXPECT_TRUE(Near(f.At(10, 10), kBlue));
    // Still the clear colour, so the draw onto itself left no mark.
    EXPECT_TRUE(Near(f.At(110, 110), kRed));
    LunaTexture::Release(target);
}

}  // namespace
