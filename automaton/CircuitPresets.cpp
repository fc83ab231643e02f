// Circuit value sets: copying an edited set and the built-in presets.
#include "battle/Player.h"

// Fills circuitValues, either by copying a whole set or by building one from a level and a round.
// A preset clears all 52 values first, so nothing of the former set survives and an unknown level
// leaves them all 0. Several values fall as the round number rises, through later and integer
// division.
void Player::SetCircuitValues(const CircuitValues& values) { circuitValues = values; }

void Player::SetCircuitPreset(int32_t level, int32_t round) {
    int32_t* v = circuitValues.v;
    for (int i = 0; i < kCircuitCount; ++i) v[i] = 0;
    const int32_t later = 7 - round;
    switch (level) {
        case LEVEL_DISCONNECT:
            // Round 1 gives 6 / 3 + 7 = 9 and round 7 gives 0 / 3 + 7 = 7. For rounds 1 to 7 each
            // formula here stays within 0..9.
            v[0] = later / 3 + 7;
            v[5] = 9;
            v[6] = 9;
            v[18] = 2;
            v[19] = 9;
            break;
        case LEVEL_NARROW:
            v[0] = later / 2 + 5;
            v[6] = later / 2 + 5;
            v[11] = 0;
            v[12] = 9;
            for (int i = 26; i <= 30; ++i) v[i] = 4;
            v[40] = 3;
            v[41] = 3;
            break;
        case LEVEL_BROAD:
            v[0] = 8 - round;
            v[1] = 1;
            v[20] = 4;
            v[21] = 5;
            v[24] = 9;
            for (int i = 26; i <= 31; ++i) v[i] = 4;
            v[34] = 4;
            v[44] = 9;
            v[45] = 9;
            v[47] = 9;
            v[48] = 9;
            break;
        case LEVEL_FRAWLESS:
            v[0] = later / 2 + 1;
            v[1] = 1;
            v[11] = 5;
            v[12] = 9;
            v[13] = 5;
            v[14] = 9;
            v[24] = 9;
            v[29] = 2;
            v[30] = 2;
            v[32] = 6;
            v[34] = 2;
            v[38] = 8;
            v[44] = 9;
            v[45] = 9;
            v[47] = 6;
            v[48] = 9;
            v[50] = 9;
            break;
        default: break;
    }
}
