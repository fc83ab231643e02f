// The sequence: opponents, the next-play screen, eight won battles played
// from the title with their results, and the ending's roll.
#include <cstring>
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Each test gets a fresh boot and one frame from SetUp. StartAt then puts the sequence on screen
// without going through the title or the selection, and A() is shorthand for the global scene that
// the checks read.
class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(41);
        harness::Frames(1);
    }
    // The sequence scene current on its next-play screen for round 0.
    static void StartAt(int32_t charactor) {
        // The person's charactor has to be set before StartSequence, because the first opponent is
        // worked out from it there: person 0 already faces 7 when StartAt returns.
        g_Main.SetMode(SETMODE_SEQUENCE);
        g_Main.players[0].automaton = 0;
        g_Main.players[1].automaton = 1;
        g_Main.players[0].SetCharactor(charactor);
        g_Game.currentScene = &g_ArcadeMode;
        g_ArcadeMode.StartSequence();
    }
    static Script_ArcadeMode& A() { return g_ArcadeMode; }
};

TEST_F(SequenceTest, OpponentsFollowTheRuleAndNeverRepeat) {
    struct Case {
        int32_t person;
        int32_t opponents[8];
    };
    // The rule is (person + 7 x (round + 1)) mod 16. For person 9 that gives 16 mod 16 = 0, then
    // 23 mod 16 = 7, and so on. As 7 and 16 share no factor, eight steps cannot meet the same
    // opponent twice or reach the person.
    const Case cases[] = {
        {0, {7, 14, 5, 12, 3, 10, 1, 8}},
        {9, {0, 7, 14, 5, 12, 3, 10, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        StartAt(c.person);
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(A().round, r);
            EXPECT_EQ(g_Main.players[1].charactor, c.opponents[r]) << "round " << r;
            A().NextRound();
        }
        // The eighth NextRound raises the ending flag in place of choosing another opponent, so
        // side 1 keeps the last one.
        EXPECT_EQ(A().round, 8);
        EXPECT_EQ(A().endingFlag, 1);
        EXPECT_EQ(g_Main.players[1].charactor, c.opponents[7]);  // no ninth opponent
    }
}

TEST_F(SequenceTest, StartTakesThePaletteColoursAndClearsTheResults) {
    // Stale values from an earlier run, put in before the start so that the zeros below prove a
    // reset. Index 8 is the total, 0 to 7 are the battles.
    A().resultSpirit[3] = 5;
    A().resultTime[8] = 99;
    A().continueUsed = 1;
    A().endingScroll = 40;
    StartAt(2);
    const UiPalette& p = g_CharactorSelect.palette;
    EXPECT_EQ(A().backgroundColour, 0xFF000000u | static_cast<uint32_t>(p.red[9] << 16 | p.green[9] << 8 | p.blue[9]));
    EXPECT_EQ(A().textColour, 0xFF000000u | static_cast<uint32_t>(p.red[10] << 16 | p.green[10] << 8 | p.blue[10]));
    EXPECT_EQ(A().resultSpirit[3], 0);
    EXPECT_EQ(A().resultTime[8], 0);
    EXPECT_EQ(A().continueUsed, 0);
    EXPECT_EQ(A().endingScroll, 0);
}

TEST_F(SequenceTest, NextPlayFadesOutAtFrame180OrOnAPress) {
    struct Case {
        int pressAt;  // -1: no press
        int fadeAt;   // update (counted from 0) in which the fade-out starts
    };
    for (const Case c : {Case{-1, 180}, Case{5, 5}}) {
        SCOPED_TRACE(c.pressAt);
        // SetUp runs once per test, so the second case needs its own boot to lose the state of the
        // first.
        harness::Boot(41);
        harness::Frames(1);
        // A held from an earlier screen does not count.
        harness::KeyDown(Key(0, BTN_A));
        // Three frames let A count as already held when the scene starts, so it is no new press
        // there.
        harness::Frames(3);
        StartAt(4);
        int fadeAt = -1, battleAt = -1;
        // The longest case needs 180 + 29 = 209 updates. A scene that does not leave ends the loop
        // at 260 with -1 in the results, which fails the checks instead of hanging.
        for (int u = 0; u < 260 && battleAt < 0; ++u) {
            // A has to be up again before update 5, or that case could not make a new press.
            if (u == 1) harness::KeyUp(Key(0, BTN_A));
            if (u == c.pressAt) harness::KeyDown(Key(0, BTN_A));
            if (u == c.pressAt + 1) harness::KeyUp(Key(0, BTN_A));
            harness::Frames(1);
            if (fadeAt < 0 && A().leaveCounter > 0) fadeAt = u;
            if (Current(g_Main)) battleAt = u;
        }
        EXPECT_EQ(fadeAt, c.fadeAt);
        // The battle becomes current 29 updates after the one that starts the fade: update 209
        // without a press, 34 with one.
        EXPECT_EQ(battleAt, c.fadeAt + 29);
    }
}

TEST_F(SequenceTest, TheBattleOpensInItsCountdownWithTheCarriedSpiritAndTheRoundsPresets) {
    StartAt(4);
    g_Title.automatonLevel = LEVEL_FRAWLESS;
    // Round and spirit are written straight into the scene, before its first update, so the values
    // looked for in the battle can have come from nowhere else.
    A().round = 5;
    A().carriedSpirit = 4321;
    harness::Frames(1);
    // A separate player given the same level and round supplies the expected values. Both sides
    // must match it, the person's as well as the automaton's.
    Player expected;
    expected.SetCircuitPreset(LEVEL_FRAWLESS, 5);
    for (const Player& p : g_Main.players) {
        EXPECT_EQ(std::memcmp(&p.circuitValues, &expected.circuitValues, sizeof expected.circuitValues), 0);
    }
    EXPECT_EQ(g_Main.backdropId, 4);
    EXPECT_EQ(g_Main.backdropRequest, 1);
    Tap(0, BTN_A);
    ASSERT_NE(RunUntilScene(g_Main, 60), -1);
    // A sequence battle opens directly in the countdown, with its full 120 still to run on the
    // first frame.
    EXPECT_EQ(g_Main.phase, PHASE_COUNTDOWN);
    EXPECT_EQ(g_Main.phaseTimer, 120);
    EXPECT_EQ(g_Main.round, 5);
    EXPECT_EQ(g_Main.players[0].spirit, 4321);
    EXPECT_EQ(g_Main.sequenceFlag, 1);
}

TEST_F(SequenceTest, EightWonBattlesFromTheTitleToTheEndingAndBack) {
    ChooseMainEntry(MENU_SEQUENCE);
    ASSERT_NE(RunUntilScene(g_CharactorSelect, 100), -1);
    harness::Frames(5);
    // The cursor is put on cell 0 so that one step right lands on 1 wherever the selection opened.
    g_CharactorSelect.cursor[0] = 0;
    Tap(0, BTN_RIGHT);  // cell 1
    Tap(0, BTN_A);
    ASSERT_NE(RunUntilScene(g_ArcadeMode, 200), -1);
    const int32_t person = 1;
    ASSERT_EQ(g_Main.players[0].charactor, person);

    int32_t spirit = 0, kill = 0, time = 0;
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(testing::Message() << "battle " << r);
        ASSERT_EQ(A().endingFlag, 0);
        ASSERT_EQ(A().round, r);
        EXPECT_EQ(g_Main.players[1].charactor, (person + 7 * (r + 1)) % 16);
        harness::Frames(3);
        Tap(0, BTN_A);
        ASSERT_NE(RunUntilScene(g_Main, 60), -1);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_PLAY; }, 200), -1);
        EXPECT_EQ(g_Main.players[0].spirit, spirit);
        // Play lasts one frame longer in each battle, which helps to tell the stored clear times
        // apart.
        harness::Frames(20 + r);
        // As if the person had torn some crystals; the opponent then tops out.
        g_Main.players[0].killGauge = 1400 - 10 * (r + 1);
        // Spirit earned in play, on top of what was carried in: nothing in battle 0, 200 in battle
        // 2. The kill gauge set above counts down from 1400, so 1370 stands for 30 kills.
        g_Main.players[0].spirit += 100 * r;
        ForceTopOut(g_Main.players[1]);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_ROUND_OVER; }, 10), -1);
        // Copied while the battle is still current, to compare with what the sequence stores after
        // the scene change.
        const int32_t clearTime = g_Main.clearTime;
        // The fixed time bonus of 10000 expected below counts on a quick clear.
        EXPECT_LT(clearTime, 3600);
        ASSERT_NE(RunUntil([] { return g_Main.phase == PHASE_RESULT; }, 200), -1);
        harness::Frames(2);
        Tap(0, BTN_A);
        ASSERT_NE(RunUntilScene(g_ArcadeMode, 60), -1);

        // A quick clear: the time bonus 10000 and the clear bonus of the round.
        const int32_t gained = 100 * r + 10000 + (r + 1) * 1000;
        // The battle's own slot holds the gain, not the running spirit. Battle 2 gives 200 + 10000
        // + 3000 = 13200.
        EXPECT_EQ(A().resultSpirit[r], gained);
        EXPECT_EQ(A().resultKill[r], 10 * (r + 1));
        EXPECT_EQ(A().resultTime[r], clearTime);
        spirit += gained;
        kill += 10 * (r + 1);
        time += clearTime;
        // Slot 8 is the running total and is right after every battle, not just the last. It ends
        // at 118800 spirit and 360 kills.
        EXPECT_EQ(A().resultSpirit[8], spirit);
        EXPECT_EQ(A().carriedSpirit, spirit);
        EXPECT_EQ(A().resultKill[8], kill);
        EXPECT_EQ(A().resultTime[8], time);
    }

    // The ending: no key, the fade-out in its 2754th update, the title 29 later.
    ASSERT_EQ(A().endingFlag, 1);
    EXPECT_EQ(A().frame, 0);
    const int fade = RunUntil([] { return A().leaveCounter > 0; }, 4000);
    EXPECT_EQ(fade, 2754);
    EXPECT_EQ(A().endingScroll, 2754);
    EXPECT_EQ(RunUntilScene(g_Title, 100), 29);
    EXPECT_EQ(A().continueUsed, 0);
}

