// Chain waves: erasing excited groups, scoring, the chain number.
#include "battle/Player.h"
#include "battle/Script_Main.h"
#include "frame/EffectRegisters.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"

namespace {

// Resolves one chain wave on a grid. CheckChain has the excited groups flood-erased while the
// cells are counted, then turns the count, colours and largest group into points through the three
// bonus tables. On grid 0 the wave goes on to the gauges, the attack and the chain number, and a
// call that erases nothing decides how the turn continues. On other grids the same formula feeds
// the sim totals and nothing else follows.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

int32_t ChainIndex(int32_t chainCount) { return Clamp(chainCount - 1, 0, 23); }
int32_t ColourIndex(int32_t colours) { return Clamp(colours - 1, 0, 3); }
// Groups of 2 or fewer share entry 0 and a group of 5 reads entry 3.
int32_t ConnectIndex(int32_t group) { return Clamp(group - 2, 0, 15); }

// SE_CHAIN1 .. SE_CHAIN7 by the chain count; longer chains share the last.
SoundEffect ChainSound(int32_t chain) { return static_cast<SoundEffect>(SE_CHAIN1 - 1 + (chain < 7 ? chain : 7)); }

// What one wave's erasing found: its colours, its largest group and the
// cell of the last group erased, where the chain number shows.
struct WaveGroups {
    int32_t colours = 0;
    int32_t largest = 0;
    // The cell where the scan entered the last group, not the cell its recursion reached last.
    int32_t lastColumn = 0;
    int32_t lastRow = 0;
};

// Erases every excited group of the grid, each cell once.
WaveGroups EraseExcitedGroups(Player& p, int32_t grid) {
    auto& cells = p.fields[grid];
    for (auto& column : cells) {
        // Marks left by an earlier pass would make the scan skip cells and the recursion stop
        // short.
        for (FieldCell& cell : column) cell.visited = 0;
    }
    bool colourSeen[4] = {false, false, false, false};
    WaveGroups wave;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const FieldCell& cell = cells[c][r];
            if (cell.visited || cell.content == 0 || !cell.excited) continue;
            // Read before EraseGroup, which sets this same cell's content to 0. The mask keeps the
            // index inside the four flags: contents 1 to 4 give 0 to 3.
            colourSeen[(cell.content - 1) & 3] = true;
            int32_t counter = 0;
            p.EraseGroup(c, r, counter, grid);
            if (counter > wave.largest) wave.largest = counter;
            wave.lastColumn = c;
            wave.lastRow = r;
        }
    }
    for (bool seen : colourSeen) wave.colours += seen ? 1 : 0;
    return wave;
}

}  // namespace

// Shared by AddScore and the trial branch of CheckChain, so a simulated wave is valued exactly
// like a real one.
int32_t Player::WaveBonus(int32_t chainCount, int32_t colours, int32_t group) const {
    return chainBonus[ChainIndex(chainCount)] + colourBonus[ColourIndex(colours)] + connectBonus[ConnectIndex(group)];
}

