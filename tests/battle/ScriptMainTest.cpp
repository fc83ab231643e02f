// The battle scene: update order, STELLA, solo goals, pause, results, leave.
#include "BattleFixture.h"
#include "automaton/Script_ClipboardGhost.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"

namespace {

// Runs the battle scene by calling g_Main.Update directly instead of going through the harness's
// frame loop. A test usually picks a mode, calls StartPlay to skip the countdown, overwrites
// fields such as the frame, the phase or a side's state, and checks what the next updates make of
// them. StartPlay deals both sides, zeroes the frame and sets the phase, so overrides of these
// must come after it. The scenes and pads are globals: SetUp boots the game and resets the battle
// for each test, but a loop of cases inside one test must restore what the previous case changed.
class SceneTest : public BattleTest {
protected:
    // One scene update with the button pressed (hold count 1) on the pad.
    static void Press(int pad, int button) {
        g_Game.input.pad[pad].hold[button] = 1;
        g_Main.Update();
        // Without this the button would still read as pressed in the plain Updates calls that
        // follow.
        g_Game.input.pad[pad].hold[button] = 0;
    }
    static void Updates(int n) {
        for (int i = 0; i < n; ++i) g_Main.Update();
    }
    // Stacks a column up to row 24 and leaves the side about to check.
    static void AboutToTopOut(Player& p) {
        // Each string is one row, so 25 one-cell rows fill rows 0 to 24.
        SetGrid(p, 0, std::vector<std::string>(25, "B"));
        p.state = PS_LANDED;
        // With no wait left, the very next update does the check, so one Update call is enough to
        // end the round.
        p.waitCounter = 0;
    }
};

// Both sides are full in the same update, so the update order alone decides who goes out: side 1
// on frame 10, side 0 on frame 11. The round ends with one loser and one winner, not with two
// losers.
TEST_F(SceneTest, SidesUpdateInAnOrderThatAlternatesWithTheFrame) {
    struct Case {
        int32_t frame;
        int32_t loser;
    };
    for (const Case c : {Case{10, 1}, Case{11, 0}}) {
        StartPlay();
        AboutToTopOut(Side(0));
        AboutToTopOut(Side(1));
        // Must follow StartPlay, which sets the frame back to 0 and would make both cases run on
        // the same parity.
        g_Main.frame = c.frame;
        g_Main.Update();
        EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER);
        EXPECT_EQ(g_Main.winner, 1 - c.loser) << "frame " << c.frame;
        EXPECT_EQ(Side(c.loser).state, PS_OUT);
        EXPECT_EQ(Side(1 - c.loser).state, PS_WON);
        EXPECT_EQ(Side(1 - c.loser).winRecord.byKind[WIN_KNOCKOUT], 1);
        Side(1 - c.loser).ClearWinRecord();
    }
}

// The sampled frames fit a rise every 120 frames past 3600, every 60 past 7200 and every 30 past
// 10800, with no rise at 3600 itself. The size fits 1 + stellaStep / 16 in whole numbers: steps 16
// and 31 give 2, step 32 gives 3.
TEST_F(SceneTest, StellaRampRisesOnlyOnItsFrames) {
    struct Case {
        int32_t frame;
        int32_t step;
        int32_t rise;
    };
    const Case cases[] = {{3600, 0, 0},  {3720, 0, 1},  {3660, 0, 0},  {7260, 0, 1},  {7230, 0, 0},
                          {10830, 0, 1}, {10815, 0, 0}, {3840, 16, 2}, {3840, 31, 2}, {3840, 32, 3}};
    StartPlay();
    for (const Case& c : cases) {
        g_Main.stella = 300;
        g_Main.stellaStep = c.step;
        g_Main.frame = c.frame;
        g_Main.UpdatePlay();
        EXPECT_EQ(g_Main.stella, 300 + c.rise) << "frame " << c.frame;
        // The step counts rises, not points: a rise of 2 from step 16 still leads to step 17.
        EXPECT_EQ(g_Main.stellaStep, c.step + (c.rise > 0 ? 1 : 0));
    }
}

