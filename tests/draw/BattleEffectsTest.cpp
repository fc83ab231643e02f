// Battle effect behaviours: lifetimes, sizes, motion, launches and spawns.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include "LunaMath.h"
#include "battle/Script_Main.h"
#include "draw/EffectFixture.h"
#include "draw/QuadReading.h"
#include "frame/GameResources.h"

namespace {

// Checks the battle's effect objects by running the action or the draw function of one record at a
// time. A test takes a record from Make or CreateObject, sets registers, age or speed, calls Step,
// and reads size, colour and motion back from the record. Objects that an effect spawns are found
// in the live list through Listed, and its sounds through Plays. Step works at the age the record
// has before the call, so setting an age and stepping once tests that very age.
TEST_F(EffectTest, LifetimesInUpdates) {
    const struct {
        int templateIndex;
        int updates;
    } cases[] = {{TPL_RING, 9},    {TPL_CHARGE_PIECE, 17},   {TPL_CHAIN_NUM, 61},    {TPL_NEUTRALIZE_NUM, 61},
                 {TPL_INGOT, 151}, {TPL_SPIRIT_BANNER, 246}, {TPL_KILL_BANNER, 246}, {TPL_EXPLODE, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateIndex);
        ObjectRecord r = Make(c.templateIndex);
        r.freg[0] = 32;
        EXPECT_EQ(Lifetime(r), c.updates);
        EXPECT_EQ(r.state, OBJ_REMOVED);
    }
}

TEST_F(EffectTest, BreakthroughBannerZoomsInHoldsAndZoomsOut) {
    // While opening, the width is 576 / (age + 1) and the height 16 / (4 - age) in whole numbers:
    // age 1 gives 288 by 5. From age 241 the same sizes come back in reverse, so age 243 matches
    // age 1.
    const struct {
        int age;
        float w, h;
    } cases[] = {{0, 576, 4},    {1, 288, 5},    {2, 192, 8},   {3, 144, 16},  {4, 144, 16},
                 {240, 144, 16}, {241, 144, 16}, {242, 192, 8}, {243, 288, 5}, {244, 576, 4}};
    ObjectRecord r = Make(TPL_KILL_BANNER);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        while (r.age < c.age) Step(r);
        Step(r);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
        EXPECT_EQ(r.state, OBJ_LIVE);
    }
}

TEST_F(EffectTest, IngotDriftsAndFades) {
    for (int left = 0; left < 2; ++left) {
        SCOPED_TRACE(left);
        ObjectRecord r = Make(TPL_INGOT, 200, 300);
        r.reg[2] = left;
        r.speed = 5;
        r.acceleration = 1;
        Step(r);
        EXPECT_EQ(r.speed, 0.0f);
        EXPECT_EQ(r.acceleration, 0.0f);
        while (r.age < 90) Step(r);
        EXPECT_EQ(r.colour, 0xFFFFFFFFu);
        Step(r);
        EXPECT_EQ(r.colour, 0xFFFFFFFFu);  // age 90: 255
        while (r.age < 120) Step(r);
        // The alphas fit 255 * (150 - age) / 60: 127 at age 120 and 4 at age 149.
        Step(r);
        EXPECT_EQ(r.colour >> 24, 127u);
        while (r.age < 149) Step(r);
        Step(r);
        EXPECT_EQ(r.colour >> 24, 4u);
        EXPECT_EQ(Lifetime(r), 1);
        // Moving 0.1 sideways in each of 151 updates makes 15.1; reg[2] picks the direction.
        EXPECT_NEAR(r.x, left ? 200 - 15.1 : 200 + 15.1, 0.01);
        // Up a little for the first half second, then down a pixel a frame.
        EXPECT_NEAR(r.y, 300 + 90, 0.01);
    }
}

