// The computer opponent's decision (the circuits in order, then the walk)
// and its virtual pad.
#include "LunaMath.h"
#include "battle/Player.h"
#include "frame/GameInput.h"

namespace {

constexpr int kCandidates = 44;

// Values outside 0..9 (a damaged circuit file) count as the nearest of them.
int32_t Clamped(int32_t value) { return value < 0 ? 0 : (value > 9 ? 9 : value); }

// The range test relies on the declared order of the PS_ constants.
bool InPlay(int32_t state) { return (state >= PS_AIMING && state <= PS_ERASING) || state == PS_TURN_END; }

}  // namespace

void Player::AutomatonDecide() {
    for (int k = 0; k < kCandidates; ++k) {
        candidateScores[k] = 0;
        candidateAllowed[k] = 1;
    }
    int32_t v[kCircuitCount];
    // Clamps into a copy, so the stored circuit values stay untouched and ApplyCircuits can count
    // on 0..9.
    for (int i = 0; i < kCircuitCount; ++i) v[i] = Clamped(circuitValues.v[i]);
    ApplyCircuits(v);
    ChooseCandidate();
}

// Every circuit with a value above 0, in the order of the circuit table.
void Player::ApplyCircuits(const int32_t (&v)[kCircuitCount]) {
    auto addGround = [this](int32_t amount) {
        for (int k = 0; k < 22; ++k) candidateScores[k] += amount;
    };
    auto addExcited = [this](int32_t amount) {
        for (int k = 22; k < kCandidates; ++k) candidateScores[k] += amount;
    };
    if (v[0] > 0) CircuitRandomiser(v[0]);
    if (v[1] > 0) CircuitDeathDodger(v[1]);
    if (v[2] > 0) CircuitTaraMimicrist(v[2]);
    if (v[3] > 0) {
        // Favours the outermost lines, with and without a swap, as long as the edge column beside
        // them is below 16.
        if (columnHeights[0] < 16) {
            candidateScores[0] += v[3];
            candidateScores[11] += v[3];
        }
        if (columnHeights[11] < 16) {
            candidateScores[10] += v[3];
            candidateScores[21] += v[3];
        }
    }
    if (v[4] > 0) CircuitKaeruMimicrist(v[4]);
    if (v[5] > 0) {
        // Rules out each candidate that needs a swap, whatever its score.
        for (int k = 11; k < 22; ++k) candidateAllowed[k] = 0;
        for (int k = 33; k < kCandidates; ++k) candidateAllowed[k] = 0;
    }
    // A value of 3 sets 180; AutomatonInput ignores the chosen candidate until the timer is back
    // at 0.
    if (v[6] > 0) foolTimer = 60 * v[6];
    if (v[9] > 0) addGround(v[9]);
    if (v[10] > 0) addExcited(v[10]);
    // The offset of 3 turns a setting of 0..9 into a chain threshold of 3..12. At exactly the
    // threshold both this and the next rule can apply.
    if (v[12] > 0 && bestExcitedChain >= v[11] + 3) addExcited(v[12]);
    if (v[14] > 0 && bestExcitedChain <= v[13] + 3) addGround(v[14]);
    if (v[15] > 0) CircuitOverAllTwoThirdsTearer(v[15]);
    if (v[17] > 0) CircuitOver30NCrystalsTearer(v[16], v[17]);
    if (v[19] > 0) CircuitUnder30NCrystalsUpkeeper(v[18], v[19]);
    if (v[21] > 0) CircuitOver2NLinesBulletTearer(v[20], v[21]);
    if (v[23] > 0) CircuitUnder2NLinesBulletUpkeeper(v[22], v[23]);
    if (v[24] > 0) {
        const int32_t k = announcedNeutralize;
        // A mid-sized neutralize of 5 to 8 counts while the stack is under 16, a larger one of 9
        // to 16 only under 8; values outside 5..16 add nothing.
        if ((maxHeight < 16 && k >= 5 && k <= 8) || (maxHeight < 8 && k >= 9 && k <= 16)) addGround(v[24]);
    }
    if (v[26] > 0) CircuitGlsMostUpSameColor(v[26]);
    if (v[27] > 0) CircuitGlsManySameColorThisLine(v[27]);
    if (v[28] > 0) CircuitGlsManySameColorNeighborLine(v[28]);
    if (v[29] > 0) CircuitGlsNotShotTallLine(v[29]);
    if (v[30] > 0) CircuitGlsShotLowLine(v[30]);
    if (v[31] > 0 || v[37] > 0) CircuitSideSameColor(v[31], v[37]);
    if (v[32] > 0) CircuitGlsGrowthChain(v[32]);
    if (v[33] > 0) CircuitGlsGrowthAcquisitionSpirit(v[33]);
    if (v[34] > 0) CircuitGlsNoSpiritCrystalLine(v[34]);
    if (v[38] > 0) CircuitElsToreMaxChain(v[38]);
    if (v[39] > 0) CircuitElsToreLargerChain(v[39]);
    if (v[40] > 0) CircuitElsToreMaxGain(v[40]);
    if (v[41] > 0) CircuitElsToreLargerGain(v[41]);
    if (v[44] > 0) CircuitExcitedOverNeutralize5(v[44]);
    if (v[45] > 0) CircuitGroundUnderNeutralize4(v[45]);
    if (v[46] > 0) CircuitGroundFewSpiritCrystal(v[46]);
    if (v[47] > 0) CircuitExcitedCauseFatalAttack(v[47]);
    if (v[48] > 0) CircuitExcitedAspireSpbt(v[48]);
    if (v[49] > 0) CircuitExcitedAspireKlbt(v[49]);
    if (v[50] > 0) CircuitExcitedKeepFatalBullets(v[50]);
}

