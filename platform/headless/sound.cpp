// Sounds without a device: loaded and checked, their state and events kept.
#include <cstring>
#include "Luna.h"
#include "LunaFile.h"
#include "LunaSound.h"
#include "headless_state.h"
#include "luna_core.h"

namespace luna::headless {

namespace {
// Loads a sound file to check its format and work out its length in 60 Hz frames, then simulates
// playback as a countdown. WaveLength is tried first, OggLength second; Play copies the length
// into remainingFrames, and AdvanceSounds, called once per counted MessageLoop pass, takes one off
// until the sound ends. Calls that change a live sound also append an event holding a copy of its
// file name. A play that runs out by itself adds no event.
constexpr size_t kMaxSoundEvents = 10000;
constexpr int64_t kUnknownLength = -1;

struct SoundObject {
    bool live = false;
    std::string file;
    int64_t lengthFrames = kUnknownLength;  // 60 Hz frames of one play
    bool playing = false;
    bool looping = false;
    int64_t remainingFrames = 0;
    float volume = 100.0f;
    float pan = 0.0f;
};

std::vector<SoundObject> g_sounds;
std::vector<LunaSoundEvent> g_events;

SoundObject* Find(LSOUND sound) { return FindLive(g_sounds, sound); }

// The caller must have checked that the bytes exist; U16 and U32 do not. The low byte comes first:
// 0x44 0xAC gives 0xAC44, or 44100.
uint32_t U16(const std::vector<uint8_t>& b, size_t o) { return b[o] | (b[o + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t o) { return U16(b, o) | (U16(b, o + 2) << 16); }
bool Tag(const std::vector<uint8_t>& b, size_t o, const char* tag) {
    return o + 4 <= b.size() && std::memcmp(&b[o], tag, 4) == 0;
}

int64_t Frames(uint64_t units, uint64_t perSecond) {
    if (perSecond == 0) return kUnknownLength;
    // Rounds up, so a sound shorter than a frame still lasts one: 1 unit at 44100 per second gives
    // (60 + 44099) / 44100 = 1. Zero units give 0.
    return static_cast<int64_t>((units * 60 + perSecond - 1) / perSecond);
}

// RIFF/WAVE: the data chunk's bytes over the format's bytes per second.
bool WaveLength(const std::vector<uint8_t>& b, int64_t& frames) {
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return false;
    uint64_t byteRate = 0;
    size_t pos = 12;
    frames = kUnknownLength;
    while (pos + 8 <= b.size()) {
        uint64_t size = U32(b, pos + 4);
        // The byte rate lies 8 bytes into the chunk body, 16 from the chunk start. A data chunk
        // met before any fmt chunk finds a rate of 0, and the length stays unknown.
        if (Tag(b, pos, "fmt ") && pos + 20 <= b.size()) byteRate = U32(b, pos + 16);
        if (Tag(b, pos, "data")) {
            uint64_t available = b.size() - (pos + 8);
            frames = Frames(size < available ? size : available, byteRate);
            break;
        }
        // Chunks are padded to an even length: size 5 moves on by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return true;
}

// Ogg Vorbis: the last page's granule position over the sample rate.
bool OggLength(const std::vector<uint8_t>& b, int64_t& frames) {
    if (!Tag(b, 0, "OggS")) return false;
    frames = kUnknownLength;
    uint64_t rate = 0;
    for (size_t o = 0; o + 16 <= b.size() && o < 512; ++o) {
        if (b[o] == 1 && std::memcmp(&b[o + 1], "vorbis", 6) == 0) {
            // In the Vorbis identification header the rate follows the type byte, the 6 letters, a
            // 4-byte version and the channel byte: 1 + 6 + 4 + 1 = 12.
            rate = U32(b, o + 12);
            break;
        }
    }
    // Scans backwards from the last offset where the 14 bytes up to the end of the granule
    // position fit. With 100 bytes the loop starts at 87 and first tests o = 86, so U32(b, o + 10)
    // reads bytes 96 to 99.
    for (size_t o = b.size() >= 14 ? b.size() - 13 : 0; o-- > 0;) {
        if (Tag(b, o, "OggS")) {
            uint64_t granule = U32(b, o + 6) | (static_cast<uint64_t>(U32(b, o + 10)) << 32);
            // All bits set means that no packet ends on this page, so it gives no position and the
            // length stays unknown.
            if (granule != ~0ull) frames = Frames(granule, rate);
            break;
        }
    }
    return true;
}

void Event(LunaSoundEvent::Kind kind, LSOUND sound, const SoundObject& object, float value = 0.0f) {
    AppendBounded(g_events, LunaSoundEvent{kind, sound, object.file, value}, kMaxSoundEvents);
}
}  // namespace

void AdvanceSounds() {
    for (auto& sound : g_sounds) {
        if (!sound.live || !sound.playing || sound.looping || sound.remainingFrames < 0) continue;
        // A length of 2 drops to 1 on the first pass and to 0 on the second, which ends the play.
        if (--sound.remainingFrames <= 0) sound.playing = false;
    }
}

const std::vector<LunaSoundEvent>& SoundEvents() { return g_events; }
void ClearSoundEvents() { g_events.clear(); }

bool SoundPlaying(LSOUND sound) {
    SoundObject* object = Find(sound);
    return object && object->playing;
}

float SoundVolume(LSOUND sound) {
    SoundObject* object = Find(sound);
    return object ? object->volume : 0.0f;
}

float SoundPan(LSOUND sound) {
    SoundObject* object = Find(sound);
    return object ? object->pan : 0.0f;
}

std::string SoundFile(LSOUND sound) {
    SoundObject* object = Find(sound);
    return object ? object->file : std::string();
}

void ResetSounds() {
    g_sounds.clear();
    g_events.clear();
}

}  // namespace luna::headless

namespace hl = luna::headless;

LSOUND LunaSound::CreateFromFile(const char* file, int, int, int, int) {
    if (!file || !*file) return INVALID_HANDLE;
    std::vector<uint8_t> bytes;
    if (!LunaFile::Load(file, bytes)) {
        Luna::LogError(std::string("sound not loaded: ") + file);
        return INVALID_HANDLE;
    }
    int64_t frames = hl::kUnknownLength;
    if (!hl::WaveLength(bytes, frames) && !hl::OggLength(bytes, frames)) {
        Luna::LogError(std::string("sound not loaded: ") + file + " (neither WAV nor OGG)");
        return INVALID_HANDLE;
    }
    LSOUND sound = luna::AddLive(hl::g_sounds, hl::SoundObject{true, file, frames});
    hl::Event(LunaSoundEvent::Create, sound, hl::g_sounds[static_cast<size_t>(sound)]);
    return sound;
}

// A one-shot play of unknown length plays until stopped.
void LunaSound::Play(LSOUND sound, int) {
    hl::SoundObject* object = hl::Find(sound);
    if (!object) return;
    // A length of zero does not start, an unknown one (-1) does; the Play event is recorded either
    // way.
    object->playing = object->lengthFrames != 0;
    object->looping = false;
    object->remainingFrames = object->lengthFrames;
    hl::Event(LunaSoundEvent::Play, sound, *object);
}

void LunaSound::Loop(LSOUND sound, int, int, int) {
    hl::SoundObject* object = hl::Find(sound);
    if (!object) return;
    object->playing = true;
    object->looping = true;
    hl::Event(LunaSoundEvent::Loop, sound, *object);
}

void LunaSound::Stop(LSOUND sound, int) {
    hl::SoundObject* object = hl::Find(sound);
    if (!object) return;
    object->playing = false;
    object->looping = false;
    hl::Event(LunaSoundEvent::Stop, sound, *object);
}

bool LunaSound::IsPlay(LSOUND sound, int) { return hl::SoundPlaying(sound); }

void LunaSound::SetVolume(LSOUND sound, float volume, int) {
    hl::SoundObject* object = hl::Find(sound);
    if (!object) return;
    object->volume = luna::ClampVolume(volume);
    // The event carries the clamped value, the same one SoundVolume returns.
    hl::Event(LunaSoundEvent::Volume, sound, *object, object->volume);
}

void LunaSound::SetPan(LSOUND sound, float pan, int) {
    hl::SoundObject* object = hl::Find(sound);
    if (!object) return;
    object->pan = luna::ClampPan(pan);
    hl::Event(LunaSoundEvent::Pan, sound, *object, object->pan);
}

void LunaSound::Release(LSOUND sound) {
    hl::SoundObject* object = hl::Find(sound);
    if (!object) return;
    // Must come before the reset, which wipes the file name that the event copies.
    hl::Event(LunaSoundEvent::Release, sound, *object);
    *object = hl::SoundObject{};
}