TEST_F(EffectTest, ExplosionSequenceCounts) {
    // The two positions lie on either side of the split between the players: 319.5 plays its
    // sounds on side 0, 320 already on side 1.
    for (const float x : {319.5f, 320.0f}) {
        SCOPED_TRACE(x);
        LunaHeadless::ClearSoundEvents();
        ObjectRecord* master = g_Game.CreateObject(TPL_EXPLODE_MASTER, x, 200, 0, 0, 0, 0);
        ASSERT_NE(master, nullptr);
        const size_t before = Listed(&OF_A_Explode::instance).size();
        for (int i = 0; i < 120; ++i) Step(*master);
        EXPECT_EQ(master->state, OBJ_LIVE);
        Step(*master);
        EXPECT_EQ(master->state, OBJ_REMOVED);

        int singles = 0, ring = 0, burst = 0;
        std::set<int32_t> burstAngles;
        const auto made = Listed(&OF_A_Explode::instance);
        for (const ObjectRecord* e : made) {
            // Nothing steps the new pieces, so they are still at age 0, and their speed tells the
            // three groups apart.
            if (e->age != 0) continue;
            if (e->speed == 1.0f) ++singles;
            if (e->speed == 0.0f) ++ring;
            if (e->speed >= 4.0f && e->speed <= 8.0f) {
                ++burst;
                burstAngles.insert(e->angle);
                EXPECT_FLOAT_EQ(e->x, x);
            }
        }
        EXPECT_EQ(made.size() - before, 31u + 242u + 24u);
        EXPECT_EQ(singles, 31);
        EXPECT_EQ(ring, 242);
        EXPECT_EQ(burst, 24);
        // 24 pieces and 24 different angles mean one piece every 15 degrees. For k = 6 the angle
        // is 90 degrees, or 16384 of 65536.
        for (int k = 0; k < 24; ++k)
            EXPECT_EQ(burstAngles.count(static_cast<int32_t>(15LL * k * 65536 / 360)), 1u) << k;
        const int side = x < 320 ? 0 : 1;
        EXPECT_EQ(Plays(side, 18), 31);
        EXPECT_EQ(Plays(1 - side, 18), 0);
        // These pieces still have age 0, so any left listed would pass the age test in the next
        // round and spoil its counts.
        g_Game.KillAllObjects();
        g_Game.SweepObjects();
        g_Game.SweepObjects();
    }
}

TEST_F(EffectTest, ExplosionRingWidens) {
    ObjectRecord* master = g_Game.CreateObject(TPL_EXPLODE_MASTER, 300, 200, 0, 0, 0, 0);
    ASSERT_NE(master, nullptr);
    Step(*master);
    // Age 0: radius 16 on both sides of the centre.
    std::vector<float> distances;
    for (const ObjectRecord* e : Listed(&OF_A_Explode::instance)) {
        if (e->speed == 0.0f) distances.push_back(std::hypot(e->x - 300, e->y - 200));
    }
    ASSERT_EQ(distances.size(), 2u);
    EXPECT_NEAR(distances[0], 16, 0.01);
    EXPECT_NEAR(distances[1], 16, 0.01);
}

// Covers both kinds of crystal bullet: kind 0 homes in on its target, kind 1 flies straight at it.
// reg[3] turns from 0 to 1 at launch, and tests that start in flight set it themselves.
class CrystalBulletTest : public EffectTest {
protected:
    // reg[0] is the age at launch, and freg[0] and freg[1] are the target, by default up and to
    // the right of the start.
    static ObjectRecord Bullet(int kind, int launchAge, float targetX = 500, float targetY = 100) {
        ObjectRecord r = Make(TPL_CRYSTAL_BULLET, 100, 300);
        r.reg[0] = launchAge;
        r.reg[1] = 2;  // colour 3
        r.reg[2] = kind;
        r.reg[5] = 5;
        r.freg[0] = targetX;
        r.freg[1] = targetY;
        r.freg[2] = 4;
        return r;
    }
};

TEST_F(CrystalBulletTest, WaitsShowingItsExcitedCellThenLaunches) {
    const struct { int kind, launchAge; } cases[] = {{0, 0}, {0, 7}, {1, 0}, {1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.launchAge));
        // The sound guards of the case before must run out first, or the launch sound could be
        // held back.
        Rest();
        LunaHeadless::ClearSoundEvents();
        ObjectRecord r = Bullet(c.kind, c.launchAge);
        // With launch age 0 this loop is skipped and the first update launches. The waiting cell
        // is 16 * reg[5] = 80 across and 144 down, which is 2 * 64 for the colour plus 16 for
        // excited.
        for (int i = 0; i < c.launchAge; ++i) {
            Step(r);
            EXPECT_EQ(r.reg[3], 0);
            EXPECT_EQ(r.u, 80.0f);
            EXPECT_EQ(r.v, 144.0f);
            EXPECT_EQ(r.speed, 0.0f);
        }
        EXPECT_EQ(Plays(1, 21), 0);
        Step(r);
        EXPECT_EQ(r.reg[3], 1);
        EXPECT_EQ(Plays(1, 21), 1);
        EXPECT_EQ(r.v, 0.0f);
        EXPECT_EQ(r.cellWidth, 32.0f);
        EXPECT_EQ(r.batch, GameResources::effectBatch3);
        if (c.kind == 0) {
            EXPECT_EQ(r.draw, &OF_DrawRolling::instance);
            EXPECT_EQ(r.u, 224.0f);
            EXPECT_EQ(r.speed, 1.0f);
            EXPECT_EQ(r.acceleration, 1.0f);
            EXPECT_EQ(r.age, c.launchAge + 1);
        } else {
            // Aimed: flies straight at the target, its age starting again.
            EXPECT_EQ(r.draw, &OF_DrawRolling2::instance);
            EXPECT_EQ(r.u, 256.0f);
            EXPECT_EQ(r.speed, 16.0f);
            // reg[0] held the launch age until now; an aimed launch overwrites it with 5461, a
            // twelfth of a full turn.
            EXPECT_EQ(r.reg[0], 5461);
            EXPECT_EQ(r.width, 32.0f);
            EXPECT_EQ(r.angle, LunaMath::Atan2(400, -200));
            EXPECT_EQ(r.age, 1);
        }
    }
}