void Player::CheckChain(int32_t grid) {
    // The erasing below counts into these fields, so they must be zero first.
    if (grid == 0) {
        waveErased = 0;
        waveBonus = 0;
    } else {
        simErased = 0;
    }
    const WaveGroups wave = EraseExcitedGroups(*this, grid);

    if (grid != 0) {
        if (simErased > 0) {
            simChain += 1;
            simGroup = wave.largest;
            simColours = wave.colours;
            // With a bonus of 3 and 4 cells erased, the wave adds 3 * 4 * 10 = 120.
            simScore += WaveBonus(simChain, simColours, simGroup) * simErased * 10;
        }
        return;
    }

    if (waveErased > 0) {
        // Raised before scoring, so the first wave is scored as chain 1. AddScore in turn precedes
        // Neutralize, which then finds this wave's points already in attackPoints.
        chain += 1;
        waveGroup = wave.largest;
        waveColours = wave.colours;
        AddScore(waveErased, chain, waveColours, waveGroup);
        if (killBreakthroughEnabled) DamageKillGauge(waveErased);
        if (chain > maxChain) maxChain = chain;
        if (waveColours > maxColor) maxColor = waveColours;
        if (waveGroup > maxConnect) maxConnect = waveGroup;
        Neutralize(true);
        SetState(PS_ERASING);
        ShowChain(originX + 16.0f * wave.lastColumn, originY + 368.0f - 16.0f * wave.lastRow);
        return;
    }

    // Reached when nothing was erased. The height test comes first, so a side that is already out
    // receives no bullets.
    if (GetTopRow() >= 24) {
        SetState(PS_OUT);
        GameOf(game).SceneOnKnockOut(side);
    } else if (chain == 0 && announcedBullets > 0 && dropped == 0 && dropDelay == 0) {
        DropBullets();
        SetState(PS_FALLING);
    } else {
        if (chain > 0) g_Main.RaiseStella(2);
        SetState(PS_TURN_END);
    }
}

// Spreads depth first to neighbours of the same colour whose seal is 0; they need not be excited
// themselves. The cell is marked and emptied before the recursion, so no cell is counted twice and
// the recursion ends.
void Player::EraseGroup(int32_t column, int32_t row, int32_t& counter, int32_t grid) {
    auto& cells = fields[grid];
    FieldCell& cell = cells[column][row];
    const int32_t colour = cell.content;
    cell.visited = 1;
    counter += 1;
    cell.content = 0;
    cell.excited = 0;
    if (grid == 0) {
        waveErased += 1;
        tornCount += 1;
        // The delay grows by 1 for every fourth cell: cells 1 to 3 wait 10, cell 4 waits 11. The
        // extra 8 pixels give the cell's centre, and links is passed on before it is cleared.
        SpawnEraseEffect(waveErased / 4 + 10, colour - 1, originX + 8.0f + 16.0f * column,
                         originY + 376.0f - 16.0f * row, cell.links);
    } else {
        simErased += 1;
    }
    cell.links = 0;
    constexpr int kStepColumn[4] = {1, 0, -1, 0};
    constexpr int kStepRow[4] = {0, 1, 0, -1};
    for (int d = 0; d < 4; ++d) {
        const int c = column + kStepColumn[d];
        const int r = row + kStepRow[d];
        if (c < 0 || c >= kColumns || r < 0 || r >= kRows) continue;
        const FieldCell& next = cells[c][r];
        if (next.content == colour && next.seal == 0 && !next.visited) EraseGroup(c, r, counter, grid);
    }
}

void Player::AddScore(int32_t erased, int32_t chainCount, int32_t colours, int32_t group) {
    const int32_t bonus = WaveBonus(chainCount, colours, group);
    const int32_t points = bonus * erased * 10;
    spirit += points;
    attackPoints += points;
    waveBonus = bonus;
}

void Player::ShowChain(float x, float y) {
    // Chosen from y before the limit below applies. With originY at 80, rows 0 to 13 give y of 240
    // or more and take the first angle.
    const int32_t angle = (y >= 240.0f) ? 0xC000 : 0x4000;
    if (y > originY + 384.0f) y = originY + 384.0f;
    ObjectRecord* number = GameOf(game).CreateObject(TPL_CHAIN_NUM, x, y, 4.0f, angle, 0, 0);
    // Without an object the number is left out, but the sound still plays.
    if (number) {
        number->reg[ChainNumReg::kChain] = chain;
        number->reg[ChainNumReg::kColours] = waveColours;
        number->reg[ChainNumReg::kGroup] = waveGroup;
        number->reg[ChainNumReg::kChainBonus] = chainBonus[ChainIndex(chain)];
        number->reg[ChainNumReg::kColourBonus] = colourBonus[ColourIndex(waveColours)];
        number->reg[ChainNumReg::kConnectBonus] = connectBonus[ConnectIndex(waveGroup)];
    }
    GameSound::PlayEffect(side, ChainSound(chain));
}
