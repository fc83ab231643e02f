// Sound headers told apart without decoding, and a WAV's decoded size bounded.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "sound_sniff.h"

namespace {

using luna::SoundKind;
using platform_test::Put16;
using platform_test::Put32;

// Builds small sound files in memory and checks what SniffSound and DecodedWaveBound make of them.
// The builders stack: Format makes the body of a format chunk, PutChunk puts a tag and a size
// before a body, Riff opens a file and Wave joins them into a whole one. Cases pairs sound and
// damaged files with the expected kind and data length, and the first test runs each of them whole
// and cut at every shorter length.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + std::strlen(tag)); }

// The size is written as given and not compared with the body, so that a case can claim more than
// it holds. No padding is added either: a caller with an odd size puts the pad byte in the body,
// as the LIST case does with size 3 and four bytes.
void PutChunk(std::vector<uint8_t>& b, const char* tag, uint32_t size, const std::vector<uint8_t>& body) {
    PutTag(b, tag);
    Put32(b, size);
    b.insert(b.end(), body.begin(), body.end());
}

// Gives 16 bytes, plus `extra` zero bytes for formats that carry more fields after the common
// ones.
std::vector<uint8_t> Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t extra = 0) {
    std::vector<uint8_t> f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    // Multiplying before dividing keeps widths under a byte: 32000 * 2 * 4 / 8 is 32000, while 4 /
    // 8 taken first would be 0.
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<uint16_t>(channels * bits / 8));
    Put16(f, bits);
    f.resize(f.size() + extra);
    return f;
}

std::vector<uint8_t> Riff() {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size stays 0 in every file built here, so the cases that expect a Wave hold only if
    // the sniffer goes by the chunks and the buffer's length.
    Put32(b, 0);
    PutTag(b, "WAVE");
    return b;
}

// fmt then data, with the chunks' true sizes.
std::vector<uint8_t> Wave(const std::vector<uint8_t>& format, size_t dataBytes) {
    std::vector<uint8_t> b = Riff();
    PutChunk(b, "fmt ", static_cast<uint32_t>(format.size()), format);
    PutChunk(b, "data", static_cast<uint32_t>(dataBytes), std::vector<uint8_t>(dataBytes, 0x80));
    return b;
}

std::vector<uint8_t> OggPage(uint8_t segments, const std::string& packet) {
    std::vector<uint8_t> b;
    PutTag(b, "OggS");
    // Zeros fill the fixed header after the tag, so that the segment count lands at offset 26 and
    // the packet starts at 27 + segments.
    b.resize(26, 0);
    b.push_back(segments);
    for (uint8_t i = 0; i < segments; ++i) b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
    return b;
}

struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    SoundKind kind;
    uint64_t dataBytes = 0;
};

std::vector<Case> Cases() {
    const std::vector<uint8_t> pcm = Format(1, 1, 22050, 16);
    std::vector<Case> cases;
    cases.push_back({"plain PCM", Wave(pcm, 100), SoundKind::Wave, 100});
    cases.push_back({"extended format chunk", Wave(Format(0x11, 2, 32000, 4, 4), 64), SoundKind::Wave, 64});
    {
        // An odd-sized chunk before the format is padded to an even size.
        std::vector<uint8_t> b = Riff();
        PutChunk(b, "LIST", 3, {'a', 'b', 'c', 0});
        PutChunk(b, "fmt ", 16, pcm);
        PutChunk(b, "data", 4, {1, 2, 3, 4});
        cases.push_back({"chunk before the format", b, SoundKind::Wave, 4});
    }
    {
        std::vector<uint8_t> b = Riff();
        PutChunk(b, "fmt ", 16, pcm);
        // Claims 1000 bytes but holds 4; the expected length is what is really there.
        PutChunk(b, "data", 1000, {1, 2, 3, 4});
        cases.push_back({"data cut short", b, SoundKind::Wave, 4});
    }
    {
        std::vector<uint8_t> b = Riff();
        PutChunk(b, "data", 4, {1, 2, 3, 4});
        PutChunk(b, "fmt ", 16, pcm);
        cases.push_back({"data before the format", b, SoundKind::Unknown});
    }
    {
        std::vector<uint8_t> b = Riff();
        // Without its last two bytes the format lacks the bits per sample.
        PutChunk(b, "fmt ", 14, std::vector<uint8_t>(pcm.begin(), pcm.begin() + 14));
        PutChunk(b, "data", 4, {1, 2, 3, 4});
        cases.push_back({"format chunk too short", b, SoundKind::Unknown});
    }
    {
        std::vector<uint8_t> b = Riff();
        // The body starts at offset 20, and 20 + 0xFFFFFFF0 wraps to 4 in 32 bits, which would
        // look like an end inside the file.
        PutChunk(b, "fmt ", 0xFFFFFFF0u, pcm);
        PutChunk(b, "data", 4, {1, 2, 3, 4});
        cases.push_back({"format chunk past the end", b, SoundKind::Unknown});
    }
    {
        std::vector<uint8_t> b = Riff();
        // The size is odd, and rounding it up to even in 32 bits would give 0.
        PutChunk(b, "junk", 0xFFFFFFFFu, {});
        cases.push_back({"chunk of the largest size", b, SoundKind::Unknown});
    }
    {
        std::vector<uint8_t> b = Wave(pcm, 4);
        std::memcpy(&b[8], "AVI ", 4);
        cases.push_back({"RIFF but not WAVE", b, SoundKind::Unknown});
    }
    cases.push_back({"RIFF header only", Riff(), SoundKind::Unknown});
    cases.push_back(
        {"Vorbis first packet", OggPage(1, std::string("\1vorbis") + std::string(23, '\0')), SoundKind::OggVorbis});
    // Two segments move the packet from offset 28 to 29, so this fails if the sniffer assumes a
    // table of one entry.
    cases.push_back({"Vorbis after two segments", OggPage(2, std::string("\1vorbis") + std::string(3, '\0')),
                     SoundKind::OggVorbis});
    cases.push_back({"Opus in Ogg", OggPage(1, "OpusHead" + std::string(11, '\0')), SoundKind::Unknown});
    {
        std::vector<uint8_t> b = OggPage(1, "\1vorbis");
        // The packet would start at 27 + 255 = 282, in a file of 35 bytes.
        b[26] = 255;  // a segment table longer than the file
        cases.push_back({"segment table past the end", b, SoundKind::Unknown});
    }
    cases.push_back({"Ogg capture pattern only", {'O', 'g', 'g', 'S'}, SoundKind::Unknown});
    cases.push_back({"empty", {}, SoundKind::Unknown});
    return cases;
}

