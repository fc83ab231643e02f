// The compact working grids settle exactly as the field rules do on the
// FieldCell grids.
#include <random>
#include "automaton/AutomatonFixture.h"
#include "automaton/ScratchField.h"

namespace {

// Compares two ways of settling the same start. Crystals are put into grid 0 and settled into grid
// 1, which then serves as the common source. The field rules leave their result in grid 3 and the
// compact version in grid 2, and ExpectSameGrid compares the two cell by cell.
class ScratchFieldTest : public AutomatonTest {
protected:
    // A settled random grid 1: columns of random height and colour, some sealed.
    static void RandomSettledField(std::mt19937& random, int maxHeight) {
        Player& p = P();
        SetGrid(p, 0, {});
        for (int c = 0; c < kColumns; ++c) {
            // The + 1 makes maxHeight itself possible, and 0 leaves a column empty.
            const int height = static_cast<int>(random() % static_cast<unsigned>(maxHeight + 1));
            for (int r = 0; r < height; ++r) {
                FieldCell& cell = p.fields[0][c][r];
                cell.content = 1 + static_cast<int32_t>(random() % 4);
                // About one crystal in ten is sealed, with a seal from 1 to 3.
                cell.seal = (random() % 10 == 0) ? 1 + static_cast<int32_t>(random() % 3) : 0;
            }
        }
        p.AutomatonThinkSettle();
    }

    static void ExpectSameGrid(int a, int b, bool links = true) {
        const Player& p = P();
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                const FieldCell& x = p.fields[a][c][r];
                const FieldCell& y = p.fields[b][c][r];
                ASSERT_EQ(x.content, y.content) << c << "," << r;
                // Links are compared before empty cells are skipped, because link bits can remain
                // on a cell whose crystal has fallen away.
                if (links) {
                    ASSERT_EQ(x.links, y.links) << c << "," << r;
                }
                if (x.content == 0) continue;  // empty cells carry no state
                ASSERT_EQ(x.seal, y.seal) << c << "," << r;
                ASSERT_EQ(x.excited, y.excited) << c << "," << r;
            }
        }
    }
};

TEST_F(ScratchFieldTest, IgnitionsSettleAsOnTheFieldCellGrids) {
    // The fixed seed repeats the same fields and ignitions in each run, so a reported field and
    // cell can be found again.
    std::mt19937 random(5);
    static ScratchField scratch;
    Player& p = P();
    int tried = 0;
    for (int field = 0; field < 40; ++field) {
        // The height limit runs from 4 to 23, so the rows below 24 scanned here cover every
        // crystal.
        RandomSettledField(random, 4 + field % 20);
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < 24; ++r) {
                if (p.fields[1][c][r].content == 0 || random() % 3 != 0) continue;
                p.CopyField(1, 3);
                p.fields[3][c][r].excited = 1;
                p.SettleLoop(3);
                // Both versions report through the same sim members, so these results must be
                // saved before SettleScratch overwrites them.
                const int32_t expected[5] = {p.simScore, p.simChain, p.simColours, p.simGroup, p.simErased};

                scratch.Load(p.fields[1]);
                // The ignited cell is marked in the grid and also named in the call, matching the
                // single excited cell of grid 3.
                scratch.excited[c][r] = 1;
                SettleScratch(p, scratch, true, c, r);
                scratch.Store(p.fields[2]);
                const int32_t actual[5] = {p.simScore, p.simChain, p.simColours, p.simGroup, p.simErased};
                for (int i = 0; i < 5; ++i)
                    ASSERT_EQ(actual[i], expected[i]) << "field " << field << " at " << c << "," << r;
                ExpectSameGrid(2, 3);
                ++tried;
            }
        }
    }
    // Guards against a test that passes because hardly any cell was ignited.
    EXPECT_GT(tried, 100);
}

TEST_F(ScratchFieldTest, PlacedPiecesSettleAsOnTheFieldCellGrids) {
    std::mt19937 random(9);
    Player& p = P();
    for (int field = 0; field < 30; ++field) {
        RandomSettledField(random, 2 + field);
        // Varies the colours and leaves out one or both tops. Field 5 has colour 2 at both
        // bottoms, no left top and a right top of colour 2.
        SetPiece(1 + field % 4, 1 + (field / 4) % 4, field % 3 ? 0 : 1 + field % 4,
                 field % 2 ? 1 + (field / 4) % 4 : 0);
        // Every excited placement on grid 2 by the field rules; grid 3 keeps
        // the last one.
        ChainScore expected[22];
        for (int j = 0; j < 22; ++j) {
            p.CopyField(1, 2);
            p.WritePlannedPiece(2, j);
            const int L = j % 11;
            for (int dc = 0; dc < 2; ++dc) {
                p.fields[2][L + dc][24].excited = 1;
                p.fields[2][L + dc][25].excited = 1;
            }
            // The piece is written at rows 24 and 25, so it has to drop onto the columns before
            // its groups can be settled.
            p.CompactField(2);
            p.SettleLoop(2);
            expected[j] = ChainScore{p.simChain, p.simScore};
            p.CopyField(2, 3);
        }
        // Runs after the expected results are collected, because both work on grid 2. Its last
        // placement stays there and must match the one kept in grid 3.
        p.AutomatonThinkExcited();
        for (int j = 0; j < 22; ++j) {
            ASSERT_EQ(p.excitedResults[j].chain, expected[j].chain) << "field " << field << " placement " << j;
            ASSERT_EQ(p.excitedResults[j].score, expected[j].score) << "field " << field << " placement " << j;
        }
        ExpectSameGrid(2, 3);
    }
}

TEST_F(ScratchFieldTest, HolesInTheInputFallFirst) {
    static ScratchField scratch;
    Player& p = P();
    SetGrid(p, 3, {"R", ".", "R", "R"});
    // Grids 2 and 3 start out equal, with a hole in row 1. Each version settles its own copy, so
    // neither sees the other's result.
    SetGrid(p, 2, {"R", ".", "R", "R"});
    p.SettleLoop(3);
    const int32_t chain = p.simChain;
    scratch.Load(p.fields[2]);
    SettleScratch(p, scratch, false);
    scratch.Store(p.fields[2]);
    EXPECT_EQ(p.simChain, chain);
    // The field rules leave the links of the state before that last fall.
    ExpectSameGrid(2, 3, false);
}

}  // namespace
