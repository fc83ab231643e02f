// Records made from the templates, run by hand, and what they left behind.
#pragma once
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include "LunaHeadless.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/ObjectFuncs.h"
#include "support/Harness.h"

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(11, true);
        g_Game.resources.BeginBatches();
        LunaHeadless::ClearSoundEvents();
    }

    // A live record from a template, not linked anywhere.
    static ObjectRecord Make(int templateIndex, float x = 100, float y = 100) {
        ObjectRecord r = g_Game.templates[templateIndex];
        r.owner = &g_Game;
        r.state = OBJ_LIVE;
        r.age = 0;
        r.x = x;
        r.y = y;
        return r;
    }

    // One update of the record's action, as a frame would run it.
    static void Step(ObjectRecord& r) {
        GameSound::TickEffectCooldowns();
        r.action->Execute(r);
    }

    // Lets the sound retrigger guards run out.
    static void Rest() {
        for (int i = 0; i < 4; ++i) GameSound::TickEffectCooldowns();
    }

    // Runs the action until the record removes itself; the number of runs.
    static int Lifetime(ObjectRecord& r, int limit = 5000) {
        int runs = 0;
        while (r.state == OBJ_LIVE && runs < limit) {
            Step(r);
            ++runs;
        }
        return runs;
    }

    // Listed records with this action.
    static std::vector<ObjectRecord*> Listed(const ObjectFunc* action) {
        std::vector<ObjectRecord*> out;
        for (ObjectRecord* r : g_Game.liveList) {
            if (r->action == action) out.push_back(r);
        }
        return out;
    }

    // Plays of a sound effect on a side since the last clear.
    static int Plays(int side, int id) {
        int n = 0;
        for (const LunaSoundEvent& e : LunaHeadless::SoundEvents()) {
            if (e.kind == LunaSoundEvent::Play && e.sound == GameSound::banks[side][id]) ++n;
        }
        return n;
    }
};