TEST(SoundSniff, TellsTheKindAndTheDataLength) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const luna::SoundSniff sniff = luna::SniffSound(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(sniff.kind, c.kind);
        // Cases of unknown kind leave dataBytes at its default, so they also check that no length
        // is reported for them.
        EXPECT_EQ(sniff.wave.dataBytes, c.dataBytes);
        // Every prefix, in a buffer of its own size (so the sanitizers see a
        // read past it), claims no more data than it holds.
        for (size_t cut = 0; cut < c.bytes.size(); ++cut) {
            const std::vector<uint8_t> prefix(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_LE(luna::SniffSound(prefix.data(), prefix.size()).wave.dataBytes, cut) << "cut at " << cut;
        }
    }
    EXPECT_EQ(luna::SniffSound(nullptr, 0).kind, SoundKind::Unknown);
}

TEST(SoundSniff, ReadsTheFormatChunk) {
    const std::vector<uint8_t> b = Wave(Format(1, 2, 44100, 16), 8);
    const luna::WaveFormat w = luna::SniffSound(b.data(), b.size()).wave;
    EXPECT_EQ(w.formatTag, 1);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.sampleRate, 44100u);
    EXPECT_EQ(w.blockAlign, 4);
    EXPECT_EQ(w.bitsPerSample, 16);
}

TEST(SoundSniff, DecodedBoundCountsResampledWidenedFrames) {
    constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();
    // A mixed frame takes 2 channels of 2 bytes, hence the factor 4 in the expected sizes. The
    // frames before it are the source frames scaled by 32000 / rate and rounded up: one 8-bit
    // frame at 3 Hz gives 10666.7, so 10667.
    const luna::MixFormat stereo16{32000, 2, 2};
    struct Bound {
        const char* name;
        luna::WaveFormat wave;
        uint64_t bytes;
    };
    // Two frames of slack for the resampler's ends.
    const Bound bounds[] = {
        {"16-bit mono at 22050 Hz, a second", {1, 1, 22050, 2, 16, 44100}, (32000 + 2) * 4},
        {"8-bit mono at 1 kHz, a second", {1, 1, 1000, 1, 8, 1000}, (32000 + 2) * 4},
        {"4-bit stereo at the mixer's rate", {0x11, 2, 32000, 0, 4, 1000}, (1000 + 2) * 4},
        {"no sample width: one bit a sample", {1, 1, 32000, 1, 0, 1}, (8 + 2) * 4},
        {"partial frame rounds up", {1, 1, 3, 1, 8, 1}, (10667 + 2) * 4},
        {"4 GB at 1 Hz", {1, 1, 1, 1, 8, 0xFFFFFFFFull}, (0xFFFFFFFFull * 32000 + 2) * 4},
        {"no rate", {1, 1, 0, 2, 16, 100}, kNone},
        {"no channels", {1, 0, 22050, 2, 16, 100}, kNone},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(luna::DecodedWaveBound(b.wave, stereo16), b.bytes);
    }
    // A valid wave has no bound either when the mix format is only default-made.
    EXPECT_EQ(luna::DecodedWaveBound({1, 1, 22050, 2, 16, 100}, luna::MixFormat{}), kNone);
}

}  // namespace
