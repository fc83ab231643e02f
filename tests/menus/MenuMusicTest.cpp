// Which music the menu scenes start, and when (needs the music files).
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Checks in which frame a scene starts or fades a track, by stepping the game and asking the
// headless sound layer what is playing. SetUp skips a test when either track failed to load. The
// tests reach their scenes through the title menu, except the ending, which is entered by setting
// up arcade mode directly.
class MenuMusic : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(61);
        if (GameSound::menuTrack == INVALID_HANDLE || GameSound::battleTrack == INVALID_HANDLE) {
            GTEST_SKIP() << "the music files are not in the build's data";
        }
        harness::Frames(1);
    }
    static bool MenuPlaying() { return LunaHeadless::SoundPlaying(GameSound::menuTrack); }
    static bool BattlePlaying() { return LunaHeadless::SoundPlaying(GameSound::battleTrack); }
};

TEST_F(MenuMusic, TheTitleIsSilentUntilTheOptionScreenOpens) {
    harness::Frames(60);
    EXPECT_FALSE(MenuPlaying());
    ChooseMainEntry(MENU_OPTION);
    EXPECT_TRUE(MenuPlaying());
}

TEST_F(MenuMusic, TheCharactorSelectStartsTheMenuMusicAtItsThirtiethFrame) {
    ChooseMainEntry(MENU_SEQUENCE);
    ASSERT_NE(RunUntilScene(g_CharactorSelect, 100), -1);
    // Counting begins after the frame that switched scenes, so 30 silent frames pass before the
    // music.
    EXPECT_EQ(RunUntil(MenuPlaying, 100), 31);
}

TEST_F(MenuMusic, SoloMenuStartsItUnlessALeaveBeginsInThatFrame) {
    for (bool press : {false, true}) {
        SCOPED_TRACE(press);
        harness::Boot(61);
        harness::Frames(1);
        ChooseMainEntry(MENU_SOLELY);
        ASSERT_NE(RunUntilScene(g_Solely, 100), -1);
        // The next frame is the one that would start the music, so a B pressed there meets it
        // exactly.
        harness::Frames(30);
        ASSERT_EQ(g_Solely.frame, 30);
        ASSERT_FALSE(MenuPlaying());
        if (press) {
            Press(0, BTN_B);
        } else {
            harness::Frames(1);
        }
        EXPECT_EQ(MenuPlaying(), !press);
    }
}

TEST_F(MenuMusic, TheEndingPlaysTheBattleTrackAndFadesItAtTheEnd) {
    g_Game.currentScene = &g_ArcadeMode;
    g_ArcadeMode.StartSequence();
    // Takes NextRound straight to the ending without playing the rounds before it.
    g_ArcadeMode.round = 7;
    g_ArcadeMode.NextRound();
    harness::Frames(1);
    EXPECT_TRUE(BattlePlaying());
    EXPECT_FALSE(MenuPlaying());
    harness::KeyDown(Key(0, BTN_A));
    ASSERT_NE(RunUntil([] { return g_ArcadeMode.leaveCounter > 0; }, 400), -1);
    harness::ReleaseAll();
    // RunUntil stops in the very frame the leave begins, before the fade has counted down.
    EXPECT_EQ(GameSound::fadeCounter, 30);
}

}  // namespace
