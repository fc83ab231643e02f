// Attack exchange: SOL CHARGE, neutralizing, garbage drops, gauges and the
// objects that show them.
#include <algorithm>
#include "LunaMath.h"
#include "battle/Player.h"
#include "battle/Script_Main.h"
#include "frame/EffectRegisters.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"

namespace {

// Moves shown toward target by step; snaps when closer than step.
int32_t Ease(int32_t shown, int32_t target, int32_t step) {
    // Snapping keeps the value from swinging around the target: from 0 to 30 by 12 it shows 12,
    // 24, 30. A step of 0 leaves the shown value where it is.
    if (shown > target - step && shown < target + step) return target;
    return shown < target ? shown + step : shown - step;
}

}  // namespace

// With sending set, points are first turned into charge; either way the charge and the announced
// garbage then cancel, so at most one of the two keeps bullets.
void Player::Neutralize(bool sending) {
    if (sending) {
        const int32_t t = GameOf(game).SceneGetStella() * attackPoints / 100;
        // Whole bullets only: 500 scaled points at 120 each give 4 bullets, and 20 points stay in
        // attackPoints.
        solChargeBullets += t / pointsPerBullet;
        solChargeNeutralize += chain;
        attackPoints = t % pointsPerBullet;
    }
    easingStep = 12;
    easingDelay = 20;
    const int32_t a = announcedBullets;
    const int32_t c = solChargeBullets;
    if (a <= c) {
        solChargeBullets = c - a;
        // 25 charged against 10 announced leaves 15 charged. The neutralize numbers subtract
        // likewise, but the survivor keeps at least 1.
        solChargeNeutralize = std::max(solChargeNeutralize - announcedNeutralize, 1);
        announcedBullets = 0;
        announcedNeutralize = 0;
    } else {
        announcedBullets = a - c;
        announcedNeutralize = std::max(announcedNeutralize - solChargeNeutralize, 1);
        solChargeBullets = 0;
        solChargeNeutralize = 0;
        // The number appears only when a chain was spent and garbage is still pending.
        if (sending && chain > 0) {
            ObjectRecord* number =
                GameOf(game).CreateObject(TPL_NEUTRALIZE_NUM, originX + 136.0f, originY - 64.0f, 4.0f, 0x4000, 0, 0);
            if (number) number->reg[NeutralizeNumReg::kCount] = chain;
        }
    }
    if (announcedBullets == 0) announcedNeutralize = 0;
    // Needed for an exact tie: the branch above leaves 0 bullets but a neutralize number of at
    // least 1.
    if (solChargeBullets == 0) solChargeNeutralize = 0;
}

void Player::ReceiveAttack(int32_t bullets, int32_t neutralize) {
    // Tested before the bullets are added, so an attack that joins pending garbage does not
    // restart the delay.
    if (announcedBullets == 0) dropDelay = 60;
    announcedBullets += bullets;
    announcedNeutralize += neutralize;
    easingStep = 12;
    easingDelay = 20;
    Neutralize(false);
}

void Player::NextPiece() {
    const int32_t n = pieceCounter;
    BuildPiece(n, piece);
    pieceCounter = n + 1;
    CountDownSeals(1);
    dropped = 0;
    if (solChargeBullets > 0) {
        // The shot's size and the gauge damage both read solChargeBullets, so these two calls must
        // come before it is zeroed.
        SpawnChargeShot();
        ApplyChargeToSpiritGauge();
        const int32_t c = solChargeBullets;
        const int32_t k = solChargeNeutralize;
        // The step scales with the charge so that large counts drain quickly: 45 gives 5 per
        // frame. The added 1 keeps charges below 10 moving.
        easingStep = c / 10 + 1;
        solChargeBullets = 0;
        solChargeNeutralize = 0;
        easingDelay = 10;
        GameOf(game).SceneSendAttack(side, c, k);
    }
    if (automaton && thinkStep > 15) AutomatonDecide();
}

