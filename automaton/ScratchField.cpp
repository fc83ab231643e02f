// The computer opponent's compact working grids and their settle loop.
#include "automaton/ScratchField.h"
#include <cstring>

namespace {

// Simulates chains on compact grids that keep track of the used rows per column. A grid comes in
// through Load or CopyFrom, SettleScratch runs it to rest, and Store writes it back. Each settle
// round spreads excitement over groups, erases the excited groups, excites what hangs above the
// new holes and lets the columns fall, until a wave erases nothing. Cells at or above top hold
// stale data, so each read has to be checked against top first.
constexpr int kStepColumn[4] = {1, 0, -1, 0};
constexpr int kStepRow[4] = {0, 1, 0, -1};
// The three step tables share one index: entry d gives the column step, the row step and the link
// bit of the same direction. Rows count upward.
constexpr uint32_t kStepLink[4] = {LINK_RIGHT, LINK_UP, LINK_LEFT, LINK_DOWN};

struct Settler {
    ScratchField& f;
    bool loneStays;
    bool* changed;  // columns that lost a crystal

    bool Matches(int c, int r, int32_t colour) const {
        // The bounds and top tests must come before the cell reads. A sealed crystal never
        // matches, so groups do not spread through it.
        return c >= 0 && c < kColumns && r >= 0 && r < f.top[c] && f.content[c][r] == colour && f.seal[c][r] == 0;
    }

    void Excite(int c, int r) {
        f.visited[c][r] = f.pass;
        f.excited[c][r] = 1;
        const int32_t colour = f.content[c][r];
        int matching = 0;
        for (int d = 0; d < 4; ++d) {
            const int nc = c + kStepColumn[d], nr = r + kStepRow[d];
            if (!Matches(nc, nr, colour)) continue;
            // Neighbours already visited count too. Otherwise the last crystal reached in a group
            // would find no unvisited partner and cool down as if it were alone.
            ++matching;
            if (f.visited[nc][nr] != f.pass) Excite(nc, nr);
        }
        if (matching == 0 && !loneStays) f.excited[c][r] = 0;
    }

    void Erase(int c, int r, int32_t& counter, int32_t& erased) {
        // The colour is read before the cell is cleared, since the neighbours are compared with
        // it. counter collects this group, erased the whole wave.
        const int32_t colour = f.content[c][r];
        f.visited[c][r] = f.pass;
        f.content[c][r] = 0;
        f.excited[c][r] = 0;
        changed[c] = true;
        ++counter;
        ++erased;
        for (int d = 0; d < 4; ++d) {
            const int nc = c + kStepColumn[d], nr = r + kStepRow[d];
            if (Matches(nc, nr, colour) && f.visited[nc][nr] != f.pass) Erase(nc, nr, counter, erased);
        }
    }
};

}  // namespace

void ScratchField::Load(const FieldCell (&grid)[kColumns][kRows]) {
    for (int c = 0; c < kColumns; ++c) {
        // The search runs down from the top row, so holes below the highest crystal stay inside
        // the used rows.
        int used = kRows;
        while (used > 0 && grid[c][used - 1].content == 0) --used;
        top[c] = used;
        for (int r = 0; r < used; ++r) {
            const FieldCell& cell = grid[c][r];
            content[c][r] = cell.content;
            seal[c][r] = cell.seal;
            excited[c][r] = cell.excited;
        }
    }
}

void ScratchField::CopyFrom(const ScratchField& other) {
    for (int c = 0; c < kColumns; ++c) {
        // Only used rows are copied; what the target holds above them is stale but hidden by top.
        // The visit marks and pass number stay the target's own.
        const int used = other.top[c];
        top[c] = used;
        std::memcpy(content[c], other.content[c], sizeof(int32_t) * static_cast<size_t>(used));
        std::memcpy(seal[c], other.seal[c], sizeof(int32_t) * static_cast<size_t>(used));
        std::memcpy(excited[c], other.excited[c], static_cast<size_t>(used));
    }
}

