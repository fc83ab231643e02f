// The pool of records, the live list and the passes over it.
#include "Luna3D.h"
#include "frame/EffectRegisters.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "frame/ObjectFuncs.h"
#include "frame/Script.h"

// Manages a fixed pool of records and a live list sorted by ascending priority, over which the
// update, move, sweep and draw passes run. A record goes from free to live, is marked removed or
// killed, is unlinked by the next sweep and becomes free in the sweep after that. Records are
// reused, never allocated, so a pointer kept for long may come to mean another object.
ObjectRecord* GameSystem::CreateObject(int32_t templateIndex, float x, float y, float speed, int32_t angle,
                                       int32_t angularSpeed, int32_t argument) {
    // Cleared when a full search finds no free record, which spares later calls the same search
    // until a sweep frees one.
    if (!freeFlag) return nullptr;
    if (templateIndex < 0 || templateIndex >= kTemplateCount) return nullptr;
    ObjectRecord* record = nullptr;
    for (int32_t k = 0; k < kPoolSize; ++k) {
        // Starts at the last slot taken and wraps around: from 2047 the next index tried is 0.
        const int32_t index = (searchCursor + k) % kPoolSize;
        if (pool[index].state == OBJ_FREE) {
            record = &pool[index];
            searchCursor = index;
            break;
        }
    }
    if (!record) {
        freeFlag = false;
        return nullptr;
    }
    *record = templates[templateIndex];
    record->x = x;
    record->y = y;
    record->speed = speed;
    record->angle = angle;
    record->angularSpeed = angularSpeed;
    record->spawnArg = argument;
    record->state = OBJ_LIVE;
    // Needs the template already copied, since the position in the list depends on the record's
    // priority.
    LinkObject(record);
    return record;
}

// Equal priorities are passed over by neither side: a new 100 goes in front of the 100s already
// listed, so it is updated and drawn before them.
void GameSystem::LinkObject(ObjectRecord* record) {
    auto it = liveList.begin();
    while (it != liveList.end() && (*it)->priority < record->priority) ++it;
    liveList.insert(it, record);
}

void GameSystem::Update() {
    if (currentScene) currentScene->Update();
    // Nodes are only unlinked by the sweep, so the walk may run while
    // actions link new records.
    for (auto it = liveList.begin(); it != liveList.end(); ++it) {
        ObjectRecord* record = *it;
        // A record linked behind the current one still acts in this pass; one linked ahead of it
        // waits for the next.
        if (record->state == OBJ_LIVE) record->action->Execute(*record);
    }
}

void GameSystem::MoveObjects() {
    // There is no state test, so a record its action has just removed is moved once more before
    // the sweep.
    for (ObjectRecord* record : liveList) record->move->Execute(*record);
}

void GameSystem::SweepObjects() {
    // Only the sweep unlinks, so the records it unlinked last time are all
    // the pool's unlinked ones: no walk over the whole pool.
    for (ObjectRecord* record : unlinked) {
        if (record->state == OBJ_UNLINKED) {
            // The delay of one sweep means a slot is not reused in the step right after its record
            // left the list.
            record->state = OBJ_FREE;
            freeFlag = true;
        }
    }
    unlinked.clear();
    for (auto it = liveList.begin(); it != liveList.end();) {
        ObjectRecord* record = *it;
        if (record->state == OBJ_REMOVED || record->state == OBJ_KILLED) {
            record->state = OBJ_UNLINKED;
            unlinked.push_back(record);
            // erase returns the following node, so the loop advances only in the other branch.
            it = liveList.erase(it);
        } else {
            ++it;
        }
    }
}

void GameSystem::Draw() {
    resources.BeginBatches();
    if (currentScene) currentScene->Draw();
    // List order is drawing order: lower priorities go into their batches first.
    for (ObjectRecord* record : liveList) record->draw->Execute(*record);
    resources.RenderBatches();
    Luna3D::Refresh(0);
}

void GameSystem::KillAllObjects() {
    // Only marks the records; they stay in the list until the next sweep.
    for (ObjectRecord* record : liveList) record->state = OBJ_KILLED;
}

void GameSystem::BulletsToIngots() {
    // The look and the behaviours of the ingot template; the motion stays.
    const ObjectRecord& ingot = templates[TPL_INGOT];
    auto it = liveList.begin();
    while (it != liveList.end() && (*it)->priority != 100) ++it;
    // Sorting keeps all records of priority 100 side by side, so the first other priority ends the
    // run. Rewriting a record's priority below does not disturb this, as each test looks at the
    // next node.
    for (int32_t n = 0; it != liveList.end() && (*it)->priority == 100; ++it, ++n) {
        ObjectRecord& r = **it;
        r.width = ingot.width;
        r.height = ingot.height;
        r.u = ingot.u;
        r.v = ingot.v;
        r.cellWidth = ingot.cellWidth;
        r.cellHeight = ingot.cellHeight;
        r.animFrames = ingot.animFrames;
        r.framesPerStep = ingot.framesPerStep;
        r.batch = ingot.batch;
        r.colour = ingot.colour;
        // Restarts the animation and anything the new action times by age.
        r.age = 0;
        r.priority = ingot.priority;
        r.action = ingot.action;
        r.draw = ingot.draw;
        // Alternates 0, 1, 0, 1 along the list, so neighbours get different values.
        r.reg[IngotReg::kDrift] = n % 2;
    }
}
