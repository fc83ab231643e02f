// Aiming, shots, gravity, links, excitement and seals.
#include "BattleFixture.h"
#include "frame/GameInput.h"

namespace {

using Rows = std::vector<std::string>;

// Starts from a side in play with a known two-crystal piece: bottom-left 1, bottom-right 2 and
// both top cells empty. The two colours differ, so a test can tell the halves apart and a shot
// piece forms no group by itself.
class FieldTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartPlay();
        p = &Side(0);
        p->piece[PIECE_BL] = 1;
        p->piece[PIECE_BR] = 2;
        p->piece[PIECE_TL] = 0;
        p->piece[PIECE_TR] = 0;
    }
    Player* p = nullptr;
};

// Counts one whole turn in steps. The shot enters at row 24 and the crystal drops one row per
// step. The turn then passes through landing and turn end before aiming resumes.
TEST_F(FieldTest, OneTurnTakesTheShotFallLandingCheckAndTurnEnd) {
    p->cursorLine = 0;
    ClearSounds();
    Step(*p, {BTN_A});
    ASSERT_EQ(p->state, PS_FALLING);
    EXPECT_TRUE(Played(0, 13));
    EXPECT_FALSE(Played(0, 14));
    // Step f leaves the crystal in row 24 - f: row 23 after the first, row 1 after the
    // twenty-third.
    for (int f = 1; f <= 23; ++f) {
        Step(*p);
        EXPECT_EQ(p->fields[0][0][24 - f].content, 1) << "frame " << f;
    }
    EXPECT_FALSE(Played(0, 20));
    Step(*p);  // 24th: lands in row 0
    EXPECT_EQ(p->fields[0][0][0].content, 1);
    // Reaching row 0 does not end the fall by itself; the next step has to find that nothing
    // moved.
    EXPECT_EQ(p->state, PS_FALLING);
    EXPECT_TRUE(Played(0, 20));
    Step(*p);  // 25th: nothing moves
    EXPECT_EQ(p->state, PS_LANDED);
    for (int f = 26; f <= 29; ++f) {
        Step(*p);
        EXPECT_EQ(p->state, PS_LANDED) << "frame " << f;
    }
    Step(*p);  // 30th: the chain check ends the turn
    EXPECT_EQ(p->state, PS_TURN_END);
    for (int f = 1; f <= 19; ++f) Step(*p);
    EXPECT_EQ(p->state, PS_TURN_END);
    Step(*p);
    EXPECT_EQ(p->state, PS_AIMING);
    // The counter stood at 1 for the piece just shot, so 2 means the following piece has been
    // dealt.
    EXPECT_EQ(p->pieceCounter, 2);
}

// The first move comes at once, the second seven frames later, and the rest follow three frames
// apart. Ten moves bring the cursor from 0 to 10, where it stops although the button stays held to
// frame 40: the right half of a piece at 10 already lies in column 11, the last one.
TEST_F(FieldTest, HeldRightRepeatsOnFramesOneEightElevenFourteen) {
    p->cursorLine = 0;
    std::vector<int> moves;
    for (int f = 1; f <= 40; ++f) {
        const int before = p->cursorLine;
        Step(*p, {BTN_RIGHT});
        if (p->cursorLine != before) moves.push_back(f);
    }
    const std::vector<int> expected = {1, 8, 11, 14, 17, 20, 23, 26, 29, 32};
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(p->cursorLine, 10);
}

TEST_F(FieldTest, CursorStaysInStateOutAndAtTheLeftEdge) {
    p->cursorLine = 0;
    Step(*p, {BTN_LEFT});
    EXPECT_EQ(p->cursorLine, 0);
    p->state = PS_OUT;
    Step(*p);
    Step(*p, {BTN_RIGHT});
    EXPECT_EQ(p->cursorLine, 0);
}

struct ShotCase {
    const char* name;
    // Buttons down together during the single step of the case.
    std::vector<int> held;
    int32_t state;
    bool swapped;
    // Compared just in the cases that shoot, since it is read from the crystal in the field.
    bool excited;
};

class ShotInput : public FieldTest, public ::testing::WithParamInterface<ShotCase> {};

