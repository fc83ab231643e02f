// bgm/*.ogg: two looping tracks, rendered into a circular buffer and encoded with libvorbisenc.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

#include "painters.h"
#include "synth.h"

namespace gen {

namespace {

// Composes two one-minute tracks in code and returns them as Ogg Vorbis bytes. Each track walks
// through its bars and adds voices to a Loop, where notes are functions of time since their own
// start. After the last note the loop is scaled to a fixed peak and encoded; scaling earlier would
// leave later notes out of the measurement. Both tracks last a whole number of bars, so the
// wrapped tails land on the beat when playback starts over.
constexpr int kRate = 32000;

// Stereo loop: a note's tail that runs past the end wraps to the start, so the loop is seamless.
struct Loop {
    // Both channels have the same length and start silent; notes are added on top of each other.
    std::vector<float> left, right;
    explicit Loop(size_t frames) : left(frames), right(frames) {}
    size_t Frames() const { return left.size(); }

    template <typename Voice>
    void Note(float start, float seconds, float pan, Voice voice) {
        // Start and length are cut down to whole frames. The start may lie beyond the end, since
        // it wraps as well.
        size_t first = static_cast<size_t>(start * kRate);
        size_t count = static_cast<size_t>(seconds * kRate);
        // Constant-power panning from -1 (left) to 1 (right): the squares of the gains add up to
        // 1, so the centre gets 0.707 on each side and a moved note keeps its loudness.
        float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
        for (size_t i = 0; i < count; ++i) {
            float v = voice(static_cast<float>(i) / kRate);
            size_t at = (first + i) % Frames();
            left[at] += v * gl;
            right[at] += v * gr;
        }
    }
};

// A saw at the note's pitch with a square one octave lower for weight.
float Pluck(float hz, float t, float decay) {
    return (0.6f * Saw(hz * t) + 0.4f * Square(hz * t * 0.5f)) * Envelope(t, 0.004f, decay) * 0.5f;
}

void Kick(Loop& loop, float at) {
    loop.Note(at, 0.3f, 0, [](float t) {
        // Pitch falls from 160 Hz to 50 Hz; the phase is its integral.
        return 0.8f * std::sin(kTau * (50 * t + 110 * (1 - std::exp(-t * 25)) / 25)) * Envelope(t, 0.001f, 0.09f);
    });
}

void Noise(Loop& loop, float at, float seconds, float decay, float gain, float pan, uint32_t seed, float tone) {
    Random rnd(seed);
    // The filter state lives outside the voice and is captured by reference. This works because
    // Note calls the voice once for each frame in time order.
    float lp = 0;
    loop.Note(at, seconds, pan, [&](float t) {
        float n = rnd.Range(-1, 1);
        // A one-pole low-pass; what it removes is the bright part. Tone 0 leaves only that hiss,
        // as for the hi-hats, while the snare's 0.4 mixes in the dull part and a 190 Hz body.
        lp += 0.5f * (n - lp);
        float bright = n - lp;  // high-passed
        return gain * (bright * (1 - tone) + lp * tone + tone * 0.5f * std::sin(kTau * 190 * t)) *
               Envelope(t, 0.001f, decay);
    });
}

std::vector<uint8_t> Encode(const Loop& loop, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, kRate, quality);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    std::vector<uint8_t> out;
    ogg_page og;
    ogg_packet op;
    // Without flush only full pages come out; with it, whatever is waiting is forced into a page.
    auto emit = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis needs its three header packets first, and audio has to begin on a new page, hence the
    // flush before any samples.
    emit(true);
    const size_t kChunk = 4096;
    size_t at = 0;
    for (;;) {
        size_t n = std::min(kChunk, loop.Frames() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                // Samples are clamped to the range the encoder expects; the buffer has one array
                // per channel, not interleaved pairs.
                buffer[0][i] = std::clamp(loop.left[at + i], -1.0f, 1.0f);
                buffer[1][i] = std::clamp(loop.right[at + i], -1.0f, 1.0f);
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end of the stream
        at += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is requested here because the bitrate manager collects the block and hands
            // out packets in the loop below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                emit(false);
            }
        }
        // Leaves only after the end mark has been sent and its blocks drained; leaving sooner
        // would drop the final packets.
        if (n == 0) break;
    }
    emit(true);
    // The info structure is cleared last, as the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void Normalise(Loop& loop, float peak) {
    // The small floor keeps a silent loop from dividing by zero.
    float m = 0.0001f;
    for (size_t i = 0; i < loop.Frames(); ++i) m = std::max({m, std::fabs(loop.left[i]), std::fabs(loop.right[i])});
    // Both channels share one gain, which keeps the stereo balance: a peak of 2 with target 0.8
    // scales everything by 0.4.
    for (size_t i = 0; i < loop.Frames(); ++i) loop.left[i] *= peak / m, loop.right[i] *= peak / m;
}

}  // namespace

