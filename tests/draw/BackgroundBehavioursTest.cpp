// Background behaviours of templates 16 to 19.
#include <string>
#include "draw/EffectFixture.h"
#include "draw/QuadReading.h"
#include "frame/GameResources.h"

namespace {

// Checks the background objects on single records that no frame loop touches. Most tower tests
// fill the registers by hand and run only the draw function, so the quads on bgBatch1 follow from
// the segment count and position given; one runs the action instead, to see it fill those same
// registers. The cloud and lightning tests step the action, read the record at chosen ages and
// also draw it once.
class TowerTest : public EffectTest {
protected:
    // Empties the batches first, so the returned quads come from this call alone. reg[0] is the
    // segment count and reg[1] the angle the quads carry.
    static drawtest::Quads DrawTower(int templateIndex, int segments, float x, float y) {
        g_Game.resources.BeginBatches();
        ObjectRecord r = Make(templateIndex, x, y);
        r.reg[0] = segments;
        r.reg[1] = 777;
        r.draw->Execute(r);
        return drawtest::Queued(GameResources::bgBatch1);
    }
};

TEST_F(TowerTest, SegmentCountsWithTheWidePieceAndTheWindowRow) {
    // Up to 4 segments give one quad each; from 5 on a wide piece adds one. The windowed look adds
    // 2 * (segments - 4) more: 5 gives 5 + 1 + 2 = 8, and 8 gives 8 + 1 + 8 = 17.
    const struct {
        int segments;
        size_t plain, windowed;
    } cases[] = {{0, 0, 0}, {3, 3, 3}, {4, 4, 4}, {5, 6, 8}, {8, 9, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segments);
        const auto plain = DrawTower(TPL_BG_TOWER0, c.segments, 320, 240);
        EXPECT_EQ(plain.size(), c.plain);
        EXPECT_EQ(DrawTower(TPL_BG_TOWER1, c.segments, 320, 240).size(), c.windowed);
        for (const LunaQuad& q : plain) {
            EXPECT_TRUE(q.rotated);
            EXPECT_EQ(q.angle, 777);
        }
    }
}

TEST_F(TowerTest, SegmentsGrowUpwardAndLeanAwayFromTheCentre) {
    const struct {
        float x, y, lean;
    } cases[] = {{320, 240, 0}, {480, 384, 2.5f}, {160, 384, -2.5f}, {480, 192, 1.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        const auto q = DrawTower(TPL_BG_TOWER0, 3, c.x, c.y);
        ASSERT_EQ(q.size(), 3u);
        const float t = (480 - c.y) / 480;
        const float rise = 14 - 10 * c.y / 480;
        for (int i = 0; i < 3; ++i) {
            // At y 384, t is 0.2 and the segments are 36.8, 38.8 and 40.8 wide, with centres 6
            // apart in height. Higher on the screen, at y 192, the rise is 10.
            const float s = 40 - 16 * t + 2 * i;
            EXPECT_FLOAT_EQ(q[i].dst.w, s);
            EXPECT_NEAR(q[i].dst.x + s / 2, c.x + i * c.lean, 1e-3);
            EXPECT_NEAR(q[i].dst.y + s / 2, c.y - i * rise, 1e-3);
        }
        // The top segment takes the cap cell.
        EXPECT_TRUE(drawtest::SameRect(q[2].src, {160.25f, 0.25f, 31.5f, 31.5f}));
        EXPECT_TRUE(drawtest::SameRect(q[0].src, {128, 0, 32, 32}));
    }
}

TEST_F(TowerTest, SegmentColoursOfBothLooks) {
    const auto plain = DrawTower(TPL_BG_TOWER0, 6, 320, 240);
    ASSERT_EQ(plain.size(), 7u);
    EXPECT_EQ(plain[0].colour, 0x404040A0u);
    EXPECT_EQ(plain[3].colour, 0xA0A0A0DCu);
    EXPECT_EQ(plain[4].colour, plain[5].colour);  // the wide piece shares segment 4's colour
    EXPECT_EQ(plain[4].dst.w, 2 * plain[5].dst.w);
    EXPECT_TRUE(drawtest::SameRect(plain[4].src, {128, 32, 64, 32}));
    EXPECT_EQ(plain[5].colour, 0xFFE8E8FFu);

    const auto windowed = DrawTower(TPL_BG_TOWER1, 6, 320, 240);
    ASSERT_EQ(windowed.size(), 4u + 7u);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(windowed[j].colour, 0xFF000000u);
    // The four black quads come first and shift the rest by four, so index 9 matches plain index
    // 5: segment 4, just after the wide piece.
    EXPECT_EQ(windowed[4].colour, 0x40402020u);
    EXPECT_EQ(windowed[9].colour, 0xFFFFA888u);
}

TEST_F(TowerTest, ActionPicksCountAndRotationOnce) {
    ObjectRecord r = Make(TPL_BG_TOWER0);
    EXPECT_EQ(Lifetime(r, 1), 1);
    EXPECT_GE(r.reg[0], 3);
    EXPECT_LE(r.reg[0], 8);
    const int32_t count = r.reg[0], rotation = r.reg[1];
    for (int i = 0; i < 50; ++i) Step(r);
    EXPECT_EQ(r.reg[0], count);
    EXPECT_EQ(r.reg[1], rotation);
    EXPECT_EQ(r.state, OBJ_LIVE);
}

TEST_F(EffectTest, CloudFadesInAndLeavesPastTheCamera) {
    ObjectRecord r = Make(TPL_BG_CLOUD);
    Step(r);
    EXPECT_GE(r.x, -400.0f);
    EXPECT_LE(r.x, 400.0f);
    EXPECT_GE(r.y, -200.0f);
    EXPECT_LE(r.y, 0.0f);
    EXPECT_EQ(r.colour, 0x01FFFFFFu);
    EXPECT_FLOAT_EQ(r.freg[0], 499.5f);
    // A full turn is 65536, so 15 degrees is 2730 after truncation.
    EXPECT_GE(r.reg[0], -15 * 65536 / 360);
    EXPECT_LE(r.reg[0], 15 * 65536 / 360);
    while (r.age < 511) Step(r);
    // This is update 512, run at age 511, where the alpha that started at 1 has reached 0x40.
    Step(r);
    EXPECT_EQ(r.colour, 0x40FFFFFFu);
    // Drawn as one billboard in the 3D cloud sprite, not on a 2D batch.
    g_Game.resources.BeginBatches();
    r.draw->Execute(r);
    EXPECT_EQ(LunaSprite::GetQuadCount(GameResources::cloudBillboard), 1);
    EXPECT_TRUE(drawtest::Queued(GameResources::bgBatch1).empty());
    // Half a unit a frame from 500: past -600 after 2201 updates.
    EXPECT_EQ(512 + Lifetime(r), 2202);
}

TEST_F(EffectTest, LightningWidensFlattensAndLivesThirteenUpdates) {
    ObjectRecord r = Make(TPL_BG_THUNDER);
    Step(r);
    const float growth = r.freg[0];
    EXPECT_GE(growth, 2.0f);
    EXPECT_LE(growth, 16.0f);
    EXPECT_FLOAT_EQ(r.width, 1 + growth);
    EXPECT_FLOAT_EQ(r.height, 24);
    EXPECT_EQ(r.cellWidth, 32.0f);
    EXPECT_GE(r.u, 128.0f);
    EXPECT_LE(r.u, 160.0f);
    // The Step above was the first update, so it is added to the runs that Lifetime counts.
    EXPECT_EQ(1 + Lifetime(r), 13);

    g_Game.resources.BeginBatches();
    r.draw->Execute(r);
    const auto q = drawtest::Queued(GameResources::bgBatch1);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].src.h, 31.0f);
    EXPECT_FLOAT_EQ(q[0].dst.x + q[0].dst.w / 2, r.x);
}

}  // namespace
