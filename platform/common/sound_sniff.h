// What a sound file's first bytes say it is, and how much memory its
// decoding may take, without decoding it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace luna {

enum class SoundKind {
    Unknown,    // neither of the two below
    Wave,       // RIFF/WAVE with a complete format chunk before its data chunk
    OggVorbis,  // an Ogg stream whose first packet is a Vorbis header
};

// The format chunk of a WAV file and the length of its sound data.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint64_t dataBytes = 0;  // the data chunk's declared size, cut at the end of the file
};

struct SoundSniff {
    SoundKind kind = SoundKind::Unknown;
    WaveFormat wave;  // for SoundKind::Wave
};

SoundSniff SniffSound(const uint8_t* bytes, size_t size);

// The output format of the mixer the sound is decoded for.
struct MixFormat {
    uint32_t rate = 0;
    uint32_t channels = 0;
    uint32_t bytesPerSample = 0;
};

// An upper bound of the bytes the WAV's data takes once decoded and
// converted to the mixer's format (every frame resampled and widened);
// UINT64_MAX when the format cannot be bounded (a zero rate, say).
uint64_t DecodedWaveBound(const WaveFormat& wave, const MixFormat& mix);

}  // namespace luna
