// Circuit value sets: copying an edited set and the built-in presets.
#include <initializer_list>
#include "automaton/CircuitIndex.h"
#include "battle/Player.h"

namespace {

// Fills a player's circuitValues, the weights and parameters of the computer opponent, either by
// copying a whole edited set or by building the preset of a level. A preset clears the set first
// and then writes only what its level uses, so nothing survives from the values before. The round
// enters through the randomiser, and on one level the fool value too, both of which fall in steps
// as rounds go up; the rest is fixed per level. SetEach gives one value to a list of circuits.
void SetEach(int32_t* v, std::initializer_list<CircuitIndex> circuits, int32_t value) {
    for (CircuitIndex i : circuits) v[i] = value;
}

}  // namespace

void Player::SetCircuitValues(const CircuitValues& values) { circuitValues = values; }

void Player::SetCircuitPreset(int32_t level, int32_t round) {
    int32_t* v = circuitValues.v;
    // An unknown level leaves the whole set at zero, because the default case writes nothing.
    for (int i = 0; i < kCircuitCount; ++i) v[i] = 0;
    const int32_t later = 7 - round;
    switch (level) {
        case LEVEL_DISCONNECT:
            // Integer division makes steps: round 1 gives 6 / 3 + 7 = 9, round 4 gives 8 and round
            // 7 gives 7.
            v[CI_RANDOMISER] = later / 3 + 7;
            v[CI_SKELETON_MIMICRIST] = 9;
            v[CI_FOOL] = 9;
            v[CI_UNDER_30N_CRYSTALS_UPKEEPER_PARAM] = 2;
            v[CI_UNDER_30N_CRYSTALS_UPKEEPER_WEIGHT] = 9;
            break;
        case LEVEL_NARROW:
            v[CI_RANDOMISER] = later / 2 + 5;
            v[CI_FOOL] = later / 2 + 5;
            // Already 0 after the clearing loop, so only the weight below changes the set.
            v[CI_OVER_N3_CHAIN_TEARER_PARAM] = 0;
            v[CI_OVER_N3_CHAIN_TEARER_WEIGHT] = 9;
            SetEach(v,
                    {CI_GLS_MOST_UP_SAME_COLOR, CI_GLS_MANY_SAME_COLOR_THIS_LINE, CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE,
                     CI_GLS_NOT_SHOT_TALL_LINE, CI_GLS_SHOT_LOW_LINE},
                    4);
            v[CI_ELS_TORE_MAX_GAIN] = 3;
            v[CI_ELS_TORE_LARGER_GAIN] = 3;
            break;
        case LEVEL_BROAD:
            // Drops by one each round, from 7 in round 1 to 1 in round 7.
            v[CI_RANDOMISER] = 8 - round;
            v[CI_DEATH_DODGER] = 1;
            v[CI_OVER_2N_LINES_BULLET_TEARER_PARAM] = 4;
            v[CI_OVER_2N_LINES_BULLET_TEARER_WEIGHT] = 5;
            v[CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER] = 9;
            SetEach(v,
                    {CI_GLS_MOST_UP_SAME_COLOR, CI_GLS_MANY_SAME_COLOR_THIS_LINE, CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE,
                     CI_GLS_NOT_SHOT_TALL_LINE, CI_GLS_SHOT_LOW_LINE, CI_GLS_SHOT_SIDE_SAME_COLOR},
                    4);
            v[CI_GLS_NO_SPIRIT_CRYSTAL_LINE] = 4;
            v[CI_EXCITED_OVER_NEUTRALIZE5] = 9;
            v[CI_GROUND_UNDER_NEUTRALIZE4] = 9;
            v[CI_EXCITED_CAUSE_FATAL_ATTACK] = 9;
            v[CI_EXCITED_ASPIRE_SPBT] = 9;
            break;
        case LEVEL_FRAWLESS:
            v[CI_RANDOMISER] = later / 2 + 1;
            v[CI_DEATH_DODGER] = 1;
            v[CI_OVER_N3_CHAIN_TEARER_PARAM] = 5;
            v[CI_OVER_N3_CHAIN_TEARER_WEIGHT] = 9;
            v[CI_UNDER_N3_CHAIN_UPKEEPER_PARAM] = 5;
            v[CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT] = 9;
            v[CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER] = 9;
            v[CI_GLS_NOT_SHOT_TALL_LINE] = 2;
            v[CI_GLS_SHOT_LOW_LINE] = 2;
            v[CI_GLS_GROWTH_CHAIN] = 6;
            v[CI_GLS_NO_SPIRIT_CRYSTAL_LINE] = 2;
            v[CI_ELS_TORE_MAX_CHAIN] = 8;
            v[CI_EXCITED_OVER_NEUTRALIZE5] = 9;
            v[CI_GROUND_UNDER_NEUTRALIZE4] = 9;
            v[CI_EXCITED_CAUSE_FATAL_ATTACK] = 6;
            v[CI_EXCITED_ASPIRE_SPBT] = 9;
            v[CI_EXCITED_KEEP_FATAL_BULLETS] = 9;
            break;
        default: break;
    }
}