// The walk: the piece counter rotates the tie-break and leaves a few
// candidates out; with nothing allowed the aimed ground shot stays.
void Player::ChooseCandidate() {
    chosenCandidate = cursorLine;
    int32_t best = -1;
    const int64_t n = pieceCounter;
    for (int64_t t = n; t < n + kCandidates; ++t) {
        // Steps of 12 scatter the order: from t = 0 it visits 0, 12, 24, 36, 4, and the t / 11
        // term shifts by one after 11 steps to reach the rest. Starting at t = 1, index 4 comes up
        // twice and 0 is missed.
        const int64_t raw = (t / 11 + 12 * t) % kCandidates;
        const int k = static_cast<int>(raw < 0 ? raw + kCandidates : raw);
        // The strict comparison lets the first candidate visited win a tie. Starting from -1, a
        // score of 0 can be chosen but a negative one can't.
        if (candidateAllowed[k] == 1 && candidateScores[k] > best) {
            chosenCandidate = k;
            best = candidateScores[k];
        }
    }
}

void Player::AutomatonInput() {
    int32_t& left = holdCounters[BTN_LEFT];
    int32_t& right = holdCounters[BTN_RIGHT];
    int32_t& ground = holdCounters[BTN_A];
    int32_t& swap = holdCounters[BTN_B];
    int32_t& excited = holdCounters[BTN_C];
    if (foolTimer != 0 || !InPlay(state)) {
        const int32_t r = LunaRand::GetInt(0, 60);
        if (r == 0) {
            left += 1;
            right = 0;
        } else if (r == 1) {
            left = 0;
            right += 1;
        } else {
            left = 0;
            right = 0;
        }
        // Leaves the shot and swap counters as they were.
        return;
    }
    const int32_t c = chosenCandidate;
    const int32_t line = c >= 0 ? c % 11 : -1;
    // Requiring a count of 0 makes the pad tap instead of hold: with the cursor at 5 and the
    // target at 2, left goes 1, 0, 1 on successive calls.
    left = (c != -1 && line < cursorLine && left == 0) ? 1 : 0;
    right = (c != -1 && line > cursorLine && right == 0) ? 1 : 0;
    if (state == PS_AIMING && c != -1) {
        // Shots wait for the cursor to arrive. A candidate still needing its swap matches neither
        // range, so both shot counters stay at 0.
        if (line == cursorLine) {
            ground = (c < 11) ? ground + 1 : 0;
            excited = (c >= 22 && c < 33) ? excited + 1 : 0;
        }
        // The swap needn't wait for the cursor. Candidate 36 gives 14 here, so swap is pressed and
        // the choice becomes 25, the same line without a swap, which the next call can shoot.
        if (c % 22 >= 11) {
            swap += 1;
            chosenCandidate = c - 11;
        } else {
            swap = 0;
        }
    } else {
        ground = 0;
        swap = 0;
        excited = 0;
    }
}
