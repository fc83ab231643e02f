// Battle effects: crystal bullets, charge shots and their pieces, rings,
// number displays, ingots, breakthrough banners and explosions.
#include <cstdint>
#include "LunaMath.h"
#include "LunaSprite.h"
#include "frame/EffectRegisters.h"
#include "frame/GameResources.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/GameText.h"
#include "frame/ObjectFuncs.h"

// Runs the battle effects as stateless behaviours over ObjectRecord: what an effect remembers sits
// in the record's reg, freg, age and size. The OF_A_ behaviours update a record and advance its
// age by one at the end, while the OF_D_ ones only draw from it. An effect ends by setting state
// to OBJ_REMOVED, and new effects are created through the GameSystem found from the record's
// owner. The creator must fill the registers before the first update, because several behaviours
// read them at age 0.
const OF_A_Block OF_A_Block::instance;
const OF_A_Bullet OF_A_Bullet::instance;
const OF_A_Bullet2 OF_A_Bullet2::instance;
const OF_A_Bullet2Effect OF_A_Bullet2Effect::instance;
const OF_A_BulletFade OF_A_BulletFade::instance;
const OF_A_DrawChainNum OF_A_DrawChainNum::instance;
const OF_D_DrawChainNum OF_D_DrawChainNum::instance;
const OF_D_DrawNeutralizeNum OF_D_DrawNeutralizeNum::instance;
const OF_A_Ingot OF_A_Ingot::instance;
const OF_A_BreakThrough OF_A_BreakThrough::instance;
const OF_A_Explode OF_A_Explode::instance;
const OF_D_Explode OF_D_Explode::instance;
const OF_A_ExplodeMaster OF_A_ExplodeMaster::instance;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// A full turn is 65536 units, so 90 degrees gives 16384 and 15 gives 2730 after truncation. The
// 64-bit parameter keeps the product from overflowing, and results beyond one turn are not
// wrapped.
int32_t DegreesToAngle(int64_t degrees) { return static_cast<int32_t>(degrees * 65536 / 360); }

// Alpha is masked, not clamped: -1 would come out as 255, so callers keep it within 0 to 255.
uint32_t WhiteWithAlpha(int32_t alpha) { return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | 0xFFFFFFu; }

// One explosion record with a random picture rotation.
void SpawnExplosion(GameSystem& game, float x, float y, float speed, int32_t angle) {
    ObjectRecord* e = game.CreateObject(TPL_EXPLODE, x, y, speed, angle, 0, 0);
    // OF_D_Explode turns both the outline and the picture by this one value, which keeps them
    // aligned.
    if (e) e->reg[ExplodeReg::kRotation] = LunaRand::GetInt(0, 65535);
}

// A charge-shot piece that starts at the shot's size.
void SpawnChargePiece(GameSystem& game, const ObjectRecord& shot, float speed, int32_t angle) {
    ObjectRecord* piece = game.CreateObject(TPL_CHARGE_PIECE, shot.x, shot.y, speed, angle, 0, 0);
    if (!piece) return;
    // The start size is kept apart from width because OF_A_Bullet2Effect rewrites width each frame
    // and must scale from a fixed value.
    piece->freg[ChargePieceFreg::kStartSize] = shot.width;
    piece->width = shot.width;
    piece->height = shot.height;
}

// Width is a diameter, so a 32-wide record hits with radius 16. Size changes made earlier in the
// same update therefore count.
bool HitsTarget(const ObjectRecord& r) {
    return LunaCollision::CircleCircle(
        CIRCLE{r.x, r.y, r.width / 2},
        CIRCLE{r.freg[TargetFreg::kX], r.freg[TargetFreg::kY], r.freg[TargetFreg::kRadius]});
}

}  // namespace

void OF_A_Block::Execute(ObjectRecord& r) const {
    // The texture row is set once, at age 0: row 3 gives v = 192.
    if (r.age == 0) r.v = 64.0f * r.reg[BlockReg::kColourRow];
    ++r.age;
}

