// The pool, the live list and the passes over it.
#include <algorithm>
#include "FrameTestSupport.h"
#include "battle/Script_Main.h"
#include "frame/GameResources.h"
#include "menus/Script_Title.h"

using namespace frametest;

namespace {

// Templates 30 and up are filled in by the tests, so a test can pick any priority without touching
// the game's own entries.
constexpr int32_t kPlain = 30;  // a custom template slot

class ObjectPoolTest : public BootedGame {
protected:
    // The base boots the game first, because the template and the scene pointer are written into
    // that booted game. Its start-up scene is then replaced by the bare test scene, which does
    // only what a test hooks into it.
    void SetUp() override {
        BootedGame::SetUp();
        CustomTemplate(kPlain, 0);
        game.currentScene = &scene;
    }
    // Records start at (100, 100) with speed and angle 0, so the movement checks below can count
    // from 100. Null comes back when the pool is full.
    ObjectRecord* Make(int32_t templateIndex = kPlain) {
        return game.CreateObject(templateIndex, 100.0f, 100.0f, 0.0f, 0, 0, 0);
    }
    // One game step without drawing, in the order act, move, sweep. A record removed while acting
    // is therefore unlinked by the end of the same step and freed by the next one.
    void Step() {
        game.Update();
        game.MoveObjects();
        game.SweepObjects();
    }
    TestScene scene;
};

TEST_F(ObjectPoolTest, CreatedRecordCopiesTheTemplateAndTakesTheArguments) {
    // The arguments all differ, so two that were swapped on the way into the record would show.
    ObjectRecord* r = game.CreateObject(TPL_RING, 12.0f, 34.0f, 2.5f, 1000, 7, 99);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->state, OBJ_LIVE);
    EXPECT_FLOAT_EQ(r->x, 12.0f);
    EXPECT_FLOAT_EQ(r->y, 34.0f);
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    EXPECT_EQ(r->angle, 1000);
    EXPECT_EQ(r->angularSpeed, 7);
    EXPECT_EQ(r->spawnArg, 99);
    // The texture offset and the action are not arguments; they must come from the ring template.
    EXPECT_FLOAT_EQ(r->u, 320.0f);
    EXPECT_EQ(r->action, &OF_A_BulletFade::instance);
    EXPECT_EQ(r->owner, &game);
    EXPECT_EQ(game.LiveCount(), 1);
}

TEST_F(ObjectPoolTest, FullPoolGivesNothingUntilASweepFreesARecord) {
    std::vector<ObjectRecord*> made;
    for (int i = 0; i < kPoolSize; ++i) made.push_back(Make());
    ASSERT_TRUE(std::none_of(made.begin(), made.end(), [](ObjectRecord* r) { return r == nullptr; }));
    EXPECT_EQ(Make(), nullptr);
    // The flag is down once the pool has nothing to give, and the sweep that frees a record raises
    // it again.
    EXPECT_FALSE(game.freeFlag);

    // The caller's effect is skipped: a fade simply does not start.
    game.StartFadeOut();
    EXPECT_EQ(game.LiveCount(), kPoolSize);

    // Leaving the pool takes two sweeps. The first takes the record off the live list, so the
    // count drops, yet creation still fails because the state is unlinked and not free.
    ObjectRecord* gone = made[700];
    gone->state = OBJ_REMOVED;
    game.SweepObjects();  // unlinks it
    EXPECT_EQ(gone->state, OBJ_UNLINKED);
    EXPECT_EQ(game.LiveCount(), kPoolSize - 1);
    EXPECT_EQ(Make(), nullptr);
    game.SweepObjects();  // frees it
    EXPECT_EQ(gone->state, OBJ_FREE);
    EXPECT_TRUE(game.freeFlag);
    // Only one record was freed, so creation must return exactly that one, and the next call finds
    // nothing again.
    EXPECT_EQ(Make(), gone);
    EXPECT_EQ(Make(), nullptr);
}

TEST_F(ObjectPoolTest, RemovedRecordIsReusedOnlyAfterTheSecondSweep) {
    ObjectRecord* first = Make();
    ASSERT_NE(first, nullptr);
    first->state = OBJ_REMOVED;
    game.SweepObjects();
    // The first record plus kPoolSize - 1 more use up the whole pool. None of them may be the
    // removed record, which is unlinked but not yet free.
    for (int i = 0; i < kPoolSize - 1; ++i) EXPECT_NE(Make(), first);
    EXPECT_EQ(Make(), nullptr);
    game.SweepObjects();
    EXPECT_EQ(Make(), first);
}

