// A side's data, round lifecycle, guarded state changes, pieces and pad.
#include "battle/Player.h"
#include "LunaMath.h"
#include "frame/GameSystem.h"

namespace {

// Init copies these defaults into per-player tables, so changing a player's copy never alters
// them. From the third entry on, each chain bonus is 8 more than the last.
constexpr int32_t kDefaultChainBonus[24] = {1,  4,  8,   16,  24,  32,  40,  48,  56,  64,  72,  80,
                                            88, 96, 104, 112, 120, 128, 136, 144, 152, 160, 168, 176};
constexpr int32_t kDefaultColourBonus[4] = {0, 3, 6, 12};
constexpr int32_t kDefaultConnectBonus[16] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Read as two independent flags: an odd value adds a top-left cell and a value of 2 or 3 adds a
// top-right one, so 3 gives a full two-by-two piece.
constexpr int32_t kDefaultShapePattern[16] = {0, 1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 3, 0, 1, 2, 3};

}  // namespace

// Swapping keeps the multiset of entries: a colour table keeps its 64 of each colour, and a
// permutation stays a permutation. The array must hold 256 entries.
void ShuffleTable(int32_t* a) {
    for (int n = 0; n < 65535; ++n) {
        const int32_t i = LunaRand::GetInt(0, 255);
        const int32_t j = LunaRand::GetInt(0, 255);
        const int32_t t = a[i];
        a[i] = a[j];
        a[j] = t;
    }
}

void Player::ResetRoundValues() {
    for (int32_t& h : holdCounters) h = 0;
    pieceCounter = 0;
    waitCounter = 0;
    frameCounter = 0;
    waveBonus = waveErased = waveGroup = waveColours = chain = spirit = 0;
    permutationIndex = announcedNeutralize = announcedBullets = solChargeNeutralize = solChargeBullets = 0;
    dropped = 0;
    pointsPerBullet = 120;
    dropDelay = attackPoints = 0;
    cursorLine = 5;
    spiritGauge = 24000;
    killGauge = 1400;
    easingDelay = easingStep = shownCharge = shownAnnounced = 0;
}

// originX and originY must be set beforehand, since the cell positions are computed from them
// here, and a caller that wants side 1 must assign it afterwards.
void Player::Init() {
    ShuffleSequences();
    // Running after ShuffleSequences, this leaves pieceCounter at 0 until StartRound builds piece
    // 0.
    ResetRoundValues();
    side = 0;
    charactor = 0;
    for (int g = 0; g < kGrids; ++g) {
        // Grid 1 sits one field width (12 columns of 16) to the right and grid 3 two widths, while
        // grids 0 and 2 share the same place.
        const float shift = (g == 1) ? 192.0f : (g == 3) ? 384.0f : 0.0f;
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                FieldCell& cell = fields[g][c][r];
                cell.x = originX + 8.0f + 16.0f * c + shift;
                // Row 0 is the bottom row and y shrinks upwards; row 24 is centred at originY - 8,
                // the first row above the origin.
                cell.y = originY + 376.0f - 16.0f * r;
                cell.content = 0;
                cell.links = 0;
                cell.visited = 0;
                cell.excited = 0;
                cell.seal = 0;
            }
        }
    }
    state = PS_RESET;
    ClearWinRecord();
    swapTimer = 0;
    for (int i = 0; i < 24; ++i) chainBonus[i] = kDefaultChainBonus[i];
    for (int i = 0; i < 4; ++i) colourBonus[i] = kDefaultColourBonus[i];
    for (int i = 0; i < 16; ++i) connectBonus[i] = kDefaultConnectBonus[i];
    for (int i = 0; i < 16; ++i) shapePattern[i] = kDefaultShapePattern[i];
    ResetAutomaton();
    maxConnect = maxColor = maxChain = tornCount = 0;
    killBreakthroughEnabled = 1;
    spiritBreakthroughEnabled = 1;
}

// Both tables need 256 entries and replace the ones ShuffleSequences made. The state is left alone
// until StartPlay.
void Player::StartRound(const int32_t* sequence, const int32_t* permutation) {
    ClearFields();
    for (int i = 0; i < 256; ++i) {
        colourSequence[i] = sequence[i];
        garbagePermutation[i] = permutation[i];
    }
    ResetRoundValues();
    BuildPiece(0, piece);
    pieceCounter = 1;
    waitCounter = 120;
    swapTimer = 0;
    maxConnect = maxColor = maxChain = tornCount = 0;
    if (automaton) AutomatonStartThinking();
}