// The amount is multiplied by the same factor as the ramp. At step 15 it is 1, so 200 + 2 = 202;
// that raise makes the step 16, the factor becomes 2, and the same call adds 4 for 206.
TEST_F(SceneTest, StellaRaiseStepsAndTheFloorOfGarbageDrops) {
    g_Main.stella = 200;
    g_Main.stellaStep = 15;
    g_Main.RaiseStella(2);
    EXPECT_EQ(g_Main.stella, 202);
    g_Main.RaiseStella(2);
    EXPECT_EQ(g_Main.stella, 206);
    g_Main.LowerStella(150);
    // 206 - 150 would be 56, but lowering stops at 100. It also counts as a step: two raises and
    // one lowering take 15 to 18.
    EXPECT_EQ(g_Main.stella, 100);
    EXPECT_EQ(g_Main.stellaStep, 18);
    // SetStella and AddStella are not held to the floor of 100, so values below it are possible
    // here. The rate is the value over 100: 30 gives 0.3.
    g_Main.SetStella(40);
    g_Main.AddStella(-10);
    EXPECT_EQ(g_Main.GetStella(), 30);
    EXPECT_FLOAT_EQ(g_Main.GetStellaRate(), 0.3f);
}

TEST_F(SceneTest, CountdownBeepsAndStartsPlay) {
    // A value far from 200, so that the 200 expected below can only come from the countdown.
    g_Main.stella = 500;
    Press(1, BTN_A);
    ASSERT_EQ(g_Main.phase, PHASE_COUNTDOWN);
    EXPECT_EQ(Side(0).pieceCounter, 1);
    ClearSounds();
    std::vector<int> pi, po;
    for (int u = 1; u <= 120; ++u) {
        g_Main.Update();
        if (Played(0, 3)) pi.push_back(u);
        if (Played(0, 4)) po.push_back(u);
        // The guards are cleared after each update; otherwise one still held from an earlier beep
        // would be counted as a new one. The beeps then fall 30 updates apart: effect 3 at 1, 31
        // and 61, effect 4 at 91.
        ClearSounds();
    }
    EXPECT_EQ(pi, std::vector<int>({1, 31, 61}));
    EXPECT_EQ(po, std::vector<int>({91}));
    EXPECT_EQ(g_Main.phase, PHASE_COUNTDOWN);
    EXPECT_EQ(g_Main.stella, 200);
    // The 121st update is the one that starts play, and it already counts as a play frame: the
    // frame reads 1 after it.
    g_Main.Update();
    EXPECT_EQ(g_Main.phase, PHASE_PLAY);
    EXPECT_EQ(Side(0).state, PS_AIMING);
    EXPECT_EQ(Side(1).state, PS_AIMING);
    EXPECT_EQ(g_Main.frame, 1);
}

// Play starts at frame 0, so 7200 updates pass without a result and the next one wins. The win
// does not enter the win record. The bound of 8000 makes a goal that is not reached fail on the
// count instead of looping forever.
TEST_F(SceneTest, RevibeTimeLimitedIsWonInThe7201stPlayUpdate) {
    g_Main.SetMode(SETMODE_REVIBE_TIME_LIMITED);
    StartPlay();
    int updates = 0;
    while (g_Main.phase == PHASE_PLAY && updates < 8000) {
        g_Main.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 7201);
    EXPECT_EQ(g_Main.winner, 0);
    EXPECT_EQ(Side(0).state, PS_WON);
    EXPECT_EQ(Side(0).winRecord.count, 0);
}

// Checks both sides of the target of 34560. Missing 81, the wave's 80 points give 34559 and play
// goes on; missing 80, they give exactly 34560, which is enough.
TEST_F(SceneTest, SpiritHandlerIsWonInTheUpdateThatReachesTheTarget) {
    for (int32_t missing : {81, 80}) {
        g_Main.ResetBattle();
        g_Main.SetMode(SETMODE_SPIRIT_HANDLER);
        StartPlay();
        Player& p = Side(0);
        SetGrid(p, 0, {"R*RRR"});  // a wave worth 80 points
        p.spirit = 34560 - missing;
        p.state = PS_LANDED;
        g_Main.Update();
        EXPECT_EQ(p.spirit, 34560 - missing + 80);
        EXPECT_EQ(g_Main.phase, missing == 80 ? PHASE_ROUND_OVER : PHASE_PLAY) << "missing " << missing;
    }
    EXPECT_EQ(Side(0).state, PS_WON);
}

