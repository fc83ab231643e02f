// One frame of a side: cursor, swap and shots, gravity, links, excitement, seals.
#include "battle/Player.h"
#include "frame/GameSound.h"

namespace {

// A held direction fires on the press and then on held frames 8, 11, 14, ...
bool Fires(int32_t counter) { return counter == 1 || (counter > 6 && counter % 3 == 2); }

// The four neighbours in the order right, up, left, down.
constexpr int kDirections = 4;
// The three tables are read with the same index, so an entry moved in one must move in all of
// them.
constexpr int kStepColumn[kDirections] = {1, 0, -1, 0};
constexpr int kStepRow[kDirections] = {0, 1, 0, -1};
constexpr uint32_t kStepLink[kDirections] = {LINK_RIGHT, LINK_UP, LINK_LEFT, LINK_DOWN};

}  // namespace

// Input is read before the cursor and state handlers use it, and the timers run down last. A
// waitCounter set to 2 in the switch is 1 after this update and 0 after the next, so the update
// after that acts on it.
void Player::Update() {
    if (automaton) {
        AutomatonThink();
        AutomatonInput();
    } else {
        ReadPad();
    }
    MoveCursor();
    switch (state) {
        case PS_AIMING: HandleShotInput(); break;
        case PS_FALLING: FallStep(); break;
        case PS_LANDED:
            if (waitCounter == 0) CheckChain(0);
            break;
        case PS_ERASING:
            if (waitCounter == 0) {
                SetState(PS_FALLING);
                // Must happen before the first FallStep: once the crystals have dropped, the holes
                // that mark them as floating are gone. FallStep carries the flag down with each
                // crystal.
                ExciteFloating(0);
            }
            break;
        case PS_TURN_END:
            if (waitCounter == 0) SetState(PS_AIMING);
            break;
        default: break;
    }
    frameCounter += 1;
    if (waitCounter > 0) --waitCounter;
    if (dropDelay > 0) --dropDelay;
    if (swapTimer > 0) --swapTimer;
    UpdateDisplayCounters();
}

void Player::MoveCursor() {
    if (state == PS_OUT || state == PS_LOSE_BANNER) return;
    if (cursorLine > 0 && Fires(holdCounters[2])) {
        cursorLine -= 1;
        GameSound::PlayEffect(side, SE_CHARACTOR_MOVE);
    }
    // The limit of 10 leaves room for the piece's second column at cursorLine + 1. With both
    // directions firing at 5, the cursor goes to 4 and back to 5.
    if (cursorLine < 10 && Fires(holdCounters[3])) {
        cursorLine += 1;
        GameSound::PlayEffect(side, SE_CHARACTOR_MOVE);
    }
}

// Combinations are tested before single buttons, and one branch runs per call. Shots accept a held
// button, so holding it fires again at the next aiming state. A lone swap needs a count of exactly
// 1, or holding it would flip the piece every frame.
void Player::HandleShotInput() {
    const int32_t g = holdCounters[4];
    const int32_t s = holdCounters[5];
    const int32_t e = holdCounters[6];
    if (g > 0 && s > 0) {
        SwapPiece();
        Shoot(false);
    } else if (e > 0 && s > 0) {
        SwapPiece();
        Shoot(true);
    } else if (g > 0) {
        Shoot(false);
    } else if (s == 1) {
        SwapPiece();
    } else if (e > 0) {
        Shoot(true);
    }
}

// Mirrors both rows: BL 1, BR 2, TL 3, TR 4 becomes 2, 1, 4, 3. It must run before Shoot, which
// copies piece into the field.
void Player::SwapPiece() {
    int32_t t = piece[PIECE_BL];
    piece[PIECE_BL] = piece[PIECE_BR];
    piece[PIECE_BR] = t;
    t = piece[PIECE_TL];
    piece[PIECE_TL] = piece[PIECE_TR];
    piece[PIECE_TR] = t;
    swapTimer = 4;
}

void Player::Shoot(bool excited) {
    const int L = cursorLine;
    // The order matches the piece indices: lower pair in row 24, upper pair in row 25. Cursor 10
    // fills columns 10 and 11.
    FieldCell* targets[4] = {&fields[0][L][24], &fields[0][L + 1][24], &fields[0][L][25], &fields[0][L + 1][25]};
    for (int i = 0; i < 4; ++i) {
        targets[i]->content = piece[i];
        targets[i]->excited = excited ? 1 : 0;
    }
    SetState(PS_FALLING);
    GameSound::PlayEffect(side, excited ? SE_SHOT_BLOCK2 : SE_SHOT_BLOCK1);
    if (automaton) AutomatonStartThinking();
}

