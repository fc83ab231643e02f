// Sound objects on SDL_mixer (dummy audio device).
#include <gtest/gtest.h>

#include "LunaFile.h"
#include "LunaSound.h"
#include "real_env.h"

namespace {

class Sound : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        realtest::WriteAsset("se", "tone.wav", realtest::Wav(3000));
        LunaFile::SetLoadPath("se");
    }
};

TEST_F(Sound, PlayLoopStopAndReleaseTrackTheChannel) {
    LSOUND a = LunaSound::CreateFromFile("tone.wav", 1, 1, 0, 1);
    LSOUND b = LunaSound::CreateFromFile("tone.wav", 1, 1, 0, 1);
    ASSERT_NE(a, INVALID_HANDLE);
    ASSERT_NE(b, INVALID_HANDLE);
    EXPECT_NE(a, b);
    EXPECT_FALSE(LunaSound::IsPlay(a));
    LunaSound::Play(a, 0);
    LunaSound::Loop(b, -1, 0, 0);
    EXPECT_TRUE(LunaSound::IsPlay(a));
    EXPECT_TRUE(LunaSound::IsPlay(b));
    // Each sound has its own channel: stopping one leaves the other.
    LunaSound::Stop(a, 0);
    EXPECT_FALSE(LunaSound::IsPlay(a));
    EXPECT_TRUE(LunaSound::IsPlay(b));
    // Values out of range are clamped, never refused.
    for (float v : {-50.0f, 0.0f, 100.0f, 250.0f}) {
        LunaSound::SetVolume(b, v, 0);
        LunaSound::SetPan(b, v * 2.0f - 100.0f, 0);
    }
    EXPECT_TRUE(LunaSound::IsPlay(b));
    LunaSound::Release(b);
    EXPECT_FALSE(LunaSound::IsPlay(b));
    LunaSound::Play(b, 0);
    EXPECT_FALSE(LunaSound::IsPlay(b));
    LunaSound::Release(a);
}

TEST_F(Sound, HandlesAreReusedAfterRelease) {
    LSOUND a = LunaSound::CreateFromFile("tone.wav", 1, 1, 0, 1);
    LunaSound::Release(a);
    LSOUND b = LunaSound::CreateFromFile("tone.wav", 1, 1, 0, 1);
    EXPECT_EQ(a, b);
    LunaSound::Play(b);
    EXPECT_TRUE(LunaSound::IsPlay(b));
    LunaSound::Release(b);
}

TEST_F(Sound, UndecodableDataIsLoggedAndStaysSilent) {
    // A sound header over a format the mixer cannot decode (format tag 99).
    std::vector<uint8_t> wav = realtest::Wav(100);
    wav[20] = 99;
    realtest::WriteAsset("se", "odd.wav", wav);
    LSOUND s = LunaSound::CreateFromFile("odd.wav", 1, 1, 0, 1);
    LunaSound::Play(s);
    EXPECT_FALSE(LunaSound::IsPlay(s));
    EXPECT_TRUE(realtest::Logged("odd.wav"));
    LunaSound::Release(s);
}

}  // namespace