TEST_F(SequenceTest, EndingWithAHeldFadesOutAfter184Updates) {
    StartAt(0);
    // Starting from the last round, one NextRound reaches the ending without playing any battle.
    A().round = 7;
    A().NextRound();
    ASSERT_EQ(A().endingFlag, 1);
    harness::KeyDown(Key(0, BTN_A));
    harness::Frames(184);
    EXPECT_EQ(A().leaveCounter, 0);
    // Holding A scrolls 15 per update instead of 1. After 183 updates the scroll is 2745, short of
    // 2754; after 184 it is 2760, and the next update starts the fade.
    EXPECT_EQ(A().endingScroll, 184 * 15);
    harness::Frames(1);
    EXPECT_GT(A().leaveCounter, 0);
    EXPECT_GT(GameSound::fadeCounter, 0);
    harness::ReleaseAll();
    EXPECT_EQ(RunUntilScene(g_Title, 100), 29);
}

// Draw is called directly with a chosen scroll and no updates in between, so each row can be
// looked up at an exact y.
class EndingDrawTest : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        StartAt(0);
        A().endingFlag = 1;
    }
    static void DrawAt(int32_t scroll) {
        A().endingScroll = scroll;
        // Text queued by an earlier DrawAt would otherwise still be found by RowAt.
        ClearBatches();
        A().Draw();
    }
    static std::string RowAt(float y) { return Row(y, A().textColour); }
};