// A bullet waits until its launch age, flies, then leaves a ring when it hits or runs out of time.
// Launch swaps the draw behaviour, batch and texture cell within the same record.
void OF_A_Bullet::Execute(ObjectRecord& r) const {
    using namespace BulletReg;
    const int32_t a = r.age;
    const float targetX = r.freg[TargetFreg::kX];
    const bool aimed = r.reg[kKind] == BULLET_AIMED;
    if (a == 0) {
        // Picks the waiting picture by links and colour: 3 links in row 2 give u = 48 and v = 144.
        r.u = 16.0f * r.reg[kLinks];
        r.v = 64.0f * r.reg[kColourRow] + 16.0f;
    }
    if (a == r.reg[kLaunchAge] && r.reg[kPhase] == BULLET_WAITING) {
        GameSound::PlayEffect(targetX >= 320.0f ? 1 : 0, SE_ERASE_BLOCK);
        if (!aimed) {
            r.draw = &OF_DrawRolling::instance;
            r.angle = LunaRand::GetInt(0, 65535);
            r.speed = 1.0f;
            r.acceleration = 1.0f;
            // A homing bullet, kind 0, gets u = 224, the cell just before the aimed bullet's 256.
            r.u = 32.0f * (r.reg[kKind] + 7);
        } else {
            r.draw = &OF_DrawRolling2::instance;
            r.angle = LunaMath::Atan2(targetX - r.x, r.freg[TargetFreg::kY] - r.y);
            r.speed = 16.0f;
            r.u = 256.0f;
            // About 30 degrees per frame. This overwrites the launch age, which shares register 0,
            // so the launch age must not be read for an aimed bullet from here on.
            r.reg[RollingReg::kSpin] = 5461;
            // Restarts the flight clock, so the 120-frame limit counts from launch. The increment
            // at the end makes it 1, so the age-0 setup above does not run again and undo the new
            // texture cell.
            r.age = 0;
            r.width = r.height = 32.0f;
        }
        r.v = 0.0f;
        r.cellWidth = r.cellHeight = 32.0f;
        r.batch = GameResources::effectBatch3;
        r.reg[kPhase] = BULLET_FLYING;
    } else if (r.reg[kPhase] == BULLET_FLYING) {
        if (!aimed) {
            // Turns harder as it speeds up and as it ages.
            const int32_t step = static_cast<int32_t>((30.0f * (a / 60) + r.speed) * 65536.0f / 360.0f);
            r.TurnToward(targetX, r.freg[TargetFreg::kY], step);
            // Pulses through 16, 20, 24 and 28, which also moves the hit radius between 8 and 14.
            r.width = r.height = 16.0f + 4.0f * ((a - r.reg[kLaunchAge]) % 4);
        }
        // A bullet that misses ends the same way as a hit, with ring and sound, once its age
        // passes 120. For a homing bullet that age includes the wait.
        if (HitsTarget(r) || a > 120) {
            r.state = OBJ_REMOVED;
            GameOf(r.owner).CreateObject(TPL_RING, r.x, r.y, r.speed * 0.25f, r.angle, 0, 0);
            GameSound::PlayEffect(targetX > 320.0f ? 1 : 0, aimed ? SE_COUNTERBALANCE : SE_CHARGE_SOL);
        }
    }
    // Also removes a bullet that is still waiting, which the flight limit above does not reach.
    if (r.age > 300) r.state = OBJ_REMOVED;
    ++r.age;
}

void OF_A_Bullet2::Execute(ObjectRecord& r) const {
    const int32_t a = r.age;
    const int32_t size = r.reg[ChargeShotReg::kSize];
    // Whole division maps sizes 0 to 288 onto 16 to 64. The pulse below scales that by 1, 1.25,
    // 1.5 and 1.75, so the largest shot swings between 64 and 112.
    const float base = static_cast<float>(size / 6 + 16);
    r.width = r.height = base * (4 + a % 4) * 0.25f;

    GameSystem& game = GameOf(r.owner);
    // One trail piece per frame, created after the resize so that it takes the current width. Its
    // speed relative to the shot falls with size: +2 at size 0, equal at 96, -4 at 288.
    SpawnChargePiece(game, r, r.speed + 2.0f - static_cast<float>(size / 48), r.angle);

    if (HitsTarget(r) || a > 120) {
        r.state = OBJ_REMOVED;
        for (int32_t i = 0; i < 12; ++i) {
            const int32_t angle = LunaRand::GetInt(0, 65535);
            // Burst speed follows the shot's width: 64 wide gives 4 to 8.
            const float speed = LunaRand::GetFloat(0.5f, 1.0f) * r.width * 0.125f;
            SpawnChargePiece(game, r, speed, angle);
        }
        const int32_t target = r.freg[TargetFreg::kX] > 320.0f ? 1 : 0;
        // The query takes the side opposite the target: a target on side 1 asks with 0.
        const int32_t neutralize = game.SceneGetOpponentAnnouncedNeutralize(1 - target);
        GameSound::PlayEffect(target, neutralize > 4 ? SE_CAUSE_DAMAGE1 : SE_CAUSE_DAMAGE2);
    }
    ++r.age;
}

