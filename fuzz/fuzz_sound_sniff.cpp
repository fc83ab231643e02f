// Sound file headers of any kind: the sniff stays inside the bytes and a
// WAV's decoded bound never undercounts its frames.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "sound_sniff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const luna::SoundSniff sniff = luna::SniffSound(data, size);
    if (sniff.kind != luna::SoundKind::Wave) return 0;
    const luna::WaveFormat& wave = sniff.wave;
    if (wave.dataBytes > size) std::abort();
    for (const luna::MixFormat mix : {luna::MixFormat{32000, 2, 2}, luna::MixFormat{44100, 1, 4}}) {
        const uint64_t bound = luna::DecodedWaveBound(wave, mix);
        if (bound == std::numeric_limits<uint64_t>::max()) continue;
        if (wave.sampleRate == 0 || wave.channels == 0) std::abort();
        // At least the frames of plain PCM at the file's own width, resampled.
        const uint64_t bits = wave.bitsPerSample ? wave.bitsPerSample : 1;
        const uint64_t frames = wave.dataBytes * 8 / (bits * wave.channels);
        // (frames is at most eight per input byte: no overflow for any input here)
        const uint64_t resampled = frames * mix.rate / wave.sampleRate;
        if (bound / (mix.channels * mix.bytesPerSample) < resampled) std::abort();
    }
    return 0;
}