// Lowers everything above each column's lowest hole by one row per call. From the bottom up, 1 0 0
// 2 becomes 1 0 2 0, then 1 2 0 0. The next call moves nothing and switches to PS_LANDED.
void Player::FallStep() {
    int moves = 0;
    for (int c = 0; c < kColumns; ++c) {
        FieldCell* column = fields[0][c];
        int hole = -1;
        for (int r = 0; r < kRows - 1; ++r) {
            if (column[r].content == 0) {
                hole = r;
                break;
            }
        }
        if (hole >= 0) {
            // A crystal directly over the lowest hole lands in this step, hence the sound, at most
            // once per column.
            if (column[hole + 1].content != 0) GameSound::PlayEffect(side, SE_GROUND_BLOCK);
            for (int r = hole; r < kRows - 1; ++r) {
                const FieldCell& above = column[r + 1];
                column[r].content = above.content;
                column[r].excited = above.excited;
                column[r].seal = above.seal;
                if (above.content != 0) ++moves;
            }
        }
        // Nothing shifts into the top row, so it is emptied here, even in a column without a hole.
        column[kRows - 1].content = 0;
        column[kRows - 1].excited = 0;
        column[kRows - 1].seal = 0;
    }
    if (moves == 0) SetState(PS_LANDED);
}

// Rebuilds the links from nothing, then spreads excitement through each connected group. Sealed
// cells take part in neither pass.
void Player::UpdateLinks(int32_t grid) {
    auto& cells = fields[grid];
    for (auto& column : cells) {
        for (FieldCell& cell : column) {
            cell.links = 0;
            cell.visited = 0;
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const FieldCell& cell = cells[c][r];
            if (!cell.visited && cell.content != 0 && cell.seal == 0) {
                int32_t counter = 0;
                LinkGroup(c, r, counter, grid);
            }
        }
    }
    for (auto& column : cells) {
        // The link pass left its marks on the cells, and the excitement pass would skip them
        // without this reset.
        for (FieldCell& cell : column) cell.visited = 0;
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const FieldCell& cell = cells[c][r];
            if (!cell.visited && cell.excited && cell.content != 0 && cell.seal == 0) ExciteGroup(c, r, grid);
        }
    }
}

void Player::LinkGroup(int32_t column, int32_t row, int32_t& counter, int32_t grid) {
    auto& cells = fields[grid];
    FieldCell& cell = cells[column][row];
    cell.visited = 1;
    counter += 1;
    for (int d = 0; d < kDirections; ++d) {
        const int c = column + kStepColumn[d];
        const int r = row + kStepRow[d];
        if (c < 0 || c >= kColumns || r < 0 || r >= kRows) continue;
        const FieldCell& next = cells[c][r];
        if (next.content != cell.content || next.seal != 0) continue;
        // Recorded before the visited test, so both cells of a pair get their link: the left one
        // LINK_RIGHT, the right one LINK_LEFT. Adding works because links starts at zero and each
        // direction is tried once.
        cell.links += kStepLink[d];
        if (!next.visited) LinkGroup(c, r, counter, grid);
    }
}

void Player::ExciteGroup(int32_t column, int32_t row, int32_t grid) {
    auto& cells = fields[grid];
    FieldCell& cell = cells[column][row];
    cell.visited = 1;
    cell.excited = 1;
    int matching = 0;
    for (int d = 0; d < kDirections; ++d) {
        const int c = column + kStepColumn[d];
        const int r = row + kStepRow[d];
        if (c < 0 || c >= kColumns || r < 0 || r >= kRows) continue;
        const FieldCell& next = cells[c][r];
        if (next.content != cell.content || next.seal != 0) continue;
        // Visited neighbours count as well, otherwise the last cell reached in a group would look
        // alone and lose its excitement.
        ++matching;
        if (!next.visited) ExciteGroup(c, r, grid);
    }
    // A lone crystal stays excited only on the ignition grid before its first wave.
    if (matching == 0 && !(grid == 3 && simChain == 0)) cell.excited = 0;
}

// Scans upward, so 1 0 2 3 excites 2 and 3. A sealed cell above a hole is not excited, but
// crystals higher up still are.
void Player::ExciteFloating(int32_t grid) {
    for (auto& column : fields[grid]) {
        bool aboveHole = false;
        for (FieldCell& cell : column) {
            if (cell.content == 0) {
                aboveHole = true;
            } else if (aboveHole && cell.seal == 0) {
                cell.excited = 1;
            }
        }
    }
}

// With n of 3, a seal of 5 drops to 2, and a seal of 3 ends at 0 and counts as freed. Each column
// stops at its first empty cell. Links are rebuilt only when a seal opened, since that cell can
// now join its neighbours.
void Player::CountDownSeals(int32_t n) {
    int freed = 0;
    for (auto& column : fields[0]) {
        for (FieldCell& cell : column) {
            if (cell.seal > 0) {
                cell.seal = (cell.seal > n) ? cell.seal - n : 0;
                if (cell.seal == 0) ++freed;
            }
            if (cell.content == 0) break;
        }
    }
    if (freed > 0) UpdateLinks(0);
}

// Gives the highest row index of an unbroken stack, so 25 crystals return 24, the value CheckChain
// treats as out. An empty field and a single bottom crystal both return 0.
int32_t Player::GetTopRow() const {
    int32_t top = 0;
    for (const auto& column : fields[0]) {
        int r = 0;
        while (r < kRows && column[r].content != 0) ++r;
        if (r - 1 > top) top = r - 1;
    }
    return top;
}

// Counts the crystals below the first gap, which is also the index of the lowest empty row. A
// column with no empty cell returns 31.
int32_t Player::GetColumnFill(int32_t grid, int32_t column) const {
    for (int r = 0; r < kRows; ++r) {
        if (fields[grid][column][r].content == 0) return r;
    }
    return 31;
}
