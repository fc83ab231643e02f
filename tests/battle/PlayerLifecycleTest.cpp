// Set-up, guarded state changes, the piece rule, the pad and the win record.
#include <cstring>
#include "BattleFixture.h"
#include "battle/CharactorTable.h"
#include "frame/GameInput.h"

namespace {

// A state change to try: the side is placed in one state and asked to enter another. When the
// change is refused, the old state must remain.
struct GuardCase {
    int32_t from;
    int32_t to;
    bool accepted;
};

class SetStateGuard : public BattleTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(SetStateGuard, RefusesPlayStatesAfterTheRoundIsDecided) {
    const GuardCase c = GetParam();
    Player& p = Side(0);
    StartPlay();
    // Written directly, so the starting state is set up without passing the guard under test.
    p.state = c.from;
    p.SetState(c.to);
    EXPECT_EQ(p.state, c.accepted ? c.to : c.from);
}

// The refused rows lead from a decided state back to erasing, aiming, falling or landed. Turn end
// is still accepted from PS_OUT, and a won side may still be put out. The last three rows show
// that undecided states are not held back.
INSTANTIATE_TEST_SUITE_P(
    Transitions, SetStateGuard,
    ::testing::Values(GuardCase{PS_WON, PS_ERASING, false}, GuardCase{PS_WON, PS_AIMING, false},
                      GuardCase{PS_OUT, PS_FALLING, false}, GuardCase{PS_LOSE_BANNER, PS_LANDED, false},
                      GuardCase{PS_WIN_BANNER, PS_RESET, true}, GuardCase{PS_OUT, PS_TURN_END, true},
                      GuardCase{PS_WON, PS_OUT, true}, GuardCase{PS_RESET, PS_ERASING, true},
                      GuardCase{PS_TURN_END, PS_FALLING, true}, GuardCase{PS_LANDED, PS_WON, true}));

// One wave does two things: it empties the kill gauge, which wins the round, and it has crystals
// to erase. The later request for the erase state must be refused, or it would overwrite PS_WON.
TEST_F(BattleTest, RefusedEraseWaitAfterAKillBreakthroughInTheSameWave) {
    Player& p = Side(0);
    StartPlay();
    // Low enough for a single group of four to break it.
    p.killGauge = 3;
    SetGrid(p, 0, {"R*RRR"});
    p.state = PS_LANDED;
    p.CheckChain(0);
    EXPECT_EQ(p.state, PS_WON);
    EXPECT_EQ(p.winRecord.byKind[WIN_KILL], 1);
    EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER);
    EXPECT_EQ(g_Main.winner, 0);
}

// Fields 0 and 2 are both filled, to show that entering the banner state empties more than the
// first field. The chain count goes back to zero as well.
TEST_F(BattleTest, EntryActionsOfTheBannersClearTheGrids) {
    Player& p = Side(0);
    StartPlay();
    SetGrid(p, 0, {"RGB"});
    SetGrid(p, 2, {"Y"});
    p.chain = 3;
    p.SetState(PS_WIN_BANNER);
    EXPECT_TRUE(GridToStrings(p, 0).empty());
    EXPECT_TRUE(GridToStrings(p, 2).empty());
    EXPECT_EQ(p.chain, 0);
}

// Piece n takes its bottom pair from entries 2n and 2n + 1 of the colour sequence, modulo 256, and
// its top cells from pattern n modulo 16. Piece 17 reads entries 34 and 35, giving 3 and 4, and
// pattern 1, which puts another 3 at the top left.
TEST_F(BattleTest, PieceRuleFollowsTheShapePattern) {
    Player& p = Side(0);
    for (int i = 0; i < 256; ++i) p.colourSequence[i] = (i % 4) + 1;
    for (int i = 0; i < 16; ++i) p.shapePattern[i] = i % 4;
    struct Case {
        int32_t n;
        // Bottom-left, bottom-right, top-left, top-right; 0 is an empty cell.
        int32_t expected[4];
    };
    const Case cases[] = {
        {0, {1, 2, 0, 0}},    // pattern 0: two crystals
        {1, {3, 4, 3, 0}},    // 1: top-left copies the bottom-left
        {2, {1, 2, 0, 2}},    // 2: top-right copies the bottom-right
        {3, {3, 4, 3, 4}},    // 3: four crystals
        {128, {1, 2, 0, 0}},  // the sequence wraps at 256 entries
        {17, {3, 4, 3, 0}},   // the pattern wraps at 16 pieces
    };
    for (const Case& c : cases) {
        int32_t out[4];
        p.BuildPiece(c.n, out);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.expected[i]) << "piece " << c.n << " cell " << i;
    }
}

