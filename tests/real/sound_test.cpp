// Sound objects on SDL_mixer (dummy audio device).
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LunaFile.h"
#include "LunaSound.h"
#include "frame/GameSound.h"
#include "platform/byte_writer.h"
#include "real_env.h"
#include "luna_core.h"

// While one of these lives, every allocation of a megabyte or more fails,
// as it does on a machine out of memory.
namespace {
std::atomic<bool> gRefuseLarge{false};
constexpr std::size_t kLargeAllocation = 1u << 20;
struct RefusedLargeAllocations {
    RefusedLargeAllocations() { gRefuseLarge = true; }
    ~RefusedLargeAllocations() { gRefuseLarge = false; }
    RefusedLargeAllocations(const RefusedLargeAllocations&) = delete;
    RefusedLargeAllocations& operator=(const RefusedLargeAllocations&) = delete;
};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (gRefuseLarge && size >= kLargeAllocation) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using platform_test::Put16;
using platform_test::Put32;

// An 8-bit mono PCM WAV of the given rate and data size (a square wave).
std::vector<uint8_t> Wav8(uint32_t rate, uint32_t dataBytes) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    Put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, rate);
    Put32(b, rate);
    Put16(b, 1);
    Put16(b, 8);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) b.push_back((i / 8) % 2 ? 0xA0 : 0x60);
    return b;
}

std::vector<uint8_t> GeneratedTrack(const char* name) {
    std::ifstream in(std::string(GW_BINARY_DIR) + "/data/bgm/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// SDL_mixer's volume for the game's 0..100.
int MixVolumeOf(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME / 100.0f + 0.5f); }

class Sound : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        realtest::WriteAsset("se", "tone.wav", realtest::Wav(3000));
        LunaFile::SetLoadPath("se");
    }
};

// A sound whose memory is refused while it loads is logged and stays
// silent; the game goes on.
TEST_F(Sound, MemoryRefusedWhileLoadingIsLoggedAndStaysSilent) {
    constexpr uint64_t kFileBytes = 6u << 20;
    realtest::WriteAsset("se", "heavy.wav", Wav8(32000, 0));
    // Sparse: the disk does not hold the zeros.
    std::filesystem::resize_file(realtest::Base() + "data/se/heavy.wav", kFileBytes);
    LSOUND s = INVALID_HANDLE;
    {
        RefusedLargeAllocations refused;
        EXPECT_NO_THROW(s = LunaSound::CreateFromFile("heavy.wav", 1, 1, 0, 1));
    }
    std::filesystem::remove(realtest::Base() + "data/se/heavy.wav");
    EXPECT_EQ(s, INVALID_HANDLE);
    LunaSound::Play(s);
    EXPECT_FALSE(LunaSound::IsPlay(s));
    EXPECT_TRUE(realtest::Logged("out of memory reading"));
    EXPECT_TRUE(realtest::Logged("sound not loaded: heavy.wav"));
}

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

// Sounds the mixer would decode to more than a game ever holds are refused
// before they are decoded.
TEST_F(Sound, OversizedSoundsAreRefusedWithALogLine) {
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        std::string logged;  // the line that says why
    };
    const Case cases[] = {
        {"long.wav", Wav8(22050, 17u << 20), "file refused: " + realtest::Base() + "data/se/long.wav"},  // past 16 MB
        {"slow.wav", Wav8(1000, 600u << 10), "sound refused: slow.wav"},  // 600 KB at 1 kHz: 77 MB at the device's rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        realtest::WriteAsset("se", c.file, c.bytes);
        LSOUND s = LunaSound::CreateFromFile(c.file, 1, 1, 0, 1);
        EXPECT_EQ(s, INVALID_HANDLE);
        EXPECT_TRUE(realtest::Logged(c.logged));
        LunaSound::Play(s);
        EXPECT_FALSE(LunaSound::IsPlay(s));
        LunaSound::Release(s);
    }
}

TEST_F(Sound, SoundsPastTheTotalAreRefusedUntilOthersAreReleased) {
    // 20 MB each once decoded at the device's rate: three fit in 64 MB.
    realtest::WriteAsset("se", "big.wav", Wav8(8000, 1250u << 10));
    std::vector<LSOUND> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(LunaSound::CreateFromFile("big.wav", 1, 1, 0, 1));
        ASSERT_NE(held.back(), INVALID_HANDLE);
    }
    LunaSound::Play(held[0]);
    EXPECT_TRUE(LunaSound::IsPlay(held[0]));
    EXPECT_FALSE(realtest::Logged("sound refused: big.wav"));
    LSOUND over = LunaSound::CreateFromFile("big.wav", 1, 1, 0, 1);
    EXPECT_EQ(over, INVALID_HANDLE);
    EXPECT_TRUE(realtest::Logged("sound refused: big.wav"));
    // Other sounds fit again once one goes.
    LunaSound::Release(held[0]);
    held[0] = LunaSound::CreateFromFile("big.wav", 1, 1, 0, 1);
    EXPECT_NE(held[0], INVALID_HANDLE);
    LunaSound::Play(held[0]);
    EXPECT_TRUE(LunaSound::IsPlay(held[0]));
    for (LSOUND s : held) LunaSound::Release(s);
}

