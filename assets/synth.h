// Oscillators, envelopes and the WAV writer shared by the sound effects and the music.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace gen {

constexpr float kTau = 6.2831853f;

inline float Sine(float phase) { return std::sin(kTau * phase); }
inline float Square(float phase) { return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f; }
inline float Saw(float phase) { return 2 * (phase - std::floor(phase)) - 1; }
inline float Tri(float phase) {
    float p = phase - std::floor(phase);
    return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
}
inline float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Attack-decay envelope: rises over attack seconds, then decays exponentially with the time constant.
inline float Envelope(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// 16-bit PCM WAV of mono or interleaved samples in -1..1.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate, int channels);

}  // namespace gen