// StartRound takes the caller's sequences and deals the first piece from entries 0 and 1, here 4
// and 3. It refills both gauges but leaves the state and the win record alone, since wins must
// outlast a round.
TEST_F(BattleTest, StartRoundDealsPieceZeroAndKeepsTheState) {
    Player& p = Side(0);
    p.SetState(PS_RESET);
    p.winRecord.count = 3;
    int32_t sequence[256], permutation[256];
    for (int i = 0; i < 256; ++i) {
        sequence[i] = 4 - (i % 4);
        permutation[i] = 255 - i;
    }
    p.StartRound(sequence, permutation);
    EXPECT_EQ(p.state, PS_RESET);
    EXPECT_EQ(p.piece[PIECE_BL], 4);
    EXPECT_EQ(p.piece[PIECE_BR], 3);
    EXPECT_EQ(p.pieceCounter, 1);
    EXPECT_EQ(p.waitCounter, 120);
    EXPECT_EQ(p.garbagePermutation[0], 255);
    EXPECT_EQ(p.winRecord.count, 3);
    EXPECT_EQ(p.spiritGauge, 24000);
    EXPECT_EQ(p.killGauge, 1400);
}

// The four totals of 64 add up to 256, which leaves no room for a colour of 0. Likewise 256
// entries that cover 256 indices hold each index exactly once, so the second array is a true
// permutation.
TEST_F(BattleTest, ShuffledSequencesHoldEachColourSixtyFourTimes) {
    Player& p = Side(1);
    p.ShuffleSequences();
    int colours[5] = {};
    bool seen[256] = {};
    for (int i = 0; i < 256; ++i) {
        ++colours[p.colourSequence[i]];
        seen[p.garbagePermutation[i]] = true;
    }
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(colours[c], 64);
    for (bool s : seen) EXPECT_TRUE(s);
    // Shuffling also deals piece zero from the new sequence.
    EXPECT_EQ(p.piece[PIECE_BL], p.colourSequence[0]);
    EXPECT_EQ(p.pieceCounter, 1);
}

// ReadPad keeps its own count of held frames and takes from the device just whether a button is
// down: A shows 5 there, yet two reads give 2.
TEST_F(BattleTest, ReadPadCountsHeldFramesAndCancelsOppositeDirections) {
    Player& p = Side(0);
    int32_t* shown = g_Game.input.pad[0].battleHold;
    for (int i = 0; i < 9; ++i) shown[i] = 0;
    shown[BTN_LEFT] = 1;
    shown[BTN_RIGHT] = 1;
    shown[BTN_A] = 5;
    p.ReadPad();
    p.ReadPad();
    EXPECT_EQ(p.holdCounters[BTN_LEFT], 0);
    EXPECT_EQ(p.holdCounters[BTN_RIGHT], 0);
    EXPECT_EQ(p.holdCounters[BTN_A], 2);
    // Left starts at 1 once right is released, because frames with both directions down were not
    // counted.
    shown[BTN_RIGHT] = 0;
    p.ReadPad();
    EXPECT_EQ(p.holdCounters[BTN_LEFT], 1);
    shown[BTN_A] = 0;
    p.ReadPad();
    EXPECT_EQ(p.holdCounters[BTN_A], 0);
    EXPECT_EQ(p.holdCounters[BTN_LEFT], 2);
}

