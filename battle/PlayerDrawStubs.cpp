// Placeholder bodies until the field drawing is built.
#include "battle/Player.h"

// Empty bodies for the cell, player and battle scene drawing methods, so calls to them return
// without drawing or changing any state.
void FieldCell::Draw() const {}
void Player::Draw() {}
void Player::DrawNext(float, float) {}
void Player::DrawAnnouncedAttack(float, float) {}
void Player::DrawProfile(float, float, uint32_t, uint32_t, uint32_t) {}

#include "battle/Script_Main.h"
void Script_Main::Draw() {}
void Script_Main::DrawHud(int32_t) {}
void Script_Main::DrawSolelyHud() {}
void Script_Main::SetupBackground(int32_t) {}
void Script_Main::DrawBackground() {}
