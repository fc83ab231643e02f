// Circuits that choose the line and orientation of a shot.
#include <initializer_list>
#include "battle/Player.h"

namespace {

// Adds points to a player's 44 shot candidates: entries 0 to 21 are the 22 placements as ground
// shots, 22 to 43 the same placements as excited shots. A placement is a line of two neighbouring
// columns plus an orientation. Each circuit reads board data and simulation results held in the
// Player and only adds to candidateScores, so the circuits can run in any order; v sets a
// circuit's strength.
constexpr int kPlacements = 22;

// Line and the colours landing in its left and right columns for placement j.
struct Placement {
    int line;
    int32_t left;
    int32_t right;
};

Placement PlacementOf(const int32_t (&piece)[4], int j) {
    if (j < 11) return Placement{j, piece[PIECE_BL], piece[PIECE_BR]};
    return Placement{j - 11, piece[PIECE_BR], piece[PIECE_BL]};
}

// Cells of colour in column c of the settled copy; 0 outside the field.
int32_t CountAt(const int32_t (&counts)[6][12], int32_t colour, int c) {
    if (c < 0 || c >= 12 || colour < 0 || colour > 5) return 0;
    return counts[colour][c];
}

// Gives each placement's ground candidate count * groundWeight / m and its
// excited candidate count * excitedWeight / m (m: the largest count, at
// least 1), each only where allowed.
void AddNormalised(Player& p, const int32_t (&counts)[kPlacements], int32_t groundWeight, int32_t excitedWeight) {
    // Starting at 1 avoids a division by zero when every count is 0. Placements that are not
    // allowed still take part in the maximum.
    int64_t m = 1;
    for (int32_t count : counts) {
        if (count > m) m = count;
    }
    for (int j = 0; j < kPlacements; ++j) {
        // The 64-bit product cannot overflow, and the quotient is cut down: count 3, weight 5 and
        // m = 8 give 15 / 8 = 1 point.
        if (p.candidateAllowed[j]) p.candidateScores[j] += static_cast<int32_t>(counts[j] * int64_t{groundWeight} / m);
        if (p.candidateAllowed[22 + j]) {
            p.candidateScores[22 + j] += static_cast<int32_t>(counts[j] * int64_t{excitedWeight} / m);
        }
    }
}

}  // namespace

void Player::CircuitGlsMostUpSameColor(int32_t v) {
    // v is split between the two columns, the left one taking the odd point: v = 5 is worth 3 for
    // a left match and 2 for a right one.
    const int32_t up = static_cast<int32_t>((int64_t{v} + 1) / 2);
    const int32_t down = v / 2;
    for (int j = 0; j < kPlacements; ++j) {
        if (!candidateAllowed[j]) continue;
        const Placement pl = PlacementOf(plannedPiece, j);
        int32_t points = 0;
        if (topColours[pl.line] != 0 && pl.left == topColours[pl.line]) points += up;
        if (topColours[pl.line + 1] != 0 && pl.right == topColours[pl.line + 1]) points += down;
        candidateScores[j] += points;
        candidateScores[22 + j] += points;
    }
}

void Player::CircuitGlsManySameColorThisLine(int32_t v) {
    int32_t counts[kPlacements];
    for (int j = 0; j < kPlacements; ++j) {
        const Placement pl = PlacementOf(plannedPiece, j);
        counts[j] = CountAt(colourCounts, pl.left, pl.line) + CountAt(colourCounts, pl.right, pl.line + 1);
    }
    AddNormalised(*this, counts, v, v);
}

void Player::CircuitGlsManySameColorNeighborLine(int32_t v) {
    int32_t counts[kPlacements];
    for (int j = 0; j < kPlacements; ++j) {
        const Placement pl = PlacementOf(plannedPiece, j);
        const int L = pl.line;
        // The left crystal looks at columns L - 1 and L + 1, the right one, in L + 1, at L and L +
        // 2. On the outer lines this asks for column -1 or 12, for which CountAt gives 0.
        counts[j] = CountAt(colourCounts, pl.left, L - 1) + CountAt(colourCounts, pl.left, L + 1) +
                    CountAt(colourCounts, pl.right, L) + CountAt(colourCounts, pl.right, L + 2);
    }
    AddNormalised(*this, counts, v, v);
}

