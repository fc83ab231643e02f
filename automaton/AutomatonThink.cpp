// The computer opponent's thinking: the planned piece, the think schedule
// and the simulation on the scratch grids 1..3.
#include <climits>
#include "LunaMath.h"
#include "automaton/ScratchField.h"
#include "battle/Player.h"

namespace {

// Plans a piece by simulating it on copies of the field, one slice per call of AutomatonThink, so
// the work is spread out instead of done at once. AutomatonStartThinking fixes the piece and
// rewinds thinkStep; the steps then settle grid 1, ignite its groups, try the excited placements,
// try the ground placements two at a time, and decide. The order matters, because later steps read
// what earlier ones left: settled grid 1, ignitionTable and the best chains and scores. Simulation
// results travel through the shared members simChain and simScore, which must be read before the
// next simulation overwrites them.
constexpr int kTableRows = 32;
constexpr int kScanRows = 24;
constexpr int kPlacements = 22;

void FillTable(ChainScore (&table)[12][32], int32_t value) {
    for (auto& column : table) {
        for (ChainScore& entry : column) entry = ChainScore{value, value};
    }
}

// The range test relies on the order of the state enumerators from PS_AIMING to PS_ERASING;
// PS_TURN_END is tested apart from it.
bool InPlay(int32_t state) { return (state >= PS_AIMING && state <= PS_ERASING) || state == PS_TURN_END; }

// Records the running result over the linked group of (c, r) in grid 1,
// entering only entries still marked -1; rows past the table are not entered.
void Flood(const FieldCell (&grid)[kColumns][kRows], ChainScore (&table)[12][32], int c, int r, ChainScore result) {
    // Writing the entry before looking at the neighbours marks it as visited, so linked cells that
    // form a ring still end. This needs a result whose chain is not -1. Entries marked -2 are
    // neither overwritten nor passed through. Going down reuses the loop instead of recursing,
    // which saves stack on tall groups.
    for (;;) {
        table[c][r] = result;
        const uint32_t links = grid[c][r].links;
        if ((links & LINK_RIGHT) && c + 1 < kColumns && table[c + 1][r].chain == -1)
            Flood(grid, table, c + 1, r, result);
        if ((links & LINK_UP) && r + 1 < kTableRows && table[c][r + 1].chain == -1)
            Flood(grid, table, c, r + 1, result);
        if ((links & LINK_LEFT) && c > 0 && table[c - 1][r].chain == -1) Flood(grid, table, c - 1, r, result);
        if ((links & LINK_DOWN) && r > 0 && table[c][r - 1].chain == -1) {
            r -= 1;
            continue;
        }
        return;
    }
}

// Working copies of grid 1, of grid 1 with the piece, and of an ignition.
// The think steps run on these and leave grids 2 and 3 as the last
// placement and the last ignition of the step left them.
ScratchField g_Settled, g_Placed, g_Ignition;

// Where placement j (0..21) puts the four piece cells: line L, rows 24 and
// 25, the piece swapped from 11 on.
struct PieceLanding {
    int column[4];
    int row[4];
    int cell[4];
};

// Example: j = 13 is swapped with L = 2, so columns 2 and 3 receive PIECE_BR and PIECE_BL in row
// 24 and the cells two indices higher in row 25. L stays within 0..10, which keeps L + 1 inside
// the twelve columns.
PieceLanding LandingOf(int j) {
    const bool swapped = j >= 11;
    const int L = swapped ? j - 11 : j;
    const int left = swapped ? PIECE_BR : PIECE_BL;
    const int right = swapped ? PIECE_BL : PIECE_BR;
    return PieceLanding{{L, L + 1, L, L + 1}, {24, 24, 25, 25}, {left, right, left + 2, right + 2}};
}

// Grid 1 with the planned piece of placement j, compacted.
void PlacePiece(const ScratchField& settled, ScratchField& placed, const int32_t (&piece)[4], int j, bool excited) {
    placed.CopyFrom(settled);
    const PieceLanding at = LandingOf(j);
    // 26 is one past row 25, the upper row of the piece. Just the two columns under the piece need
    // it.
    placed.Extend(at.column[0], 26);
    placed.Extend(at.column[1], 26);
    for (int i = 0; i < 4; ++i) {
        placed.content[at.column[i]][at.row[i]] = piece[at.cell[i]];
        // Marking the piece as excited is what separates an excited shot from a ground shot here;
        // the landing is the same.
        if (excited) placed.excited[at.column[i]][at.row[i]] = 1;
    }
    placed.Compact();
}

// Marks which cells a placement's scan may ignite: all while the best
// excited chain is short, otherwise only the groups whose ignition of grid 1
// matched the best chain or the best score.
void MarkPlacementScan(Player& p, bool narrow) {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kScanRows; ++r) {
            const ChainScore& found = p.ignitionTable[c][r];
            const bool skip = narrow && found.chain != p.bestIgnitionChain && found.score != p.bestIgnitionScore;
            p.placementIgnitionTable[c][r] = skip ? ChainScore{-2, -2} : ChainScore{-1, -1};
        }
    }
}

