// Sound file sniffing: the kind from the first bytes, the decoded size bound.
#include "sound_sniff.h"

#include <cstring>
#include <limits>

namespace luna {
namespace {

constexpr size_t kRiffHeader = 12;     // "RIFF", size, "WAVE"
constexpr size_t kChunkHeader = 8;     // tag, size
constexpr uint32_t kFormatBytes = 16;  // the PCM format fields
constexpr size_t kOggPageHeader = 27;  // up to the segment count
constexpr size_t kVorbisTag = 7;       // packet type 1, "vorbis"
constexpr uint8_t kVorbisIdentification = 1;
constexpr uint64_t kUnbounded = std::numeric_limits<uint64_t>::max();

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (static_cast<uint32_t>(Le16(p + 2)) << 16); }

bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

bool SniffWave(const uint8_t* b, size_t size, WaveFormat& wave) {
    if (size < kRiffHeader || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) return false;
    bool format = false;
    for (size_t at = kRiffHeader; at <= size && size - at >= kChunkHeader;) {
        const uint32_t chunk = Le32(b + at + 4);
        const size_t body = at + kChunkHeader;
        if (Tag(b + at, "fmt ")) {
            format = chunk >= kFormatBytes && chunk <= size - body;
            if (format) {
                wave.formatTag = Le16(b + body);
                wave.channels = Le16(b + body + 2);
                wave.sampleRate = Le32(b + body + 4);
                wave.blockAlign = Le16(b + body + 12);
                wave.bitsPerSample = Le16(b + body + 14);
            }
        }
        if (Tag(b + at, "data")) {
            wave.dataBytes = chunk < size - body ? chunk : size - body;
            return format;
        }
        // Chunks are padded to an even size.
        at = body + static_cast<size_t>(chunk) + (chunk & 1u);
    }
    return false;
}

bool SniffOggVorbis(const uint8_t* b, size_t size) {
    if (size < kOggPageHeader + kVorbisTag || !Tag(b, "OggS")) return false;
    const size_t packet = kOggPageHeader + b[kOggPageHeader - 1];
    return packet + kVorbisTag <= size && b[packet] == kVorbisIdentification &&
           std::memcmp(b + packet + 1, "vorbis", 6) == 0;
}

// a * b / c rounded up; kUnbounded when a * b passes 64 bits (far beyond
// any limit the result is held to).
uint64_t MulDivUp(uint64_t a, uint64_t b, uint64_t c) {
    uint64_t n = 0;
    if (__builtin_mul_overflow(a, b, &n) || __builtin_add_overflow(n, c - 1, &n)) return kUnbounded;
    return n / c;
}

}  // namespace

SoundSniff SniffSound(const uint8_t* bytes, size_t size) {
    SoundSniff sniff;
    if (!bytes) return sniff;
    if (SniffWave(bytes, size, sniff.wave)) sniff.kind = SoundKind::Wave;
    else if (SniffOggVorbis(bytes, size)) sniff.kind = SoundKind::OggVorbis;
    if (sniff.kind != SoundKind::Wave) sniff.wave = WaveFormat{};
    return sniff;
}

uint64_t DecodedWaveBound(const WaveFormat& wave, const MixFormat& mix) {
    if (wave.sampleRate == 0 || wave.channels == 0 || mix.rate == 0) return kUnbounded;
    // Compressed formats give fewer bits per sample than they decode to; a
    // header that names none is taken at one bit, the most frames.
    const uint64_t bits = wave.bitsPerSample ? wave.bitsPerSample : 1;
    const uint64_t frames = MulDivUp(wave.dataBytes, 8, bits * wave.channels);
    // The resampler may add a frame at each end.
    const uint64_t resampled = MulDivUp(frames, mix.rate, wave.sampleRate);
    if (resampled >= kUnbounded - 2) return kUnbounded;
    return MulDivUp(resampled + 2, uint64_t{mix.channels} * mix.bytesPerSample, 1);
}

}  // namespace luna
