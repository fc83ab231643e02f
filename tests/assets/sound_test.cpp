// Every sound decodes with SDL2_mixer and has a plausible length; the tracks loop seamlessly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "asset_files.h"

namespace assets_test {
namespace {

// Decodes the game's effects and music through the mixer and judges them by their samples. The
// Mixer fixture opens one audio device for the whole suite, and Load converts files to its format,
// so the sample arithmetic below can count on interleaved 16-bit stereo. Effects are checked for
// length, peak and rising pitch. Tracks are loaded twice, once as music for their duration and
// once as samples for the loop point.
constexpr int kRate = 32000;  // the music's own rate: no resampling at the loop point

class Mixer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The driver is picked during SDL_Init, so this must come first; the dummy driver lets the
        // tests run without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    // Decoded and converted to the mixer's format: 16-bit stereo at kRate.
    static Mix_Chunk* Load(const std::string& path) { return Mix_LoadWAV((DataDir() / path).string().c_str()); }
    // alen counts bytes, and a frame is two channels of two bytes: 128000 bytes are 32000 frames,
    // one second.
    static double Seconds(const Mix_Chunk* chunk) { return chunk->alen / 4.0 / kRate; }
    static const int16_t* Samples(const Mix_Chunk* chunk) { return reinterpret_cast<const int16_t*>(chunk->abuf); }
};

const char* const kEffects[] = {"cursor_select", "cursor_decide", "cursor_cancel",  "pi",         "po",
                                "chain1",        "chain2",        "chain3",         "chain4",     "chain5",
                                "chain6",        "chain7",        "charactor_move", "shotblock1", "shotblock2",
                                "causedamage1",  "causedamage2",  "breakthrough",   "explode1",   "shotbullet",
                                "groundblock",   "eraseblock",    "dropblock1",     "dropblock2", "chargesol",
                                "counterbalance"};

TEST_F(Mixer, EveryEffectDecodesShortAndAudible) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Load(std::string("se/") + name + ".wav");
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GE(Seconds(chunk), 0.02);
        EXPECT_LE(Seconds(chunk), 2.0);
        int peak = 0;
        // Halving the byte count gives the samples of both channels. Widening to int first keeps
        // the absolute value of -32768 in range.
        for (Uint32 i = 0; i < chunk->alen / 2; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(Samples(chunk)[i])));
        EXPECT_GT(peak, 3000);
        Mix_FreeChunk(chunk);
    }
}

// Rising zero crossings per second of the left channel: a rough pitch.
double CrossingRate(const Mix_Chunk* chunk, double seconds) {
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    // Measures at most the asked time, 1920 frames for 0.06 seconds, or the whole sound if it is
    // shorter.
    size_t frames = std::min<size_t>(chunk->alen / 4, static_cast<size_t>(seconds * kRate));
    int crossings = 0;
    // Left samples sit at even positions, so frame i is at 2 * i. Counting upward crossings alone
    // gives one per cycle of a simple wave.
    for (size_t i = 1; i < frames; ++i)
        if (s[2 * (i - 1)] < 0 && s[2 * i] >= 0) ++crossings;
    // Divides by the time really measured, so short sounds are not rated too low: 12 crossings in
    // 1920 frames make 200 per second.
    return crossings / (static_cast<double>(frames) / kRate);
}

TEST_F(Mixer, ChainSoundsRiseInPitch) {
    // From zero, the first sound must have at least one crossing, and each later one must beat the
    // sound before it.
    double previous = 0;
    for (int n = 1; n <= 7; ++n) {
        Mix_Chunk* chunk = Load("se/chain" + std::to_string(n) + ".wav");
        ASSERT_NE(chunk, nullptr);
        double rate = CrossingRate(chunk, 0.06);
        EXPECT_GT(rate, previous) << "chain" << n;
        previous = rate;
        Mix_FreeChunk(chunk);
    }
}

TEST_F(Mixer, MusicTracksLastAboutAMinuteAndLoopWithoutAJump) {
    for (const char* name : {"bgm/seg4boss.ogg", "bgm/menu2t3.ogg"}) {
        SCOPED_TRACE(name);
        Mix_Music* music = Mix_LoadMUS((DataDir() / name).string().c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        double duration = Mix_MusicDuration(music);
        EXPECT_GE(duration, 45.0);
        EXPECT_LE(duration, 75.0);
        Mix_FreeMusic(music);

        Mix_Chunk* chunk = Load(name);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // The decoded samples must last as long as the stream reports, so a track cut short in
        // decoding fails here.
        EXPECT_NEAR(Seconds(chunk), duration, 0.1);
        // Across the loop point the step from the last sample to the first is like the track's usual steps.
        const int16_t* s = Samples(chunk);
        size_t n = chunk->alen / 2;
        double mean = 0;
        // Samples alternate left and right, so two positions back is the same channel one frame
        // earlier. This makes n - 2 steps over both channels, the divisor below.
        for (size_t i = 2; i < n; ++i) mean += std::fabs(double(s[i]) - s[i - 2]);
        mean /= static_cast<double>(n - 2);
        for (int ch = 0; ch < 2; ++ch) {
            // For the left channel this compares sample 0 with sample n - 2, for the right sample
            // 1 with n - 1.
            double jump = std::fabs(double(s[ch]) - s[n - 2 + ch]);
            // The fixed 64 leaves room in quiet tracks, where six mean steps would be very little.
            // A mean step of 100 allows a jump of 664.
            EXPECT_LE(jump, 6 * mean + 64) << "channel " << ch;
        }
        // Both ends carry sound: the loop does not pass through silence.
        double startLevel = 0, endLevel = 0;
        // 3200 samples are 1600 frames, 50 milliseconds at either end; the end is read backwards
        // from the last sample.
        for (size_t i = 0; i < 3200; ++i) startLevel += std::abs(s[i]), endLevel += std::abs(s[n - 1 - i]);
        EXPECT_GT(startLevel / 3200, 100.0);
        EXPECT_GT(endLevel / 3200, 100.0);
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
}  // namespace assets_test
