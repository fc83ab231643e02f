// Placeholder bodies until the battle rules are built.
#include "battle/Player.h"

// Supplies do-nothing bodies for the player rules and most battle scene methods, along with the
// g_Main object and two tables. Queries answer zero or false, so callers run without any state
// moving on. The STELLA accessors are the exception: they read and write the stored value. These
// definitions share their signatures with the full implementations, so a program can link only one
// of the two sets.
void Player::Init() {}
void Player::StartRound(const int32_t*, const int32_t*) {}
void Player::StartPlay() {}
// Leaves state as it was, so a caller that requests a transition sees none.
void Player::SetState(int32_t) {}
void Player::ClearFields() {}
void Player::ShuffleSequences() {}
void Player::ReadPad() {}
void Player::RecordWin(int32_t) {}
void Player::ClearWinRecord() {}
void Player::BuildPiece(int32_t, int32_t*) const {}
void Player::SetCharactor(int32_t) {}
void Player::Update() {}
void Player::MoveCursor() {}
void Player::HandleShotInput() {}
void Player::SwapPiece() {}
void Player::Shoot(bool) {}
void Player::FallStep() {}
void Player::UpdateLinks(int32_t) {}
void Player::LinkGroup(int32_t, int32_t, int32_t&, int32_t) {}
void Player::ExciteGroup(int32_t, int32_t, int32_t) {}
void Player::ExciteFloating(int32_t) {}
void Player::CountDownSeals(int32_t) {}
// Zero is also what the full version gives for an empty field.
int32_t Player::GetTopRow() const { return 0; }
int32_t Player::GetColumnFill(int32_t, int32_t) const { return 0; }
void Player::CheckChain(int32_t) {}
void Player::EraseGroup(int32_t, int32_t, int32_t&, int32_t) {}
void Player::AddScore(int32_t, int32_t, int32_t, int32_t) {}
void Player::ShowChain(float, float) {}
int32_t Player::WaveBonus(int32_t, int32_t, int32_t) const { return 0; }
void Player::Neutralize(bool) {}
void Player::ReceiveAttack(int32_t, int32_t) {}
void Player::NextPiece() {}
void Player::ApplyChargeToSpiritGauge() {}
void Player::DamageSpiritGauge(int32_t) {}
void Player::DamageKillGauge(int32_t) {}
void Player::DropBullets() {}
void Player::SpawnEraseEffect(int32_t, int32_t, float, float, uint32_t) {}
void Player::SpawnChargeShot() {}
void Player::CrystalsToIngots() {}
void Player::UpdateDisplayCounters() {}

#include "battle/CharactorTable.h"
#include "battle/Script_Main.h"

// The empty initialiser zeroes the fields of every row that has no default of its own.
const CharactorRow CharactorTable[kCharactorCount] = {};
const int32_t kColourBonus[4] = {0, 4, 9, 13};

Script_Main g_Main;
void Script_Main::Init() {}
void Script_Main::Update() {}
void Script_Main::SendAttack(int32_t, int32_t, int32_t) {}
void Script_Main::OnKnockOut(int32_t) {}
void Script_Main::OnBreakThrough(int32_t) {}
int32_t Script_Main::GetStella() { return stella; }
// The float divisor keeps the fraction: 250 gives 2.5, where an integer division would give 2.
float Script_Main::GetStellaRate() { return stella / 100.0f; }
void Script_Main::SetStella(int32_t value) { stella = value; }
// Applies no floor or ceiling, so a negative amount can take the value below zero.
void Script_Main::AddStella(int32_t amount) { stella += amount; }
int32_t Script_Main::GetOpponentSolChargeBullets(int32_t) { return 0; }
int32_t Script_Main::GetOpponentSolChargeNeutralize(int32_t) { return 0; }
int32_t Script_Main::GetOpponentAnnouncedBullets(int32_t) { return 0; }
int32_t Script_Main::GetOpponentAnnouncedNeutralize(int32_t) { return 0; }
// Unlike AddStella, this and LowerStella leave both the value and its step untouched.
void Script_Main::RaiseStella(int32_t) {}
void Script_Main::LowerStella(int32_t) {}
void Script_Main::ResetBattle() {}
void Script_Main::SetMode(int32_t) {}
void Script_Main::ShuffleSequences() {}
void Script_Main::SetPlayerCharactor(int32_t, int32_t) {}
int32_t Script_Main::GetPlayerCharactor(int32_t) { return 0; }
void Script_Main::ComputeClearBonus() {}
void Script_Main::Leave() {}
// Reports no press for any button, so code waiting on one keeps waiting.
bool Script_Main::Pressed(int32_t) const { return false; }
