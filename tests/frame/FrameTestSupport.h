// Fixtures and helpers shared by the frame suites.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "LunaHeadless.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/ObjectFuncs.h"
#include "frame/Script.h"
#include "support/Harness.h"

namespace frametest {

// A boot without data: missing files leave their handles empty.
class BootedGame : public ::testing::Test {
protected:
    void SetUp() override { harness::Boot(1, false); }
    GameSystem& game = g_Game;
};

// A scene whose update and draw run the given callbacks.
class TestScene : public Script {
public:
    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    void Init() override {}
    void Update() override {
        if (onUpdate) onUpdate();
        ++frame;
    }
    void Draw() override {
        if (onDraw) onDraw();
    }
};

// An action that calls back with the record, then ages it.
class CallbackAction final : public ObjectFunc {
public:
    std::function<void(ObjectRecord&)> call;
    void Execute(ObjectRecord& record) const override {
        if (call) call(record);
        ++record.age;
    }
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tiny sound files in the working directory, loaded in place of the
// missing ones; the music volume as the defaults set it.
inline void LoadOwnSounds() {
    const std::string& dir = harness::WorkDir();
    std::filesystem::create_directories(dir + "se");
    std::filesystem::create_directories(dir + "bgm");
    for (int id = 0; id < GameSound::kEffectCount; ++id)
        WriteFile(dir + "se/" + GameSound::EffectFile(id), std::string("RIFF\4\0\0\0WAVE", 12));
    WriteFile(dir + "bgm/seg4boss.ogg", "OggS");
    WriteFile(dir + "bgm/menu2t3.ogg", "OggS");
    GameSound::LoadEffects();
    GameSound::LoadMusic();
    GameSound::SetMusicVolume(80.0f);
    LunaHeadless::ClearSoundEvents();
}

// Free template slots (22 and up) used as custom templates by the tests.
inline ObjectRecord& CustomTemplate(int32_t index, int32_t priority) {
    ObjectRecord& t = g_Game.templates[index];
    t.Init();
    t.owner = &g_Game;
    t.framesPerStep = 1;
    t.priority = priority;
    return t;
}

// The records of the live list, in list order.
inline std::vector<ObjectRecord*> Listed() { return {g_Game.liveList.begin(), g_Game.liveList.end()}; }

}  // namespace frametest