// Side 1 gets no update of its own, so its frameCounter stays 0, yet its shown bullet number still
// climbs towards the 30 announced. When side 0 tops out, side 1 is named winner although it did
// not play, which is how a solo loss is recorded.
TEST_F(SceneTest, SoloModesUpdateOnlySideZero) {
    g_Main.SetMode(SETMODE_TRANSMIGRATION);
    StartPlay();
    Side(1).announcedBullets = 30;
    Updates(30);
    EXPECT_EQ(Side(0).frameCounter, 30);
    EXPECT_EQ(Side(1).frameCounter, 0);
    EXPECT_GT(Side(1).shownAnnounced, 0);
    AboutToTopOut(Side(0));
    g_Main.Update();
    EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER);
    EXPECT_EQ(g_Main.winner, 1);
}

TEST_F(SceneTest, PauseFreezesTheSidesAndTheFrameButNotTheTimers) {
    StartPlay();
    Updates(3);
    Press(0, BTN_D);
    ASSERT_TRUE(g_Main.paused);
    const int32_t frame = g_Main.frame;
    const int32_t sideFrame = Side(0).frameCounter;
    // Small known values show that these two keep moving during the pause: after three updates the
    // timer has gone from 5 to 2 and the backdrop from 0 to 3.
    g_Main.phaseTimer = 5;
    g_Main.backdropFrame = 0;
    Updates(3);
    EXPECT_EQ(g_Main.frame, frame);
    EXPECT_EQ(Side(0).frameCounter, sideFrame);
    EXPECT_EQ(g_Main.phaseTimer, 2);
    EXPECT_EQ(g_Main.backdropFrame, 3);
    // Either pad can work the menu, here the one that did not open it.
    Press(1, BTN_DOWN);
    EXPECT_EQ(g_Main.pauseCursor, 1);
    Press(0, BTN_D);  // closes the menu and resets the cursor
    EXPECT_FALSE(g_Main.paused);
    EXPECT_EQ(g_Main.pauseCursor, 0);
    Press(0, BTN_D);
    Press(0, BTN_A);  // "RETURN TO GAME"
    EXPECT_FALSE(g_Main.paused);
    Press(0, BTN_D);
    // The cursor stands at 0, so moving up wraps round to the entry that leaves for the title.
    Press(0, BTN_UP);
    Press(0, BTN_A);  // "RETURN TO TITLE"
    EXPECT_EQ(g_Main.nextScene, NEXT_TITLE);
    EXPECT_EQ(g_Main.leaveCounter, 2);
    Press(0, BTN_D);  // nothing while a leave runs
    EXPECT_TRUE(g_Main.paused);
    // A leave switches scenes on its 30th update, counting the one that started it: the press on
    // A, the press on D, these 27 and the one below.
    Updates(27);
    EXPECT_EQ(g_Game.currentScene, &g_Main);
    g_Main.Update();
    EXPECT_EQ(g_Game.currentScene, &g_Title);
    EXPECT_EQ(g_Main.leaveCounter, 0);
}

// SetUp stops before the countdown, where D must not open the pause menu.
TEST_F(SceneTest, PauseButtonDoesNothingOutsidePlay) {
    Press(0, BTN_D);
    EXPECT_FALSE(g_Main.paused);
}

// One row describes a battle kind by its flags, the button pressed on the result screen and the
// outcome. When restarts is true, next is not read, so its 0 in those rows carries no meaning.
struct ResultCase {
    const char* name;
    uint8_t sequence, lost, ghost, computers;
    int32_t mode;
    int32_t button;
    bool restarts;
    int32_t next;  // leave target when it does not restart, -1 when nothing happens
};

class ResultButtons : public SceneTest, public ::testing::WithParamInterface<ResultCase> {};

