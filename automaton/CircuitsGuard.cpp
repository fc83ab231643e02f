// Circuits that guard against losing, imitate stacking styles, or pick
// between ground and excited shots by the situation.
#include <initializer_list>
#include "battle/Player.h"
#include "frame/GameSystem.h"

namespace {

// Votes on the 44 candidate moves by adding to candidateScores or clearing candidateAllowed.
// Candidates 0..21 are the ground placements and 22..43 the same placements excited; within each
// half the first 11 are the lines unswapped, the next 11 swapped. The circuits read the column
// measures and best excited score left by the earlier think steps, so those must have run for the
// present piece. Some bonuses skip forbidden candidates, so CircuitDeathDodger has to come before
// them for its bans to count there.
constexpr int kGroundFirst = 0, kExcitedFirst = 22, kCandidates = 44;

// Calls f(line) for each line whose piece covers column c.
template <typename F>
void ForLinesCovering(int c, F f) {
    if (c >= 1) f(c - 1);
    if (c <= 10) f(c);
}

int32_t CrystalTotal(const int32_t (&heights)[12]) {
    int32_t total = 0;
    for (int32_t h : heights) total += h;
    return total;
}

// Covers the 22 candidates from first on; without onlyAllowed, forbidden ones gain score too but
// stay forbidden.
void AddRange(int32_t* scores, const uint8_t* allowed, int first, int32_t amount, bool onlyAllowed) {
    for (int k = first; k < first + 22; ++k) {
        if (!onlyAllowed || allowed[k]) scores[k] += amount;
    }
}

// The attack points of the best excited move at the present STELLA.
int64_t BestExcitedAttack(GameSystem& g, int32_t bestExcitedScore) {
    // The product is taken in 64 bits before the division: STELLA 150 and score 2000 give 3000.
    return static_cast<int64_t>(g.SceneGetStella()) * bestExcitedScore / 100;
}

// One orientation of a move into an edge column: its ground and excited
// candidates, the bottom crystal it lands there and the top crystal above it.
struct EdgeMove {
    int ground, excited;
    int32_t crystal, topCrystal;
};

// At 24 or more the move is forbidden, its excited form only when its crystal
// neither matches the column's top nor comes with a top crystal; at 23 the
// ground move is forbidden when it stacks two crystals there.
void DodgeEdgeColumn(uint8_t* allowed, int32_t height, int32_t top, const EdgeMove& move) {
    // A compacted column of 24 crystals fills rows 0..23, so one more lands in row 24; at 23 a
    // single crystal still fits below that row, two do not.
    if (height >= 24) {
        allowed[move.ground] = 0;
        if (!(top == move.crystal || move.topCrystal != 0)) allowed[move.excited] = 0;
    } else if (height == 23 && move.topCrystal != 0) {
        allowed[move.ground] = 0;
    }
}

// At 24 or more every move touching column c is forbidden; at 23 the ground
// moves that stack a top crystal on it.
void DodgeInnerColumn(uint8_t* allowed, int c, int32_t height, int32_t TL, int32_t TR) {
    if (height >= 24) {
        // For c = 5 these are 4, 5, 15, 16 on the ground and 26, 27, 37, 38 excited. Only columns
        // 1..10 may come here, since 0 would give index -1 and 11 index 44.
        for (int k : {c - 1, c, c + 10, c + 11, c + 21, c + 22, c + 32, c + 33}) allowed[k] = 0;
    } else if (height == 23) {
        // The left half of the piece lands on column c from line c unswapped or line c - 1
        // swapped; the right half is the mirror case.
        if (TL != 0) allowed[c] = allowed[c + 10] = 0;
        if (TR != 0) allowed[c + 11] = allowed[c - 1] = 0;
    }
}

}  // namespace

void Player::CircuitRandomiser(int32_t v) {
    if (v < 0) return;
    // Ruling out negatives keeps the modulus at 1 or more. With v = 9 a tie value of 12347 adds 7;
    // with v = 0 nothing is added.
    const int64_t modulus = static_cast<int64_t>(v) + 1;
    for (int k = 0; k < kCandidates; ++k) {
        if (candidateAllowed[k]) candidateScores[k] += static_cast<int32_t>(tieValues[k] % modulus);
    }
}

void Player::CircuitDeathDodger(int32_t) {
    const int32_t A = plannedPiece[PIECE_BL], B = plannedPiece[PIECE_BR];
    const int32_t TL = plannedPiece[PIECE_TL], TR = plannedPiece[PIECE_TR];
    uint8_t* allowed = candidateAllowed;
    // Unswapped, the piece's left half meets column 0 and its right half column 11; swapped, the
    // halves trade places, hence the crossed crystals in these four calls.
    DodgeEdgeColumn(allowed, columnHeights[0], topColours[0], EdgeMove{0, 22, A, TL});
    DodgeEdgeColumn(allowed, columnHeights[0], topColours[0], EdgeMove{11, 33, B, TR});
    DodgeEdgeColumn(allowed, columnHeights[11], topColours[11], EdgeMove{10, 32, B, TR});
    DodgeEdgeColumn(allowed, columnHeights[11], topColours[11], EdgeMove{21, 43, A, TL});
    for (int c = 1; c <= 10; ++c) DodgeInnerColumn(allowed, c, columnHeights[c], TL, TR);
    for (int k = 0; k < kCandidates; ++k) {
        if (candidateAllowed[k]) return;
    }
    // With every move forbidden, the excited half is opened again so that a choice remains; the
    // ground half stays closed.
    for (int k = kExcitedFirst; k < kCandidates; ++k) candidateAllowed[k] = 1;
}

