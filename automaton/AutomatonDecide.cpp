// The computer opponent's decision (the circuits in order, then the walk)
// and its virtual pad.
#include "LunaMath.h"
#include "automaton/CircuitIndex.h"
#include "battle/Player.h"
#include "frame/GameInput.h"

namespace {

// Scores 44 possible shots, picks one and then works the buttons that carry it out.
// AutomatonDecide resets candidateScores and candidateAllowed, runs the circuits over them in four
// groups and lets ChooseCandidate store the winner in chosenCandidate. AutomatonInput turns that
// choice into hold counters over a number of calls: it steps the cursor to the line, swaps if
// needed and then shoots. It acts on whatever the last decision left, so the decision has to come
// first.
constexpr int kCandidates = 44;
constexpr int kGroundCandidates = 22;

using ClampedValues = int32_t[kCircuitCount];

// Values outside 0..9 (a damaged circuit file) count as the nearest of them.
int32_t Clamped(int32_t value) { return value < 0 ? 0 : (value > 9 ? 9 : value); }

// Relies on the order of the enum: a state inserted between PS_AIMING and PS_ERASING would count
// as in play without any change here.
bool InPlay(int32_t state) { return (state >= PS_AIMING && state <= PS_ERASING) || state == PS_TURN_END; }

void AddToGround(Player& p, int32_t amount) {
    for (int k = 0; k < kGroundCandidates; ++k) p.candidateScores[k] += amount;
}

void AddToExcited(Player& p, int32_t amount) {
    for (int k = kGroundCandidates; k < kCandidates; ++k) p.candidateScores[k] += amount;
}

// Stacks on the edge columns while they are below 16.
void HarpyMimicrist(Player& p, int32_t v) {
    if (p.columnHeights[0] < 16) {
        p.candidateScores[0] += v;
        p.candidateScores[11] += v;
    }
    if (p.columnHeights[11] < 16) {
        p.candidateScores[10] += v;
        p.candidateScores[21] += v;
    }
}

// Forbids every swap move.
void SkeletonMimicrist(Player& p) {
    // This clears permissions and leaves scores alone, so the circuit's value carries no weight: 1
    // and 9 have the same effect.
    for (int k = 11; k < kGroundCandidates; ++k) p.candidateAllowed[k] = 0;
    for (int k = 33; k < kCandidates; ++k) p.candidateAllowed[k] = 0;
}

// A ground shot while the announced garbage would not bury the field.
void ToReduceNeutralizeBulletDropper(Player& p, int32_t v) {
    const int32_t k = p.announcedNeutralize;
    // With maxHeight 10, an announced 6 adds the bonus but 9 does not, as from 9 up the field must
    // be below 8. Amounts under 5 or over 16 add nothing.
    if ((p.maxHeight < 16 && k >= 5 && k <= 8) || (p.maxHeight < 8 && k >= 9 && k <= 16)) AddToGround(p, v);
}

// The guards, the stacking styles and FOOL's wandering.
void ApplyGeneralCircuits(Player& p, const ClampedValues& v) {
    if (v[CI_RANDOMISER] > 0) p.CircuitRandomiser(v[CI_RANDOMISER]);
    if (v[CI_DEATH_DODGER] > 0) p.CircuitDeathDodger(v[CI_DEATH_DODGER]);
    if (v[CI_TARA_MIMICRIST] > 0) p.CircuitTaraMimicrist(v[CI_TARA_MIMICRIST]);
    if (v[CI_HARPY_MIMICRIST] > 0) HarpyMimicrist(p, v[CI_HARPY_MIMICRIST]);
    if (v[CI_KAERU_MIMICRIST] > 0) p.CircuitKaeruMimicrist(v[CI_KAERU_MIMICRIST]);
    if (v[CI_SKELETON_MIMICRIST] > 0) SkeletonMimicrist(p);
    // A value of 9 gives 540. While the timer is not zero, AutomatonInput ignores the chosen
    // candidate and wanders. A value of 0 leaves a running timer as it is.
    if (v[CI_FOOL] > 0) p.foolTimer = 60 * v[CI_FOOL];
}

// The circuits that choose between a ground and an excited shot.
void ApplyShotKindCircuits(Player& p, const ClampedValues& v) {
    if (v[CI_GROUND_SPIRIT_SHOOTER] > 0) AddToGround(p, v[CI_GROUND_SPIRIT_SHOOTER]);
    if (v[CI_EXCITED_SPIRIT_SHOOTER] > 0) AddToExcited(p, v[CI_EXCITED_SPIRIT_SHOOTER]);
    // Only the weight switches the circuit on; a parameter of 0 is valid and means a chain of 3.
    // This test and the next both include their limit, so with both parameters at 2 a best chain
    // of 5 raises ground and excited shots alike.
    if (v[CI_OVER_N3_CHAIN_TEARER_WEIGHT] > 0 && p.bestExcitedChain >= v[CI_OVER_N3_CHAIN_TEARER_PARAM] + 3)
        AddToExcited(p, v[CI_OVER_N3_CHAIN_TEARER_WEIGHT]);
    if (v[CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT] > 0 && p.bestExcitedChain <= v[CI_UNDER_N3_CHAIN_UPKEEPER_PARAM] + 3)
        AddToGround(p, v[CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT]);
    if (v[CI_OVER_ALL_TWO_THIRDS_TEARER] > 0) p.CircuitOverAllTwoThirdsTearer(v[CI_OVER_ALL_TWO_THIRDS_TEARER]);
    if (v[CI_OVER_30N_CRYSTALS_TEARER_WEIGHT] > 0)
        p.CircuitOver30NCrystalsTearer(v[CI_OVER_30N_CRYSTALS_TEARER_PARAM], v[CI_OVER_30N_CRYSTALS_TEARER_WEIGHT]);
    if (v[CI_UNDER_30N_CRYSTALS_UPKEEPER_WEIGHT] > 0)
        p.CircuitUnder30NCrystalsUpkeeper(v[CI_UNDER_30N_CRYSTALS_UPKEEPER_PARAM],
                                          v[CI_UNDER_30N_CRYSTALS_UPKEEPER_WEIGHT]);
    if (v[CI_OVER_2N_LINES_BULLET_TEARER_WEIGHT] > 0)
        p.CircuitOver2NLinesBulletTearer(v[CI_OVER_2N_LINES_BULLET_TEARER_PARAM],
                                         v[CI_OVER_2N_LINES_BULLET_TEARER_WEIGHT]);
    if (v[CI_UNDER_2N_LINES_BULLET_UPKEEPER_WEIGHT] > 0)
        p.CircuitUnder2NLinesBulletUpkeeper(v[CI_UNDER_2N_LINES_BULLET_UPKEEPER_PARAM],
                                            v[CI_UNDER_2N_LINES_BULLET_UPKEEPER_WEIGHT]);
    if (v[CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER] > 0)
        ToReduceNeutralizeBulletDropper(p, v[CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER]);
}

// The circuits that choose the line of a ground or an excited shot.
void ApplyLineCircuits(Player& p, const ClampedValues& v) {
    if (v[CI_GLS_MOST_UP_SAME_COLOR] > 0) p.CircuitGlsMostUpSameColor(v[CI_GLS_MOST_UP_SAME_COLOR]);
    if (v[CI_GLS_MANY_SAME_COLOR_THIS_LINE] > 0) p.CircuitGlsManySameColorThisLine(v[CI_GLS_MANY_SAME_COLOR_THIS_LINE]);
    if (v[CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE] > 0)
        p.CircuitGlsManySameColorNeighborLine(v[CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE]);
    if (v[CI_GLS_NOT_SHOT_TALL_LINE] > 0) p.CircuitGlsNotShotTallLine(v[CI_GLS_NOT_SHOT_TALL_LINE]);
    if (v[CI_GLS_SHOT_LOW_LINE] > 0) p.CircuitGlsShotLowLine(v[CI_GLS_SHOT_LOW_LINE]);
    // One call serves two circuits, so either value may be 0 here while the other is set.
    if (v[CI_GLS_SHOT_SIDE_SAME_COLOR] > 0 || v[CI_ELS_TORE_SIDE_SAME_COLOR] > 0)
        p.CircuitSideSameColor(v[CI_GLS_SHOT_SIDE_SAME_COLOR], v[CI_ELS_TORE_SIDE_SAME_COLOR]);
    if (v[CI_GLS_GROWTH_CHAIN] > 0) p.CircuitGlsGrowthChain(v[CI_GLS_GROWTH_CHAIN]);
    if (v[CI_GLS_GROWTH_ACQUISITION_SPIRIT] > 0)
        p.CircuitGlsGrowthAcquisitionSpirit(v[CI_GLS_GROWTH_ACQUISITION_SPIRIT]);
    if (v[CI_GLS_NO_SPIRIT_CRYSTAL_LINE] > 0) p.CircuitGlsNoSpiritCrystalLine(v[CI_GLS_NO_SPIRIT_CRYSTAL_LINE]);
    if (v[CI_ELS_TORE_MAX_CHAIN] > 0) p.CircuitElsToreMaxChain(v[CI_ELS_TORE_MAX_CHAIN]);
    if (v[CI_ELS_TORE_LARGER_CHAIN] > 0) p.CircuitElsToreLargerChain(v[CI_ELS_TORE_LARGER_CHAIN]);
    if (v[CI_ELS_TORE_MAX_GAIN] > 0) p.CircuitElsToreMaxGain(v[CI_ELS_TORE_MAX_GAIN]);
    if (v[CI_ELS_TORE_LARGER_GAIN] > 0) p.CircuitElsToreLargerGain(v[CI_ELS_TORE_LARGER_GAIN]);
}

// The circuits that weigh the attacks on both sides.
void ApplyAssessmentCircuits(Player& p, const ClampedValues& v) {
    if (v[CI_EXCITED_OVER_NEUTRALIZE5] > 0) p.CircuitExcitedOverNeutralize5(v[CI_EXCITED_OVER_NEUTRALIZE5]);
    if (v[CI_GROUND_UNDER_NEUTRALIZE4] > 0) p.CircuitGroundUnderNeutralize4(v[CI_GROUND_UNDER_NEUTRALIZE4]);
    if (v[CI_GROUND_FEW_SPIRIT_CRYSTAL] > 0) p.CircuitGroundFewSpiritCrystal(v[CI_GROUND_FEW_SPIRIT_CRYSTAL]);
    if (v[CI_EXCITED_CAUSE_FATAL_ATTACK] > 0) p.CircuitExcitedCauseFatalAttack(v[CI_EXCITED_CAUSE_FATAL_ATTACK]);
    if (v[CI_EXCITED_ASPIRE_SPBT] > 0) p.CircuitExcitedAspireSpbt(v[CI_EXCITED_ASPIRE_SPBT]);
    if (v[CI_EXCITED_ASPIRE_KLBT] > 0) p.CircuitExcitedAspireKlbt(v[CI_EXCITED_ASPIRE_KLBT]);
    if (v[CI_EXCITED_KEEP_FATAL_BULLETS] > 0) p.CircuitExcitedKeepFatalBullets(v[CI_EXCITED_KEEP_FATAL_BULLETS]);
}

}  // namespace