TEST_F(ObjectPoolTest, RecordRemovedByItsActionIsNotDrawnInThatFrame) {
    // The record keeps a bare pointer to this action, so the action has to outlive the frames that
    // run it.
    CallbackAction dies;
    dies.call = [](ObjectRecord& r) { r.state = OBJ_REMOVED; };
    ObjectRecord* r = Make();
    r->action = &dies;
    // With a batch set, a draw of this record would leave a quad in the queue, which is what the
    // empty check looks for.
    r->batch = GameResources::effectBatch1;
    game.Frame();
    EXPECT_TRUE(LunaHeadless::Queued(GameResources::effectBatch1).empty());
    EXPECT_EQ(game.LiveCount(), 0);
    EXPECT_EQ(r->state, OBJ_UNLINKED);
    game.Frame();
    EXPECT_EQ(r->state, OBJ_FREE);
}

// A new record goes in front of the first one whose priority is equal or higher. Step by step: a;
// b a; b c a; b d c a; e b d c a.
TEST_F(ObjectPoolTest, ListIsInAscendingPriorityWithNewcomersInFront) {
    CustomTemplate(31, 5);
    CustomTemplate(32, 1);
    CustomTemplate(33, 3);
    ObjectRecord* a = Make(31);
    ObjectRecord* b = Make(32);
    ObjectRecord* c = Make(31);
    ObjectRecord* d = Make(33);
    ObjectRecord* e = Make(32);
    EXPECT_EQ(Listed(), (std::vector<ObjectRecord*>{e, b, d, c, a}));
}

TEST_F(ObjectPoolTest, EqualPriorityNewcomerActsAndDrawsFirst) {
    std::vector<ObjectRecord*> order;
    CallbackAction note;
    note.call = [&](ObjectRecord& r) { order.push_back(&r); };
    ObjectRecord* older = Make();
    ObjectRecord* newer = Make();
    older->action = newer->action = &note;
    older->batch = newer->batch = GameResources::effectBatch1;
    // Different x values tell the two quads apart in the queue.
    older->x = 10.0f;
    newer->x = 50.0f;
    game.Frame();
    EXPECT_EQ(order, (std::vector<ObjectRecord*>{newer, older}));
    const auto& quads = LunaHeadless::Queued(GameResources::effectBatch1);
    ASSERT_EQ(quads.size(), 2u);
    // A quad starts 8 left of x, half of a 16 wide cell, so x is the centre of the sprite.
    EXPECT_FLOAT_EQ(quads[0].dst.x, 50.0f - 8.0f);
    EXPECT_FLOAT_EQ(quads[1].dst.x, 10.0f - 8.0f);
}

// Which records made during the walk run their first action in it.
struct SpawnCase {
    const char* name;
    int32_t creatorPriority;
    int32_t childPriority;
    bool actsInSameWalk;
};

// Builds on the pool fixture, so each case starts from a freshly booted game with the bare scene.
class SpawnDuringWalk : public ObjectPoolTest, public ::testing::WithParamInterface<SpawnCase> {};

// The walk runs from front to back, so a child acts in it only if it is linked behind its creator.
// Priority 100 made by a creator of 0 lies ahead of the walk; 5 made by 5 goes in front of its
// creator and is already passed, as is 0 made by 100.
TEST_P(SpawnDuringWalk, ChildActsInTheSameWalkOnlyBehindItsCreator) {
    const SpawnCase& c = GetParam();
    CustomTemplate(40, c.creatorPriority);
    CustomTemplate(41, c.childPriority);
    CallbackAction spawner;
    ObjectRecord* child = nullptr;
    spawner.call = [&](ObjectRecord& r) {
        // Age is still 0 during a record's first action and is counted up after it, so only that
        // first call makes a child.
        if (r.age == 0) child = game.CreateObject(41, 200.0f, 200.0f, 0.0f, 0, 0, 0);
    };
    Make(40)->action = &spawner;
    game.Update();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->age, c.actsInSameWalk ? 1 : 0);
    // Either way it is moved in this step.
    child->speed = 1.0f;
    game.MoveObjects();
    // At angle 0 the speed goes straight into x: 200 + 1 = 201.
    EXPECT_FLOAT_EQ(child->x, 201.0f);
}