// Shrinks from its starting size to nothing over 16 frames, flickering.
void OF_A_Bullet2Effect::Execute(ObjectRecord& r) const {
    const int32_t a = r.age;
    // Even ages show two thirds of the shrinking size and odd ages all of it: a start of 48 gives
    // 32, 45, 28.
    r.width = r.height = (16 - a) * r.freg[ChargePieceFreg::kStartSize] / 16.0f * ((a % 2) + 2) / 3.0f;
    if (a >= 16) r.state = OBJ_REMOVED;
    ++r.age;
}

void OF_A_BulletFade::Execute(ObjectRecord& r) const {
    const int32_t a = r.age;
    r.width = r.height = 8.0f * a + 16.0f;
    // Falls from 144 at age 0 to 16 at age 8, where the record is removed, so the value does not
    // go negative and wrap in the mask.
    r.colour = WhiteWithAlpha(144 - 16 * a);
    if (a >= 8) r.state = OBJ_REMOVED;
    ++r.age;
}

void OF_A_DrawChainNum::Execute(ObjectRecord& r) const {
    if (r.age >= 60) {
        r.state = OBJ_REMOVED;
    } else if (r.age >= 10) {
        // The creator's speed applies for the first ten updates, then the number drifts slowly
        // until age 60.
        r.speed = 0.25f;
    }
    ++r.age;
}

// The chain, the colours and the largest group, each number right-aligned
// before its label.
void OF_D_DrawChainNum::Execute(ObjectRecord& r) const {
    using namespace ChainNumReg;
    const float w = r.width;
    const float h = r.height;
    float y = r.y;
    // Captures y by reference and moves it down after drawing, so a skipped line leaves no gap.
    const auto line = [&](int32_t n, float labelV, float labelW) {
        DrawNumber(r.x, y, n, w, h, kWhite, 1);
        LunaSprite::DrawSquare(r.batch, RECTF{r.x + w + 4, y, labelW, h}, 32767.0f, RECTF{80, labelV, labelW, 8},
                               r.colour, 1);
        y += h;
    };
    line(r.reg[kChain], 24, r.reg[kChain] == 1 ? 20.0f : 24.0f);
    if (r.reg[kColourBonus] > 0) line(r.reg[kColours], 32, 24);
    if (r.reg[kConnectBonus] >= 1) line(r.reg[kGroup], 40, 24);
}

void OF_D_DrawNeutralizeNum::Execute(ObjectRecord& r) const {
    DrawNumber(r.x + 44, r.y + 8, r.reg[NeutralizeNumReg::kCount], 4, 8, kWhite, 1);
    LunaSprite::DrawSquare(r.batch, RECTF{r.x, r.y, 48, 16}, 32767.0f, RECTF{80, 48, 48, 16}, r.colour, 1);
}

void OF_A_Ingot::Execute(ObjectRecord& r) const {
    const int32_t a = r.age;
    if (a == 0) {
        r.speed = 0.0f;
        r.acceleration = 0.0f;
    }
    r.x += 0.1f - 0.2f * r.reg[IngotReg::kDrift];
    // Vertical step runs from -1 at age 0 through 0 at age 30 to a steady 1 from age 60: the ingot
    // rises, slows and falls.
    r.y += a < 60 ? a / 30.0f - 1.0f : 1.0f;
    // Alpha is 255 at age 90, 127 at 120 and 0 at 150, the age of removal.
    if (a >= 90) r.colour = WhiteWithAlpha((150 - a) * 255 / 60);
    if (a >= 150) r.state = OBJ_REMOVED;
    ++r.age;
}