// The flags are written by hand instead of through SetMode, so a row can combine them freely, as
// in a ghost battle between two computers.
TEST_P(ResultButtons, RestartOrLeaveByBattleKind) {
    const ResultCase& c = GetParam();
    g_Main.sequenceFlag = c.sequence;
    g_Main.ghostBattle = c.ghost;
    g_Main.battleMode = c.mode;
    Side(0).automaton = Side(1).automaton = c.computers;
    StartPlay();
    g_Main.phase = PHASE_RESULT;
    g_Main.lost = c.lost;
    // Two computers rematch by themselves once enough result frames have passed. Starting from 0
    // keeps that from happening in the update under test, so the outcome belongs to the button.
    g_Main.frame = 0;
    Side(0).SetState(PS_WIN_BANNER);
    Side(1).SetState(PS_LOSE_BANNER);
    Press(0, c.button);
    if (c.restarts) {
        EXPECT_EQ(g_Main.phase, PHASE_COUNTDOWN);
        // In a sequence the timer has already lost one count by the end of the update that
        // restarts it; a plain rematch still shows the full 120.
        EXPECT_EQ(g_Main.phaseTimer, c.sequence ? 119 : 120);
        EXPECT_EQ(Side(0).state, PS_RESET);
        EXPECT_EQ(Side(1).state, PS_RESET);
        EXPECT_EQ(Side(0).pieceCounter, 1);
        EXPECT_EQ(g_Main.leaveCounter, 0);
    } else if (c.next >= 0) {
        EXPECT_EQ(g_Main.phase, PHASE_RESULT);
        EXPECT_EQ(g_Main.nextScene, c.next);
        EXPECT_EQ(g_Main.leaveCounter, 2);
    } else {
        EXPECT_EQ(g_Main.phase, PHASE_RESULT);
        EXPECT_EQ(g_Main.leaveCounter, 0);
    }
}

// The flags take precedence in a certain order. B between two computers goes to the title, but to
// the editor if it is a ghost battle. A won sequence goes on with A or C, while a lost one
// continues with A, gives up with B and ignores C. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResultButtons,
    ::testing::Values(ResultCase{"VersusRematch", 0, 0, 0, 0, MODE_VERSUS, BTN_A, true, 0},
                      ResultCase{"VersusBack", 0, 0, 0, 0, MODE_VERSUS, BTN_B, false, NEXT_CHARACTOR_SELECT},
                      ResultCase{"VersusTitle", 0, 0, 0, 0, MODE_VERSUS, BTN_C, false, NEXT_TITLE},
                      ResultCase{"VersusD", 0, 0, 0, 0, MODE_VERSUS, BTN_D, false, -1},
                      ResultCase{"SoloRetry", 0, 0, 0, 0, MODE_SPIRIT_HANDLER, BTN_A, true, 0},
                      ResultCase{"SoloBack", 0, 0, 0, 0, MODE_KILL_BREAKTHROUGH, BTN_B, false, NEXT_SOLO_MENU},
                      ResultCase{"GhostBack", 0, 0, 1, 0, MODE_VERSUS, BTN_B, false, NEXT_CIRCUIT_EDITOR},
                      ResultCase{"GhostTitle", 0, 0, 1, 0, MODE_VERSUS, BTN_C, false, NEXT_TITLE},
                      ResultCase{"SequenceWonA", 1, 0, 0, 0, MODE_VERSUS, BTN_A, false, NEXT_SEQUENCE},
                      ResultCase{"SequenceWonC", 1, 0, 0, 0, MODE_VERSUS, BTN_C, false, NEXT_SEQUENCE},
                      ResultCase{"SequenceContinue", 1, 1, 0, 0, MODE_VERSUS, BTN_A, true, 0},
                      ResultCase{"SequenceGiveUp", 1, 1, 0, 0, MODE_VERSUS, BTN_B, false, NEXT_TITLE},
                      ResultCase{"SequenceLostC", 1, 1, 0, 0, MODE_VERSUS, BTN_C, false, -1},
                      ResultCase{"ComputersB", 0, 0, 0, 1, MODE_VERSUS, BTN_B, false, NEXT_TITLE},
                      ResultCase{"GhostComputersB", 0, 0, 1, 1, MODE_VERSUS, BTN_B, false, NEXT_CIRCUIT_EDITOR}),
    [](const ::testing::TestParamInfo<ResultCase>& testCase) { return std::string(testCase.param.name); });

// Entry 8 lies past the eight rounds, 0 to 7, and holds the running totals. Both totals start
// above zero, so the zeros below show that continuing wipes them.
TEST_F(SceneTest, ContinueMarksTheSequence) {
    g_ArcadeMode.resultSpirit[8] = 500;
    g_ArcadeMode.resultKill[8] = 40;
    g_Main.sequenceFlag = 1;
    StartPlay();
    g_Main.phase = PHASE_RESULT;
    g_Main.lost = 1;
    Press(0, BTN_A);
    EXPECT_EQ(g_ArcadeMode.continueUsed, 1);
    EXPECT_EQ(g_ArcadeMode.resultSpirit[8], 0);
    EXPECT_EQ(g_ArcadeMode.resultKill[8], 0);
}

