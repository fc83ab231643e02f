// One side of a battle: grids, piece, turn state, score, attacks, gauges,
// win record, and the computer opponent's working state.
#pragma once
#include <cstdint>
#include "FieldCell.h"
#include "CircuitValues.h"

// Holds the state of one side of a battle in public members that the battle scene, the chain code
// and the computer opponent all read and write. The scene shuffles two tables, passes them to both
// sides through StartRound, opens play with StartPlay and then advances the side through Update.
// CheckChain turns excited cells on grid 0 into score, attack points and a new state; on another
// grid it changes that grid's cells and the sim fields. Attacks come back in through
// ReceiveAttack.
class GameSystem;

// CheckChain leaves grid 0 in one of four states: PS_ERASING after a wave, PS_OUT when the stack
// is too high, PS_FALLING when bullets drop, otherwise PS_TURN_END. Script_Main also sets states
// from outside, such as PS_RESET, PS_WON and the banners, so a side's state can change between two
// of its own updates.
enum PlayerState : int32_t {
    PS_RESET = -1,
    PS_AIMING = 0,
    PS_FALLING = 1,
    PS_LANDED = 2,
    PS_ERASING = 3,
    PS_WON = 4,
    PS_OUT = 5,
    PS_WIN_BANNER = 6,
    PS_LOSE_BANNER = 7,
    PS_TURN_END = 8
};

// Win kinds.
constexpr int32_t WIN_KNOCKOUT = 0;
constexpr int32_t WIN_SPIRIT = 1;
constexpr int32_t WIN_KILL = 2;

// LeagueStep waits until the counts of both sides add up to 20, for example 12 and 8, then stores
// them and clears both records for the next pairing.
struct WinRecord {
    int32_t count;
    int32_t byKind[3];
    int32_t ring[20];
};

struct ChainScore {
    int32_t chain;
    int32_t score;
};

constexpr int kColumns = 12;
// Row 0 is the bottom and y falls by 16 for each row up: row 0 is at originY + 368 and row 23 at
// originY. CheckChain calls the side out at a top row of 24 or more, so higher rows are storage
// above the field's top edge.
constexpr int kRows = 64;
// Grid 0 is the field in play. CheckChain treats the others as trial grids, whose waves cause no
// effect, sound or state change.
constexpr int kGrids = 4;

// Fills table[0..255] with 65535 random swaps of its current entries (two
// draws of 0..255 per swap, in that order).
void ShuffleTable(int32_t* a);

// Piece cells.
constexpr int PIECE_BL = 0, PIECE_BR = 1, PIECE_TL = 2, PIECE_TR = 3;

class Player {
public:
    float originX, originY;
    int32_t cursorLine;
    int32_t frameCounter;
    int32_t waitCounter;
    FieldCell fields[kGrids][kColumns][kRows];
    float drawRects[2][4];
    int32_t colourSequence[256];
    int32_t shapePattern[16];
    int32_t pieceCounter;
    int32_t piece[4];
    int32_t garbagePermutation[256];
    int32_t holdCounters[9];
    int32_t side;
    int32_t state;
    // AddScore raises this and attackPoints by the same points. OpenSequenceRound writes the
    // carried value after StartRound has run.
    int32_t spirit;
    // Counts erasing waves, so the first wave makes it 1. CheckChain reads 0 as nothing erased, a
    // condition for letting announced bullets drop.
    int32_t chain;
    int32_t waveColours;
    int32_t waveGroup;
    // Zeroed by CheckChain before erasing and raised cell by cell in EraseGroup, which also uses
    // the running value to stagger the erase effects.
    int32_t waveErased;
    int32_t waveBonus;
    // Indexed by chain length minus 1 and held to the last entry, so a chain of 30 earns the same
    // as one of 24.
    int32_t chainBonus[24];
    int32_t colourBonus[4];
    // Indexed by group size minus 2: a group of 4 reads entry 2, and 17 cells read entry 15 only
    // from 18 cells... entry 15 serves every group of 17 or more.
    int32_t connectBonus[16];
    char name[64];
    int32_t charactor;
    int32_t announcedBullets;
    int32_t announcedNeutralize;
    int32_t permutationIndex;
    // CheckChain drops bullets only while this and dropDelay are both 0.
    uint8_t dropped;
    int32_t pointsPerBullet;
    int32_t attackPoints;
    int32_t dropDelay;
    int32_t solChargeBullets;
    int32_t solChargeNeutralize;
    int32_t spiritGauge;
    int32_t killGauge;
    int32_t shownAnnounced;
    int32_t shownCharge;
    int32_t easingStep;
    int32_t easingDelay;
    WinRecord winRecord;
    int32_t swapTimer;
    // SetMode writes this flag and the next on players[0] alone: both are on outside the solo
    // modes, and in a solo mode each is on just for its own breakthrough mode.
    uint8_t spiritBreakthroughEnabled;
    uint8_t killBreakthroughEnabled;
    int32_t tornCount;
    int32_t maxChain;
    int32_t maxColor;
    int32_t maxConnect;
    // When both sides have this set, B leaves the battle, and outside the sequence the result
    // screen goes on to a rematch by itself.
    uint8_t automaton;