TEST_F(EndingDrawTest, BlocksEnterFromTheBottomEdge) {
    DrawAt(0);
    EXPECT_EQ(LunaHeadless::Queued(GameResources::effectBatch1).size(), 1u);
    EXPECT_TRUE(LunaHeadless::Queued(GameResources::hsfontBatch).empty());
    // A block's top is its place in the roll minus the scroll. The product line's place is 480, so
    // scroll 1 puts it at 479; the result table's is 1360, so it needs 881.
    DrawAt(1);
    EXPECT_EQ(RowAt(479), "GRAVEWHIRL.");
    DrawAt(880);
    EXPECT_EQ(RowAt(480), "");
    DrawAt(881);
    EXPECT_EQ(RowAt(479), "RESULT");
    // The product line has gone once its top is at -16.
    DrawAt(496);
    EXPECT_EQ(RowAt(-16), "");
    DrawAt(495);
    EXPECT_EQ(RowAt(-15), "GRAVEWHIRL.");
}

TEST_F(EndingDrawTest, ResultRowsShowEachBattle) {
    A().resultSpirit[2] = 4567;
    A().resultKill[2] = 300;
    // 3599 and 3600 sit on either side of a full minute at 60 per second: the division drops the
    // rest, giving 59 and 60.
    A().resultTime[2] = 3599;
    A().resultTime[3] = 3600;
    const int32_t scroll = 1360 - 40;  // the table's top at y 40
    DrawAt(scroll);
    // Each battle takes 128 pixels, so battle 2 starts at y 296 and its rows fall at 328, 344, 360
    // and 376.
    const float t = 40 + 128 * 2;
    EXPECT_EQ(RowAt(40), "RESULT");
    EXPECT_EQ(RowAt(t + 32), "PLAY3: DENLI");  // the opponent (0 + 7 x 3) mod 16
    EXPECT_EQ(RowAt(t + 48), "SPIRIT: 4567");
    EXPECT_EQ(RowAt(t + 64), "KILL: 300");
    EXPECT_EQ(RowAt(t + 80), "TIME: 59 SEC");
    // This row is at y 504, below the screen's edge at 480. It is still queued, because the table
    // is drawn as a whole once its top has entered.
    EXPECT_EQ(RowAt(t + 128 + 80), "TIME: 60 SEC");
}

