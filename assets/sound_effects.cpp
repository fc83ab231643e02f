// se/*.wav: the 26 synthesised sound effects.
#include <algorithm>
#include <functional>
#include <string>

#include "bytes.h"
#include "painters.h"
#include "synth.h"

namespace gen {

namespace {

// Render's clock, Sweep's phase step and the WAV header share this rate; if they differed, pitch
// and length would be off.
constexpr int kRate = 22050;

// Renders seconds of sound from a function of time and running phase state.
std::vector<float> Render(float seconds, const std::function<float(float, Random&)>& voice, uint32_t seed) {
    // A fresh generator per sound makes its noise depend on the seed alone, not on which sounds
    // were rendered before.
    Random rnd(seed);
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    // Voices are called once per sample in rising time order, which the stateful Sweep and Lowpass
    // depend on.
    for (size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / kRate, rnd);
    // Short fades at both ends keep the edges click-free.
    size_t fade = std::min<size_t>(64, out.size() / 4);
    // The fade is 64 samples, about 3 ms, or a quarter of a very short sound so that the two ramps
    // can't overlap. The first and last samples become exactly 0.
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / fade;
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    return out;
}

// Phase accumulator for swept tones.
struct Sweep {
    float phase = 0;
    // Call once per sample. Adding up small steps keeps the wave continuous while hz changes,
    // where hz * t would jump in phase. At 441 Hz each step is 0.02, so a cycle takes 50 samples.
    // Wrapping to 0..1 keeps float precision.
    float Step(float hz) {
        phase += hz / kRate;
        phase -= std::floor(phase);
        return phase;
    }
};

// One-pole low pass over noise.
struct Lowpass {
    float y = 0;
    // k is the share of the gap closed per sample: 1 passes the input through, smaller values
    // sound duller. With k = 0.2 and a steady input of 1, y goes 0.2, 0.36, 0.488.
    float Step(float x, float k) { return y += k * (x - y); }
};

std::vector<float> Blip(float hz, float seconds, float decay) {
    return Render(
        seconds, [=](float t, Random&) { return 0.35f * Square(hz * t) * Envelope(t, 0.002f, decay); }, 1);
}

std::vector<float> Glide(float from, float to, float seconds, float decay, bool square) {
    Sweep s;
    return Render(
        seconds,
        [=](float t, Random&) mutable {
            // Interpolates by ratio, so the pitch moves evenly to the ear: 620 to 280 Hz passes
            // about 417 Hz halfway. Both ends must be above 0.
            float hz = from * std::pow(to / from, t / seconds);
            float p = s.Step(hz);
            // A square wave is louder than a sine of equal peak, hence the extra 0.7.
            return 0.4f * (square ? Square(p) * 0.7f : Sine(p)) * Envelope(t, 0.003f, decay);
        },
        2);
}

std::vector<float> Chain(int n) {
    // A bright two-note chime; each chain step a whole tone higher.
    float root = 72 + 2.0f * n;
    // n = 0 gives root note 72, about 523 Hz; n = 6 gives 84, one octave above.
    return Render(
        0.42f,
        [=](float t, Random&) {
            float a = Envelope(t, 0.002f, 0.12f) * (0.5f * Sine(NoteHz(root) * t) + 0.2f * Sine(2 * NoteHz(root) * t));
            // The second note, a fifth higher, joins after 70 ms while the first still rings.
            // Envelope returns 0 for negative time, which keeps it silent until then.
            float b = Envelope(t - 0.07f, 0.002f, 0.16f) *
                      (0.5f * Sine(NoteHz(root + 7) * t) + 0.2f * Tri(NoteHz(root + 12) * t));
            return 0.6f * (a + b);
        },
        3);
}

std::vector<float> Thud(float hz, float seconds, float noise, uint32_t seed) {
    Lowpass lp;
    Sweep s;
    return Render(
        seconds,
        [=](float t, Random& r) mutable {
            // The body starts at 2.5 times hz and drops quickly towards it, giving the punch of an
            // impact: a 90 Hz thud begins at 225 Hz.
            float body = Sine(s.Step(hz * (1 + 1.5f * std::exp(-t * 30)))) * Envelope(t, 0.002f, seconds * 0.3f);
            float grit = lp.Step(r.Range(-1, 1), 0.2f) * Envelope(t, 0.001f, seconds * 0.2f);
            return 0.7f * body + noise * grit;
        },
        seed);
}

std::vector<float> Explosion(float seconds, uint32_t seed) {
    Lowpass lp, lp2;
    return Render(
        seconds,
        [=](float t, Random& r) mutable {
            // The filter closes over time, k falling from 0.27 towards 0.02, so the blast opens
            // bright and ends as a rumble.
            float k = 0.02f + 0.25f * std::exp(-t * 6);
            float n = lp2.Step(lp.Step(r.Range(-1, 1), k), 0.5f);
            // Filtering takes away much of the noise's level; the factor 3 restores it and the
            // clamp cuts the peaks that result.
            return std::clamp(3.0f * n * Envelope(t, 0.004f, seconds * 0.3f), -0.9f, 0.9f);
        },
        seed);
}

std::vector<float> Sparkle(float seconds, float base, uint32_t seed) {
    return Render(
        seconds,
        [=](float t, Random&) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Four tones enter 40 ms apart, each about four semitones above the last: from
                // base 1400 they start near 1400, 1764, 2223 and 2801 Hz.
                float at = 0.04f * k;
                float hz = base * std::pow(1.26f, static_cast<float>(k)) * (1 + 0.3f * t);
                sum += Sine(hz * t) * Envelope(t - at, 0.002f, 0.06f);
            }
            return 0.3f * sum;
        },
        seed);
}