    // The computer opponent's working state.
    int32_t candidateScores[44];
    uint8_t candidateAllowed[44];
    int32_t chosenCandidate;
    CircuitValues circuitValues;
    int32_t columnHeights[12];
    int32_t maxHeight;
    int32_t topColours[12];
    int32_t colourCounts[6][12];
    // Score and chain build up over successive trial calls of CheckChain, so they need clearing
    // before a new trial; simErased is zeroed on each of those calls.
    int32_t simScore;
    int32_t simChain;
    int32_t simColours;
    int32_t simGroup;
    int32_t simErased;
    int32_t plannedPiece[4];
    int32_t thinkStep;
    ChainScore ignitionTable[12][32];
    int32_t bestIgnitionChain;
    int32_t bestIgnitionScore;
    ChainScore excitedResults[22];
    int32_t bestExcitedChain;
    int32_t bestExcitedScore;
    ChainScore groundPotentials[22];
    ChainScore placementIgnitionTable[12][32];
    int32_t tieValues[44];
    int32_t foolTimer;

    // Script_Main::Init assigns this and side after Init returns, so code inside Init cannot count
    // on either.
    GameSystem* game;

    // Set-up and round lifecycle.
    void Init();
    void StartRound(const int32_t* sequence, const int32_t* permutation);
    void StartPlay();
    void SetState(int32_t s);
    void ClearFields();
    void ShuffleSequences();
    void ReadPad();
    void RecordWin(int32_t kind);
    void ClearWinRecord();
    // Piece n by the piece rule: bottom-left, bottom-right, top-left, top-right.
    void BuildPiece(int32_t n, int32_t out[4]) const;
    void SetCharactor(int32_t index);
    // The round values that StartRound and Init reset alike.
    void ResetRoundValues();

    // One frame of play.
    void Update();
    void MoveCursor();
    void HandleShotInput();
    void SwapPiece();
    void Shoot(bool excited);
    void FallStep();
    void UpdateLinks(int32_t grid);
    void LinkGroup(int32_t column, int32_t row, int32_t& counter, int32_t grid);
    void ExciteGroup(int32_t column, int32_t row, int32_t grid);
    void ExciteFloating(int32_t grid);
    void CountDownSeals(int32_t n);
    int32_t GetTopRow() const;
    int32_t GetColumnFill(int32_t grid, int32_t column) const;

    // Chain waves.
    void CheckChain(int32_t grid);
    // The counter gathers the group's size across the recursion, so a caller passes it in as 0 for
    // a new group.
    void EraseGroup(int32_t column, int32_t row, int32_t& counter, int32_t grid);
    void AddScore(int32_t erased, int32_t chainCount, int32_t colours, int32_t group);
    void ShowChain(float x, float y);
    int32_t WaveBonus(int32_t chainCount, int32_t colours, int32_t group) const;