// Zooms in over 4 frames, holds at 144 x 16, zooms out after age 240.
void OF_A_BreakThrough::Execute(ObjectRecord& r) const {
    const int32_t a = r.age;
    if (a < 4) {
        // Whole division gives 576 x 4, 288 x 5, 192 x 8 and 144 x 16 for ages 0 to 3. The last
        // size then stays, as nothing here writes it until age 241.
        r.width = static_cast<float>(576 / (a + 1));
        r.height = static_cast<float>(16 / (4 - a));
    } else if (a >= 241 && a <= 244) {
        // t runs from 1 to 4, so neither divisor reaches zero, and the zoom-in sizes come back in
        // reverse.
        const int32_t t = a - 240;
        r.width = static_cast<float>(576 / (5 - t));
        r.height = static_cast<float>(16 / t);
    } else if (a > 244) {
        r.state = OBJ_REMOVED;
    }
    ++r.age;
}

void OF_A_Explode::Execute(ObjectRecord& r) const {
    if (r.age >= 35) r.state = OBJ_REMOVED;
    ++r.age;
}

// 20 frames of 64 x 64, four to a row; a black outline under the picture,
// the coloured picture itself only for the first 16 frames.
void OF_D_Explode::Execute(ObjectRecord& r) const {
    const int32_t a = r.age < 0 ? 0 : r.age;
    // Ages 0 to 11 show one frame each, later frames last three ages each: 12 to 14 show frame 12.
    // Frame 19 starts at age 33, and the clamp holds it from there.
    int32_t f = a <= 11 ? a : 12 + (a - 12) / 3;
    if (f > 19) f = 19;
    const auto source = [&](int32_t frame) {
        return RECTF{r.u + 64.0f * (frame % 4), r.v + 64.0f * (frame / 4), 64, 64};
    };
    const float w = r.width;
    const float h = r.height;
    LunaSprite::DrawSquareRotate(r.batch, RECTF{r.x - w / 2 - 2, r.y - h / 2 - 2, w + 4, h + 4}, 32767.0f, source(f),
                                 0xFF000000, r.reg[ExplodeReg::kRotation], 1, 0.0f, 0.0f);
    if (a <= 15) {
        // The picture steps by age rather than by f, so its frame index stays within 0 to 15.
        LunaSprite::DrawSquareRotate(r.batch, RECTF{r.x - w / 2, r.y - h / 2, w, h}, 32766.0f, source(a), r.colour,
                                     r.reg[ExplodeReg::kRotation], 1, 0.0f, 0.0f);
    }
}

// A widening, wobbling ring of explosions for 120 frames, then a burst of 24.
void OF_A_ExplodeMaster::Execute(ObjectRecord& r) const {
    GameSystem& game = GameOf(r.owner);
    const int32_t a = r.age;
    if (a % 4 == 0) {
        SpawnExplosion(game, r.x, r.y, 1.0f, LunaRand::GetInt(0, 65535));
        // Halves of the 640-wide screen pick the sound side. The clamp keeps off-screen positions
        // valid: x = 650 gives 2, which becomes 1.
        int32_t side = static_cast<int32_t>(r.x) / 320;
        side = side < 0 ? 0 : side > 1 ? 1 : side;
        GameSound::PlayEffect(side, SE_EXPLODE);
    }
    if (a == 0) r.angle = LunaRand::GetInt(0, 65535);
    // About 18 degrees per frame, so the pair of explosions goes round in some 20 frames.
    r.angle += 3276;

    // The sine term adds between 0 and a / 2, so the radius swings between a / 2 + 16 and a + 16.
    // At age 120 it is about 132.
    const float radius = (LunaMath::Sin(DegreesToAngle(25LL * a)) + 1.0f) * a * 0.25f + a * 0.5f + 16.0f;
    const float cx = LunaMath::Cos(r.angle) * radius;
    const float cy = LunaMath::Sin(r.angle) * radius;
    SpawnExplosion(game, r.x + cx, r.y + cy, 0.0f, LunaRand::GetInt(0, 65535));
    SpawnExplosion(game, r.x - cx, r.y - cy, 0.0f, LunaRand::GetInt(0, 65535));

    if (a >= 120) {
        for (int32_t k = 0; k < 24; ++k) {
            // 24 steps of 15 degrees close the circle, and the random speeds make its edge uneven.
            SpawnExplosion(game, r.x, r.y, LunaRand::GetFloat(4.0f, 8.0f), DegreesToAngle(15LL * k));
        }
        r.state = OBJ_REMOVED;
    }
    ++r.age;
}
