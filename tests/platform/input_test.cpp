// Keyboard and pad input: push, hold, pull, repeat, several sources and joysticks.
#include <gtest/gtest.h>
#include "LunaInput.h"
#include "luna_core.h"
#include "platform_fixture.h"

namespace platform_test {
namespace {

// Logical buttons 0 to 3 are up, down, left and right, so this is the first one after the
// directions.
constexpr int kButtonA = 4;

class InputTest : public PlatformTest {
protected:
    // The base SetUp resets the headless state, so the configuration and key mappings have to come
    // after it. Here the keyboard is on, and repeats start after 30 frames and follow every 3.
    void SetUp() override {
        PlatformTest::SetUp();
        LunaInput::SetConfig(8, 1, 30, 3);
        LunaInput::SetKeyboardButton(0, kButtonA, DIK_Z);
        LunaInput::SetKeyboardButton(0, 0, DIK_UP);
    }
    // Key and joystick changes reach the pad states at a refresh, so the tests call this after
    // feeding input and before reading the result.
    static void Frame() { luna::InputRefresh(); }
    // push, pull, hold, repeat of a button as a four-letter string ("P.H." etc.).
    static std::string States(int pad, int button) {
        std::string out;
        const char letters[] = "PLHR";
        // The loop index is passed as the state kind, so the order of the letters has to match the
        // numeric order of push, pull, hold and repeat.
        for (int kind = 0; kind < 4; ++kind) out += LunaInput::GetPadState(pad, kind, button) ? letters[kind] : '.';
        return out;
    }
};

TEST_F(InputTest, KeyGoesThroughPushHoldPull) {
    Frame();
    EXPECT_EQ(States(0, kButtonA), "....");
    LunaHeadless::SetKey(DIK_Z, true);
    Frame();
    EXPECT_EQ(States(0, kButtonA), "P.HR");
    Frame();
    // Push lasts a single frame, and repeat stays silent until the delay has passed.
    EXPECT_EQ(States(0, kButtonA), "..H.");
    LunaHeadless::SetKey(DIK_Z, false);
    Frame();
    EXPECT_EQ(States(0, kButtonA), ".L..");
    Frame();
    EXPECT_EQ(States(0, kButtonA), "....");
    EXPECT_EQ(States(0, 0), "....");  // other buttons untouched
}

TEST_F(InputTest, RepeatOnPushThenAfterDelayEveryInterval) {
    LunaHeadless::SetKey(DIK_Z, true);
    std::vector<int> repeats;
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        if (LunaInput::GetPadState(0, PAD_STATE_REPEAT, kButtonA)) repeats.push_back(frame);
    }
    // Frame 0 is the push itself, the next repeat comes 30 frames later and the others at steps of
    // three; frame 39 is the last one the loop runs.
    EXPECT_EQ(repeats, (std::vector<int>{0, 30, 33, 36, 39}));
    LunaHeadless::SetKey(DIK_Z, false);
    // This refresh is what lets the input code see the release; without it the key would look held
    // throughout and the count would go on.
    Frame();
    LunaHeadless::SetKey(DIK_Z, true);
    Frame();
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_REPEAT, kButtonA));  // the count starts again
    Frame();
    EXPECT_FALSE(LunaInput::GetPadState(0, PAD_STATE_REPEAT, kButtonA));
}

TEST_F(InputTest, ClearPadStateTurnsHeldButtonsIntoHeldFromBefore) {
    LunaHeadless::SetKey(DIK_Z, true);
    Frame();
    ASSERT_TRUE(LunaInput::IsAnyDown(0));
    LunaInput::ClearPadState(0);
    // The clear takes effect at once, before another refresh.
    EXPECT_EQ(States(0, kButtonA), "....");
    EXPECT_FALSE(LunaInput::IsAnyDown(0));
    Frame();
    // Z is still physically down, so the button returns as held, without the push or repeat that a
    // fresh press would give.
    EXPECT_EQ(States(0, kButtonA), "..H.");  // no second push
    LunaHeadless::SetKey(DIK_Z, false);
    Frame();
    EXPECT_EQ(States(0, kButtonA), ".L..");
    LunaHeadless::SetKey(DIK_Z, true);
    Frame();
    EXPECT_EQ(States(0, kButtonA), "P.HR");

    LunaHeadless::SetKey(DIK_UP, true);  // down since the last refresh, never seen pushed
    // No refresh has seen UP yet, so the clear must take in the live key state as well as the last
    // frame's; otherwise the next refresh would report a push.
    LunaInput::ClearPadState(0);
    Frame();
    EXPECT_EQ(States(0, 0), "..H.");
}

TEST_F(InputTest, TwoSourcesOfOneButtonCountOnce) {
    LunaHeadless::SetKey(DIK_Z, true);
    Frame();
    LunaHeadless::SetJoystickButton(0, 0, true);  // logical 4 by default
    Frame();
    // The button was already down through the key, so a second source causes no new push.
    EXPECT_EQ(States(0, kButtonA), "..H.");
    LunaHeadless::SetKey(DIK_Z, false);
    Frame();
    // The joystick still holds the button, so letting go of the key is not a pull; that comes when
    // the last source is released.
    EXPECT_EQ(States(0, kButtonA), "..H.");
    LunaHeadless::SetJoystickButton(0, 0, false);
    Frame();
    EXPECT_EQ(States(0, kButtonA), ".L..");
}

TEST_F(InputTest, KeyboardOffLeavesJoysticks) {
    LunaInput::SetConfig(8, 0, 30, 3);
    LunaHeadless::SetKey(DIK_Z, true);
    LunaHeadless::SetKey(DIK_UP, true);
    Frame();
    EXPECT_FALSE(LunaInput::IsAnyDown(0));
    LunaHeadless::SetJoystickButton(0, 0, true);
    Frame();
    EXPECT_EQ(States(0, kButtonA), "P.HR");
    // UP is still down on the keyboard, which shows that the joystick's press did not bring the
    // keys back in.
    EXPECT_EQ(States(0, 0), "....");
}