// The tracks play through the mixer's one music stream, each with its own
// volume applied while it plays.
class Music : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels)) GTEST_SKIP() << "no audio device";
        for (const char* name : {"seg4boss.ogg", "menu2t3.ogg"}) {
            std::vector<uint8_t> track = GeneratedTrack(name);
            if (track.empty()) GTEST_SKIP() << "no generated music";
            realtest::WriteAsset("bgm", name, track);
        }
        LunaFile::SetLoadPath("bgm");
    }
    void TearDown() override { Mix_HaltMusic(); }
};

TEST_F(Music, TracksTakeTurnsOnTheMusicStream) {
    LSOUND battle = LunaSound::CreateFromFile("seg4boss.ogg", 1, 1, 0, 1);
    LSOUND menu = LunaSound::CreateFromFile("menu2t3.ogg", 1, 1, 0, 1);
    ASSERT_NE(battle, INVALID_HANDLE);
    ASSERT_NE(menu, INVALID_HANDLE);
    LunaSound::SetVolume(battle, 50.0f, 0);
    LunaSound::SetVolume(menu, 25.0f, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    LunaSound::Loop(battle, -1, 0, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(50.0f));
    EXPECT_TRUE(LunaSound::IsPlay(battle));
    EXPECT_FALSE(LunaSound::IsPlay(menu));
    // A track that does not play leaves the stream alone.
    LunaSound::SetVolume(menu, 75.0f, 0);
    LunaSound::Stop(menu, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(50.0f));
    EXPECT_TRUE(LunaSound::IsPlay(battle));

    LunaSound::Loop(menu, -1, 0, 0);
    EXPECT_FALSE(LunaSound::IsPlay(battle));
    EXPECT_TRUE(LunaSound::IsPlay(menu));
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(75.0f));
    LunaSound::SetVolume(menu, 10.0f, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(10.0f));

    LunaSound::Stop(menu, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(LunaSound::IsPlay(menu));
    LunaSound::Loop(menu, -1, 0, 0);
    LunaSound::Release(menu);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    LunaSound::Release(battle);
}

// A track reads its file again when it takes the stream: one whose file has
// gone since it was loaded stays silent with a log line, and the other
// still plays.
TEST_F(Music, TrackWhoseFileWentStaysSilent) {
    LSOUND battle = LunaSound::CreateFromFile("seg4boss.ogg", 1, 1, 0, 1);
    LSOUND menu = LunaSound::CreateFromFile("menu2t3.ogg", 1, 1, 0, 1);
    ASSERT_NE(menu, INVALID_HANDLE);
    std::filesystem::remove(realtest::Base() + "data/bgm/menu2t3.ogg");
    LunaSound::Loop(menu, -1, 0, 0);
    EXPECT_FALSE(LunaSound::IsPlay(menu));
    EXPECT_TRUE(realtest::Logged("music did not start: menu2t3.ogg"));
    LunaSound::Loop(battle, -1, 0, 0);
    EXPECT_TRUE(LunaSound::IsPlay(battle));
    LunaSound::Release(menu);
    LunaSound::Release(battle);
}

TEST_F(Music, TheGamesFadeStepsTheStreamDownAndStopsIt) {
    GameSound::LoadMusic();
    GameSound::SetMusicVolume(80.0f);
    GameSound::PlayMusic(1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(LunaSound::IsPlay(GameSound::menuTrack));
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(80.0f));

    GameSound::FadeOutMusic();
    for (int step = 30; step > 15; --step) GameSound::TickMusicFade();
    // The last step set 16/30 of the volume.
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(16.0f * 80.0f / 30.0f));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Playing again cancels the fade at the full volume, the track going on.
    GameSound::PlayMusic(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(80.0f));
    GameSound::TickMusicFade();
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(80.0f));

    GameSound::FadeOutMusic();
    for (int step = 0; step < 30; ++step) {
        EXPECT_EQ(Mix_PlayingMusic(), 1) << "step " << step;
        GameSound::TickMusicFade();
    }
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // The battle track takes the stream over from the menu's.
    GameSound::PlayMusic(1);
    GameSound::PlayMusic(0);
    EXPECT_TRUE(LunaSound::IsPlay(GameSound::battleTrack));
    EXPECT_FALSE(LunaSound::IsPlay(GameSound::menuTrack));
    EXPECT_EQ(Mix_VolumeMusic(-1), MixVolumeOf(80.0f));
    GameSound::ReleaseMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