// One update turns the bullet by 30 degrees plus its speed, or by 60 plus its speed in the case at
// age 120: 30 + 3 = 33 degrees is 6007, and 60 + 22 = 82 degrees is 14927. The width is 16 + 4 *
// ((age - launch age) % 4), so age 119 after a launch at 100 gives 16 + 4 * 3 = 28.
TEST_F(CrystalBulletTest, HomingTurnsHarderWithSpeedAndAge) {
    // The target lies a quarter turn ahead; each step falls short of it.
    const struct {
        int age;
        float speed;
        int32_t angle;
        float size;
    } cases[] = {{101, 3, 6007, 20}, {119, 21, 9284, 28}, {120, 22, 14927, 16}, {60, 1, 5643, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        ObjectRecord r = Bullet(0, c.age < 100 ? 10 : 100, 100, 1300);
        r.reg[3] = 1;
        r.age = c.age;
        r.speed = c.speed;
        r.angle = 0;
        Step(r);
        EXPECT_EQ(r.angle, c.angle);
        EXPECT_EQ(r.width, c.size);
        EXPECT_EQ(r.state, OBJ_LIVE);
    }
}

// On target or too old, the bullet ends the same way: it is removed, lists one fade ring and plays
// one sound, 24 for kind 0 and 25 for kind 1. Age 121 ends it, age 120 does not.
TEST_F(CrystalBulletTest, EndsOnItsTargetOrAfter120FramesLeavingARing) {
    const struct {
        int kind;
        bool onTarget;
        int age;
        float targetX;
        // The side follows the target's x with 320 still on side 0, while the explosion master
        // counts 320 as side 1.
        int side, sound;
    } cases[] = {
        {0, true, 50, 500, 1, 24}, {1, true, 3, 100, 0, 25}, {0, false, 121, 320, 0, 24}, {1, false, 121, 321, 1, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.age));
        Rest();
        LunaHeadless::ClearSoundEvents();
        ObjectRecord r = Bullet(c.kind, 0, c.targetX, 900);
        if (c.onTarget) {
            r.freg[1] = r.y;
            r.x = c.targetX;
        }
        r.reg[3] = 1;
        r.age = c.age;
        const size_t rings = Listed(&OF_A_BulletFade::instance).size();
        Step(r);
        EXPECT_EQ(r.state, OBJ_REMOVED);
        EXPECT_EQ(Listed(&OF_A_BulletFade::instance).size(), rings + 1);
        EXPECT_EQ(Plays(c.side, c.sound), 1);
    }
    // Still in flight one frame earlier.
    ObjectRecord r = Bullet(0, 0, 100, 900);
    r.reg[3] = 1;
    r.age = 120;
    Step(r);
    EXPECT_EQ(r.state, OBJ_LIVE);
}