TEST_F(InputTest, KeysBelongOnlyToTheirPadAndLastMappingWins) {
    LunaHeadless::SetKey(DIK_Z, true);
    Frame();
    for (int pad = 1; pad < LUNA_PAD_MAX; ++pad) EXPECT_FALSE(LunaInput::IsAnyDown(pad)) << pad;
    LunaHeadless::ReleaseAll();
    LunaInput::SetKeyboardButton(0, kButtonA, DIK_X);
    // This frame lets the release of Z pass before the new mapping is tried, so what follows
    // starts from an idle pad.
    Frame();
    LunaHeadless::SetKey(DIK_Z, true);
    Frame();
    EXPECT_FALSE(LunaInput::IsAnyDown(0));
    LunaHeadless::SetKey(DIK_X, true);
    Frame();
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PUSH, kButtonA));
}

TEST_F(InputTest, JoystickButtonsAxesAndHat) {
    struct Case {
        const char* what;
        void (*feed)();
        int button;
    };
    // Axis 0 is horizontal and axis 1 vertical, with negative values meaning left and up. The hat
    // values are single bits: 1 up, 2 right, 4 down and 8 left. The value 0.51 must already count
    // as pressed, while 0.4 further down must not.
    const Case cases[] = {
        {"button 2 default", [] { LunaHeadless::SetJoystickButton(2, 2, true); }, 6},
        {"button 15 default", [] { LunaHeadless::SetJoystickButton(2, 15, true); }, 19},
        {"axis left", [] { LunaHeadless::SetJoystickAxis(2, 0, -0.8f); }, 2},
        {"axis right", [] { LunaHeadless::SetJoystickAxis(2, 0, 0.6f); }, 3},
        {"axis up", [] { LunaHeadless::SetJoystickAxis(2, 1, -1.0f); }, 0},
        {"axis down", [] { LunaHeadless::SetJoystickAxis(2, 1, 0.51f); }, 1},
        {"hat up", [] { luna::InputSetJoystickHat(2, 1); }, 0},
        {"hat right", [] { luna::InputSetJoystickHat(2, 2); }, 3},
        {"hat down", [] { luna::InputSetJoystickHat(2, 4); }, 1},
        {"hat left", [] { luna::InputSetJoystickHat(2, 8); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LunaHeadless::ReleaseAll();
        // Everything has to be seen as released between cases, or a direction used twice in a row
        // could show as held instead of pushed.
        Frame();
        c.feed();
        Frame();
        // Checking all buttons also catches an input that sets a second one by mistake.
        for (int b = 0; b < LUNA_PAD_BUTTONS; ++b) {
            EXPECT_EQ(LunaInput::GetPadState(2, PAD_STATE_PUSH, b), b == c.button) << b;
        }
    }
    LunaHeadless::ReleaseAll();
    LunaHeadless::SetJoystickAxis(2, 0, 0.4f);  // inside the dead zone
    Frame();
    EXPECT_FALSE(LunaInput::IsAnyDown(2));
}

TEST_F(InputTest, SetJoystickButtonReplacesOneMapping) {
    LunaInput::SetJoystickButton(1, 4, 7);
    LunaHeadless::SetJoystickButton(1, 0, true);
    Frame();
    EXPECT_FALSE(LunaInput::IsAnyDown(1));
    LunaHeadless::SetJoystickButton(1, 7, true);
    Frame();
    EXPECT_TRUE(LunaInput::GetPadState(1, PAD_STATE_PUSH, 4));
    // Physical button 7 now drives two logical ones: 4 by the new mapping and 7 + 4 = 11 by
    // default.
    EXPECT_TRUE(LunaInput::GetPadState(1, PAD_STATE_PUSH, 11));  // button 7's own default stays
}

TEST_F(InputTest, OutOfRangeIsFalseOrIgnored) {
    // Z is held as a control: its valid mapping must still give a push after the bad calls below.
    LunaHeadless::SetKey(DIK_Z, true);
    LunaInput::SetKeyboardButton(-1, 4, DIK_Z);
    LunaInput::SetKeyboardButton(16, 4, DIK_Z);
    LunaInput::SetKeyboardButton(0, 20, DIK_Z);
    LunaInput::SetJoystickButton(0, 3, 0);  // directions come from axes only
    LunaInput::SetJoystickButton(99, 4, 0);
    LunaHeadless::SetKey(-5, true);
    LunaHeadless::SetKey(4096, true);
    LunaHeadless::SetJoystickButton(99, 0, true);
    Frame();
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PUSH, kButtonA));
    EXPECT_FALSE(LunaInput::GetPadState(0, PAD_STATE_PUSH, 3));
    // Pads 0 to 15 exist, so 16 is the first number past the end.
    for (int pad : {-1, 16, 1000}) {
        EXPECT_FALSE(LunaInput::GetPadState(pad, PAD_STATE_HOLD, kButtonA));
        EXPECT_FALSE(LunaInput::IsAnyDown(pad));
        LunaInput::ClearPadState(pad);
    }
    // Buttons end at 19, so 20 is the first one refused.
    for (int button : {-1, 20, 32}) EXPECT_FALSE(LunaInput::GetPadState(0, PAD_STATE_HOLD, button));
    // State kinds run from 0 to 3; both neighbours of that range must read as false.
    EXPECT_FALSE(LunaInput::GetPadState(0, 4, kButtonA));
    EXPECT_FALSE(LunaInput::GetPadState(0, -1, kButtonA));
}

}  // namespace
}  // namespace platform_test