// Sets the state directly: SetState(PS_AIMING) would call NextPiece and skip piece 0, and would be
// refused if the state were still between PS_WON and PS_LOSE_BANNER.
void Player::StartPlay() {
    state = PS_AIMING;
    if (automaton) AutomatonDecide();
}

void Player::SetState(int32_t s) {
    const bool refused = s >= PS_AIMING && s <= PS_ERASING && state >= PS_WON && state <= PS_LOSE_BANNER;
    if (refused) return;
    // Stored before the switch because a case can change the state again: NextPiece may break a
    // gauge and set PS_WON, which must survive the return.
    state = s;
    switch (s) {
        case PS_AIMING:
            NextPiece();
            chain = waveColours = waveGroup = waveErased = 0;
            break;
        case PS_LANDED:
            UpdateLinks(0);
            waitCounter = 5;
            break;
        // waveErased must be set before entering this state; 10 erased cells give 10 / 4 + 40 =
        // 42.
        case PS_ERASING: waitCounter = waveErased / 4 + 40; break;
        case PS_OUT:
            GameOf(game).CreateObject(TPL_EXPLODE_MASTER, originX + 16.0f + 16.0f * cursorLine, originY - 24.0f, 0.0f,
                                      0, 0, 0);
            break;
        case PS_WIN_BANNER:
        case PS_LOSE_BANNER:
            chain = 0;
            ClearFields();
            break;
        case PS_TURN_END:
            waitCounter = 20;
            chain = waveColours = waveGroup = waveErased = 0;
            break;
        default: break;
    }
}

// Leaves x and y alone, because only Init computes them.
void Player::ClearFields() {
    for (auto& grid : fields) {
        for (auto& column : grid) {
            for (FieldCell& cell : column) {
                cell.content = 0;
                cell.links = 0;
                cell.visited = 0;
                cell.excited = 0;
                cell.seal = 0;
            }
        }
    }
}

void Player::ShuffleSequences() {
    for (int i = 0; i < 256; ++i) colourSequence[i] = (i % 4) + 1;
    ShuffleTable(colourSequence);
    piece[PIECE_BL] = colourSequence[0];
    piece[PIECE_BR] = colourSequence[1];
    pieceCounter = 1;
    for (int i = 0; i < 256; ++i) garbagePermutation[i] = i;
    ShuffleTable(garbagePermutation);
}

// Depends only on n and the tables, so any piece can be looked up without advancing pieceCounter.
// For n = 5 it takes colours 10 and 11, and default shape 2 adds only the top-right cell.
void Player::BuildPiece(int32_t n, int32_t out[4]) const {
    // The tables repeat: a piece before the first (n < 0) wraps round.
    const int32_t left = colourSequence[((2 * n) % 256 + 256) % 256];
    const int32_t right = colourSequence[((2 * n + 1) % 256 + 256) % 256];
    const int32_t p = shapePattern[(n % 16 + 16) % 16];
    out[PIECE_BL] = left;
    out[PIECE_BR] = right;
    out[PIECE_TL] = (p % 2 == 1) ? left : 0;
    out[PIECE_TR] = (p >= 2) ? right : 0;
}

// Each counter grows by one per call while its input is held and drops to 0 on release, so 1 marks
// a fresh press.
void Player::ReadPad() {
    const int device = (side == 1) ? 1 : 0;
    const int32_t* shown = GameOf(game).input.pad[device].battleHold;
    bool held[9];
    for (int i = 0; i < 9; ++i) held[i] = shown[i] > 0;
    // Opposite directions held together cancel each other.
    const bool blocked[9] = {held[1], held[0], held[3], held[2], false, false, false, false, false};
    for (int i = 0; i < 9; ++i) holdCounters[i] = (held[i] && !blocked[i]) ? holdCounters[i] + 1 : 0;
}

// The ring keeps the latest 20 kinds while count runs on: the 21st win overwrites slot 0. kind
// must be 0 to 2, as it indexes byKind.
void Player::RecordWin(int32_t kind) {
    winRecord.ring[winRecord.count % 20] = kind;
    winRecord.count += 1;
    winRecord.byKind[kind] += 1;
}

void Player::ClearWinRecord() { winRecord = WinRecord{}; }
