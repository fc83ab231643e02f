// Effects by side with their cool-downs, and the music with its fade.
#include "FrameTestSupport.h"
#include "frame/GameSound.h"

using namespace frametest;

namespace {

// Boots with tiny sound files of its own in the working directory.
class SoundTest : public BootedGame {
protected:
    // The boot comes first, as it leaves the handles empty and LoadOwnSounds then fills them. That
    // helper also clears the event log, so the tests count from zero.
    void SetUp() override {
        BootedGame::SetUp();
        LoadOwnSounds();
    }
    // Counts over the whole log since it was last cleared. Music starts with a Loop event and is
    // not counted.
    static int Plays(LSOUND sound) {
        int n = 0;
        for (const LunaSoundEvent& e : LunaHeadless::SoundEvents())
            if (e.kind == LunaSoundEvent::Play && e.sound == sound) ++n;
        return n;
    }
    static LSOUND Effect(int side, int id) { return GameSound::banks[side][id]; }
    // Advances the cool-downs and the fade by one frame without running a scene, so sound time
    // passes only when a test calls this.
    void Frame() {
        // What GameSystem::Frame ticks first.
        GameSound::TickEffectCooldowns();
        GameSound::TickMusicFade();
    }
};

TEST_F(SoundTest, EveryEffectIsLoadedOncePerSideFromSe) {
    for (int side = 0; side < 2; ++side) {
        for (int id = 0; id < GameSound::kEffectCount; ++id) {
            ASSERT_NE(Effect(side, id), INVALID_HANDLE);
            EXPECT_EQ(LunaHeadless::SoundFile(Effect(side, id)), GameSound::EffectFile(id));
        }
        // The slots of a bank beyond the known effects must stay empty.
        for (int id = GameSound::kEffectCount; id < GameSound::kBankSize; ++id) {
            EXPECT_EQ(Effect(side, id), INVALID_HANDLE);
        }
    }
    // The same file has a separate handle for each side, which lets the two be panned and played
    // independently.
    EXPECT_NE(Effect(0, 7), Effect(1, 7));
    EXPECT_STREQ(GameSound::EffectFile(0), "cursor_select.wav");
    EXPECT_STREQ(GameSound::EffectFile(12), "charactor_move.wav");
    EXPECT_STREQ(GameSound::EffectFile(25), "counterbalance.wav");
    EXPECT_EQ(LunaHeadless::SoundFile(GameSound::battleTrack), "seg4boss.ogg");
    EXPECT_EQ(LunaHeadless::SoundFile(GameSound::menuTrack), "menu2t3.ogg");
}

TEST_F(SoundTest, MenuSoundsAreCentredAndSideEffectsPanned) {
    for (int id = 0; id < GameSound::kEffectCount; ++id) {
        // Ids 0 to 4 are centred on both sides; from 5 on, side 0 sits at -50 and side 1 at +50.
        const float left = id < 5 ? 0.0f : -50.0f;
        EXPECT_FLOAT_EQ(LunaHeadless::SoundPan(Effect(0, id)), left) << id;
        EXPECT_FLOAT_EQ(LunaHeadless::SoundPan(Effect(1, id)), -left) << id;
    }
}

TEST_F(SoundTest, EffectRequestedEveryFrameSoundsEverySecondFrame) {
    std::vector<int> soundedAt;
    for (int f = 0; f < 6; ++f) {
        Frame();
        const int before = Plays(Effect(0, SE_ERASE_BLOCK));
        GameSound::PlayEffect(0, SE_ERASE_BLOCK);
        GameSound::PlayEffect(0, SE_ERASE_BLOCK);  // a second request in the same frame
        if (Plays(Effect(0, SE_ERASE_BLOCK)) > before) soundedAt.push_back(f);
    }
    // A play sets the cool-down to 2 and each frame takes off one. After the play in frame 0,
    // frame 1 still finds 1 and stays silent, and frame 2 finds 0 and plays again.
    EXPECT_EQ(soundedAt, (std::vector<int>{0, 2, 4}));
    // Each retrigger stops the playing sound first.
    int stops = 0;
    for (const LunaSoundEvent& e : LunaHeadless::SoundEvents())
        if (e.kind == LunaSoundEvent::Stop && e.sound == Effect(0, SE_ERASE_BLOCK)) ++stops;
    // Three plays give two stops, since the first finds nothing to stop.
    EXPECT_EQ(stops, 2);
}

TEST_F(SoundTest, SidesAndIdsCoolDownIndependently) {
    Frame();
    GameSound::PlayEffect(0, SE_CHARGE_SOL);
    GameSound::PlayEffect(0, SE_CHARGE_SOL);
    GameSound::PlayEffect(1, SE_CHARGE_SOL);
    GameSound::PlayEffect(0, SE_COUNTERBALANCE);
    EXPECT_EQ(Plays(Effect(0, SE_CHARGE_SOL)), 1);
    EXPECT_EQ(Plays(Effect(1, SE_CHARGE_SOL)), 1);
    EXPECT_EQ(Plays(Effect(0, SE_COUNTERBALANCE)), 1);
}

TEST_F(SoundTest, EffectVolumeReachesBothBanks) {
    GameSound::SetEffectVolume(35);
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(Effect(0, 0)), 35.0f);
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(Effect(1, 25)), 35.0f);
}

