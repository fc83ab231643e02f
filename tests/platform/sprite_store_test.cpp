// The sprite batches' store: queue order, capacity, bad handles and reuse.
#include <gtest/gtest.h>
#include "LunaSprite.h"
#include "LunaStyle.h"
#include "luna_core.h"
#include "platform_fixture.h"

namespace platform_test {
namespace {

using SpriteStoreTest = PlatformTest;

// Drives the sprite calls and reads the store back through the counts, LunaHeadless::Queued and
// luna::GetSprite. A batch goes through create, draw, reset and release, and the tests follow that
// path: what a draw keeps, what happens when the batch is full, and what a handle means after its
// release. Flat and 3D batches take their handles from the same numbering, so a handle of one kind
// can be passed to the calls of the other.
TEST_F(SpriteStoreTest, QuadsKeepQueueOrderAndAreCopied) {
    LSPRITE batch = LunaSprite::Create(15000, 1, 0);
    EXPECT_EQ(LunaSprite::GetCapacity(batch), 2500);
    RECTF dst{1, 2, 3, 4};
    RECTF src{0, 0, -16, 16};
    LunaSprite::DrawSquare(batch, dst, 32767.0f, src, 0xFF112233);
    dst.x = 50;  // the batch copied the rectangle
    LunaSprite::DrawSquareRotate(batch, dst, 100.0f, src, 0x80FFFFFF, 16384);
    // This refers to the batch's own list, so the quads have to be checked before ResetBuffer
    // empties it.
    const auto& quads = LunaHeadless::Queued(batch);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].dst.x, 1.0f);
    // The negative width must come back as given, not made positive or clamped.
    EXPECT_EQ(quads[0].src.w, -16.0f);
    EXPECT_EQ(quads[0].colour, 0xFF112233u);
    EXPECT_FALSE(quads[0].rotated);
    EXPECT_EQ(quads[1].dst.x, 50.0f);
    EXPECT_EQ(quads[1].z, 100.0f);
    EXPECT_EQ(quads[1].angle, 16384);
    EXPECT_TRUE(quads[1].rotated);
    LunaSprite::ResetBuffer(batch);
    EXPECT_EQ(LunaSprite::GetQuadCount(batch), 0);
}

TEST_F(SpriteStoreTest, QuadsBeyondCapacityAreDroppedWithoutAllocating) {
    LSPRITE batch = LunaSprite::Create(20, 1, 0);  // 3 quads
    // The first argument of Create counts six to a quad, rounded down: 20 / 6 is 3, just as 15000
    // gives 2500.
    ASSERT_EQ(LunaSprite::GetCapacity(batch), 3);
    const LunaQuad* storage = nullptr;
    // One frame would not show whether a reset keeps the memory, so the later frames compare their
    // storage with that of the frame before.
    for (int frame = 0; frame < 3; ++frame) {
        LunaSprite::ResetBuffer(batch);
        for (int i = 0; i < 5; ++i) LunaSprite::DrawSquare(batch, {float(i), 0, 1, 1}, 0, {0, 0, 1, 1}, 0xFFFFFFFF);
        ASSERT_EQ(LunaSprite::GetQuadCount(batch), 3);
        EXPECT_EQ(LunaHeadless::Queued(batch).back().dst.x, 2.0f);  // the first three are kept
        if (storage) {
            EXPECT_EQ(LunaHeadless::Queued(batch).data(), storage);
        }
        storage = LunaHeadless::Queued(batch).data();
    }
    EXPECT_TRUE(LogMentions("capacity"));
}