// Ignites each exposed crystal of the placed grid not yet entered, keeping
// the best result in potential; narrow stops at the first ignition. True when
// anything was ignited.
bool IgnitePlacement(Player& p, ChainScore& potential, bool narrow) {
    bool ignited = false;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kScanRows && r < g_Placed.top[c]; ++r) {
            if (p.placementIgnitionTable[c][r].chain != -1 || !g_Placed.Exposed(c, r)) continue;
            g_Ignition.CopyFrom(g_Placed);
            g_Ignition.excited[c][r] = 1;
            SettleScratch(p, g_Ignition, true, c, r);
            p.TagPlacementIgnitionGroup(c, r);
            if (p.simChain > potential.chain) potential.chain = p.simChain;
            if (p.simScore > potential.score) potential.score = p.simScore;
            ignited = true;
            if (narrow) return true;
        }
    }
    return ignited;
}

}  // namespace

// Puts the automaton into a neutral state: all 44 candidates allowed with score 0, no choice made,
// and every circuit value at 1. The ignition tables start at -1, which means "not tried", while
// the result arrays start at 0, so a later maximum can only rise.
void Player::ResetAutomaton() {
    automaton = 0;
    for (int k = 0; k < 44; ++k) {
        candidateScores[k] = 0;
        candidateAllowed[k] = 1;
        tieValues[k] = 0;
    }
    chosenCandidate = -1;
    for (int32_t& value : circuitValues.v) value = 1;
    for (int c = 0; c < kColumns; ++c) {
        columnHeights[c] = 0;
        topColours[c] = 0;
        for (auto& counts : colourCounts) counts[c] = 0;
    }
    maxHeight = 0;
    simScore = simChain = simColours = simGroup = simErased = 0;
    for (int32_t& cell : plannedPiece) cell = 0;
    thinkStep = 0;
    FillTable(ignitionTable, -1);
    FillTable(placementIgnitionTable, -1);
    bestIgnitionChain = bestIgnitionScore = 0;
    for (int j = 0; j < kPlacements; ++j) {
        excitedResults[j] = ChainScore{0, 0};
        groundPotentials[j] = ChainScore{0, 0};
    }
    bestExcitedChain = bestExcitedScore = 0;
    foolTimer = 0;
}

void Player::AutomatonLoadPiece() { BuildPiece(pieceCounter, plannedPiece); }

void Player::AutomatonStartThinking() {
    thinkStep = 0;
    // At round start the piece in hand (piece 0) has not been played yet, so
    // the first plan of a round is made for it rather than for the next one.
    if (InPlay(state)) {
        AutomatonLoadPiece();
    } else {
        for (int i = 0; i < 4; ++i) plannedPiece[i] = piece[i];
    }
    chosenCandidate = -1;
    // One random number is drawn per candidate for each plan, not per step, so whatever is derived
    // from it, as in CircuitRandomiser, stays the same while this piece is considered.
    for (int32_t& tie : tieValues) tie = LunaRand::GetInt(0, 65535);
}