void Player::CircuitGlsNotShotTallLine(int32_t v) {
    int32_t m[12];
    for (int c = 0; c < 12; ++c) {
        const int32_t below = maxHeight - columnHeights[c];
        m[c] = below < v ? below : v;
    }
    for (int L = 0; L <= 10; ++L) {
        // Column 0 gives its line the larger half, column 11 the smaller one;
        // the inner columns give the larger half to the line on their left.
        const int32_t fromLeft = (L == 0) ? (m[0] + 1) / 2 : m[L] / 2;
        const int32_t fromRight = (L + 1 == 11) ? m[11] / 2 : (m[L + 1] + 1) / 2;
        const int32_t points = fromLeft + fromRight;
        for (int k : {L, L + 11, L + 22, L + 33}) candidateScores[k] += points;
    }
}

void Player::CircuitGlsShotLowLine(int32_t v) {
    for (int L = 0; L <= 10; ++L) {
        // The lower column decides: v = 6 with heights 2 and 9 gives 6 - 2 = 4 points. A line
        // whose lower column already reaches v gets nothing.
        const int32_t low = columnHeights[L] < columnHeights[L + 1] ? columnHeights[L] : columnHeights[L + 1];
        const int64_t d = int64_t{v} - low;
        if (d <= 0) continue;
        for (int k : {L, L + 11, L + 22, L + 33}) candidateScores[k] += static_cast<int32_t>(d);
    }
}

void Player::CircuitSideSameColor(int32_t groundValue, int32_t excitedValue) {
    // Crystals of colour directly beside a crystal landing in column c.
    auto beside = [this](int32_t colour, int c) {
        const int32_t row = columnHeights[c];
        // A full column has no landing row, and its height would index past the grid.
        if (row < 0 || row >= kRows) return 0;
        int32_t n = 0;
        if (c > 0 && fields[1][c - 1][row].content == colour) ++n;
        if (c < 10 && fields[1][c + 1][row].content == colour) ++n;
        return n;
    };
    int32_t counts[kPlacements];
    for (int j = 0; j < kPlacements; ++j) {
        const Placement pl = PlacementOf(plannedPiece, j);
        counts[j] = beside(pl.left, pl.line);
    }
    AddNormalised(*this, counts, groundValue, excitedValue);
}

void Player::CircuitGlsGrowthChain(int32_t v) {
    // With no chain above 0 the best stays 0, and each placement at 0 ties for it. Ties are not
    // shared out: each gets the full v.
    int32_t best = 0;
    for (const ChainScore& potential : groundPotentials) {
        if (potential.chain > best) best = potential.chain;
    }
    for (int j = 0; j < kPlacements; ++j) {
        if (groundPotentials[j].chain == best) candidateScores[j] += v;
    }
}

void Player::CircuitGlsGrowthAcquisitionSpirit(int32_t v) {
    int32_t best = 0;
    for (const ChainScore& potential : groundPotentials) {
        if (potential.score > best) best = potential.score;
    }
    for (int j = 0; j < kPlacements; ++j) {
        if (groundPotentials[j].score == best) candidateScores[j] += v;
    }
}

void Player::CircuitGlsNoSpiritCrystalLine(int32_t v) {
    for (int c = 0; c < 12; ++c) {
        // Empty column c is the right half of line c - 1 and the left half of line c. Column 3
        // raises entries 2, 13, 3 and 14; a line with two empty columns gets v twice.
        if (columnHeights[c] != 0) continue;
        if (c >= 1) {
            candidateScores[c - 1] += v;
            candidateScores[c + 10] += v;
        }
        if (c <= 10) {
            candidateScores[c] += v;
            candidateScores[c + 11] += v;
        }
    }
}

void Player::CircuitElsToreMaxChain(int32_t v) {
    for (int j = 0; j < kPlacements; ++j) {
        if (excitedResults[j].chain == bestExcitedChain) candidateScores[22 + j] += v;
    }
}

void Player::CircuitElsToreLargerChain(int32_t v) {
    for (int j = 0; j < kPlacements; ++j) {
        // With v = 3 and a best chain of 5, chain 5 earns 3 points, chain 3 earns 1, and chain 2
        // or less earns none.
        const int64_t points = int64_t{excitedResults[j].chain} - bestExcitedChain + v;
        if (points > 0) candidateScores[22 + j] += static_cast<int32_t>(points);
    }
}

void Player::CircuitElsToreMaxGain(int32_t v) {
    for (int j = 0; j < kPlacements; ++j) {
        if (excitedResults[j].score == bestExcitedScore) candidateScores[22 + j] += v;
    }
}

void Player::CircuitElsToreLargerGain(int32_t v) {
    if (v <= 0) return;
    // d is the score that buys one point: a best of 1000 with v = 4 makes it 250, so a score of
    // 600 earns 2. A best below v makes d 0, which must not reach the division.
    const int32_t d = bestExcitedScore / v;
    if (d <= 0) return;
    for (int j = 0; j < kPlacements; ++j) candidateScores[22 + j] += excitedResults[j].score / d;
}
