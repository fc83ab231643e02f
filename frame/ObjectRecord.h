// Pooled display objects and the behaviour interface.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

class GameSystem;
class ObjectFunc;

// Record states.
constexpr int32_t OBJ_LIVE = 0;
constexpr int32_t OBJ_REMOVED = 1;
constexpr int32_t OBJ_KILLED = 2;  // removed by kill-all
constexpr int32_t OBJ_UNLINKED = 3;
constexpr int32_t OBJ_FREE = 4;

struct ObjectRecord {
    float x, y;
    float width, height;
    GameSystem* owner;
    int32_t age;
    float u, v, cellWidth, cellHeight;
    uint32_t colour;
    float speed;
    float acceleration;
    int32_t angle;
    int32_t angularSpeed;
    int32_t state;
    RECTF drawRect;
    RECTF srcRect;
    int32_t priority;
    int32_t animFrames;
    int32_t framesPerStep;
    LSPRITE batch;
    int32_t spawnArg;
    int32_t reg[32];
    float freg[32];
    const ObjectFunc* action;
    const ObjectFunc* draw;
    const ObjectFunc* move;

    ObjectRecord();
    void Init();
    // Turns angle by step toward the target (see the generic behaviours).
    void TurnToward(float targetX, float targetY, int32_t step);
};

// A stateless behaviour; one shared instance per class.
class ObjectFunc {
public:
    virtual ~ObjectFunc() = default;
    virtual void Execute(ObjectRecord& record) const = 0;
};
