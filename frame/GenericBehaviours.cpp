// The default behaviours, the rotated draws and the moves.
#include <cstdint>
#include "LunaMath.h"
#include "LunaSprite.h"
#include "frame/EffectRegisters.h"
#include "frame/ObjectFuncs.h"

// Supplies the default action, draw and move behaviours that records share. An action advances the
// age, a draw turns age and position into a quad and an animation cell, and a move changes speed,
// angle and position. The behaviours hold no data of their own; everything they read or write is
// in the record.
const OF_Action OF_Action::instance;
const OF_Draw OF_Draw::instance;
const OF_DrawRolling OF_DrawRolling::instance;
const OF_DrawRolling2 OF_DrawRolling2::instance;
const OF_Move OF_Move::instance;
const OF_Move_NoScrollOut OF_Move_NoScrollOut::instance;

namespace {

constexpr float kDepth = 32767.0f;

// Centred quad and the current animation cell.
void PlaceQuad(ObjectRecord& r) {
    r.drawRect = RECTF{r.x - r.width / 2, r.y - r.height / 2, r.width, r.height};
    const int32_t perStep = r.framesPerStep > 0 ? r.framesPerStep : 1;
    const int32_t frames = r.animFrames > 0 ? r.animFrames : 1;
    // The animation repeats: with 4 frames per step and 3 cells, age 9 shows cell 2 and age 12
    // shows cell 0 again. The two lines above turn 0 or less into 1, which prevents a division by
    // zero.
    const int32_t frame = (r.age / perStep) % frames;
    r.srcRect = RECTF{r.u + static_cast<float>(frame) * r.cellWidth, r.v, r.cellWidth, r.cellHeight};
}

void Advance(ObjectRecord& r) {
    // Speed and angle change first, so this step already moves with the new values.
    r.speed += r.acceleration;
    // Wrapping add: only the low 16 bits steer.
    r.angle = static_cast<int32_t>(static_cast<uint32_t>(r.angle) + static_cast<uint32_t>(r.angularSpeed));
    r.x += LunaMath::Cos(r.angle) * r.speed;
    r.y += LunaMath::Sin(r.angle) * r.speed;
}

}  // namespace

void OF_Action::Execute(ObjectRecord& record) const { ++record.age; }

void OF_Draw::Execute(ObjectRecord& record) const {
    PlaceQuad(record);
    LunaSprite::DrawSquare(record.batch, record.drawRect, kDepth, record.srcRect, record.colour, 1);
}

void OF_DrawRolling::Execute(ObjectRecord& record) const {
    PlaceQuad(record);
    LunaSprite::DrawSquareRotate(record.batch, record.drawRect, kDepth, record.srcRect, record.colour, record.angle, 1,
                                 0.0f, 0.0f);
}

void OF_DrawRolling2::Execute(ObjectRecord& record) const {
    PlaceQuad(record);
    // The turn comes from age and a register, not from the direction of motion; the unsigned
    // product may wrap without undefined behaviour.
    const int32_t spin =
        static_cast<int32_t>(static_cast<uint32_t>(record.reg[RollingReg::kSpin]) * static_cast<uint32_t>(record.age));
    LunaSprite::DrawSquareRotate(record.batch, record.drawRect, kDepth, record.srcRect, record.colour, spin, 1, 0.0f,
                                 0.0f);
}

void OF_Move::Execute(ObjectRecord& record) const {
    Advance(record);
    // The margin is a full size though the quad reaches only half: a 32-wide record goes when x
    // passes 672 or falls below -32.
    if (record.x + record.width < 0.0f || record.x - record.width > 640.0f || record.y + record.height < 0.0f ||
        record.y - record.height > 480.0f) {
        record.state = OBJ_REMOVED;
    }
}

// Has no screen test, so a record using it must be ended by something else.
void OF_Move_NoScrollOut::Execute(ObjectRecord& record) const { Advance(record); }