// Runs one step per call. Steps 3 to 14 pass pairs 0 to 11; pair 5, for example, covers placements
// 10 and 11, and pair 11 would begin at 22, past the last placement, so it returns at once. After
// step 15 the calls do no more planning until thinkStep is rewound.
void Player::AutomatonThink() {
    const int32_t step = thinkStep;
    if (step == 0) {
        AutomatonThinkSettle();
    } else if (step == 1) {
        AutomatonThinkIgnite();
    } else if (step == 2) {
        AutomatonThinkExcited();
    } else if (step >= 3 && step <= 14) {
        AutomatonThinkGround(step - 3);
    } else if (step == 15) {
        AutomatonDecide();
    }
    // Stopping at the largest value avoids signed overflow, however long the piece stays in hand.
    if (thinkStep < INT32_MAX) thinkStep += 1;
    if (foolTimer > 0) foolTimer -= 1;
}

void Player::SettleLoop(int32_t grid) {
    simScore = 0;
    simChain = 0;
    // A nonzero start lets the first pass run; the loop ends after a pass that leaves simErased at
    // 0.
    simErased = 1;
    while (simErased > 0) {
        // Links must be rebuilt at the start of each pass, because CompactField moves crystals
        // without their links.
        UpdateLinks(grid);
        CheckChain(grid);
        ExciteFloating(grid);
        CompactField(grid);
    }
}

// Copies just the four listed members of a cell. A bad grid number, or the same grid twice, is
// ignored silently.
void Player::CopyField(int32_t from, int32_t to) {
    if (from < 0 || from >= kGrids || to < 0 || to >= kGrids || from == to) return;
    for (int c = 0; c < kColumns; ++c) {
        const FieldCell* source = fields[from][c];
        FieldCell* target = fields[to][c];
        for (int r = 0; r < kRows; ++r) {
            target[r].content = source[r].content;
            target[r].links = source[r].links;
            target[r].excited = source[r].excited;
            target[r].seal = source[r].seal;
        }
    }
}

// Lets crystals fall by moving each one to the lowest free row of its column. write never passes
// r, so a cell is read before it can be overwritten: contents 3, 0, 5 become 3, 5, 0. Order within
// the column is kept, and links are left behind as they were.
void Player::CompactField(int32_t grid) {
    if (grid < 0 || grid >= kGrids) return;
    for (auto& column : fields[grid]) {
        int write = 0;
        for (int r = 0; r < kRows; ++r) {
            FieldCell& cell = column[r];
            if (cell.content == 0) continue;
            if (r > write) {
                FieldCell& target = column[write];
                target.content = cell.content;
                target.excited = cell.excited;
                target.seal = cell.seal;
                cell.content = 0;
                cell.excited = 0;
                cell.seal = 0;
            }
            ++write;
        }
        // A crystal left in the last row has no room above it and is lost.
        FieldCell& top = column[kRows - 1];
        top.content = 0;
        top.excited = 0;
        top.seal = 0;
    }
}

// Reads grid 1 and must run after it has settled, since height counts positive cells and equals
// the stack height only when there are no gaps.
void Player::MeasureColumns() {
    maxHeight = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (auto& counts : colourCounts) counts[c] = 0;
        int32_t height = 0;
        int32_t top = 0;
        for (int r = 0; r < kRows; ++r) {
            const int32_t content = fields[1][c][r].content;
            if (content > 0) {
                ++height;
                top = content;
            }
            // The double remainder keeps the index within 0..5 for negative contents too: -1 % 6
            // is -1, then 5. Empty cells are counted under 0.
            colourCounts[((content % 6) + 6) % 6][c] += 1;
        }
        // Index 5 catches the contents that the remainder maps there, -1 among them, and is
        // cleared so that they do not count as a colour.
        colourCounts[5][c] = 0;
        columnHeights[c] = height;
        topColours[c] = top;
        if (height > maxHeight) maxHeight = height;
    }
}

