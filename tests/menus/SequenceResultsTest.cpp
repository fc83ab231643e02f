// The results a sequence keeps: the round slots it writes, a continue
// followed by a won battle, and a new sequence after a continue given up.
#include "MenuFixture.h"

using namespace menutest;

namespace {

class SequenceResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(43);
        harness::Frames(1);
    }
    static Script_ArcadeMode& A() { return g_ArcadeMode; }
    static Player& Person() { return g_Main.players[0]; }

    // From the title's SEQUENCE through the character select to the
    // next-play screen of the first battle.
    static void StartFromTheTitle() {
        ChooseMainEntry(MENU_SEQUENCE);
        ASSERT_NE(RunUntilScene(g_CharactorSelect, 100), -1);
        harness::Frames(5);
        Tap(0, BTN_A);
        ASSERT_NE(RunUntilScene(g_ArcadeMode, 200), -1);
    }
    // Past the next-play screen and the countdown.
    static void IntoPlay() {
        harness::Frames(3);
        Tap(0, BTN_A);
        ASSERT_NE(RunUntilScene(g_Main, 60), -1);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_PLAY; }, 200), -1);
    }
    // The side tops out; the result buttons are up.
    static void EndRoundBy(int side) {
        ForceTopOut(g_Main.players[side]);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_RESULT; }, 300), -1);
        harness::Frames(2);
    }
    // The person, on SPIRIT and 1400 - erased of kill gauge, wins the round
    // and goes on to the next-play screen.
    static void WinWith(int32_t spirit, int32_t erased) {
        Person().spirit = spirit;
        Person().killGauge = 1400 - erased;
        ASSERT_NO_FATAL_FAILURE(EndRoundBy(1));
        Tap(0, BTN_A);
        ASSERT_NE(RunUntilScene(g_ArcadeMode, 60), -1);
    }
    // A quick clear of battle r: the time bonus 10000 and the clear bonus.
    static int32_t QuickClearBonus(int32_t r) { return 10000 + (r + 1) * 1000; }
};

TEST_F(SequenceResultsTest, OnlyTheEightRoundSlotsAreWritten) {
    for (int32_t round : {0, 9}) {
        A().round = round;
        A().carriedSpirit = 5;
        A().resultSpirit[8] = 7;
        A().RecordRound(900, 20, 300);
        EXPECT_EQ(A().carriedSpirit, 5) << "round " << round;
        EXPECT_EQ(A().resultSpirit[8], 7) << "round " << round;
        EXPECT_EQ(A().resultKill[8], 0) << "round " << round;
    }
    A().round = 8;
    A().RecordRound(900, 20, 300);
    EXPECT_EQ(A().resultSpirit[7], 900 - 7);
    EXPECT_EQ(A().resultKill[7], 20);
    EXPECT_EQ(A().resultTime[7], 300);
    EXPECT_EQ(A().carriedSpirit, 900);
}

TEST_F(SequenceResultsTest, AWinAfterAContinueCountsTheSpiritAndCrystalsSinceTheContinue) {
    ASSERT_NO_FATAL_FAILURE(StartFromTheTitle());
    ASSERT_NO_FATAL_FAILURE(IntoPlay());
    ASSERT_NO_FATAL_FAILURE(WinWith(3000, 40));
    const int32_t firstTime = A().resultTime[0];
    const int32_t firstSpirit = 3000 + QuickClearBonus(0);
    ASSERT_EQ(A().resultSpirit[8], firstSpirit);
    ASSERT_EQ(A().resultKill[8], 40);

    // Battle 2 lost, then continued.
    ASSERT_NO_FATAL_FAILURE(IntoPlay());
    ASSERT_NO_FATAL_FAILURE(EndRoundBy(0));
    Tap(0, BTN_A);
    EXPECT_EQ(A().continueUsed, 1);
    EXPECT_EQ(A().resultSpirit[8], 0);
    EXPECT_EQ(A().resultKill[8], 0);
    EXPECT_EQ(A().resultTime[8], firstTime);
    EXPECT_EQ(A().carriedSpirit, firstSpirit);
    ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_PLAY; }, 200), -1);
    EXPECT_EQ(Person().spirit, 0);

    ASSERT_NO_FATAL_FAILURE(WinWith(500, 25));
    const int32_t spirit = 500 + QuickClearBonus(1);
    EXPECT_EQ(A().round, 2);
    EXPECT_EQ(A().continueUsed, 1);
    EXPECT_EQ(A().resultSpirit[0], firstSpirit);
    EXPECT_EQ(A().resultSpirit[1], spirit);
    EXPECT_EQ(A().resultKill[1], 25);
    EXPECT_EQ(A().resultSpirit[8], spirit);
    EXPECT_EQ(A().resultKill[8], 25);
    EXPECT_EQ(A().resultTime[8], firstTime + A().resultTime[1]);
    EXPECT_EQ(A().carriedSpirit, spirit);
    EXPECT_EQ(g_Main.players[1].charactor, Script_ArcadeMode::Opponent(Person().charactor, 2));
}

TEST_F(SequenceResultsTest, ANewSequenceAfterAContinueGivenUpStartsClean) {
    ASSERT_NO_FATAL_FAILURE(StartFromTheTitle());
    ASSERT_NO_FATAL_FAILURE(IntoPlay());
    ASSERT_NO_FATAL_FAILURE(EndRoundBy(0));
    Tap(0, BTN_A);  // continue
    ASSERT_EQ(A().continueUsed, 1);
    ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_PLAY; }, 200), -1);
    ASSERT_NO_FATAL_FAILURE(EndRoundBy(0));
    Tap(0, BTN_B);  // to the title
    ASSERT_NE(RunUntilScene(g_Title, 60), -1);
    harness::Frames(20);

    ASSERT_NO_FATAL_FAILURE(StartFromTheTitle());
    EXPECT_EQ(A().round, 0);
    EXPECT_EQ(A().continueUsed, 0);
    EXPECT_EQ(g_Main.players[1].charactor, Script_ArcadeMode::Opponent(Person().charactor, 0));
    ASSERT_NO_FATAL_FAILURE(IntoPlay());
    EXPECT_EQ(Person().spirit, 0);
    ASSERT_NO_FATAL_FAILURE(WinWith(1200, 30));
    const int32_t spirit = 1200 + QuickClearBonus(0);
    EXPECT_EQ(A().round, 1);
    EXPECT_EQ(A().continueUsed, 0);
    EXPECT_EQ(A().resultSpirit[0], spirit);
    EXPECT_EQ(A().resultKill[0], 30);
    EXPECT_EQ(A().resultSpirit[8], spirit);
    EXPECT_EQ(A().resultKill[8], 30);
    EXPECT_EQ(A().resultTime[8], A().resultTime[0]);
    EXPECT_EQ(A().carriedSpirit, spirit);
}

}  // namespace