// With no button pressed, the result stays through 61 updates from frame 0 and the 62nd starts the
// countdown.
TEST_F(SceneTest, ComputerBattleRematchesByItselfAfterSixtyOneUpdates) {
    StartPlay();
    Side(0).automaton = Side(1).automaton = 1;
    g_Main.phase = PHASE_RESULT;
    g_Main.frame = 0;
    Updates(61);
    EXPECT_EQ(g_Main.phase, PHASE_RESULT);
    g_Main.Update();
    EXPECT_EQ(g_Main.phase, PHASE_COUNTDOWN);
}

TEST_F(SceneTest, ComputerBattleLeavesOnBInAnyPhase) {
    StartPlay();
    Side(0).automaton = Side(1).automaton = 1;
    Press(1, BTN_B);
    EXPECT_EQ(g_Main.nextScene, NEXT_TITLE);
    EXPECT_EQ(g_Main.leaveCounter, 2);
    // A second press does not restart the leave but hastens it: the counter goes from 2 to 4, one
    // for the press and one for the update itself.
    Press(1, BTN_B);
    EXPECT_EQ(g_Main.leaveCounter, 4);
}

TEST_F(SceneTest, RoundOverShowsTheBannersAfter120Updates) {
    StartPlay();
    // Gives the winner's field something to lose, so the empty grids at the end show that both
    // fields are cleared, not just the loser's.
    SetGrid(Side(1), 0, {"RGB"});
    AboutToTopOut(Side(0));
    g_Main.frame = 11;
    g_Main.Update();
    ASSERT_EQ(g_Main.phase, PHASE_ROUND_OVER);
    Updates(119);
    EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER);
    g_Main.Update();
    EXPECT_EQ(g_Main.phase, PHASE_RESULT);
    EXPECT_EQ(Side(1).state, PS_WIN_BANNER);
    EXPECT_EQ(Side(0).state, PS_LOSE_BANNER);
    EXPECT_TRUE(GridToStrings(Side(0), 0).empty());
    EXPECT_TRUE(GridToStrings(Side(1), 0).empty());
}

// The time bonus is 10000 below frame 3600 and 0 from 10800 on. Between them it falls by about
// five points every six frames: the 2400 frames from 3600 to 6000 cost 1999. The clear bonus is
// 1000 * (round + 1), as round counts from 0.
TEST_F(SceneTest, SequenceBonusesByClearTime) {
    struct Case {
        int32_t frame;
        int32_t round;
        int32_t timeBonus;
        int32_t clearBonus;
    };
    const Case cases[] = {{3599, 0, 10000, 1000}, {3600, 1, 6999, 2000}, {6000, 2, 5000, 3000},
                          {10799, 3, 1000, 4000}, {10800, 7, 0, 8000},   {20000, 7, 0, 8000}};
    for (const Case& c : cases) {
        g_Main.frame = c.frame;
        g_Main.round = c.round;
        g_Main.ComputeClearBonus();
        EXPECT_EQ(g_Main.clearTime, c.frame);
        EXPECT_EQ(g_Main.timeBonus, c.timeBonus) << "frame " << c.frame;
        EXPECT_EQ(g_Main.clearBonus, c.clearBonus);
    }
}

// Follows the points from the end of the round into the sequence scene. Side 0 has 1000, round 2
// adds 3000 and the clear time adds 10000, making 14000. The round's own entry is what was gained
// over the earlier total, 14000 - 400 = 13600, while entry 8 and the carried spirit take the whole
// sum.
TEST_F(SceneTest, WonSequenceRoundCarriesItsBonusesIntoTheResults) {
    g_Main.sequenceFlag = 1;
    g_Main.round = 2;
    StartPlay();
    Side(1).automaton = 1;
    Side(0).spirit = 1000;
    Side(0).killGauge = 1300;
    g_ArcadeMode.round = 3;
    g_ArcadeMode.resultSpirit[8] = 400;
    g_Main.frame = 3599;
    AboutToTopOut(Side(1));
    g_Main.Update();  // side 1 tops out at play frame 3599
    ASSERT_EQ(g_Main.winner, 0);
    // The time is taken before the frame moves on; at 3600 the bonus would drop to 6999.
    EXPECT_EQ(g_Main.clearTime, 3599);
    Updates(120);
    ASSERT_EQ(g_Main.phase, PHASE_RESULT);
    EXPECT_EQ(Side(0).spirit, 1000 + 3000 + 10000);
    EXPECT_FALSE(g_Main.lost);
    Press(0, BTN_B);
    // Together with the press these make the 30 updates a leave takes.
    Updates(29);
    ASSERT_EQ(g_Game.currentScene, &g_ArcadeMode);
    const int r = g_ArcadeMode.round - 1;
    // Stops the test before a round outside 1 to 8 is used as an index.
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 7);
    EXPECT_EQ(g_ArcadeMode.resultSpirit[r], 14000 - 400);
    EXPECT_EQ(g_ArcadeMode.resultKill[r], 100);
    EXPECT_EQ(g_ArcadeMode.resultTime[r], 3599);
    EXPECT_EQ(g_ArcadeMode.resultSpirit[8], 14000);
    EXPECT_EQ(g_ArcadeMode.carriedSpirit, 14000);
}