// The swap takes effect before the shot of the same step. With A and B held at cursor 3, colour 2
// enters column 3 and colour 1 column 4. When A and C are both down, A wins and the crystals enter
// plain.
TEST_P(ShotInput, TakesTheFirstRuleThatApplies) {
    const ShotCase& c = GetParam();
    p->cursorLine = 3;
    Step(*p, c.held);
    EXPECT_EQ(p->state, c.state);
    EXPECT_EQ(p->piece[PIECE_BL], c.swapped ? 2 : 1);
    if (c.state == PS_FALLING) {
        EXPECT_EQ(p->fields[0][3][24].content, c.swapped ? 2 : 1);
        EXPECT_EQ(p->fields[0][4][24].content, c.swapped ? 1 : 2);
        EXPECT_EQ(p->fields[0][3][24].excited, c.excited ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShotInput,
                         ::testing::Values(ShotCase{"Ground", {BTN_A}, PS_FALLING, false, false},
                                           ShotCase{"Excited", {BTN_C}, PS_FALLING, false, true},
                                           ShotCase{"SwapOnly", {BTN_B}, PS_AIMING, true, false},
                                           ShotCase{"SwapGround", {BTN_A, BTN_B}, PS_FALLING, true, false},
                                           ShotCase{"SwapExcited", {BTN_B, BTN_C}, PS_FALLING, true, true},
                                           ShotCase{"AllThree", {BTN_A, BTN_B, BTN_C}, PS_FALLING, true, false},
                                           ShotCase{"GroundOverExcited", {BTN_A, BTN_C}, PS_FALLING, false, false}),
                         [](const ::testing::TestParamInfo<ShotCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// The step without buttons counts as a release. The press after it is new and swaps the halves
// back, so the bottom-left returns to 1.
TEST_F(FieldTest, HeldSwapSwapsOnceAndAgainOnANewPress) {
    Step(*p, {BTN_B});
    Step(*p, {BTN_B});
    Step(*p, {BTN_B});
    EXPECT_EQ(p->piece[PIECE_BL], 2);
    EXPECT_EQ(p->swapTimer, 1);
    Step(*p);
    Step(*p, {BTN_B});
    EXPECT_EQ(p->piece[PIECE_BL], 1);
}

TEST_F(FieldTest, FourCrystalPieceEntersRowsTwentyFourAndTwentyFive) {
    // Filling the top cells makes the piece two rows high, with its upper half one row above the
    // usual entry row.
    p->piece[PIECE_TL] = 1;
    p->piece[PIECE_TR] = 2;
    p->cursorLine = 10;
    p->Shoot(true);
    EXPECT_EQ(p->fields[0][10][25].content, 1);
    EXPECT_EQ(p->fields[0][11][25].content, 2);
    EXPECT_EQ(p->fields[0][11][24].excited, 1);
}

// Excitement needs a linked neighbour. The red crystal has just a green one beside it, so
// UpdateLinks removes the mark and CheckChain then finds nothing to erase.
TEST_F(FieldTest, LoneExcitedCrystalTurnsPlain) {
    SetGrid(*p, 0, {"R*G"});
    p->UpdateLinks(0);
    EXPECT_EQ(GridToStrings(*p, 0), Rows({"RG"}));
    p->CheckChain(0);
    EXPECT_EQ(GridToStrings(*p, 0), Rows({"RG"}));
}

TEST_F(FieldTest, ExcitementSpreadsOverTheGroupButNotThroughASeal) {
    // Strings list the top row first, a star marks an excited crystal and a digit is its seal
    // count. The bottom row is therefore excited red, red sealed with 1, red, red. Excitement
    // climbs column 0, but the seal cuts off the two reds on the right.
    SetGrid(*p, 0, {"R", "RG", "R*R1RR"});
    p->UpdateLinks(0);
    EXPECT_EQ(GridToStrings(*p, 0), Rows({"R*", "R*G", "R*R1RR"})) << GridText(*p, 0);
    // Links join same-colour unsealed neighbours only.
    EXPECT_EQ(p->fields[0][0][0].links, LINK_UP);
    EXPECT_EQ(p->fields[0][0][1].links, LINK_UP | LINK_DOWN);
    EXPECT_EQ(p->fields[0][1][0].links, 0u);
    // Links are mutual: the right link of column 2 is matched by the left link of column 3.
    EXPECT_EQ(p->fields[0][2][0].links, LINK_RIGHT);
    EXPECT_EQ(p->fields[0][3][0].links, LINK_LEFT);
}

// NextPiece lowers the seals and renews the links in the same call, so the crystal whose seal goes
// from 1 to 0 is joined to its right neighbour without a separate UpdateLinks.
TEST_F(FieldTest, SealsCountDownPerPieceAndFreedCrystalsJoinAtOnce) {
    SetGrid(*p, 0, {"R3", "R1R"});
    p->NextPiece();
    EXPECT_EQ(GridToStrings(*p, 0), Rows({"R2", "RR"}));
    EXPECT_EQ(p->fields[0][0][0].links, LINK_RIGHT);
    EXPECT_EQ(p->fields[0][0][1].links, 0u);
    // Two more pieces take the upper seal from 2 to 0, and that crystal links down to the one
    // freed earlier.
    p->NextPiece();
    p->NextPiece();
    EXPECT_EQ(p->fields[0][0][1].seal, 0);
    EXPECT_EQ(p->fields[0][0][1].links, LINK_DOWN);
}

// A gap anywhere below is enough to excite a crystal: the top red rests on the sealed green, yet
// the empty cell in row 1 leaves both floating. The green keeps its seal and stays plain, but it
// still falls with the rest.
TEST_F(FieldTest, FloatingCrystalsBecomeExcitedUnlessSealed) {
    SetGrid(*p, 0, {"R", "G2B", "..Y", "YB"});
    p->ExciteFloating(0);
    EXPECT_EQ(GridToStrings(*p, 0), Rows({"R*", "G2B*", "..Y*", "YB"}));
    p->state = PS_FALLING;
    // One call moves everything above a gap down one row. The state stays PS_FALLING because
    // something moved.
    p->FallStep();
    EXPECT_EQ(p->state, PS_FALLING);
    EXPECT_EQ(GridToStrings(*p, 0), Rows({"R*", "G2B*", "YBY*"}));
}

// GetTopRow gives a row index and GetColumnFill a count, so 24 crystals in column 2 yield 23 and
// 24. A top row of 0 can mean an empty field or crystals in row 0 alone.
TEST_F(FieldTest, TopRowAndColumnFill) {
    EXPECT_EQ(p->GetTopRow(), 0);
    EXPECT_EQ(p->GetColumnFill(0, 5), 0);
    SetGrid(*p, 0, {"R"});
    EXPECT_EQ(p->GetTopRow(), 0);
    std::vector<std::string> rows(24, "..R");
    SetGrid(*p, 0, rows);
    EXPECT_EQ(p->GetTopRow(), 23);
    EXPECT_EQ(p->GetColumnFill(0, 2), 24);
    EXPECT_EQ(p->GetColumnFill(0, 0), 0);
}

}  // namespace
