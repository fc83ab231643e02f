// Start-up, the window keys and the soft reset.
#include <algorithm>
#include <filesystem>
#include "FrameTestSupport.h"
#include "Luna.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameResources.h"
#include "luna_core.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"

using namespace frametest;

namespace {

// Drives the game from outside, through start-up, window messages and the main loop, and checks
// the state left in g_Game and the headless platform. Keys are sent as messages and take effect
// when the next frame runs, so each SendKey is followed by Frames before anything is checked. Most
// tests start from the fixture's boot, which has no data files; the last one runs GameMain itself
// from start to release.
class GameLoopTest : public BootedGame {};

TEST_F(GameLoopTest, StartUpSettingsGiveThePlatformTheGamesWindow) {
    const luna::StartupSettings& s = luna::Settings();
    EXPECT_EQ(s.logName, "system_log");
    EXPECT_EQ(s.logExtension, "html");
    EXPECT_EQ(s.applicationName, "Gravewhirl");
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    EXPECT_TRUE(s.windowed);
    EXPECT_EQ(s.frameRate, 60);
    EXPECT_TRUE(s.showFrameInfo);
    EXPECT_EQ(s.useOption, 3u);
}

TEST_F(GameLoopTest, InitOpensTheTitleWithEveryScenePointingAtTheGame) {
    EXPECT_EQ(game.currentScene, &g_Title);
    const Script* scenes[] = {&g_CharactorSelect, &g_Main, &g_Title, &g_ArcadeMode, &g_Solely, &g_ClipboardGhost};
    for (const Script* scene : scenes) EXPECT_EQ(scene->game, &game);
    EXPECT_TRUE(game.freeFlag);
    for (int t = 0; t < kTemplateCount; ++t) ASSERT_EQ(game.templates[t].owner, &game) << t;
    EXPECT_EQ(game.templates[TPL_FADE_OUT].batch, GameResources::hsfontBatch);
    EXPECT_EQ(game.templates[TPL_CRYSTAL_BULLET].priority, 100);
    EXPECT_EQ(game.templates[TPL_CHARGE_SHOT].reg[0], 6735);
    EXPECT_EQ(game.templates[TPL_BG_CLOUD].move, &OF_Move_NoScrollOut::instance);
    EXPECT_FLOAT_EQ(game.templates[TPL_EXPLODE_MASTER].width, 0.0f);
    // Slot 22 belongs to the free slots that tests use for custom templates; it still gets a
    // default action and batch.
    EXPECT_EQ(game.templates[22].action, &OF_Action::instance);
    EXPECT_EQ(game.templates[22].batch, GameResources::bulletBatch);
}

TEST_F(GameLoopTest, F1TogglesTheScreenOnEveryKeyDown) {
    harness::SendKey(VK_F1);
    harness::Frames(1);
    EXPECT_TRUE(LunaHeadless::FullScreen());
    // Two key-downs reach the same frame and each one toggles, so the screen goes from full to
    // windowed and back to full. The single key-down after that leaves it windowed.
    harness::SendKey(VK_F1);
    harness::SendKey(VK_F1);  // an auto-repeat
    harness::Frames(1);
    EXPECT_TRUE(LunaHeadless::FullScreen());
    harness::SendKey(VK_F1);
    harness::Frames(1);
    EXPECT_FALSE(LunaHeadless::FullScreen());
}

TEST_F(GameLoopTest, OtherMessagesAndKeysAreIgnored) {
    LunaHeadless::SendMessage(0x0101, VK_F1, 0);  // key up
    LunaHeadless::SendMessage(WM_KEYDOWN, 0x41, 0);
    LunaHeadless::SendMessage(0x0104, VK_F4, 0);  // system key down
    // The title is already current after boot, so a wrongly accepted F4 would not show. With
    // another scene in place it would.
    TestScene scene;
    game.currentScene = &scene;
    harness::Frames(1);
    EXPECT_FALSE(LunaHeadless::FullScreen());
    EXPECT_FALSE(LunaHeadless::ExitRequested());
    EXPECT_EQ(game.currentScene, &scene);
    // The handler returns true even for a key it does nothing with.
    EXPECT_TRUE(GameMessageProc(WM_KEYDOWN, 0x41, 0));
}

TEST_F(GameLoopTest, EscEndsTheProgramWithoutWritingTheSettings) {
    // Gives the settings a changed value that a save on exit would have written.
    game.settings.volume[0] = 3;
    harness::SendKey(VK_ESCAPE);
    harness::Frames(1);
    EXPECT_TRUE(LunaHeadless::ExitRequested());
    // The exit request shows up as a false result from the next message loop call, which is what
    // ends a loop built on it.
    EXPECT_FALSE(Luna::MessageLoop(false));
    EXPECT_FALSE(std::filesystem::exists("gwcfg.dat"));
}

TEST_F(GameLoopTest, F4MidwayOpensTheTitleClearsTheObjectsAndFadesTheMusic) {
    // The boot has no sound files, so without these the battle track could not be playing and the
    // music checks would mean nothing.
    LoadOwnSounds();
    TestScene battle;
    game.currentScene = &battle;
    CustomTemplate(30, 0);
    std::vector<ObjectRecord*> before;
    for (int i = 0; i < 5; ++i) before.push_back(game.CreateObject(30, 100, 100, 0, 0, 0, 0));
    game.StartFadeOut();
    // StartFadeOut is called here without giving back its record, so the record is picked up from
    // the front of the live list.
    before.push_back(game.liveList.front());
    GameSound::PlayMusic(0);
    harness::Frames(3);
    ASSERT_TRUE(LunaHeadless::SoundPlaying(GameSound::battleTrack));

    harness::SendKey(VK_F4);
    harness::Frames(1);
    EXPECT_EQ(game.currentScene, &g_Title);
    // The title may already have records of its own in the list, so the old ones are looked up one
    // by one instead of expecting an empty list.
    for (ObjectRecord* r : before) {
        EXPECT_EQ(std::find(game.liveList.begin(), game.liveList.end(), r), game.liveList.end());
        EXPECT_EQ(r->state, OBJ_UNLINKED);
    }
    // The soft reset shows the title at once, without a fade-in.
    for (ObjectRecord* r : game.liveList) EXPECT_NE(r->action, &OF_A_FadeIn::instance);
    // The counter has already dropped once in the F4 frame. After 28 more frames it is at 1 and
    // the track still plays; the next frame brings it to 0 and stops it.
    EXPECT_EQ(GameSound::fadeCounter, 29);

    harness::Frames(28);
    EXPECT_TRUE(LunaHeadless::SoundPlaying(GameSound::battleTrack));
    harness::Frames(1);
    EXPECT_FALSE(LunaHeadless::SoundPlaying(GameSound::battleTrack));
}

// Edits stay in g_ClipboardGhost until they are saved to a file, so a soft reset that cleared them
// would lose work.
TEST_F(GameLoopTest, F4KeepsTheCircuitEditorsValues) {
    g_ClipboardGhost.values[1].v[10] = 7;
    g_ClipboardGhost.slotCursor = 4;
    harness::SendKey(VK_F4);
    harness::Frames(1);
    EXPECT_EQ(g_ClipboardGhost.values[1].v[10], 7);
    EXPECT_EQ(g_ClipboardGhost.slotCursor, 4);
    EXPECT_EQ(game.currentScene, &g_Title);
}

TEST(GameMainLoop, RunsFramesUntilTheLoopEndsThenReleases) {
    harness::Boot(1, false);
    // GameMain does its own start-up, so the platform is reset after Boot, and the base directory,
    // the frame limit and the start-up settings are set again before the call.
    LunaHeadless::Reset();
    LunaHeadless::SetBaseDirectory(harness::WorkDir());
    // Ends the main loop after four frames; GameMain returns only when its loop ends.
    LunaHeadless::SetFrameLimit(4);
    GameStartUpSettings();
    GameMain();
    EXPECT_EQ(g_Game.currentScene, &g_Title);
    // Invalid handles after the return show that resources and sounds were released, while the
    // current scene still points at the title.
    EXPECT_EQ(GameResources::hsfontBatch, INVALID_HANDLE);
    EXPECT_EQ(GameSound::menuTrack, INVALID_HANDLE);
    EXPECT_GE(LunaHeadless::FrameCount(), 4u);
}

}  // namespace