void ScratchField::Extend(int c, int rows) {
    if (rows > kRows) rows = kRows;
    // The new rows may hold leftovers from an earlier, taller column, so they are cleared before
    // top exposes them. From top 3 to rows 5, rows 3 and 4 are cleared; a smaller rows changes
    // nothing.
    for (int r = top[c]; r < rows; ++r) {
        content[c][r] = 0;
        seal[c][r] = 0;
        excited[c][r] = 0;
    }
    if (rows > top[c]) top[c] = rows;
}

void ScratchField::Store(FieldCell (&grid)[kColumns][kRows]) const {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < top[c]; ++r) {
            FieldCell& cell = grid[c][r];
            cell.visited = 0;
            cell.content = content[c][r];
            cell.excited = excited[c][r];
            cell.seal = seal[c][r];
            uint32_t links = 0;
            if (content[c][r] != 0 && seal[c][r] == 0) {
                for (int d = 0; d < 4; ++d) {
                    const int nc = c + kStepColumn[d], nr = r + kStepRow[d];
                    if (nc < 0 || nc >= kColumns || nr < 0 || nr >= top[nc]) continue;
                    // Links join unsealed crystals of equal colour. Each direction is met once, so
                    // adding the bits equals combining them.
                    if (content[nc][nr] == content[c][r] && seal[nc][nr] == 0) links += kStepLink[d];
                }
            }
            cell.links = links;
        }
        // Above: empty up to where the grid was empty already.
        for (int r = top[c]; r < kRows; ++r) {
            FieldCell& cell = grid[c][r];
            // Clearing ends at the first empty cell: with top 4 and old crystals up to row 9, rows
            // 4 to 9 are cleared and row 10 ends the loop. Anything above such a cell is left as
            // it is.
            if (cell.content == 0 && cell.links == 0 && cell.excited == 0 && cell.seal == 0) break;
            cell.content = 0;
            cell.links = 0;
            cell.excited = 0;
            cell.seal = 0;
            cell.visited = 0;
        }
    }
}

void ScratchField::NewPass() {
    pass = static_cast<uint16_t>(pass + 1);
    // A cell counts as visited when its mark equals pass, so a new number resets them all at no
    // cost. After 65535 the number wraps to 0, and old marks could match again, so they are wiped
    // and counting restarts at 1.
    if (pass == 0) {
        std::memset(visited, 0, sizeof visited);
        pass = 1;
    }
}

void ScratchField::Compact() {
    const bool all[kColumns] = {true, true, true, true, true, true, true, true, true, true, true, true};
    Compact(all);
}

void ScratchField::Compact(const bool (&columns)[kColumns]) {
    for (int c = 0; c < kColumns; ++c) {
        if (!columns[c]) continue;
        int write = 0;
        int32_t* colours = content[c];
        for (int r = 0; r < top[c]; ++r) {
            if (colours[r] == 0) continue;
            // write never passes r, so crystals keep their order: 3, 0, 5 becomes 3, 5 with top 2.
            // When both are equal the crystal is already in place, and the clearing below would
            // delete it.
            if (r > write) {
                colours[write] = colours[r];
                excited[c][write] = excited[c][r];
                seal[c][write] = seal[c][r];
                colours[r] = 0;
                excited[c][r] = 0;
                seal[c][r] = 0;
            }
            ++write;
        }
        // A crystal left in the last row has no room above it and is lost.
        if (write == kRows) {
            colours[kRows - 1] = 0;
            excited[c][kRows - 1] = 0;
            seal[c][kRows - 1] = 0;
            write = kRows - 1;
        }
        top[c] = write;
    }
}

bool ScratchField::Exposed(int c, int r) const {
    if (r < 0 || r >= 24 || r >= top[c] || content[c][r] == 0 || seal[c][r] != 0) return false;
    // An empty neighbour at the left, right or above exposes a crystal. The field's side walls do
    // not count as empty, and the cell below is not looked at.
    if (c > 0 && (r >= top[c - 1] || content[c - 1][r] == 0)) return true;
    if (c < kColumns - 1 && (r >= top[c + 1] || content[c + 1][r] == 0)) return true;
    return r + 1 >= top[c] || content[c][r + 1] == 0;
}