TEST_F(EffectTest, ChargeShotPulsesAndLeavesATrail) {
    // The base width is 16 + size / 6 and the trail speed 10 - base / 8: size 96 gives 32 and 6.
    // Larger shots leave slower trails.
    const struct {
        int size;
        float base, trailSpeed;
    } cases[] = {{288, 64, 2}, {0, 16, 8}, {96, 32, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ObjectRecord r = Make(TPL_CHARGE_SHOT, 300, 300);
        r.reg[1] = c.size;
        r.speed = 6;
        r.freg[0] = 600;
        r.freg[1] = 0;
        r.freg[2] = 1;
        for (int age = 0; age < 4; ++age) {
            const size_t before = Listed(&OF_A_Bullet2Effect::instance).size();
            Step(r);
            // A base of 64 pulses through widths 64, 80, 96 and 112 at ages 0 to 3.
            EXPECT_FLOAT_EQ(r.width, c.base * (4 + age) / 4);
            EXPECT_EQ(r.height, r.width);
            const auto pieces = Listed(&OF_A_Bullet2Effect::instance);
            ASSERT_EQ(pieces.size(), before + 1);
            // Pieces from earlier updates are also at age 0, so age cannot single out the new one;
            // the -1 written to freg[0] of each checked piece does.
            const auto found = std::find_if(pieces.begin(), pieces.end(),
                                            [](const ObjectRecord* p) { return p->age == 0 && p->freg[0] > 0; });
            ASSERT_NE(found, pieces.end());
            ObjectRecord* piece = *found;
            EXPECT_FLOAT_EQ(piece->speed, c.trailSpeed);
            EXPECT_FLOAT_EQ(piece->freg[0], r.width);
            EXPECT_FLOAT_EQ(piece->width, r.width);
            piece->freg[0] = -1;  // mark as seen
        }
        EXPECT_EQ(r.state, OBJ_LIVE);
    }
}

TEST_F(EffectTest, ChargeShotBurstsWithTheDamageSoundOfTheTarget) {
    g_Game.currentScene = &g_Main;
    // An announcedNeutralize of 5 on the side that is hit gives sound 15; 4 and 0 give 16.
    const struct {
        bool onTarget;
        float targetX;
        int neutralize;
        int side, sound;
    } cases[] = {{true, 500, 5, 1, 15}, {true, 100, 4, 0, 16}, {false, 500, 0, 1, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetX);
        Rest();
        LunaHeadless::ClearSoundEvents();
        g_Main.players[c.side].announcedNeutralize = c.neutralize;
        ObjectRecord r = Make(TPL_CHARGE_SHOT, 300, 300);
        r.reg[1] = 48;
        r.freg[0] = c.targetX;
        r.freg[1] = c.onTarget ? 300 : 0;
        // The shot stands at x 300, 200 to the side of its target. The on-target cases set freg[2]
        // to 300, more than that gap; the last case keeps it at 1 and ends through its age of 121.
        r.freg[2] = c.onTarget ? 300 : 1;
        r.age = c.onTarget ? 5 : 121;
        const size_t before = Listed(&OF_A_Bullet2Effect::instance).size();
        Step(r);
        EXPECT_EQ(r.state, OBJ_REMOVED);
        EXPECT_EQ(Listed(&OF_A_Bullet2Effect::instance).size(), before + 13);
        EXPECT_EQ(Plays(c.side, c.sound), 1);
    }
}

TEST_F(EffectTest, ChargePieceShrinksAndFlickers) {
    // The width is freg[0] * (16 - age) / 16, cut to two thirds at even ages: age 1 gives 48 * 15
    // / 16 = 45, and age 2 gives 42 * 2 / 3 = 28. At age 16 it reaches 0 and the piece is removed.
    const struct {
        int age;
        float size;
    } cases[] = {{0, 32}, {1, 45}, {2, 28}, {15, 3}, {16, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        ObjectRecord r = Make(TPL_CHARGE_PIECE);
        r.freg[0] = 48;
        r.age = c.age;
        Step(r);
        EXPECT_FLOAT_EQ(r.width, c.size);
        EXPECT_EQ(r.state, c.age >= 16 ? OBJ_REMOVED : OBJ_LIVE);
    }
}

// From age 0 to age 8 the width grows by 64, from 16 to 80, and the alpha drops from 0x90 to 0x10.
// The last size is still set in the update that removes the ring.
TEST_F(EffectTest, RingWidensAndFades) {
    ObjectRecord r = Make(TPL_RING);
    Step(r);
    EXPECT_EQ(r.width, 16.0f);
    EXPECT_EQ(r.colour, 0x90FFFFFFu);
    while (r.age < 8) Step(r);
    Step(r);
    EXPECT_EQ(r.width, 80.0f);
    EXPECT_EQ(r.colour, 0x10FFFFFFu);
    EXPECT_EQ(r.state, OBJ_REMOVED);
}

TEST_F(EffectTest, NumberDisplaySlowsAfterTenFrames) {
    ObjectRecord r = Make(TPL_CHAIN_NUM);
    r.speed = 4;
    while (r.age < 10) Step(r);
    EXPECT_EQ(r.speed, 4.0f);
    Step(r);
    EXPECT_EQ(r.speed, 0.25f);
}

TEST_F(EffectTest, ChainDisplayLines) {
    // reg[4] and reg[5] switch on the second and third lines. Without the second, the third moves
    // up to y 66 but keeps its own picture row, 40. A chain of 1 takes a first label 20 wide
    // instead of 24.
    const struct {
        int chain, colours, group, second, third;
        std::vector<float> labelYs;
        std::vector<float> labelVs;
        float firstLabelWidth;
    } cases[] = {
        {3, 2, 9, 1, 1, {50, 66, 82}, {24, 32, 40}, 24},
        {1, 2, 9, 0, 1, {50, 66}, {24, 40}, 20},
        {2, 2, 9, 0, 0, {50}, {24}, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        g_Game.resources.BeginBatches();
        ObjectRecord r = Make(TPL_CHAIN_NUM, 100, 50);
        r.reg[0] = c.chain;
        r.reg[1] = c.colours;
        r.reg[2] = c.group;
        r.reg[4] = c.second;
        r.reg[5] = c.third;
        r.draw->Execute(r);
        const auto quads = drawtest::Queued(GameResources::hsfontBatch);
        std::vector<float> ys, vs;
        for (const LunaQuad& q : quads) {
            if (drawtest::CharOf(q) == 0) {
                ys.push_back(q.dst.y);
                vs.push_back(q.src.y);
                EXPECT_EQ(q.dst.x, 112.0f);
                EXPECT_EQ(q.dst.h, 16.0f);
            } else {
                EXPECT_EQ(q.dst.x, 100.0f);  // one-digit numbers end at x + w
            }
        }
        EXPECT_EQ(ys, c.labelYs);
        EXPECT_EQ(vs, c.labelVs);
        ASSERT_GE(quads.size(), 2u);
        EXPECT_EQ(quads[1].dst.w, c.firstLabelWidth);
        EXPECT_EQ(quads[1].src.w, c.firstLabelWidth);
    }
}

TEST_F(EffectTest, NeutralizeDisplayDigitsEndAtTheLabelEdge) {
    ObjectRecord r = Make(TPL_NEUTRALIZE_NUM, 100, 50);
    r.reg[0] = 27;
    r.draw->Execute(r);
    const auto quads = drawtest::Queued(GameResources::hsfontBatch);
    // Digits are queued from the last one back: the 7 ends at 144 + 4 = 148, which is the label's
    // right edge, 100 + 48.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_TRUE(drawtest::SameRect(quads[0].dst, {144, 58, 4, 8}));
    EXPECT_EQ(drawtest::CharOf(quads[0]), '7');
    EXPECT_EQ(drawtest::CharOf(quads[1]), '2');
    EXPECT_TRUE(drawtest::SameRect(quads[2].dst, {100, 50, 48, 16}));
    EXPECT_TRUE(drawtest::SameRect(quads[2].src, {80, 48, 48, 16}));
}

TEST_F(EffectTest, ExplosionFramesByAge) {
    // The black backing follows the age up to 12, then moves on every third update: age 35 gives
    // 12 + 23 / 3 = 19. The picture uses the age itself as its cell and is gone from age 16.
    const struct {
        int age, frame;
        bool picture;
    } cases[] = {{0, 0, true},   {5, 5, true},    {11, 11, true}, {12, 12, true},
                 {15, 13, true}, {16, 13, false}, {35, 19, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        g_Game.resources.BeginBatches();
        ObjectRecord r = Make(TPL_EXPLODE, 200, 100);
        r.age = c.age;
        r.reg[0] = 1234;
        r.draw->Execute(r);
        const auto quads = drawtest::Queued(GameResources::explodeBatch);
        ASSERT_EQ(quads.size(), c.picture ? 2u : 1u);
        EXPECT_TRUE(drawtest::SameRect(quads[0].dst, {166, 66, 68, 68}));
        EXPECT_TRUE(drawtest::SameRect(quads[0].src, {64.0f * (c.frame % 4), 64.0f * (c.frame / 4), 64, 64}));
        EXPECT_EQ(quads[0].colour, 0xFF000000u);
        EXPECT_EQ(quads[0].angle, 1234);
        if (c.picture) {
            EXPECT_TRUE(drawtest::SameRect(quads[1].dst, {168, 68, 64, 64}));
            EXPECT_TRUE(drawtest::SameRect(quads[1].src, {64.0f * (c.age % 4), 64.0f * (c.age / 4), 64, 64}));
            EXPECT_EQ(quads[1].z, 32766.0f);
        }
    }
}

TEST_F(EffectTest, BlockTakesItsSourceRow) {
    ObjectRecord r = Make(TPL_BLOCK);
    r.reg[0] = 3;
    Step(r);
    EXPECT_EQ(r.v, 192.0f);
    EXPECT_EQ(r.age, 1);
}

}  // namespace