// Shares the latest simulation's result with the whole linked group, so the caller can skip its
// other cells. It must be called right after that simulation, while simChain and simScore still
// hold it.
void Player::TagIgnitionGroup(int32_t column, int32_t row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kTableRows) return;
    Flood(fields[1], ignitionTable, column, row, ChainScore{simChain, simScore});
}

void Player::TagPlacementIgnitionGroup(int32_t column, int32_t row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kTableRows) return;
    Flood(fields[1], placementIgnitionTable, column, row, ChainScore{simChain, simScore});
}

// Writes contents only and does not compact, so the piece stays in rows 24 and 25 of the grid.
void Player::WritePlannedPiece(int32_t grid, int32_t placement) {
    if (grid < 0 || grid >= kGrids || placement < 0 || placement >= kPlacements) return;
    const PieceLanding at = LandingOf(placement);
    for (int i = 0; i < 4; ++i) fields[grid][at.column[i]][at.row[i]].content = plannedPiece[at.cell[i]];
}

void Player::AutomatonThinkSettle() {
    // Working on grid 1 leaves the field in grid 0 as it is. The later steps load grid 1 as their
    // starting point.
    CopyField(0, 1);
    CompactField(1);
    SettleLoop(1);
    MeasureColumns();
}

void Player::AutomatonThinkIgnite() {
    FillTable(ignitionTable, -1);
    bestIgnitionChain = 0;
    bestIgnitionScore = 0;
    g_Settled.Load(fields[1]);
    bool ignited = false;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kScanRows; ++r) {
            // A cell already tagged belongs to a group that was ignited before, so one simulation
            // serves the group.
            if (ignitionTable[c][r].chain != -1 || !g_Settled.Exposed(c, r)) continue;
            g_Ignition.CopyFrom(g_Settled);
            g_Ignition.excited[c][r] = 1;
            SettleScratch(*this, g_Ignition, true, c, r);
            TagIgnitionGroup(c, r);
            // Chain and score are maximised separately, so the two bests may come from different
            // ignitions.
            if (simChain > bestIgnitionChain) bestIgnitionChain = simChain;
            if (simScore > bestIgnitionScore) bestIgnitionScore = simScore;
            ignited = true;
        }
    }
    if (ignited) g_Ignition.Store(fields[3]);
}

// Plays the piece as an excited shot at each of the 22 placements and keeps the result per
// placement. The best chain found here decides how widely AutomatonThinkGround searches.
void Player::AutomatonThinkExcited() {
    bestExcitedChain = 0;
    bestExcitedScore = 0;
    g_Settled.Load(fields[1]);
    for (int j = 0; j < kPlacements; ++j) {
        PlacePiece(g_Settled, g_Placed, plannedPiece, j, true);
        SettleScratch(*this, g_Placed, false);
        excitedResults[j] = ChainScore{simChain, simScore};
        if (simChain > bestExcitedChain) bestExcitedChain = simChain;
        if (simScore > bestExcitedScore) bestExcitedScore = simScore;
    }
    g_Placed.Store(fields[2]);
}

void Player::AutomatonThinkGround(int32_t pair) {
    if (pair == 0) {
        for (ChainScore& potential : groundPotentials) potential = ChainScore{0, 0};
    }
    if (pair < 0 || 2 * pair >= kPlacements) return;
    const bool narrow = bestExcitedChain >= 5;
    g_Settled.Load(fields[1]);
    bool ignited = false;
    for (int32_t j = 2 * pair; j <= 2 * pair + 1; ++j) {
        MarkPlacementScan(*this, narrow);
        PlacePiece(g_Settled, g_Placed, plannedPiece, j, false);
        if (IgnitePlacement(*this, groundPotentials[j], narrow)) ignited = true;
    }
    g_Placed.Store(fields[2]);
    if (ignited) g_Ignition.Store(fields[3]);
}
