// A compact working copy of a grid for the computer opponent's simulations.
//
// The settle loop here follows the same rules as Player::SettleLoop on the
// FieldCell grids (links and excitement, chain waves, floating crystals,
// compaction) but only visits the rows that hold crystals, so the hundreds
// of ignitions of one think step stay cheap. Empty cells carry no state
// here: a crystal written into an empty cell starts plain and unsealed.
#pragma once
#include <cstdint>
#include "battle/Player.h"

struct ScratchField {
    int32_t content[kColumns][kRows];
    int32_t seal[kColumns][kRows];
    uint8_t excited[kColumns][kRows];
    uint16_t visited[kColumns][kRows];  // visited in the pass numbered pass
    uint16_t pass;
    int32_t top[kColumns];  // rows at and above top[c] are empty

    void Load(const FieldCell (&grid)[kColumns][kRows]);
    void CopyFrom(const ScratchField& other);
    // Raises column c's used rows to at least rows, emptying the new ones.
    void Extend(int c, int rows);
    // Writes the grid back, with the link bits of its crystals; cells above
    // the crystals are emptied up to the first one that already was.
    void Store(FieldCell (&grid)[kColumns][kRows]) const;
    // Instant gravity, as Player::CompactField, on the columns marked.
    void Compact(const bool (&columns)[kColumns]);
    void Compact();
    // Starts a new pass: nothing counts as visited.
    void NewPass();
    bool Exposed(int c, int r) const;
};

// The settle loop on a scratch field, accumulating the player's sim*
// members; ignitionGrid keeps a lone excited crystal excited before the
// first wave, as on grid 3. A start cell may be given when the field is
// compact and that cell is its only excited crystal.
void SettleScratch(Player& player, ScratchField& field, bool ignitionGrid, int startColumn = -1, int startRow = -1);
