// The virtual pad: walking to the line, the swap and shot presses, and the
// FOOL wandering.
#include "automaton/AutomatonFixture.h"
#include "frame/GameInput.h"

namespace {

// The tests set a chosen candidate and a cursor line, call AutomatonInput once per frame and read
// the result from holdCounters, where 1 means that the press began in this frame. The cursor moves
// only when a test calls MoveCursor itself.
class VirtualPad : public AutomatonTest {
protected:
    void SetUp() override {
        AutomatonTest::SetUp();
        Player& p = P();
        p.thinkStep = 100;
        // A running FOOL timer would make the pad wander instead of heading for the line.
        p.foolTimer = 0;
        for (int32_t& h : p.holdCounters) h = 0;
    }

    struct Presses {
        int32_t left, right, ground, swap, excited;
    };

    // Returns a copy, so a test can keep one frame's presses while the counters move on.
    static Presses Read() {
        const int32_t* h = P().holdCounters;
        return Presses{h[BTN_LEFT], h[BTN_RIGHT], h[BTN_A], h[BTN_B], h[BTN_C]};
    }
};

TEST_F(VirtualPad, SwapMoveThreeLinesAwaySwapsThenWalksThenShoots) {
    Player& p = P();
    // 15 is 11 + 4, and playing the swap takes off the 11, which leaves candidate 4.
    p.chosenCandidate = 15;  // swap, ground shot at line 4
    p.cursorLine = 7;
    std::vector<int> leftFrames;
    int swapFrame = 0, groundFrame = 0;
    for (int frame = 1; frame <= 8 && groundFrame == 0; ++frame) {
        p.AutomatonInput();
        const Presses now = Read();
        if (now.left == 1) leftFrames.push_back(frame);
        if (now.swap > 0 && swapFrame == 0) swapFrame = frame;
        if (now.ground > 0) groundFrame = frame;
        EXPECT_EQ(now.right, 0);
        EXPECT_EQ(now.excited, 0);
        p.MoveCursor();
    }
    EXPECT_EQ(swapFrame, 1);
    EXPECT_EQ(p.chosenCandidate, 4) << "the swap is played once and dropped from the move";
    EXPECT_EQ(leftFrames, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(p.cursorLine, 4);
    EXPECT_EQ(groundFrame, 6) << "pressed in the first frame the cursor is on the line";
}

TEST_F(VirtualPad, SwappedExcitedMovePressesTheExcitedShot) {
    Player& p = P();
    p.chosenCandidate = 37;
    p.cursorLine = 4;
    p.AutomatonInput();
    EXPECT_EQ(Read().swap, 1);
    EXPECT_EQ(p.chosenCandidate, 26);
    p.AutomatonInput();
    const Presses now = Read();
    EXPECT_EQ(now.excited, 1);
    EXPECT_EQ(now.ground, 0);
    EXPECT_EQ(now.swap, 0);
}

TEST_F(VirtualPad, BusySideWalksButLeavesTheShotButtons) {
    Player& p = P();
    p.state = PS_ERASING;
    p.chosenCandidate = 2;
    p.cursorLine = 5;
    // A count left from before must drop to 0, so the button is released and not just left
    // unpressed.
    p.holdCounters[BTN_A] = 3;
    p.AutomatonInput();
    EXPECT_EQ(Read().left, 1);
    EXPECT_EQ(Read().ground, 0);
}

TEST_F(VirtualPad, WithoutADecisionNothingIsPressed) {
    Player& p = P();
    p.chosenCandidate = -1;
    p.holdCounters[BTN_LEFT] = 0;
    for (int frame = 0; frame < 10; ++frame) {
        p.AutomatonInput();
        const Presses now = Read();
        EXPECT_EQ(now.left + now.right + now.ground + now.swap + now.excited, 0);
    }
}

TEST_F(VirtualPad, OutsidePlayThePadWandersAndKeepsTheShotCounters) {
    Player& p = P();
    p.state = PS_WON;
    p.chosenCandidate = 3;
    // Counts above 0 tell keeping from clearing: in this state they must survive all 600 frames,
    // whereas PS_ERASING resets the ground shot's count.
    p.holdCounters[BTN_A] = 4;
    p.holdCounters[BTN_C] = 2;
    bool moved = false;
    for (int frame = 0; frame < 600; ++frame) {
        p.AutomatonInput();
        const Presses now = Read();
        ASSERT_FALSE(now.left > 0 && now.right > 0);
        moved = moved || now.left > 0 || now.right > 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(Read().ground, 4);
    EXPECT_EQ(Read().excited, 2);
}

struct FoolCase {
    int32_t value;
    int wanderFrames;
};

class FoolTest : public VirtualPad, public ::testing::WithParamInterface<FoolCase> {};

// The decision comes at the sixteenth think call; the pad then wanders in
// every frame whose lowered FOOL time is not 0, and shoots after that.
TEST_P(FoolTest, WandersForSixtyFramesPerPointLessOne) {
    const FoolCase c = GetParam();
    Player& p = P();
    SetField({});
    SetValues({{CI_FOOL, c.value}});
    p.pieceCounter = 0;
    p.cursorLine = 0;
    p.AutomatonStartThinking();
    int wandering = 0;
    int shotFrame = 0;
    for (int frame = 1; frame <= 1200 && shotFrame == 0; ++frame) {
        p.AutomatonThink();
        // Counted between the two calls, because AutomatonThink both sets and lowers the timer.
        // With FOOL 1 the sixteenth call sets 60 and leaves 59, so frames 16 to 74 wander and the
        // shot comes in frame 75.
        if (p.foolTimer != 0) ++wandering;
        p.AutomatonInput();
        if (Read().ground > 0) shotFrame = frame;
    }
    EXPECT_EQ(wandering, c.wanderFrames);
    EXPECT_EQ(shotFrame, 16 + c.wanderFrames);
}

// With FOOL 0 the shot falls in frame 16, the same frame as the decision. The values -5 and 1000
// behave like 0 and 9, and the longest case shoots in frame 16 + 539 = 555, well inside the loop's
// 1200.
INSTANTIATE_TEST_SUITE_P(Values, FoolTest,
                         ::testing::Values(FoolCase{0, 0}, FoolCase{1, 59}, FoolCase{9, 539}, FoolCase{-5, 0},
                                           FoolCase{1000, 539}));

}  // namespace
