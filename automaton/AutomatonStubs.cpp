// Placeholder bodies until the computer opponent is built.
#include "battle/Player.h"
#include "battle/Script_Main.h"

// Gives the linker an empty definition for each automaton method of Player, plus two of
// Script_Main, so code that calls them builds and runs with no effect. No body reads its arguments
// or writes a member, so the scores, tables, planned piece and circuit values keep whatever they
// held before the call. The calls may come in any order, since no state passes between them.
// AutomatonThink.cpp, CircuitPresets.cpp and CircuitsGuard.cpp define many of the same methods,
// and a program may hold only one definition of each, so a body must leave this list when its real
// one is linked.
void Player::ResetAutomaton() {}
void Player::AutomatonLoadPiece() {}
void Player::AutomatonStartThinking() {}
void Player::AutomatonThink() {}
void Player::AutomatonThinkSettle() {}
void Player::AutomatonThinkIgnite() {}
void Player::AutomatonThinkExcited() {}
void Player::AutomatonThinkGround(int32_t) {}
void Player::CopyField(int32_t, int32_t) {}
void Player::CompactField(int32_t) {}
void Player::MeasureColumns() {}
void Player::TagIgnitionGroup(int32_t, int32_t) {}
void Player::TagPlacementIgnitionGroup(int32_t, int32_t) {}
void Player::SettleLoop(int32_t) {}
void Player::WritePlannedPiece(int32_t, int32_t) {}
// With this body no candidate is picked here, and chosenCandidate stays as it was.
void Player::AutomatonDecide() {}
void Player::AutomatonInput() {}
void Player::SetCircuitValues(const CircuitValues&) {}
void Player::SetCircuitPreset(int32_t, int32_t) {}
void Player::CircuitRandomiser(int32_t) {}
void Player::CircuitDeathDodger(int32_t) {}
void Player::CircuitTaraMimicrist(int32_t) {}
void Player::CircuitKaeruMimicrist(int32_t) {}
void Player::CircuitOverAllTwoThirdsTearer(int32_t) {}
void Player::CircuitOver30NCrystalsTearer(int32_t, int32_t) {}
void Player::CircuitUnder30NCrystalsUpkeeper(int32_t, int32_t) {}
void Player::CircuitOver2NLinesBulletTearer(int32_t, int32_t) {}
void Player::CircuitUnder2NLinesBulletUpkeeper(int32_t, int32_t) {}
void Player::CircuitExcitedOverNeutralize5(int32_t) {}
void Player::CircuitGroundUnderNeutralize4(int32_t) {}
void Player::CircuitGroundFewSpiritCrystal(int32_t) {}
void Player::CircuitExcitedCauseFatalAttack(int32_t) {}
void Player::CircuitExcitedAspireSpbt(int32_t) {}
void Player::CircuitExcitedAspireKlbt(int32_t) {}
void Player::CircuitExcitedKeepFatalBullets(int32_t) {}
void Player::CircuitGlsMostUpSameColor(int32_t) {}
void Player::CircuitGlsManySameColorThisLine(int32_t) {}
void Player::CircuitGlsManySameColorNeighborLine(int32_t) {}
void Player::CircuitGlsNotShotTallLine(int32_t) {}
void Player::CircuitGlsShotLowLine(int32_t) {}
void Player::CircuitSideSameColor(int32_t, int32_t) {}
void Player::CircuitGlsGrowthChain(int32_t) {}
void Player::CircuitGlsGrowthAcquisitionSpirit(int32_t) {}
void Player::CircuitGlsNoSpiritCrystalLine(int32_t) {}
void Player::CircuitElsToreMaxChain(int32_t) {}
void Player::CircuitElsToreLargerChain(int32_t) {}
void Player::CircuitElsToreMaxGain(int32_t) {}
void Player::CircuitElsToreLargerGain(int32_t) {}
// These two belong to Script_Main rather than Player, so they need its header as well.
void Script_Main::LeagueStep() {}
void Script_Main::WriteDiagram() {}