// Must run before the charge is sent, as it adds the opponent's pending garbage to this side's
// charge; afterwards the charge would be gone from this side's fields.
void Player::ApplyChargeToSpiritGauge() {
    if (!spiritBreakthroughEnabled) return;
    GameSystem& g = GameOf(game);
    const int32_t a = g.SceneGetOpponentAnnouncedBullets(side) + solChargeBullets;
    const int32_t b = g.SceneGetOpponentAnnouncedNeutralize(side) + solChargeNeutralize;
    // The integer division adds 576 for each full 288 bullets: a = 300 and b = 5 give 25 + 300 +
    // 576 = 901, while a = 287 gives only 312.
    DamageSpiritGauge(b * b + a + 576 * (a / 288));
}

void Player::DamageSpiritGauge(int32_t damage) {
    if (!spiritBreakthroughEnabled) return;
    spiritGauge -= std::min(damage, 3000);
    if (spiritGauge >= 0) return;
    spiritGauge = 0;
    BreakThrough(WIN_SPIRIT, TPL_SPIRIT_BANNER);
}

void Player::DamageKillGauge(int32_t erased) {
    if (!killBreakthroughEnabled) return;
    killGauge -= erased;
    if (killGauge >= 0) return;
    killGauge = 0;
    BreakThrough(WIN_KILL, TPL_KILL_BANNER);
}

void Player::BreakThrough(int32_t kind, int32_t bannerTemplate) {
    GameSystem& g = GameOf(game);
    RecordWin(kind);
    // From here SetState refuses the play states, so a chain or piece step still running cannot
    // resume play.
    SetState(PS_WON);
    g.SceneOnBreakThrough(side);
    // Also clears the field, so anything that needs the crystals must run before this.
    CrystalsToIngots();
    g.CreateObject(bannerTemplate, originX + 96.0f, originY + 192.0f, 0.2f, 0xC000, 0, 0);
    g.BulletsToIngots();
    GameSound::PlayEffect(side, SE_BREAKTHROUGH);
}

void Player::DropBullets() {
    const int32_t k = announcedNeutralize;
    // Read once before any cell is placed, so the whole drop shares one colour offset.
    const int32_t base = garbagePermutation[permutationIndex % 256] % 4;
    const bool excited = k <= 4;
    // Up to 4 the garbage arrives excited and unsealed, at most 24 rows; above that it is sealed
    // by the excess, at most 8 rows. For k = 6 the seal is 2.
    const int32_t seal = excited ? 0 : k - 4;
    const int32_t rowLimit = excited ? 24 : 8;
    const int32_t spread = std::max(k, 1);
    dropped = 1;
    int32_t placed = 0;
    auto place = [&](int32_t column, int32_t row) {
        const int32_t v = garbagePermutation[permutationIndex % 256];
        FieldCell& cell = fields[0][column][row];
        // spread limits the colours: 1 gives a single colour, 2 gives two, and 4 or more can give
        // all four. With v = 7, spread 3 and base 2 the result is (1 + 2) % 4 + 1 = 4.
        cell.content = ((v % spread) + base) % 4 + 1;
        cell.excited = excited ? 1 : 0;
        cell.seal = seal;
        permutationIndex += 1;
        ++placed;
    };
    // Thirty bullets fill rows 24 and 25 and put 6 in row 26. Whatever exceeds the row limit stays
    // announced for a later drop.
    for (int32_t offset = 0; offset < rowLimit; ++offset) {
        const int32_t row = 24 + offset;
        if (announcedBullets >= 12) {
            for (int32_t c = 0; c < kColumns; ++c) place(c, row);
            announcedBullets -= 12;
        } else {
            while (announcedBullets > 0) {
                // place advances permutationIndex, so the fewer than 12 leftover bullets land in
                // different columns.
                place(permutationIndex % 12, row);
                announcedBullets -= 1;
            }
        }
    }
    g_Main.LowerStella(placed);
    // Halves rounding up, so 7 becomes 4, then 2, then 1. If garbage remains after a sealed drop,
    // the next one may therefore come excited.
    announcedNeutralize = (k + 1) / 2;
    if (announcedBullets == 0) announcedNeutralize = 0;
    if (automaton) AutomatonStartThinking();
    GameSound::PlayEffect(side, excited ? SE_DROP_BLOCK2 : SE_DROP_BLOCK1);
}