TEST_F(EndingDrawTest, TotalsShowTheAverageOrNoData) {
    struct Case {
        uint8_t continueUsed;
        int32_t spirit, kill;
        const char* average;  // empty: no average line
        const char* first;
    };
    // The average is spirit divided by kills, rounded down: 123456 / 1000 = 123. No kills must
    // give 0 and not a division by zero. After a continue, "NO DATA" replaces the figures.
    const Case cases[] = {
        {0, 123456, 1000, "AVR. KILL SPIRIT: 123", "SPIRIT: 123456"},
        {0, 5000, 0, "AVR. KILL SPIRIT: 0", "SPIRIT: 5000"},
        {1, 5000, 7, "", "NO DATA"},
    };
    // "TOTAL" stands 1056 below the table's top, which is 32 for the heading plus 8 x 128 for the
    // battles. The scroll is therefore 2016 and the table's top is at -656.
    const int32_t scroll = 1360 - (400 - 1056);  // "TOTAL" at y 400
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        A().continueUsed = c.continueUsed;
        A().resultSpirit[8] = c.spirit;
        A().resultKill[8] = c.kill;
        A().resultTime[8] = 60 * 100;
        DrawAt(scroll);
        EXPECT_EQ(RowAt(400), "TOTAL");
        EXPECT_EQ(RowAt(416), c.first);
        EXPECT_EQ(RowAt(464), c.average);
        EXPECT_EQ(RowAt(448), c.continueUsed ? "" : "TIME: 100 SEC");
    }
}

TEST_F(EndingDrawTest, CreditsAndFarewellAreDrawnInTheirPlaces) {
    // The credits' place in the roll is 688, so this scroll brings their top to y 100. The other
    // blocks below are placed the same way.
    DrawAt(688 - 100);
    EXPECT_EQ(RowAt(100), "ORIGINAL");
    EXPECT_FALSE(RowAt(132).empty());
    EXPECT_FALSE(RowAt(148).empty());
    DrawAt(944 - 100);
    EXPECT_EQ(RowAt(100), "STAFF");
    EXPECT_EQ(RowAt(132), "ALL WORKS");
    EXPECT_EQ(RowAt(276), "SPECIAL THANKS");
    // The farewell is the last block. Its final row, 80 below the top, is at 2736 - 2754 = -18
    // when the roll ends, just off the upper edge.
    DrawAt(2656 - 100);
    EXPECT_EQ(RowAt(100), "ALL PLAYING WAS OVER.");
    EXPECT_EQ(RowAt(148), "         (DERAVEZ UVIDUDU 1.0)");
    EXPECT_FLOAT_EQ(RowX(148, A().textColour), 64);
    EXPECT_EQ(RowAt(180), "BYE-BYE.");
}

}  // namespace