std::vector<float> Clang(float seconds) {
    // Ratios that aren't whole numbers keep the partials from fusing into one note, which makes
    // the sound metallic.
    static const float kPartials[5] = {1.0f, 2.76f, 5.40f, 8.93f, 3.1f};
    return Render(
        seconds,
        [=](float t, Random&) {
            float sum = 0;
            // Fading and level follow the index, not the pitch: the last partial, 3.1, is the
            // quietest and dies fastest.
            for (int k = 0; k < 5; ++k)
                sum += Sine(520 * kPartials[k] * t) * std::exp(-t * (5 + 4 * k)) / (1 + k * 0.6f);
            return 0.35f * sum * Envelope(t, 0.001f, 1.0f);
        },
        5);
}

std::vector<float> Charge(float seconds) {
    Sweep a, b, c;
    return Render(
        seconds,
        [=](float t, Random&) mutable {
            // Climbs from 1 to 2, so each of the three tones ends an octave up, 392 Hz at 784.
            // Each needs its own Sweep because their phases advance at different speeds.
            float rise = 1 + t / seconds;
            float v = Sine(a.Step(392 * rise)) + Sine(b.Step(494 * rise)) * 0.8f + Sine(c.Step(587 * rise)) * 0.6f;
            // Tremolo between 0.4 and 1.0, 18 times a second.
            float trem = 0.7f + 0.3f * Sine(18 * t);
            return 0.22f * v * trem * Envelope(t, 0.05f, seconds * 0.4f);
        },
        6);
}

std::vector<float> Breakthrough(float seconds) {
    Sweep s;
    Lowpass lp;
    return Render(
        seconds,
        [=](float t, Random& r) mutable {
            // Rises three octaves, 110 to 880 Hz, in the first half second; the min then holds it
            // there.
            float sweep = Saw(s.Step(110 * std::pow(8.0f, std::min(t / 0.5f, 1.0f)))) * 0.25f;
            // The chord enters at 0.45 s, just before the sweep tops out, and its envelope starts
            // from 0 at that moment so the entry doesn't click.
            float chord = t > 0.45f ? (Sine(NoteHz(64) * t) + Sine(NoteHz(68) * t) + Sine(NoteHz(71) * t) +
                                       0.5f * Sine(NoteHz(76) * t)) *
                                          0.15f * Envelope(t - 0.45f, 0.01f, 0.35f)
                                    : 0.0f;
            float air = lp.Step(r.Range(-1, 1), 0.3f) * 0.3f * Envelope(t, 0.3f, 0.2f);
            return (sweep * Envelope(t, 0.02f, 0.3f) + chord + air);
        },
        7);
}

