// Record defaults and the homing turn.
#include "frame/ObjectRecord.h"
#include "LunaMath.h"
#include "frame/GameResources.h"
#include "frame/ObjectFuncs.h"

ObjectRecord::ObjectRecord() { Init(); }

void ObjectRecord::Init() {
    x = 128.0f;
    y = 128.0f;
    width = 16.0f;
    height = 16.0f;
    owner = nullptr;
    age = 0;
    u = 0.0f;
    v = 0.0f;
    cellWidth = 16.0f;
    cellHeight = 16.0f;
    colour = 0xFFFFFFFF;
    speed = 0.0f;
    acceleration = 0.0f;
    angle = 0;
    angularSpeed = 0;
    state = OBJ_FREE;
    drawRect = RECTF{0, 0, 0, 0};
    srcRect = RECTF{0, 0, 0, 0};
    priority = 0;
    animFrames = 1;
    framesPerStep = 0;
    batch = GameResources::bulletBatch;
    spawnArg = 0;
    for (int i = 0; i < 32; ++i) {
        reg[i] = 0;
        freg[i] = 0.0f;
    }
    action = &OF_Action::instance;
    draw = &OF_Draw::instance;
    move = &OF_Move::instance;
}

void ObjectRecord::TurnToward(float targetX, float targetY, int32_t step) {
    int32_t target = LunaMath::Atan2(targetX - x, targetY - y);
    // The angle as a turn position, so that an angle run past a full turn
    // by a move still turns the short way.
    const int32_t a = angle & 0xFFFF;
    if (target < a) target += 65536;
    int32_t turned;
    if (a + step > target || a - step + 65536 < target) {
        turned = target;
    } else if (target < a + 17768) {
        turned = a + step;
    } else {
        turned = a - step + 65536;
    }
    angle = turned % 65536;
}
