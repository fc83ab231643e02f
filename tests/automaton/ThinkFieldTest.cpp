// The scratch grid operations: copy, instant gravity, column measures and
// the placements of the planned piece.
#include "automaton/AutomatonFixture.h"

namespace {

using ThinkField = AutomatonTest;

TEST_F(ThinkField, CompactFieldDropsCrystalsAndKeepsLinkBits) {
    Player& p = P();
    // SetGrid lists rows from the bottom up. The crystals of rows 0, 2 and 4 end in rows 0, 1 and
    // 2 and take their seal and excited marks with them, unlike the link bits set next.
    SetGrid(p, 1, {"R2", "..", "G*", ".", "B"});
    p.fields[1][0][4].links = LINK_DOWN;
    p.CompactField(1);
    EXPECT_EQ(GridToStrings(p, 1), (Rows{"R2", "G*", "B"}));
    EXPECT_EQ(p.fields[1][0][4].links, LINK_DOWN) << "link bits stay where they were";
    EXPECT_EQ(p.fields[1][0][4].content, 0);
}

TEST_F(ThinkField, CompactFieldLosesTheTopCrystalOfAFullColumn) {
    Player& p = P();
    SetGrid(p, 2, {});
    // Nothing can fall in a completely filled column, yet compacting still empties the top row.
    // Callers can't count on a crystal there surviving.
    for (int r = 0; r < kRows; ++r) p.fields[2][3][r].content = 1 + r % 4;
    p.CompactField(2);
    EXPECT_EQ(p.fields[2][3][kRows - 1].content, 0);
    EXPECT_EQ(p.fields[2][3][kRows - 2].content, 1 + (kRows - 2) % 4);
}

TEST_F(ThinkField, CopyFieldCopiesCellStateButNotPositions) {
    Player& p = P();
    SetGrid(p, 0, {"R* G3"});
    p.fields[0][0][0].links = LINK_RIGHT;
    p.fields[0][0][0].visited = 1;
    // Keeps the target's own position to show that the copy leaves it alone. The visited mark set
    // on the source must arrive cleared.
    const float x = p.fields[3][0][0].x;
    p.CopyField(0, 3);
    EXPECT_EQ(GridToStrings(p, 3), (Rows{"R*G3"}));
    EXPECT_EQ(p.fields[3][0][0].links, LINK_RIGHT);
    EXPECT_EQ(p.fields[3][0][0].visited, 0);
    EXPECT_EQ(p.fields[3][0][0].x, x);
}

TEST_F(ThinkField, MeasureColumnsCountsHeightsTopsAndColours) {
    // SetField lists rows from the top down, the reverse of SetGrid. Column 0 therefore holds red,
    // red and green from the bottom, which gives height 3, top colour 2 and two reds.
    SetField({"G...........", "RR.........Y", "RB.........Y"});
    Player& p = P();
    EXPECT_EQ(p.columnHeights[0], 3);
    EXPECT_EQ(p.columnHeights[1], 2);
    EXPECT_EQ(p.columnHeights[2], 0);
    EXPECT_EQ(p.maxHeight, 3);
    EXPECT_EQ(p.topColours[0], 2);
    EXPECT_EQ(p.topColours[1], 1);
    EXPECT_EQ(p.topColours[2], 0);
    EXPECT_EQ(p.colourCounts[1][0], 2);
    EXPECT_EQ(p.colourCounts[3][1], 1);
    EXPECT_EQ(p.colourCounts[4][11], 2);
    EXPECT_EQ(p.colourCounts[0][0], kRows - 3) << "colour 0 counts the empty cells";
    EXPECT_EQ(p.colourCounts[0][2], kRows);
    EXPECT_EQ(p.colourCounts[5][0], 0);
}

TEST_F(ThinkField, SettleStepRunsTheChainsOfTheFieldInPlay) {
    // A red pair fell excited onto red: it erases, and the green above falls.
    SetField({"G...", "R*..", "R*..", "R...", "B..."});
    EXPECT_EQ(GridToStrings(P(), 1), (Rows{"G", "B"}));
    EXPECT_EQ(P().columnHeights[0], 2);
    EXPECT_EQ(P().simChain, 1);
}

struct PlacementCase {
    int placement;
    int bottomLeftColumn;
    int bottomRightColumn;
};

class PlacementTest : public AutomatonTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PieceLandsInItsLineAndOrientation) {
    const PlacementCase c = GetParam();
    Player& p = P();
    SetGrid(p, 2, {});
    // Each side has one colour for its bottom and top, so checking rows 24 and 25 shows that both
    // crystals of a side stay in the same column.
    SetPiece(1, 2, 1, 2);
    p.WritePlannedPiece(2, c.placement);
    EXPECT_EQ(p.fields[2][c.bottomLeftColumn][24].content, 1);
    EXPECT_EQ(p.fields[2][c.bottomLeftColumn][25].content, 1);
    EXPECT_EQ(p.fields[2][c.bottomRightColumn][24].content, 2);
    EXPECT_EQ(p.fields[2][c.bottomRightColumn][25].content, 2);
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacementTest,
                         ::testing::Values(PlacementCase{0, 0, 1}, PlacementCase{10, 10, 11}, PlacementCase{11, 1, 0},
                                           PlacementCase{21, 11, 10}));

TEST_F(ThinkField, MissingTopCrystalEmptiesThatCell) {
    Player& p = P();
    // Both columns already reach above rows 24 and 25, so the piece is written over existing
    // crystals. The absent right top is written as 0 and clears the green in row 25, while the
    // left top replaces its green with colour 1.
    std::vector<std::string> rows(27, "GG");
    SetGrid(p, 2, rows);
    SetPiece(1, 2, 1, 0);
    p.WritePlannedPiece(2, 0);
    EXPECT_EQ(p.fields[2][0][25].content, 1);
    EXPECT_EQ(p.fields[2][1][25].content, 0) << "a column above the top-out row loses that crystal";
    EXPECT_EQ(p.fields[2][1][24].content, 2);
}

}  // namespace