std::vector<float> Zap(float seconds) {
    Sweep s;
    return Render(
        seconds,
        [=](float t, Random&) mutable {
            // Falls to 12% of the starting pitch, 1400 to 168 Hz, over the whole length.
            float hz = 1400 * std::pow(0.12f, t / seconds);
            return 0.35f * Square(s.Step(hz)) * Envelope(t, 0.002f, seconds * 0.4f);
        },
        8);
}

std::vector<float> Whoosh(float from, float to, float seconds, uint32_t seed) {
    Sweep s;
    Lowpass lp;
    return Render(
        seconds,
        [=](float t, Random& r) mutable {
            float hz = from * std::pow(to / from, t / seconds);
            float tone = Tri(s.Step(hz)) * 0.35f;
            float air = lp.Step(r.Range(-1, 1), 0.35f) * 0.35f;
            return (tone + air) * Envelope(t, 0.01f, seconds * 0.35f);
        },
        seed);
}

std::vector<float> Tick() {
    return Render(
        0.04f,
        [](float t, Random& r) {
            return (0.3f * Square(1800 * t) + 0.2f * r.Range(-1, 1)) * Envelope(t, 0.001f, 0.008f);
        },
        9);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate, int channels) {
    std::vector<uint8_t> out;
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples.
    Put32(out, 36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame across the channels: mono at 22050 gives 44100 and 2.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, bytes);
    for (float s : samples) {
        // Clamping comes before the 16-bit cast, since a loud mix above 1 would otherwise wrap to
        // the opposite sign and crackle.
        int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

void MakeSoundEffects(Files& out) {
    auto add = [&](const char* name, const std::vector<float>& s) {
        out[std::string("se/") + name] = EncodeWav(s, kRate, 1);
    };
    add("cursor_select.wav", Blip(988, 0.06f, 0.02f));
    add("cursor_decide.wav", Render(
                                 0.16f,
                                 [](float t, Random&) {
                                     return 0.35f * (Square(660 * t) * Envelope(t, 0.002f, 0.03f) +
                                                     Square(990 * t) * Envelope(t - 0.05f, 0.002f, 0.05f));
                                 },
                                 10));
    add("cursor_cancel.wav", Glide(620, 280, 0.16f, 0.06f, true));
    add("pi.wav",
        Render(
            0.12f, [](float t, Random&) { return 0.45f * Sine(1318.5f * t) * Envelope(t, 0.003f, 0.05f); }, 11));
    add("po.wav",
        Render(
            0.2f, [](float t, Random&) { return 0.45f * Sine(659.3f * t) * Envelope(t, 0.003f, 0.08f); }, 12));
    // File names count from 1, Chain from 0, so chain1.wav has the unraised root.
    for (int n = 1; n <= 7; ++n) add(("chain" + std::to_string(n) + ".wav").c_str(), Chain(n - 1));
    add("charactor_move.wav", Tick());
    add("shotblock1.wav", Whoosh(220, 880, 0.16f, 13));
    add("shotblock2.wav", Glide(300, 1200, 0.14f, 0.05f, true));
    add("causedamage1.wav", Thud(90, 0.3f, 0.5f, 14));
    add("causedamage2.wav", Thud(60, 0.45f, 0.9f, 15));
    add("breakthrough.wav", Breakthrough(1.1f));
    add("explode1.wav", Explosion(0.7f, 16));
    add("shotbullet.wav", Zap(0.22f));
    add("groundblock.wav", Thud(160, 0.12f, 0.2f, 17));
    add("eraseblock.wav", Sparkle(0.28f, 1400, 18));
    add("dropblock1.wav", Thud(70, 0.25f, 0.7f, 19));
    add("dropblock2.wav", Explosion(0.38f, 20));
    add("chargesol.wav", Charge(0.55f));
    add("counterbalance.wav", Clang(0.45f));
}

}  // namespace gen