TEST_F(SoundTest, PlayMusicSwitchesTracksWithoutRestartingThePlayingOne) {
    GameSound::PlayMusic(1);
    EXPECT_TRUE(LunaHeadless::SoundPlaying(GameSound::menuTrack));
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(GameSound::menuTrack), 80.0f);
    LunaHeadless::ClearSoundEvents();
    GameSound::PlayMusic(1);
    // A track starts with a Loop event, so none may appear when the playing track is requested
    // again.
    for (const LunaSoundEvent& e : LunaHeadless::SoundEvents()) EXPECT_NE(e.kind, LunaSoundEvent::Loop);
    GameSound::PlayMusic(0);
    EXPECT_FALSE(LunaHeadless::SoundPlaying(GameSound::menuTrack));
    EXPECT_TRUE(LunaHeadless::SoundPlaying(GameSound::battleTrack));
}

TEST_F(SoundTest, FadeTakesThirtyStepsThenStopsAndRestoresTheVolume) {
    GameSound::PlayMusic(1);
    GameSound::FadeOutMusic();
    // The volume is set from the counter before it drops: the first tick still gives 80, step 15
    // gives 40 and step 2 about 5.3.
    for (int step = 30; step >= 1; --step) {
        ASSERT_TRUE(LunaHeadless::SoundPlaying(GameSound::menuTrack)) << step;
        Frame();
        // The last step is left out because it stops the track and puts the volume back in the
        // same tick.
        if (step > 1) {
            EXPECT_NEAR(LunaHeadless::SoundVolume(GameSound::menuTrack), step * 80.0f / 30.0f, 1e-3) << step;
        }
    }
    EXPECT_FALSE(LunaHeadless::SoundPlaying(GameSound::menuTrack));
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(GameSound::menuTrack), 80.0f);
    EXPECT_EQ(GameSound::fadeCounter, 0);
}

TEST_F(SoundTest, SecondFadeRequestDoesNotRestartTheFade) {
    GameSound::PlayMusic(0);
    GameSound::FadeOutMusic();
    for (int i = 0; i < 10; ++i) Frame();
    GameSound::FadeOutMusic();
    // Ten ticks take the counter from 30 to 20; a restarted fade would read 30.
    EXPECT_EQ(GameSound::fadeCounter, 20);
}

TEST_F(SoundTest, PlayMusicDuringAFadeCancelsIt) {
    GameSound::PlayMusic(0);
    GameSound::FadeOutMusic();
    for (int i = 0; i < 10; ++i) Frame();
    GameSound::PlayMusic(0);
    // The cancelled fade had 20 steps left, so 40 frames would be enough for it to stop the track
    // if it were still running.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(LunaHeadless::SoundPlaying(GameSound::battleTrack));
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(GameSound::battleTrack), 80.0f);
}

TEST_F(SoundTest, PlayMusicAtVolumeZeroChangesNothing) {
    GameSound::PlayMusic(1);
    GameSound::SetMusicVolume(0.0f);
    // Cleared after the volume change, so that only events caused by PlayMusic would be found.
    LunaHeadless::ClearSoundEvents();
    GameSound::PlayMusic(0);
    EXPECT_TRUE(LunaHeadless::SoundEvents().empty());
    EXPECT_TRUE(LunaHeadless::SoundPlaying(GameSound::menuTrack));
    EXPECT_FALSE(LunaHeadless::SoundPlaying(GameSound::battleTrack));

    // Raising the volume does not make up for the ignored request; the track has to be asked for
    // again.
    GameSound::SetMusicVolume(50.0f);
    GameSound::PlayMusic(0);
    EXPECT_TRUE(LunaHeadless::SoundPlaying(GameSound::battleTrack));
}

TEST_F(SoundTest, SelectBattleMusicKeepsTheLoadedTrack) {
    const LSOUND before = GameSound::battleTrack;
    GameSound::SelectBattleMusic(5);
    EXPECT_EQ(GameSound::battleTrack, before);
    // The empty log shows that the selection neither stops nor starts a sound.
    EXPECT_TRUE(LunaHeadless::SoundEvents().empty());
}

// Without the fixture no sound files are written, so the handles stay invalid after the boot.
TEST(SoundWithoutFiles, MissingFilesLeaveSilentSlots) {
    harness::Boot(1, false);
    EXPECT_EQ(GameSound::banks[0][SE_PI], INVALID_HANDLE);
    EXPECT_EQ(GameSound::battleTrack, INVALID_HANDLE);
    GameSound::PlayEffect(0, SE_PI);
    GameSound::PlayMusic(1);
    // The cool-down starts even though the slot has no sound, so its timing does not depend on the
    // files being there.
    EXPECT_EQ(GameSound::cooldowns[0][SE_PI], 2);
}

}  // namespace