INSTANTIATE_TEST_SUITE_P(Priorities, SpawnDuringWalk,
                         ::testing::Values(SpawnCase{"higher", 0, 100, true}, SpawnCase{"equal", 5, 5, false},
                                           SpawnCase{"lower", 100, 0, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The scene's update runs before the walk over the list, so a record it makes is already linked
// when the walk starts and reaches age 1.
TEST_F(ObjectPoolTest, RecordsMadeByTheSceneUpdateActInTheSameWalk) {
    ObjectRecord* made = nullptr;
    scene.onUpdate = [&] { made = Make(); };
    game.Update();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->age, 1);
}

TEST_F(ObjectPoolTest, KillAllSparesRecordsMadeAfterIt) {
    ObjectRecord* old1 = Make();
    ObjectRecord* old2 = Make();
    ObjectRecord* fade = nullptr;
    scene.onUpdate = [&] {
        game.KillAllObjects();
        game.StartFadeIn();
        // The new fade goes in front of the records already listed, so it is read from the head of
        // the list.
        fade = game.liveList.front();
        scene.onUpdate = nullptr;
    };
    Step();
    // Killed records are unlinked by the sweep of the same step and freed by the sweep of the
    // next, the same two stages a removed record passes through.
    EXPECT_EQ(old1->state, OBJ_UNLINKED);
    EXPECT_EQ(old2->state, OBJ_UNLINKED);
    EXPECT_EQ(Listed(), (std::vector<ObjectRecord*>{fade}));
    EXPECT_EQ(fade->state, OBJ_LIVE);
    EXPECT_EQ(fade->age, 1);
    Step();
    EXPECT_EQ(old1->state, OBJ_FREE);
}

// Killing only changes the state; the record stays linked until a sweep. Update passes it over, so
// its age stays 0, while the move pass still takes it from 100 to 102.
TEST_F(ObjectPoolTest, KilledRecordsStillMoveAndDrawButDoNotAct) {
    ObjectRecord* r = Make();
    r->speed = 2.0f;
    game.KillAllObjects();
    EXPECT_EQ(r->state, OBJ_KILLED);
    game.Update();
    EXPECT_EQ(r->age, 0);
    game.MoveObjects();
    EXPECT_FLOAT_EQ(r->x, 102.0f);
}

// The conversion rewrites records in place and does not link them again. Were they relinked at
// priority 0, they would stand in front of low instead of behind it.
TEST_F(ObjectPoolTest, BulletsToIngotsConvertsTheRunOfPriority100) {
    ObjectRecord* low = Make();
    ObjectRecord* shot = game.CreateObject(TPL_CHARGE_SHOT, 50, 60, 3.0f, 1234, 5, 0);
    ObjectRecord* bullet = game.CreateObject(TPL_CRYSTAL_BULLET, 70, 80, 4.0f, 4321, 0, 0);
    bullet->reg[2] = 9;
    bullet->reg[3] = 42;
    game.BulletsToIngots();

    // List order: bullet (newest at 100), shot, then nothing; low stays as it was.
    EXPECT_EQ(Listed(), (std::vector<ObjectRecord*>{low, bullet, shot}));
    for (ObjectRecord* r : {bullet, shot}) {
        EXPECT_EQ(r->priority, 0);
        EXPECT_EQ(r->action, &OF_A_Ingot::instance);
        EXPECT_EQ(r->draw, &OF_Draw::instance);
        EXPECT_EQ(r->batch, GameResources::effectBatch3);
        EXPECT_EQ(r->animFrames, 6);
        EXPECT_EQ(r->framesPerStep, 3);
        EXPECT_FLOAT_EQ(r->v, 128.0f);
        EXPECT_EQ(r->age, 0);
    }
    // The converted records are numbered from 0 in list order, so the old 9 in the bullet is
    // overwritten while the next register keeps its 42.
    EXPECT_EQ(bullet->reg[2], 0);
    EXPECT_EQ(shot->reg[2], 1);
    EXPECT_EQ(bullet->reg[3], 42);
    EXPECT_EQ(bullet->move, &OF_Move_NoScrollOut::instance);
    EXPECT_FLOAT_EQ(shot->speed, 3.0f);
    EXPECT_EQ(shot->angle, 1234);

    // A second conversion would set the age back to 0, so the 5 shows that converted records are
    // not picked up again.
    shot->age = 5;
    game.BulletsToIngots();  // nothing left at 100
    EXPECT_EQ(shot->age, 5);
    EXPECT_EQ(low->action, &OF_Action::instance);
}

TEST_F(ObjectPoolTest, FastFlagRunsSixtyStepsOnlyInTheBattle) {
    ObjectRecord* counter = Make();
    counter->action = &OF_Action::instance;
    game.fastFlag = true;
    game.currentScene = &g_Title;
    // Outside the battle the flag has no effect, and one frame is one step.
    game.Frame();
    EXPECT_EQ(counter->age, 1);

    CallbackAction mark;
    int32_t steps = 0;
    mark.call = [&](ObjectRecord&) { ++steps; };
    counter->action = &mark;
    game.currentScene = &g_Main;
    game.Frame();
    EXPECT_EQ(steps, 60);
}

// Needs no booted game: the values come from the record's own initialisers. The three behaviours
// are shared instances, so they are compared by address.
TEST(ObjectRecordDefaults, FreshRecordIsFreeWithDefaultBehaviours) {
    ObjectRecord r;
    EXPECT_EQ(r.state, OBJ_FREE);
    EXPECT_FLOAT_EQ(r.x, 128.0f);
    EXPECT_FLOAT_EQ(r.cellWidth, 16.0f);
    EXPECT_EQ(r.colour, 0xFFFFFFFFu);
    EXPECT_EQ(r.animFrames, 1);
    EXPECT_EQ(r.framesPerStep, 0);
    EXPECT_EQ(r.action, &OF_Action::instance);
    EXPECT_EQ(r.draw, &OF_Draw::instance);
    EXPECT_EQ(r.move, &OF_Move::instance);
}

}  // namespace