TEST_F(BattleTest, ReadPadReadsTheSidesOwnDevice) {
    Player& p = Side(1);
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < 9; ++i) g_Game.input.pad[d].battleHold[i] = 0;
    }
    // A different button on each device shows up any mix-up between the two.
    g_Game.input.pad[0].battleHold[BTN_C] = 1;
    g_Game.input.pad[1].battleHold[BTN_B] = 1;
    p.ReadPad();
    EXPECT_EQ(p.holdCounters[BTN_C], 0);
    EXPECT_EQ(p.holdCounters[BTN_B], 1);
}

// The ring has 20 places, so win 21 lands at index 20 % 20 = 0 and replaces the oldest entry. The
// total and the counts by kind are not limited by the ring and go on rising.
TEST_F(BattleTest, WinRecordRingWrapsAfterTwentyWins) {
    Player& p = Side(0);
    p.ClearWinRecord();
    for (int i = 0; i < 20; ++i) p.RecordWin(WIN_SPIRIT);
    p.RecordWin(WIN_KILL);
    EXPECT_EQ(p.winRecord.count, 21);
    EXPECT_EQ(p.winRecord.ring[0], WIN_KILL);
    EXPECT_EQ(p.winRecord.ring[1], WIN_SPIRIT);
    EXPECT_EQ(p.winRecord.byKind[WIN_SPIRIT], 20);
    EXPECT_EQ(p.winRecord.byKind[WIN_KILL], 1);
}

TEST_F(BattleTest, InitGivesDefaultTablesThatACharacterReplaces) {
    Player& p = Side(0);
    p.Init();
    EXPECT_EQ(p.colourBonus[3], 12);
    EXPECT_EQ(p.chainBonus[4], 24);
    EXPECT_EQ(p.chainBonus[23], 176);
    EXPECT_EQ(p.state, PS_RESET);
    EXPECT_EQ(p.cursorLine, 5);
    EXPECT_EQ(p.fields[1][0][0].x, p.originX + 8 + 192);
    // Row 23 lies 8 from the origin while row 0 is the bottom, so y falls as the row index grows.
    EXPECT_EQ(p.fields[0][11][23].y, p.originY + 8);
}

// Changing the character swaps its tables in place. The grid, piece counter and win count are set
// beforehand and must survive all sixteen changes.
TEST_F(BattleTest, SetCharactorInstallsItsRowAndKeepsTheRest) {
    const char* names[16] = {"DEAD LIAR", "FOSSIL MAIDEN", "MINOGAME",      "THE UNNAMED 771", "AOXOLA", "DENLI",
                             "MAHILO",    "YOXOLA",        "MILLION LIVES", "NINE LIVES",      "AL4TH",  "NIL",
                             "NYPHN",     "GOPHN",         "S_M_O_G",       "HYM-AWALY"};
    Player& p = Side(1);
    SetGrid(p, 0, {"RG"});
    p.pieceCounter = 9;
    p.winRecord.count = 2;
    for (int i = 0; i < 16; ++i) {
        p.SetCharactor(i);
        EXPECT_STREQ(p.name, names[i]);
        EXPECT_EQ(p.charactor, i);
    }
    // The loop ends on id 15, so these values belong to that row. They differ from the Init
    // defaults, for example 13 instead of 12 for colourBonus[3].
    const int32_t colour[4] = {0, 4, 9, 13};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.colourBonus[i], colour[i]);
    EXPECT_EQ(p.chainBonus[3], 16);
    EXPECT_EQ(p.chainBonus[4], 28);
    EXPECT_EQ(p.chainBonus[23], 256);
    EXPECT_EQ(p.connectBonus[15], 12);
    EXPECT_EQ(p.shapePattern[15], 3);
    EXPECT_EQ(p.pieceCounter, 9);
    EXPECT_EQ(p.winRecord.count, 2);
    EXPECT_EQ(GridToStrings(p, 0)[0], "RG");
}

}  // namespace