void Player::CircuitTaraMimicrist(int32_t v) {
    for (int c = 0; c < kColumns; ++c) {
        if (columnHeights[c] >= 8) continue;
        // A line over two low columns is reached twice and gains 2 * v.
        ForLinesCovering(c, [&](int L) {
            candidateScores[L] += v;
            candidateScores[L + 11] += v;
        });
    }
}

void Player::CircuitKaeruMimicrist(int32_t v) {
    bool rightQualified = false;
    for (int c = 6; c < kColumns; ++c) {
        if (columnHeights[c] >= 16) continue;
        rightQualified = true;
        ForLinesCovering(c, [&](int L) {
            candidateScores[L] += v;
            candidateScores[L + 11] += v;
        });
    }
    // One right-hand column below 16 is enough to keep the left half out of the vote.
    if (rightQualified) return;
    for (int c = 0; c < 6; ++c) {
        if (columnHeights[c] >= 8) continue;
        ForLinesCovering(c, [&](int L) {
            candidateScores[L + 22] += v;
            candidateScores[L + 33] += v;
        });
    }
}

void Player::CircuitOverAllTwoThirdsTearer(int32_t v) {
    for (int32_t h : columnHeights) {
        if (h < 16) return;
    }
    AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, false);
}

void Player::CircuitOver30NCrystalsTearer(int32_t n, int32_t v) {
    // Both crystal-count tests are strict: with n = 4 in each, a total of exactly 120 triggers
    // neither.
    if (CrystalTotal(columnHeights) > 30LL * n) AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, false);
}

void Player::CircuitUnder30NCrystalsUpkeeper(int32_t n, int32_t v) {
    if (CrystalTotal(columnHeights) < 30LL * n) AddRange(candidateScores, candidateAllowed, kGroundFirst, v, false);
}

void Player::CircuitOver2NLinesBulletTearer(int32_t n, int32_t v) {
    // This test and its counterpart below both include the limit, so equal n at exactly 2880 * n
    // rewards both halves.
    if (BestExcitedAttack(GameOf(game), bestExcitedScore) >= 2880LL * n) {
        AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, false);
    }
}

void Player::CircuitUnder2NLinesBulletUpkeeper(int32_t n, int32_t v) {
    if (BestExcitedAttack(GameOf(game), bestExcitedScore) <= 2880LL * n) {
        AddRange(candidateScores, candidateAllowed, kGroundFirst, v, false);
    }
}

void Player::CircuitExcitedOverNeutralize5(int32_t v) {
    if (announcedNeutralize >= 5 && (maxHeight >= 17 || announcedBullets >= 97)) {
        AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, true);
    }
}

void Player::CircuitGroundUnderNeutralize4(int32_t v) {
    // Each announced neutralize costs two rows of headroom: 3 of them allow a maxHeight of up to
    // 18.
    if (announcedNeutralize <= 4 && maxHeight + 2LL * announcedNeutralize <= 24) {
        AddRange(candidateScores, candidateAllowed, kGroundFirst, v, true);
    }
}

void Player::CircuitGroundFewSpiritCrystal(int32_t v) {
    // The bonus shrinks by one per 24 crystals: v = 9 with 100 crystals gives 9 - 4 = 5, and below
    // 1 nothing is added.
    const int64_t d = static_cast<int64_t>(v) - CrystalTotal(columnHeights) / 24;
    if (d >= 1) AddRange(candidateScores, candidateAllowed, kGroundFirst, static_cast<int32_t>(d), true);
}

void Player::CircuitExcitedCauseFatalAttack(int32_t v) {
    GameSystem& g = GameOf(game);
    const int64_t b = static_cast<int64_t>(g.SceneGetOpponentSolChargeBullets(side)) + announcedBullets;
    const int64_t s = static_cast<int64_t>(g.SceneGetOpponentSolChargeNeutralize(side)) + announcedNeutralize;
    // Bullets count as whole rows of twelve: 96 of them add 8, which reaches 24 from a maxHeight
    // of 16.
    if (s >= 5 && b / 12 + maxHeight >= 24) AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, true);
}

void Player::CircuitExcitedAspireSpbt(int32_t v) {
    GameSystem& g = GameOf(game);
    const int64_t s = g.SceneGetOpponentAnnouncedNeutralize(side);
    const int64_t b = g.SceneGetOpponentAnnouncedBullets(side);
    // Below 288 bullets the square has to make up the rest: s = 30 needs b = 100.
    if (b >= 288 || s * s + b >= 1000) AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, true);
}

void Player::CircuitExcitedAspireKlbt(int32_t v) {
    // Here v is both limit and bonus: v = 5 acts while killGauge is below 60 and adds 5.
    if (killGauge < 12LL * v && (announcedNeutralize == 0 || announcedNeutralize >= 5)) {
        AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, true);
    }
}

void Player::CircuitExcitedKeepFatalBullets(int32_t v) {
    GameSystem& g = GameOf(game);
    if (g.SceneGetOpponentAnnouncedNeutralize(side) < 5) return;
    if (g.SceneGetOpponentAnnouncedBullets(side) > 288)
        AddRange(candidateScores, candidateAllowed, kExcitedFirst, v, false);
}