void Player::SpawnEraseEffect(int32_t delay, int32_t colourIndex, float x, float y, uint32_t links) {
    ObjectRecord* bullet = GameOf(game).CreateObject(TPL_CRYSTAL_BULLET, x, y, 0.0f, 0, 0, 0);
    if (!bullet) return;
    bullet->reg[BulletReg::kLaunchAge] = delay;
    bullet->reg[BulletReg::kColourRow] = colourIndex;
    bullet->reg[BulletReg::kLinks] = static_cast<int32_t>(links);
    bullet->freg[TargetFreg::kRadius] = 16.0f;
    // With nothing to cancel, the bullet homes in on the point where SpawnChargeShot starts its
    // shot; otherwise it aims above this side's own field, at the pending garbage.
    if (announcedBullets == 0) {
        bullet->freg[TargetFreg::kX] = 276.0f + 88.0f * side;
        bullet->freg[TargetFreg::kY] = 320.0f;
        bullet->reg[BulletReg::kKind] = BulletReg::BULLET_HOMING;
    } else {
        // From 12 announced bullets on, the parity of waveErased picks between two aim points.
        const bool second = announcedBullets >= 12 && waveErased % 2 == 0;
        bullet->freg[TargetFreg::kX] = originX + (second ? 80.0f : 24.0f);
        bullet->freg[TargetFreg::kY] = originY - 80.0f;
        bullet->reg[BulletReg::kKind] = BulletReg::BULLET_AIMED;
    }
}

void Player::SpawnChargeShot() {
    const float cx = 276.0f + 88.0f * side;
    const float cy = 320.0f;
    // In kill mode side 0 aims at x = 112 and side 1 at 528; in other modes the two are exchanged.
    const float tx = (g_Main.battleMode == MODE_KILL_BREAKTHROUGH) ? 112.0f + 416.0f * side : 528.0f - 416.0f * side;
    ObjectRecord* shot =
        GameOf(game).CreateObject(TPL_CHARGE_SHOT, cx, cy, 6.0f, LunaMath::Atan2(tx - cx, 16.0f - 320.0f), 0, 0);
    if (shot) {
        shot->acceleration = 1.0f;
        shot->freg[TargetFreg::kX] = tx;
        shot->freg[TargetFreg::kY] = 16.0f;
        shot->freg[TargetFreg::kRadius] = 16.0f;
        shot->reg[ChargeShotReg::kSize] = std::min(solChargeBullets, 288);
    }
    GameSound::PlayEffect(side, SE_SHOT_BULLET);
}

void Player::CrystalsToIngots() {
    GameSystem& g = GameOf(game);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const FieldCell& cell = fields[0][c][r];
            if (cell.content == 0) continue;
            ObjectRecord* ingot =
                g.CreateObject(TPL_INGOT, originX + 8.0f + 16.0f * c, originY + 376.0f - 16.0f * r, 0.0f, 0, 0, 0);
            // A failed creation loses only this ingot; the cell is still cleared below.
            if (!ingot) continue;
            ingot->reg[IngotReg::kColourRow] = cell.content - 1;
            ingot->reg[IngotReg::kDrift] = (c + r) % 2;
            ingot->reg[IngotReg::kLinks] = static_cast<int32_t>(cell.links);
        }
    }
    // Comes last because the loop reads the cells. It empties all four grids, though only grid 0
    // became ingots.
    ClearFields();
}

void Player::UpdateDisplayCounters() {
    if (easingDelay > 0) {
        --easingDelay;
        return;
    }
    shownCharge = Ease(shownCharge, solChargeBullets, easingStep);
    if (solChargeBullets == 0 && shownCharge == 0) {
        const int32_t gap = announcedBullets - shownAnnounced;
        // Once the charge display is empty, the announced count moves by 12 while far off and by 1
        // when close: a gap of 30 goes to 18, then 6, then closes singly.
        easingStep = (gap > -12 && gap < 12) ? 1 : 12;
    }
    shownAnnounced = Ease(shownAnnounced, announcedBullets, easingStep);
}
