// Hold counters, the fixed keys and the pad button assignment.
#include "FrameTestSupport.h"
#include "Luna.h"
#include "LunaInput.h"
#include "frame/GameInput.h"

using namespace frametest;
using harness::Frames;
using harness::KeyDown;
using harness::KeyOf;
using harness::KeyUp;

namespace {

// Presses headless keys and pad buttons, runs frames and reads the counters in game.input. Each
// frame polls once and raises hold and battleHold for a pressed button, so 1 means newly pressed
// and 0 means up. Keys are fixed per player, while pad buttons go through an assignment that
// ApplyPadButtonAssign copies from the settings. Between BeginPadButtonAssign and that call the
// input is in assignment mode, where GetPushedPadButton reports raw pad buttons.
class InputTest : public BootedGame {
protected:
    PadState& Pad(int device) { return game.input.pad[device]; }
    void Joystick(int device, int button, bool down) { LunaHeadless::SetJoystickButton(device, button, down); }
};

TEST_F(InputTest, HeldKeyCountsFramesAndDropsToZeroOnRelease) {
    KeyDown(DIK_Z);
    std::vector<int32_t> hold, battle;
    for (int f = 0; f < 3; ++f) {
        Frames(1);
        hold.push_back(Pad(0).hold[BTN_A]);
        battle.push_back(Pad(0).battleHold[BTN_A]);
    }
    KeyUp(DIK_Z);
    Frames(1);
    hold.push_back(Pad(0).hold[BTN_A]);
    battle.push_back(Pad(0).battleHold[BTN_A]);
    EXPECT_EQ(hold, (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(battle, hold);
}

// Presses one key at a time and checks all 18 counters, so a key shared between buttons or players
// would show up as a second 1.
TEST_F(InputTest, EachPlayersKeysPressTheirOwnButtons) {
    for (int player = 0; player < 2; ++player) {
        for (int button = 0; button < 9; ++button) {
            KeyDown(KeyOf(player, button));
            Frames(1);
            for (int b = 0; b < 9; ++b) {
                EXPECT_EQ(Pad(player).hold[b], b == button ? 1 : 0) << player << " " << button << " " << b;
                EXPECT_EQ(Pad(1 - player).hold[b], 0) << player << " " << button << " " << b;
            }
            KeyUp(KeyOf(player, button));
            Frames(1);
        }
    }
}

// Literal scan codes pin down KeyOf itself; the tests that press keys through it would follow a
// changed table. The directions come first, then A to E.
TEST(FixedKeys, ScanCodesOfBothPlayers) {
    const int expected[2][9] = {{0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x2E, 0x2F, 0x30},
                                {0x27, 0x35, 0x34, 0x2B, 0x1E, 0x1F, 0x20, 0x21, 0x22}};
    for (int p = 0; p < 2; ++p)
        for (int b = 0; b < 9; ++b) EXPECT_EQ(KeyOf(p, b), expected[p][b]) << p << " " << b;
}

TEST_F(InputTest, KeyAndPadButtonTogetherCountOnce) {
    KeyDown(DIK_X);
    Joystick(0, 1, true);  // default pad button of B
    // Two frames give 2, not 4: the key and the pad button are merged before counting.
    Frames(2);
    EXPECT_EQ(Pad(0).hold[BTN_B], 2);
}

TEST_F(InputTest, FrozenPollLeavesTheBattleCopy) {
    KeyDown(DIK_C);
    Frames(1);
    LunaHeadless::ReleaseAll();
    // Brings both counters back to 0, so the values read at the end come from the frozen poll
    // alone.
    Frames(1);
    KeyDown(DIK_C);
    // Frames would do a normal poll of its own, so the message loop and the poll are called
    // separately. The argument 1 lets hold advance to 1 and leaves battleHold at 0.
    Luna::MessageLoop(false);
    game.input.Poll(1);
    EXPECT_EQ(Pad(0).hold[BTN_C], 1);
    EXPECT_EQ(Pad(0).battleHold[BTN_C], 0);
}

TEST_F(InputTest, SettingsPadButtonsMapToABCDAndTheFifthIsButtonFour) {
    const int32_t assigned[2][4] = {{5, 6, 7, 8}, {3, 2, 1, 0}};
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 4; ++i) game.settings.padButton[p][i] = assigned[p][i];
    // One call takes over the settings of both pads. The first four entries become A to D, the
    // fifth stays button 4 for E, and the rest keep their own index.
    game.input.ApplyPadButtonAssign(&game);
    EXPECT_EQ(std::vector<int32_t>(Pad(0).padButton, Pad(0).padButton + 9),
              (std::vector<int32_t>{5, 6, 7, 8, 4, 5, 6, 7, 8}));

    struct Press {
        int device, button, logical;
    };
    // Pad 1 has its four buttons in reverse, so its button 0 is D and its button 3 is A. Button 5
    // of pad 0 must press A and nothing else from A to E.
    for (const Press& press : {Press{0, 5, BTN_A}, Press{0, 8, BTN_D}, Press{0, 4, BTN_E}, Press{1, 0, BTN_D},
                               Press{1, 3, BTN_A}, Press{1, 4, BTN_E}}) {
        Joystick(press.device, press.button, true);
        Frames(1);
        for (int b = BTN_A; b <= BTN_E; ++b)
            EXPECT_EQ(Pad(press.device).hold[b], b == press.logical ? 1 : 0)
                << press.device << " " << press.button << " " << b;
        Joystick(press.device, press.button, false);
        Frames(1);
    }
    // The keys stay as they were.
    KeyDown(DIK_A);
    Frames(1);
    EXPECT_EQ(Pad(1).hold[BTN_A], 1);
}

TEST_F(InputTest, DuringAssignmentOnlyTheDirectionKeysWork) {
    // The argument names pad 0, yet the A to E keys of both players stop working.
    game.input.BeginPadButtonAssign(0);
    for (int player = 0; player < 2; ++player)
        for (int b = 0; b < 9; ++b) KeyDown(KeyOf(player, b));
    Frames(1);
    for (int player = 0; player < 2; ++player) {
        for (int b = 0; b < 9; ++b) EXPECT_EQ(Pad(player).hold[b], b <= BTN_RIGHT ? 1 : 0) << player << " " << b;
    }
    // Keys are down here but no pad button is, and only pad buttons count as pushed.
    EXPECT_EQ(game.input.GetPushedPadButton(0), -1);

    LunaHeadless::ReleaseAll();
    Frames(1);
    // Applying the assignment also ends assignment mode, so the A key works again.
    game.input.ApplyPadButtonAssign(&game);
    KeyDown(DIK_Z);
    Frames(1);
    EXPECT_EQ(Pad(0).hold[BTN_A], 1);
}

TEST_F(InputTest, PushedPadButtonDuringAssignment) {
    game.input.BeginPadButtonAssign(0);
    Frames(1);
    EXPECT_EQ(game.input.GetPushedPadButton(0), -1);  // nothing down

    Joystick(0, 6, true);
    Frames(1);
    EXPECT_EQ(game.input.GetPushedPadButton(0), 6);
    Frames(1);
    EXPECT_EQ(game.input.GetPushedPadButton(0), -1);  // only held now

    // Button 6 is still down, but only new pushes are candidates, so the choice is between 2 and
    // 7.
    Joystick(0, 2, true);
    Joystick(0, 7, true);
    Frames(1);
    EXPECT_EQ(game.input.GetPushedPadButton(0), 2);  // the lowest of two pushes

    LunaHeadless::ReleaseAll();
    Frames(1);
    Joystick(0, 8, true);  // beyond the four assignable ones
    Frames(1);
    EXPECT_EQ(game.input.GetPushedPadButton(0), 8);
}

// Button 3 stays down throughout. A button already held when assignment begins must not be taken
// as the player's choice; it would have to be released and pushed again.
TEST_F(InputTest, AssignmentClearsWhatWasHeldBefore) {
    Joystick(0, 3, true);
    Frames(1);
    game.input.BeginPadButtonAssign(0);
    Frames(1);
    EXPECT_EQ(game.input.GetPushedPadButton(0), -1);
}

}  // namespace
