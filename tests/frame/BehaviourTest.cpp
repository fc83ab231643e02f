// Default draws and moves, the rotated draws and the homing turn.
#include <cmath>
#include "FrameTestSupport.h"
#include "frame/GameResources.h"

using namespace frametest;

namespace {

// Runs single records through the default move, the draws and TurnToward by filling an
// ObjectRecord by hand and calling it directly, with no frame loop. Angles count 65536 to a full
// turn and y grows downward, so 16384 points down and 49152 up. The move and turn tests need only
// the record, while the draw tests boot the game first and read the quads back from the batch the
// record names.
struct EdgeCase {
    const char* name;
    float x, y, width, speed;
    int32_t angle;
    bool removed;
};

class ScrollOut : public ::testing::TestWithParam<EdgeCase> {};

// The limit applies to the position after the move. With width 64, 703 plus speed 1 gives 704 =
// 640 + 64, and equality keeps the record; 703.5 ends at 704.5 and is removed.
TEST_P(ScrollOut, RemovedOnlyWhenTheCentreIsAFullSizeBeyondTheEdge) {
    const EdgeCase& c = GetParam();
    ObjectRecord r;
    r.state = OBJ_LIVE;
    r.x = c.x;
    r.y = c.y;
    r.width = c.width;
    r.speed = c.speed;
    r.angle = c.angle;
    ObjectRecord s = r;
    OF_Move::instance.Execute(r);
    EXPECT_EQ(r.state, c.removed ? OBJ_REMOVED : OBJ_LIVE);

    // The move that never scrolls out keeps it whatever happens.
    OF_Move_NoScrollOut::instance.Execute(s);
    EXPECT_EQ(s.state, OBJ_LIVE);
    // Equal x shows that a record is still moved in the step that removes it.
    EXPECT_FLOAT_EQ(s.x, r.x);
}

INSTANTIATE_TEST_SUITE_P(Edges, ScrollOut,
                         ::testing::Values(EdgeCase{"left_exactly_at_limit", -16.0f, 100, 16, 0, 0, false},
                                           EdgeCase{"left_beyond", -16.5f, 100, 16, 0, 0, true},
                                           EdgeCase{"right_wide_at_704", 703.0f, 100, 64, 1.0f, 0, false},
                                           EdgeCase{"right_wide_beyond_704", 703.5f, 100, 64, 1.0f, 0, true},
                                           EdgeCase{"bottom_beyond", 100, 496.5f, 16, 0, 0, true},
                                           EdgeCase{"moving_up_past_top", 100, -15.5f, 16, 1.0f, 49152, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The order is acceleration, turn, step. Speed becomes 1 + 1 = 2 and the angle 0 + 16384 before
// the record moves, so the whole 2 goes into y; stepping first would have changed x instead.
TEST(Move, AcceleratesTurnsThenSteps) {
    ObjectRecord r;
    r.x = 100;
    r.y = 100;
    r.speed = 1.0f;
    r.acceleration = 1.0f;
    r.angle = 0;
    r.angularSpeed = 16384;
    OF_Move::instance.Execute(r);  // speed 2, straight down
    EXPECT_FLOAT_EQ(r.speed, 2.0f);
    EXPECT_EQ(r.angle, 16384);
    EXPECT_NEAR(r.x, 100.0f, 1e-4);
    EXPECT_NEAR(r.y, 102.0f, 1e-4);
}

// 2147483000 + 6553600 exceeds the int32_t maximum of 2147483647, and signed overflow is undefined
// in C++. The amount added is 100 full turns, so the low 16 bits, which hold the direction, must
// come out unchanged.
TEST(Move, AngleWrapsWithoutOverflow) {
    ObjectRecord r;
    r.angle = 2147483000;
    r.angularSpeed = 65536 * 100;
    OF_Move_NoScrollOut::instance.Execute(r);
    EXPECT_EQ(r.angle & 0xFFFF, 2147483000 & 0xFFFF);
}

class DrawTest : public BootedGame {};

// The frame is age / framesPerStep, wrapped at animFrames, and each frame shifts the source by one
// cellWidth. Age 7 gives frame 2 and x = 10 + 32 = 42; age 18 gives 6, which wraps to 0.
TEST_F(DrawTest, AnimationFramesAdvanceEveryFramesPerStep) {
    ObjectRecord r;
    r.batch = GameResources::effectBatch1;
    r.u = 10;
    r.cellWidth = 16;
    r.animFrames = 6;
    r.framesPerStep = 3;
    const int expected[19] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 0};
    for (int age = 0; age <= 18; ++age) {
        r.age = age;
        OF_Draw::instance.Execute(r);
    }
    // No frame runs between the draws, so the quads stay queued in call order and the index equals
    // the age.
    const auto& quads = LunaHeadless::Queued(GameResources::effectBatch1);
    ASSERT_EQ(quads.size(), 19u);
    for (int age = 0; age <= 18; ++age) EXPECT_FLOAT_EQ(quads[age].src.x, 10.0f + 16.0f * expected[age]) << age;
}

// The record's position is the centre of the quad: 100 - 20 / 2 = 90 and 50 - 10 / 2 = 45.
TEST_F(DrawTest, QuadIsCentredAndTinted) {
    ObjectRecord r;
    r.batch = GameResources::blockBatch;
    r.x = 100;
    r.y = 50;
    r.width = 20;
    r.height = 10;
    r.v = 7;
    r.cellHeight = 9;
    r.framesPerStep = 1;
    r.colour = 0x80112233;
    OF_Draw::instance.Execute(r);
    const auto& q = LunaHeadless::Queued(GameResources::blockBatch).at(0);
    EXPECT_FLOAT_EQ(q.dst.x, 90);
    EXPECT_FLOAT_EQ(q.dst.y, 45);
    EXPECT_FLOAT_EQ(q.dst.w, 20);
    EXPECT_FLOAT_EQ(q.dst.h, 10);
    EXPECT_FLOAT_EQ(q.src.y, 7);
    EXPECT_FLOAT_EQ(q.src.h, 9);
    EXPECT_FLOAT_EQ(q.z, 32767.0f);
    EXPECT_EQ(q.colour, 0x80112233u);
    EXPECT_FALSE(q.rotated);
}

// The first draw takes the record's angle. The second ignores it and uses reg[0] times the age,
// 6735 * 3 = 20205.
TEST_F(DrawTest, RollingDrawsTurnByAngleOrBySpinTimesAge) {
    ObjectRecord r;
    r.batch = GameResources::effectBatch3;
    r.framesPerStep = 1;
    r.angle = 5000;
    r.reg[0] = 6735;
    r.age = 3;
    OF_DrawRolling::instance.Execute(r);
    OF_DrawRolling2::instance.Execute(r);
    const auto& quads = LunaHeadless::Queued(GameResources::effectBatch3);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_TRUE(quads[0].rotated);
    EXPECT_EQ(quads[0].angle, 5000);
    EXPECT_EQ(quads[1].angle, 6735 * 3);
}

struct TurnCase {
    const char* name;
    int32_t angle;
    float dx, dy;  // target relative to the record
    int32_t step;
    int32_t expected;
};

class TurnToward : public ::testing::TestWithParam<TurnCase> {};

// The distance ahead is taken modulo 65536. From 65000 a target at 0 is 536 ahead, less than the
// step, so the angle snaps to 0; from 60000 it is 5536 ahead and the angle moves to 61000. A
// negative result wraps, so 0 - 1000 is stored as 64536.
TEST_P(TurnToward, TurnsOneStepOrSnaps) {
    const TurnCase& c = GetParam();
    ObjectRecord r;
    r.x = 100;
    r.y = 100;
    r.angle = c.angle;
    r.TurnToward(100 + c.dx, 100 + c.dy, c.step);
    EXPECT_EQ(r.angle, c.expected);
}

// Directions: (0, 1) is 16384; (1, 0) is 0; (-1, 0) is 32768.
INSTANTIATE_TEST_SUITE_P(Cases, TurnToward,
                         ::testing::Values(TurnCase{"below_turns_positive", 0, 0, 100, 1000, 1000},
                                           TurnCase{"half_turn_ahead_turns_negative", 0, -100, 0, 1000, 64536},
                                           TurnCase{"behind_turns_negative", 16384, 100, 0, 1000, 15384},
                                           TurnCase{"within_a_step_snaps", 15884, 0, 100, 1000, 16384},
                                           TurnCase{"within_a_step_behind_snaps", 16884, 0, 100, 1000, 16384},
                                           TurnCase{"across_zero_snaps", 65000, 100, 0, 1000, 0},
                                           TurnCase{"across_zero_turns_positive", 60000, 100, 0, 1000, 61000}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The turn does not simply take the shorter way: 20000 ahead is under half a turn (32768), yet it
// turns negative, while 17000 still turns positive.
TEST(TurnTowardThreshold, PositiveOnlyBelow17768Ahead) {
    // Targets 17000 and 20000 ahead of angle 0, with a long step check.
    for (const auto& [target, expected] : {std::pair{17000, 1000}, std::pair{20000, 64536}}) {
        ObjectRecord r;
        r.x = 0;
        r.y = 0;
        r.angle = 0;
        // Both targets lie far more than one step away, so rounding in this conversion cannot
        // change the expected angle.
        const float radians = static_cast<float>(target) * 6.2831853f / 65536.0f;
        r.TurnToward(1000.0f * std::cos(radians), 1000.0f * std::sin(radians), 1000);
        EXPECT_EQ(r.angle, expected) << target;
    }
}

}  // namespace