TEST_F(SpriteStoreTest, BadHandlesAreIgnoredByEveryOperation) {
    LSPRITE live = LunaSprite::Create(60, 1, 0);
    LSPRITE released = LunaSprite::Create(60, 1, 0);
    LunaSprite::Release(released);
    LunaStyle style;
    // The invalid mark, a handle that was live once, one never given out and a negative one.
    for (LSPRITE bad : {INVALID_HANDLE, released, 12345, -7}) {
        SCOPED_TRACE(bad);
        LunaSprite::SetTexture(bad, 0, 3);
        LunaSprite::ResetBuffer(bad);
        LunaSprite::DrawSquare(bad, {0, 0, 1, 1}, 0, {0, 0, 1, 1}, 0);
        LunaSprite::DrawSquareRotate(bad, {0, 0, 1, 1}, 0, {0, 0, 1, 1}, 0, 5);
        LunaSprite::UpdateBuffer(bad);
        LunaSprite::Rendering(bad);
        LunaSprite3D::SetTexture(bad, 0, 3);
        LunaSprite3D::ResetBuffer(bad);
        LunaSprite3D::DrawSquare(bad, style, 0, 0, 0, 1, 1, {0, 0, 1, 1}, 0);
        LunaSprite3D::UpdateBuffer(bad);
        LunaSprite3D::Rendering(bad);
        LunaSprite3D::Release(bad);
        // For `released` this is a second release, which must do no harm.
        LunaSprite::Release(bad);
        EXPECT_EQ(LunaSprite::GetQuadCount(bad), 0);
        EXPECT_EQ(LunaSprite::GetCapacity(bad), 0);
        EXPECT_TRUE(LunaHeadless::Queued(bad).empty());
    }
    // The live batch still has its 60 / 6 quads, so no call on a bad handle reached it.
    EXPECT_EQ(LunaSprite::GetCapacity(live), 10);
    // Rendering with a bad handle must not record a draw.
    EXPECT_TRUE(LunaHeadless::CurrentFrameEvents().empty());
}

TEST_F(SpriteStoreTest, HandlesAreReusedAfterRelease) {
    LSPRITE a = LunaSprite::Create(60, 1, 0);
    LSPRITE3D b = LunaSprite3D::Create(60, 1);
    EXPECT_NE(a, b);
    LunaSprite::DrawSquare(a, {0, 0, 1, 1}, 0, {0, 0, 1, 1}, 0);
    LunaSprite::Release(a);
    LSPRITE c = LunaSprite::Create(12, 1, 0);
    // The freed handle is given out again, so nothing of the old batch may show through it: the
    // queued quad is gone and the capacity is 12 / 6 = 2, not 10.
    EXPECT_EQ(c, a);
    EXPECT_EQ(LunaSprite::GetQuadCount(c), 0);
    EXPECT_EQ(LunaSprite::GetCapacity(c), 2);
}

TEST_F(SpriteStoreTest, SpriteKindsDoNotMix) {
    LSPRITE flat = LunaSprite::Create(60, 1, 0);
    LSPRITE3D billboard = LunaSprite3D::Create(12, 1);
    LunaStyle style;
    style.Translation(1, 2, 3);
    style.TransformUpdate();
    // Each draw goes to a batch of the other kind and must leave its count at 0.
    LunaSprite::DrawSquare(billboard, {0, 0, 1, 1}, 0, {0, 0, 1, 1}, 0);
    LunaSprite3D::DrawSquare(flat, style, 0, 0, 0, 1, 1, {0, 0, 1, 1}, 0);
    EXPECT_EQ(LunaSprite::GetQuadCount(flat), 0);
    EXPECT_EQ(LunaSprite::GetQuadCount(billboard), 0);
    // The batch holds 12 / 6 = 2 quads, so the third draw is dropped, as with flat sprites.
    for (int i = 0; i < 3; ++i) LunaSprite3D::DrawSquare(billboard, style, 5, 6, 7, 400, 400, {0, 0, 128, 128}, 0xFF);
    EXPECT_EQ(LunaSprite::GetQuadCount(billboard), 2);
    const luna::SpriteObject* object = luna::GetSprite(billboard);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->quads3D[0].matrix[12], 1.0f);  // the style's translation
    EXPECT_EQ(object->quads3D[0].w, 400.0f);
}

}  // namespace
}  // namespace platform_test