namespace {

// A cell to visit: the start cell when one is given, then every cell of the
// columns to scan.
template <typename Visit>
void VisitCells(const ScratchField& field, const bool (&scan)[kColumns], bool fromStart, int startColumn, int startRow,
                Visit visit) {
    // The start cell may come up again in the scan, so visitors have to check the visit marks
    // themselves.
    if (fromStart) visit(startColumn, startRow);
    for (int c = 0; c < kColumns; ++c) {
        if (!scan[c]) continue;
        for (int r = 0; r < field.top[c]; ++r) visit(c, r);
    }
}

// What one chain wave erased.
struct Wave {
    int32_t erased = 0;
    int32_t largest = 0;
    int32_t colours = 0;
};

Wave EraseWave(Settler& s, ScratchField& field, const bool (&scan)[kColumns], bool fromStart, int startColumn,
               int startRow) {
    // The spreading pass has just marked the excited crystals as visited; under the same pass
    // number they would all be skipped.
    field.NewPass();
    Wave wave;
    bool colourSeen[4] = {false, false, false, false};
    VisitCells(field, scan, fromStart, startColumn, startRow, [&](int c, int r) {
        if (!field.excited[c][r] || field.visited[c][r] == field.pass || field.content[c][r] == 0) return;
        // Colours 1 to 4 take flags 0 to 3; the mask keeps a larger value inside the array.
        colourSeen[(field.content[c][r] - 1) & 3] = true;
        int32_t counter = 0;
        s.Erase(c, r, counter, wave.erased);
        if (counter > wave.largest) wave.largest = counter;
    });
    for (bool seen : colourSeen) wave.colours += seen ? 1 : 0;
    return wave;
}

// Everything unsealed above a hole becomes excited.
void ExciteAboveHoles(ScratchField& field, const bool (&changed)[kColumns]) {
    for (int c = 0; c < kColumns; ++c) {
        if (!changed[c]) continue;
        bool aboveHole = false;
        for (int r = 0; r < field.top[c]; ++r) {
            // Scanning upward finds the hole before the crystals over it. This has to run before
            // Compact, which closes the holes.
            if (field.content[c][r] == 0) {
                aboveHole = true;
            } else if (aboveHole && field.seal[c][r] == 0) {
                field.excited[c][r] = 1;
            }
        }
    }
}

}  // namespace

void SettleScratch(Player& player, ScratchField& field, bool ignitionGrid, int startColumn, int startRow) {
    player.simScore = 0;
    player.simChain = 0;
    player.simErased = 1;
    // Holes can only open in columns that lost crystals, and after a wave
    // only the crystals that fell there are excited, so later rounds look
    // only at the columns the last wave changed. The first looks at all,
    // or only at the start cell when one is given.
    const bool started = startColumn >= 0;
    bool changed[kColumns];
    bool scan[kColumns];
    // Without a start cell every column counts as changed, so holes already in the field are also
    // handled in the first round. With one, only the columns Erase marks are.
    for (int c = 0; c < kColumns; ++c) changed[c] = scan[c] = !started;
    Settler s{field, false, changed};
    bool first = true;
    while (player.simErased > 0) {
        const bool fromStart = first && started;
        // Excitement spreads over whole groups; a lone crystal cools down.
        s.loneStays = ignitionGrid && player.simChain == 0;
        field.NewPass();
        VisitCells(field, scan, fromStart, startColumn, startRow, [&](int c, int r) {
            if (field.excited[c][r] && field.visited[c][r] != field.pass && field.content[c][r] != 0 &&
                field.seal[c][r] == 0) {
                s.Excite(c, r);
            }
        });
        const Wave wave = EraseWave(s, field, scan, fromStart, startColumn, startRow);
        player.simErased = wave.erased;
        if (wave.erased > 0) {
            player.simChain += 1;
            player.simGroup = wave.largest;
            player.simColours = wave.colours;
            // The chain number is raised first because the bonus depends on it. A bonus of 3 for 5
            // erased crystals adds 3 * 5 * 10 = 150.
            player.simScore += player.WaveBonus(player.simChain, wave.colours, wave.largest) * wave.erased * 10;
        }
        ExciteAboveHoles(field, changed);
        // The crystals fall.
        field.Compact(changed);
        for (int c = 0; c < kColumns; ++c) {
            // The columns changed now are the ones to scan next. changed is cleared in place
            // because the Settler keeps a pointer to it.
            scan[c] = changed[c];
            changed[c] = false;
        }
        first = false;
    }
}