TEST_F(SceneTest, LostSequenceRoundGivesNoBonus) {
    g_Main.sequenceFlag = 1;
    StartPlay();
    Side(0).spirit = 700;
    AboutToTopOut(Side(0));
    g_Main.frame = 11;
    g_Main.Update();
    // The same 120 updates after which a won round is paid its bonuses, so an unchanged spirit
    // means none were given.
    Updates(120);
    EXPECT_TRUE(g_Main.lost);
    EXPECT_EQ(Side(0).spirit, 700);
}

// The gauges and charges are the same in both cases, so the mode alone decides which gauge can
// win. A record count of 1 shows that the other gauge did not add a win of its own. Side 1 stays
// aiming, since a solo win puts nobody out.
TEST_F(SceneTest, SoloBreakthroughChallengesAreWonByTheirOwnGauge) {
    struct Case {
        SetModeKind mode;
        int32_t kind;
    };
    for (const Case c : {Case{SETMODE_SPIRIT_BREAKTHROUGH, WIN_SPIRIT}, Case{SETMODE_KILL_BREAKTHROUGH, WIN_KILL}}) {
        g_Main.ResetBattle();
        g_Main.SetMode(c.mode);
        StartPlay();
        Player& p = Side(0);
        p.spiritGauge = 10;
        p.killGauge = 2;
        p.solChargeBullets = 50;
        p.solChargeNeutralize = 1;
        SetGrid(p, 0, {"R*RR"});
        p.state = PS_LANDED;
        for (int i = 0; i < 200 && g_Main.phase == PHASE_PLAY; ++i) g_Main.Update();
        EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER) << "mode " << c.mode;
        EXPECT_EQ(g_Main.winner, 0);
        EXPECT_EQ(p.state, PS_WON);
        EXPECT_EQ(p.winRecord.byKind[c.kind], 1) << "mode " << c.mode;
        EXPECT_EQ(p.winRecord.count, 1) << "mode " << c.mode;
        EXPECT_EQ(Side(1).state, PS_AIMING);
        p.ClearWinRecord();
    }
}

TEST_F(SceneTest, LeaveSwitchesToTheNextScene) {
    struct Case {
        NextScene next;
        Script* scene;
    };
    const Case cases[] = {{NEXT_TITLE, &g_Title},
                          {NEXT_CHARACTOR_SELECT, &g_CharactorSelect},
                          {NEXT_SOLO_MENU, &g_Solely},
                          {NEXT_CIRCUIT_EDITOR, &g_ClipboardGhost}};
    for (const Case& c : cases) {
        g_Game.currentScene = &g_Main;
        g_Main.ResetBattle();
        // Set beforehand so that the 0 expected after leaving for the solo menu shows the flag was
        // cleared on the way.
        g_Solely.backFlag = 1;
        g_Main.StartLeave(c.next);
        g_Main.Update();
        Updates(28);
        EXPECT_EQ(g_Game.currentScene, &g_Main) << "next " << c.next;
        g_Main.Update();
        EXPECT_EQ(g_Game.currentScene, c.scene) << "next " << c.next;
        if (c.next == NEXT_SOLO_MENU) {
            EXPECT_EQ(g_Solely.backFlag, 0);
        }
    }
}

// The same call ends the round in both modes, but only in versus does it put the other side out.
// The second call comes while the round is already over and still replaces the winner.
TEST_F(SceneTest, BreakthroughOutsideVersusLeavesTheOtherSideAlone) {
    g_Main.SetMode(SETMODE_KILL_BREAKTHROUGH);
    StartPlay();
    g_Main.OnBreakThrough(0);
    EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER);
    EXPECT_EQ(Side(1).state, PS_AIMING);
    g_Main.battleMode = MODE_VERSUS;
    g_Main.OnBreakThrough(1);
    EXPECT_EQ(Side(0).state, PS_OUT);
    EXPECT_EQ(g_Main.winner, 1);
}