void Player::AutomatonDecide() {
    // Without this reset, scores would pile up from one decision to the next and earlier bans
    // would persist.
    for (int k = 0; k < kCandidates; ++k) {
        candidateScores[k] = 0;
        candidateAllowed[k] = 1;
    }
    int32_t v[kCircuitCount];
    // The circuits work on a clamped copy, which bounds their weights and parameters to 0..9;
    // circuitValues itself is not changed.
    for (int i = 0; i < kCircuitCount; ++i) v[i] = Clamped(circuitValues.v[i]);
    ApplyCircuits(v);
    ChooseCandidate();
}

// Every circuit with a value above 0, in the order of the circuit table.
void Player::ApplyCircuits(const int32_t (&v)[kCircuitCount]) {
    ApplyGeneralCircuits(*this, v);
    ApplyShotKindCircuits(*this, v);
    ApplyLineCircuits(*this, v);
    ApplyAssessmentCircuits(*this, v);
}

// The walk: the piece counter rotates the tie-break and leaves a few
// candidates out; with nothing allowed the aimed ground shot stays.
void Player::ChooseCandidate() {
    chosenCandidate = cursorLine;
    // Starting below 0 lets a candidate with score 0 win, so a choice is made even if no circuit
    // added anything. A negative score can't be chosen.
    int32_t best = -1;
    // Widened to 64 bits so that 12 * t and the end of the loop can't overflow for a large
    // counter.
    const int64_t n = pieceCounter;
    for (int64_t t = n; t < n + kCandidates; ++t) {
        // Steps of 12 modulo 44 visit every fourth candidate, and t / 11 shifts to the next set
        // after 11 steps. From counter 0 the walk goes 0, 12, 24, 36, 4 and so on, then 1, 13, and
        // reaches all 44. From counter 1 it ends on t = 44, which gives 4 a second time, and
        // candidate 0 is never visited.
        const int64_t raw = (t / 11 + 12 * t) % kCandidates;
        // The remainder takes the sign of the dividend, so a negative counter would otherwise
        // index before the arrays.
        const int k = static_cast<int>(raw < 0 ? raw + kCandidates : raw);
        // The comparison is strict, so among equal scores the one met first in the walk wins.
        if (candidateAllowed[k] == 1 && candidateScores[k] > best) {
            chosenCandidate = k;
            best = candidateScores[k];
        }
    }
}

