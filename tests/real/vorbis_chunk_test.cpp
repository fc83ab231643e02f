// Ogg Vorbis music decoded straight into mixer chunks at the device's rate.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/vorbis_chunk.h"
#include "real_env.h"

namespace {

// Decodes the generated menu track with DecodeVorbisAsIs and checks the chunk's length, that it
// holds sound, and what damaged input gives. The fixture's SetUp skips a test unless the backend
// has started, an audio device is open and the track could be read. It then leaves the track bytes
// and the device's rate and channel count for the test bodies, which check exact lengths only on a
// 32000 Hz stereo device.
std::vector<uint8_t> ReadTrack() {
    std::ifstream in(std::string(GW_BINARY_DIR) + "/data/bgm/menu2t3.ogg", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class VorbisChunk : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels)) GTEST_SKIP() << "no audio device";
        track = ReadTrack();
        if (track.empty()) GTEST_SKIP() << "no generated music";
        deviceRate = rate;
        deviceChannels = channels;
    }
    std::vector<uint8_t> track;
    int deviceRate = 0, deviceChannels = 0;
};

// The game's track is one minute at 32000 Hz stereo, the device's format.
TEST_F(VorbisChunk, ATrackAtTheDeviceRateDecodesToItsWholeLength) {
    if (deviceRate != 32000 || deviceChannels != 2) GTEST_SKIP() << "device not at the music's rate";
    Mix_Chunk* chunk = luna::sdl::DecodeVorbisAsIs(track);
    ASSERT_NE(chunk, nullptr);
    // 60 s x 32000 frames x 2 channels x 2 bytes is 7,680,000 bytes, so 16-bit samples are assumed
    // as well.
    EXPECT_EQ(chunk->alen, 60u * 32000u * 2u * 2u);
    bool sound = false;
    for (Uint32 i = 0; i < chunk->alen && !sound; ++i) sound = chunk->abuf[i] != 0;
    EXPECT_TRUE(sound);
    Mix_FreeChunk(chunk);
}

TEST_F(VorbisChunk, BadBytesGiveNoChunkAndACutFileItsFirstPart) {
    const std::vector<uint8_t> garbage(4096, 0x5A);
    EXPECT_EQ(luna::sdl::DecodeVorbisAsIs(garbage), nullptr);
    // 64 bytes end before the Vorbis setup header, so decoding cannot start and null is expected,
    // not an empty chunk.
    const std::vector<uint8_t> headerOnly(track.begin(), track.begin() + 64);
    EXPECT_EQ(luna::sdl::DecodeVorbisAsIs(headerOnly), nullptr);
    // A plain return keeps the null checks above counted as passed.
    if (deviceRate != 32000 || deviceChannels != 2) return;
    const std::vector<uint8_t> half(track.begin(), track.begin() + static_cast<std::ptrdiff_t>(track.size() / 2));
    Mix_Chunk* chunk = luna::sdl::DecodeVorbisAsIs(half);
    ASSERT_NE(chunk, nullptr);
    EXPECT_GT(chunk->alen, 0u);
    EXPECT_LT(chunk->alen, 60u * 32000u * 2u * 2u);
    Mix_FreeChunk(chunk);
}

}  // namespace