    // Attack exchange.
    void Neutralize(bool sending);
    // Called through Script_Main::SendAttack on the receiving side, which in
    // MODE_KILL_BREAKTHROUGH is the sender itself.
    void ReceiveAttack(int32_t bullets, int32_t neutralize);
    void NextPiece();
    void ApplyChargeToSpiritGauge();
    void DamageSpiritGauge(int32_t damage);
    void DamageKillGauge(int32_t erased);
    // A gauge dropped below 0: this side wins by that kind, with its banner.
    void BreakThrough(int32_t kind, int32_t bannerTemplate);
    void DropBullets();
    void SpawnEraseEffect(int32_t delay, int32_t colourIndex, float x, float y, uint32_t links);
    void SpawnChargeShot();
    void CrystalsToIngots();
    // The scene calls this directly for players[1] in solo modes, where that side gets no Update.
    void UpdateDisplayCounters();

    // Drawing.
    void Draw();
    void DrawAimPreview();
    void PreviewPiece(int32_t shown[4]) const;  // the piece the aim preview shows
    void DrawBanner();
    void DrawNext(float x, float y);
    void DrawAnnouncedAttack(float x, float y);
    void DrawProfile(float x, float y, uint32_t panelColour, uint32_t textColour, uint32_t barColour);

    // The computer opponent: thinking.
    void ResetAutomaton();
    void AutomatonLoadPiece();
    void AutomatonStartThinking();
    void AutomatonThink();
    void AutomatonThinkSettle();
    void AutomatonThinkIgnite();
    void AutomatonThinkExcited();
    void AutomatonThinkGround(int32_t pair);
    void CopyField(int32_t from, int32_t to);
    void CompactField(int32_t grid);
    void MeasureColumns();
    void TagIgnitionGroup(int32_t column, int32_t row);
    void TagPlacementIgnitionGroup(int32_t column, int32_t row);
    void SettleLoop(int32_t grid);
    void WritePlannedPiece(int32_t grid, int32_t placement);

    // Decision and virtual pad.
    void AutomatonDecide();
    // Taken by array reference, so the compiler accepts only an array of exactly kCircuitCount
    // values.
    void ApplyCircuits(const int32_t (&v)[kCircuitCount]);
    void ChooseCandidate();
    void AutomatonInput();
    void SetCircuitValues(const CircuitValues& values);
    void SetCircuitPreset(int32_t level, int32_t round);

    // Circuits.
    void CircuitRandomiser(int32_t v);
    void CircuitDeathDodger(int32_t v);
    void CircuitTaraMimicrist(int32_t v);
    void CircuitKaeruMimicrist(int32_t v);
    void CircuitOverAllTwoThirdsTearer(int32_t v);
    void CircuitOver30NCrystalsTearer(int32_t n, int32_t v);
    void CircuitUnder30NCrystalsUpkeeper(int32_t n, int32_t v);
    void CircuitOver2NLinesBulletTearer(int32_t n, int32_t v);
    void CircuitUnder2NLinesBulletUpkeeper(int32_t n, int32_t v);
    void CircuitExcitedOverNeutralize5(int32_t v);
    void CircuitGroundUnderNeutralize4(int32_t v);
    void CircuitGroundFewSpiritCrystal(int32_t v);
    void CircuitExcitedCauseFatalAttack(int32_t v);
    void CircuitExcitedAspireSpbt(int32_t v);
    void CircuitExcitedAspireKlbt(int32_t v);
    void CircuitExcitedKeepFatalBullets(int32_t v);
    void CircuitGlsMostUpSameColor(int32_t v);
    void CircuitGlsManySameColorThisLine(int32_t v);
    void CircuitGlsManySameColorNeighborLine(int32_t v);
    void CircuitGlsNotShotTallLine(int32_t v);
    void CircuitGlsShotLowLine(int32_t v);
    void CircuitSideSameColor(int32_t groundValue, int32_t excitedValue);
    void CircuitGlsGrowthChain(int32_t v);
    void CircuitGlsGrowthAcquisitionSpirit(int32_t v);
    void CircuitGlsNoSpiritCrystalLine(int32_t v);
    void CircuitElsToreMaxChain(int32_t v);
    void CircuitElsToreLargerChain(int32_t v);
    void CircuitElsToreMaxGain(int32_t v);
    void CircuitElsToreLargerGain(int32_t v);
};