TEST_F(SceneTest, SetModeWritesTheModeFlags) {
    struct Case {
        SetModeKind mode;
        int32_t battleMode;
        uint8_t sequence, ghost, arcade, solo, spirit, kill;
    };
    const Case cases[] = {{SETMODE_VERSUS, MODE_VERSUS, 0, 0, 0, 0, 1, 1},
                          {SETMODE_SEQUENCE, MODE_VERSUS, 1, 0, 1, 0, 1, 1},
                          {SETMODE_TRANSMIGRATION, MODE_TRANSMIGRATION, 0, 0, 0, 1, 0, 0},
                          {SETMODE_SPIRIT_HANDLER, MODE_SPIRIT_HANDLER, 0, 0, 0, 1, 0, 0},
                          {SETMODE_SPIRIT_BREAKTHROUGH, MODE_SPIRIT_BREAKTHROUGH, 0, 0, 0, 1, 1, 0},
                          {SETMODE_KILL_BREAKTHROUGH, MODE_KILL_BREAKTHROUGH, 0, 0, 0, 1, 0, 1},
                          {SETMODE_GHOST_BATTLE, MODE_VERSUS, 0, 1, 0, 0, 1, 1}};
    for (const Case& c : cases) {
        // Flags that a mode should clear start at 1, or a mode that forgot them would pass. Solo
        // modes turn the automaton off; the others leave it as it was.
        Side(0).automaton = Side(1).automaton = 1;
        g_CharactorSelect.ghostFlag = 1;
        g_Main.SetMode(c.mode);
        EXPECT_EQ(g_Main.battleMode, c.battleMode) << "mode " << c.mode;
        EXPECT_EQ(g_Main.sequenceFlag, c.sequence) << "mode " << c.mode;
        EXPECT_EQ(g_Main.ghostBattle, c.ghost) << "mode " << c.mode;
        EXPECT_EQ(g_CharactorSelect.arcadeFlag, c.arcade) << "mode " << c.mode;
        EXPECT_EQ(g_CharactorSelect.soloFlag, c.solo) << "mode " << c.mode;
        EXPECT_EQ(g_CharactorSelect.ghostFlag, (c.mode == SETMODE_VERSUS || c.mode == SETMODE_GHOST_BATTLE) ? 1 : 0)
            << "mode " << c.mode;
        EXPECT_EQ(Side(0).spiritBreakthroughEnabled, c.spirit) << "mode " << c.mode;
        EXPECT_EQ(Side(0).killBreakthroughEnabled, c.kill) << "mode " << c.mode;
        EXPECT_EQ(Side(0).automaton, c.solo ? 0 : 1) << "mode " << c.mode;
    }
    // A value that names no mode changes nothing: ghostBattle keeps the 1 written by the table's
    // last row, so the ghost battle has to stay last.
    g_Main.SetMode(static_cast<SetModeKind>(9));
    EXPECT_EQ(g_Main.ghostBattle, 1);
}

// The first argument is the side that sends or asks, and the values are those of the other side.
// Asking for side 0 gives 0 sol charge bullets although side 0 itself holds 9.
TEST_F(SceneTest, AttacksAndGettersReachTheOtherSide) {
    StartPlay();
    g_Main.SendAttack(0, 14, 2);
    EXPECT_EQ(Side(1).announcedBullets, 14);
    EXPECT_EQ(g_Main.GetOpponentAnnouncedBullets(0), 14);
    EXPECT_EQ(g_Main.GetOpponentAnnouncedNeutralize(0), 2);
    Side(0).solChargeBullets = 9;
    Side(0).solChargeNeutralize = 3;
    EXPECT_EQ(g_Main.GetOpponentSolChargeBullets(1), 9);
    EXPECT_EQ(g_Main.GetOpponentSolChargeNeutralize(1), 3);
    EXPECT_EQ(g_Main.GetOpponentSolChargeBullets(0), 0);
    g_Main.SetPlayerCharactor(1, 7);
    EXPECT_EQ(g_Main.GetPlayerCharactor(1), 7);
}

}  // namespace