void Player::AutomatonInput() {
    // These are references, so each assignment below changes the pad itself: 0 is released, and a
    // held button counts up by one per call.
    int32_t& left = holdCounters[BTN_LEFT];
    int32_t& right = holdCounters[BTN_RIGHT];
    int32_t& ground = holdCounters[BTN_A];
    int32_t& swap = holdCounters[BTN_B];
    int32_t& excited = holdCounters[BTN_C];
    if (foolTimer != 0 || !InPlay(state)) {
        // A draw of 0 pushes left and 1 pushes right; any other value releases both. Drawing the
        // same direction twice running keeps it held, so its counter goes on to 2.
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
        return;
    }
    const int32_t c = chosenCandidate;
    const int32_t line = c >= 0 ? c % 11 : -1;
    // Testing the old counter makes the press alternate 1, 0, 1, 0, so each step is a fresh press
    // and not a hold. With the cursor on 3 and the target on 6, right is pressed on every second
    // call until the lines match.
    left = (c != -1 && line < cursorLine && left == 0) ? 1 : 0;
    right = (c != -1 && line > cursorLine && right == 0) ? 1 : 0;
    if (state == PS_AIMING && c != -1) {
        if (line == cursorLine) {
            // Only candidates without a swap shoot here. One that still needs a swap sets both
            // shot counters to 0 on its line and is converted below first.
            ground = (c < 11) ? ground + 1 : 0;
            excited = (c >= 22 && c < 33) ? excited + 1 : 0;
        }
        // The swap doesn't wait for the cursor to arrive. Taking off 11 gives the same shot
        // without a swap, so 36 becomes 25, and the next call releases the button instead of
        // swapping back. Because c keeps the old number, the shot can come on the next call at the
        // earliest.
        if (c % 22 >= 11) {
            swap += 1;
            chosenCandidate = c - 11;
        } else {
            swap = 0;
        }
    } else {
        // Outside aiming, or with no candidate, the action buttons are released, so the next press
        // counts from 1 again.
        ground = 0;
        swap = 0;
        excited = 0;
    }
}