std::vector<uint8_t> MakeBattleMusic() {
    // 144 beats a minute, 36 bars of four: one minute. A minor, driving.
    const float beat = 60.0f / 144;
    const int bars = 36;
    Loop loop(static_cast<size_t>(bars * 4 * beat * kRate));
    static const int kRoots[8] = {57, 57, 53, 53, 55, 55, 52, 52};  // A F G E
    static const int kArp[8] = {0, 7, 12, 7, 3, 7, 12, 15};
    static const int kLead[16] = {12, 15, 14, 12, 10, 12, 7, 10, 12, 15, 17, 19, 17, 15, 14, 12};
    for (int bar = 0; bar < bars; ++bar) {
        float t0 = bar * 4 * beat;
        int root = kRoots[bar % 8];
        // Sections last eight bars: bass and drums alone, then the arpeggio joins, then the lead
        // for two sections. Bars 32 to 35 fall back to section 0, so the end leads into the sparse
        // opening.
        int section = (bar / 8) % 4;
        for (int e = 0; e < 8; ++e) {  // driving bass in eighths
            float at = t0 + e * beat / 2;
            // Two octaves below the root, with every fourth eighth note one octave higher.
            float hz = NoteHz(static_cast<float>(root - 24 + (e % 4 == 3 ? 12 : 0)));
            loop.Note(at, beat / 2, 0, [=](float t) { return 0.5f * Pluck(hz, t, 0.12f); });
        }
        for (int b = 0; b < 4; ++b) {
            float at = t0 + b * beat;
            Kick(loop, at);
            // Snare on the second and fourth beats. The seed changes with bar and beat, so the
            // hits do not sound identical.
            if (b % 2 == 1) Noise(loop, at, 0.25f, 0.07f, 0.45f, 0.1f, 100 + bar * 4 + b, 0.4f);
            for (int h = 0; h < 2; ++h)
                Noise(loop, at + h * beat / 2, 0.06f, 0.012f, 0.18f, -0.3f + 0.6f * h, 200 + bar * 8 + b * 2 + h, 0.0f);
        }
        if (section != 0) {
            for (int s = 0; s < 16; ++s) {  // arpeggio in sixteenths
                float at = t0 + s * beat / 4;
                float hz = NoteHz(static_cast<float>(root + kArp[s % 8]));
                // Notes alternate between left and right at 0.4 and last four steps, so their
                // tails overlap.
                loop.Note(at, beat, 0.4f * ((s % 2) * 2 - 1),
                          [=](float t) { return 0.16f * Square(hz * t) * Envelope(t, 0.002f, 0.05f); });
            }
        }
        if (section >= 2) {
            for (int q = 0; q < 4; ++q) {  // lead melody in quarters
                // The melody spans four bars: bar 17, quarter 2 reads entry 6, which is 7 above
                // the root.
                int n = kLead[(bar % 4) * 4 + q];
                float hz = NoteHz(static_cast<float>(root + n));
                loop.Note(t0 + q * beat, beat * 1.5f, -0.2f, [=](float t) {
                    float vib = 1 + 0.006f * std::sin(kTau * 5.5f * t);
                    return 0.22f * (Saw(hz * vib * t) * 0.5f + Tri(hz * vib * t)) * Envelope(t, 0.01f, 0.25f);
                });
            }
        }
    }
    Normalise(loop, 0.8f);
    return Encode(loop, 0.3f, 0x47570001);
}

std::vector<uint8_t> MakeMenuMusic() {
    // 72 beats a minute, 18 bars of four: one minute. Calm pads and a bell.
    const float beat = 60.0f / 72;
    const int bars = 18;
    Loop loop(static_cast<size_t>(bars * 4 * beat * kRate));
    static const int kChords[6][3] = {{50, 57, 62}, {46, 53, 62}, {48, 55, 64},
                                      {45, 52, 60}, {43, 50, 59}, {45, 52, 61}};
    static const int kBell[12] = {74, 72, 69, 72, 74, 77, 76, 72, 69, 67, 69, 72};
    for (int bar = 0; bar < bars; ++bar) {
        float t0 = bar * 4 * beat;
        // Six chords fit three times into 18 bars, and the twelve bell notes at two a bar also
        // repeat every six, so both patterns are complete at the loop point.
        const int* chord = kChords[bar % 6];
        for (int k = 0; k < 3; ++k) {
            float hz = NoteHz(static_cast<float>(chord[k]));
            float pan = -0.5f + 0.5f * k;
            // Each chord sounds 1.5 seconds into the next bar, so the pads cross over without a
            // gap.
            loop.Note(t0, 4 * beat + 1.5f, pan, [=](float t) {
                // Rises for 1.2 seconds, holds, and fades once the bar is over, to about 2 percent
                // at the end of the tail. The bar length is written out with the 72 here and must
                // follow any change of tempo.
                float swell = std::min(t / 1.2f, 1.0f) * std::exp(-std::max(0.0f, t - 4 * 60.0f / 72) * 2.5f);
                float detune = Sine(hz * t) + 0.6f * Sine(hz * 1.003f * t) + 0.25f * Tri(hz * 2.0f * t);
                return 0.12f * detune * swell;
            });
        }
        for (int q = 0; q < 2; ++q) {
            int n = kBell[(bar * 2 + q) % 12];
            float hz = NoteHz(static_cast<float>(n));
            // Even bars ring on beats 0 and 2, odd bars on 1 and 3. The last note starts about 0.8
            // seconds before the end and rings on into the start of the loop.
            loop.Note(t0 + q * 2 * beat + (bar % 2) * beat, 3.0f, 0.3f, [=](float t) {
                return 0.16f * (Sine(hz * t) + 0.3f * Sine(hz * 2.76f * t) * std::exp(-t * 3)) *
                       Envelope(t, 0.005f, 0.9f);
            });
        }
    }
    Normalise(loop, 0.7f);
    return Encode(loop, 0.2f, 0x47570002);
}

}  // namespace gen
