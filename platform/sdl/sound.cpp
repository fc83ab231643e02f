// LunaSound on SDL_mixer.
//
// A WAV file is an effect: a chunk on a channel of its own, decoded on its
// first Play or Loop (a fraction of a millisecond each; all of them at once
// would hold up the first frame by some 20 ms). An Ogg Vorbis file is a
// track, tried when it is loaded: the mixer's one music stream plays one
// track at a time, decoding its compressed bytes as they play, so only the
// track on the stream holds its file and decoder; another taking the
// stream over reads its file again.
//
// The file layer bounds each file's size; here the bytes the sounds hold
// (decoded effects, tracks' files) are bounded in total, and a sound past
// that is refused with a log line and stays silent, as one that does not
// decode.
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaSound.h"
#include "backend.h"
#include "luna_core.h"
#include "sound_sniff.h"

namespace luna::sdl {
namespace {

struct Sound {
    bool live = false;
    std::string file;
    // An effect: its file until the first play decodes it into the chunk.
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<std::vector<uint8_t>> wave;
    // A track: its file, read again when it takes the stream, and while it
    // holds the stream the music reading that from memory.
    bool track = false;
    std::string loadPath;
    Mix_Music* music = nullptr;
    std::unique_ptr<std::vector<uint8_t>> encoded;
    int musicVolume = MIX_MAX_VOLUME;  // applied when the track plays
    uint64_t heldBytes = 0;            // counted against the total
};

constexpr int kDeviceRate = 32000;
// The game's effects take about 1 MB decoded a bank, its tracks 1.2 MB.
constexpr uint64_t kMostHeldBytes = 64ull << 20;
constexpr int kChannelStep = 16;
constexpr int kFullPan = 255;
constexpr int kLoopForever = -1;

// Never destroyed: a process that exits without Luna::End (the display
// lost, say) still has the mixer's thread reading a track's bytes.
std::vector<Sound>& gSounds = *new std::vector<Sound>;
std::vector<int> gFreeChannels;
int gChannels = 0;
bool gOpen = false;
LSOUND gPlayingTrack = INVALID_HANDLE;  // the track the music stream holds
uint64_t gHeldBytes = 0;

Sound* Get(LSOUND handle) { return luna::FindLive(gSounds, handle); }

bool IsTrack(const Sound& s) { return s.track; }

std::string MixError() {
    const char* e = Mix_GetError();
    return e && *e ? std::string(" (") + e + ")" : std::string();
}

// Reserves bytes of the total; false (and logged) when they do not fit.
bool Reserve(const std::string& file, uint64_t bytes) {
    if (bytes > kMostHeldBytes || gHeldBytes > kMostHeldBytes - bytes) {
        Luna::LogError("sound refused: " + file + " would take the sounds past " +
                       std::to_string(kMostHeldBytes >> 20) + " MB");
        return false;
    }
    gHeldBytes += bytes;
    return true;
}

void Unreserve(Sound& s) {
    gHeldBytes -= s.heldBytes;
    s.heldBytes = 0;
}

MixFormat DeviceFormat() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return MixFormat{static_cast<uint32_t>(rate), static_cast<uint32_t>(channels),
                     static_cast<uint32_t>(SDL_AUDIO_BITSIZE(format) / 8)};
}

// Decodes an effect's file on its first play; false when it has no chunk.
bool Ready(Sound& s) {
    if (s.wave) {
        std::unique_ptr<std::vector<uint8_t>> wave = std::move(s.wave);
        SDL_RWops* rw = SDL_RWFromConstMem(wave->data(), static_cast<int>(wave->size()));
        s.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        Unreserve(s);
        if (!s.chunk) {
            Luna::LogError("sound unreadable: " + s.file + MixError());
        } else if (Reserve(s.file, s.chunk->alen)) {
            s.heldBytes = s.chunk->alen;
        } else {
            Mix_FreeChunk(s.chunk);
            s.chunk = nullptr;
        }
    }
    return s.chunk != nullptr;
}

int TakeChannel() {
    if (!gFreeChannels.empty()) {
        int c = gFreeChannels.back();
        gFreeChannels.pop_back();
        return c;
    }
    if (gChannels % kChannelStep == 0) Mix_AllocateChannels(gChannels + kChannelStep);
    return gChannels++;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(luna::ClampVolume(volume) * MIX_MAX_VOLUME / 100.0f));
}

// The music of a track's bytes; false (and logged) when the mixer cannot
// read them or they do not fit the total.
bool OpenMusic(Sound& s, std::vector<uint8_t>&& bytes) {
    if (!Reserve(s.file, bytes.size())) return false;
    s.heldBytes = bytes.size();
    s.encoded = std::make_unique<std::vector<uint8_t>>(std::move(bytes));
    SDL_RWops* rw = SDL_RWFromConstMem(s.encoded->data(), static_cast<int>(s.encoded->size()));
    s.music = rw ? Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr;
    if (s.music) return true;
    Luna::LogError("sound unreadable: " + s.file + MixError());
    s.encoded.reset();
    Unreserve(s);
    return false;
}

void CloseMusic(Sound& s) {
    if (s.music) Mix_FreeMusic(s.music);
    s.music = nullptr;
    s.encoded.reset();
    Unreserve(s);
}

// Gives the stream to the track, reading its file again; false (and
// logged) when it cannot play.
bool TakeStream(LSOUND handle, Sound& s) {
    if (gPlayingTrack == handle && s.music) return true;
    if (Sound* holder = Get(gPlayingTrack)) {
        Mix_HaltMusic();
        CloseMusic(*holder);
    }
    gPlayingTrack = INVALID_HANDLE;
    std::vector<uint8_t> bytes;
    const bool read = luna::LoadFrom(s.loadPath, s.file, bytes);
    if (!read || !OpenMusic(s, std::move(bytes))) {
        Luna::LogError("music did not start: " + s.file);
        return false;
    }
    gPlayingTrack = handle;
    return true;
}

void PlayTrack(LSOUND handle, Sound& s, int loops) {
    if (!TakeStream(handle, s)) return;
    Mix_VolumeMusic(s.musicVolume);
    if (Mix_PlayMusic(s.music, loops) != 0) Luna::LogError("music did not start: " + s.file + MixError());
}

// Halts the music when it is this track's; the track keeps the stream.
void StopTrack(LSOUND handle) {
    if (gPlayingTrack == handle) Mix_HaltMusic();
}

void Free(LSOUND handle, Sound& s) {
    if (IsTrack(s) && gPlayingTrack == handle) {
        Mix_HaltMusic();
        gPlayingTrack = INVALID_HANDLE;
    }
    CloseMusic(s);
    if (s.channel >= 0) {
        Mix_HaltChannel(s.channel);
        Mix_SetPanning(s.channel, kFullPan, kFullPan);
        Mix_Volume(s.channel, MIX_MAX_VOLUME);
        gFreeChannels.push_back(s.channel);
    }
    if (s.chunk) Mix_FreeChunk(s.chunk);
    Unreserve(s);
    s = Sound{};
}

// A new sound from a file's bytes, or why not (logged).
LSOUND Create(const char* file, std::vector<uint8_t>&& bytes) {
    const SoundSniff sniff = SniffSound(bytes.data(), bytes.size());
    Sound sound;
    sound.file = file;
    sound.live = true;
    if (sniff.kind == SoundKind::Wave) {
        const uint64_t decoded = DecodedWaveBound(sniff.wave, DeviceFormat());
        if (!Reserve(file, decoded)) return INVALID_HANDLE;
        sound.heldBytes = decoded;
        sound.wave = std::make_unique<std::vector<uint8_t>>(std::move(bytes));
        sound.channel = TakeChannel();
        Mix_Volume(sound.channel, MIX_MAX_VOLUME);
    } else if (sniff.kind == SoundKind::OggVorbis) {
        // Tried now, so that a track that cannot play is known at once.
        sound.track = true;
        sound.loadPath = LunaFile::GetLoadPath();
        if (!OpenMusic(sound, std::move(bytes))) return INVALID_HANDLE;
        CloseMusic(sound);
    } else {
        Luna::LogError(std::string("sound unreadable: ") + file);
        return INVALID_HANDLE;
    }
    return luna::AddLive(gSounds, std::move(sound));
}

}  // namespace

bool SoundInit() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Luna::LogError(std::string("audio: no device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Luna::LogError(std::string("audio: no OGG decoder (") + Mix_GetError() + ")");
    // The music's own rate: the tracks play without resampling.
    if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Luna::LogError(std::string("audio: no device (") + Mix_GetError() + "); the game runs silent");
        Mix_Quit();
        return false;
    }
    gChannels = 0;
    Mix_AllocateChannels(kChannelStep);
    const char* driver = SDL_GetCurrentAudioDriver();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Luna::Log(std::string("audio: ") + (driver ? driver : "?") + ", " + std::to_string(rate) + " Hz" +
              (channels == 2 ? " stereo" : ", " + std::to_string(channels) + " channels"));
    gOpen = true;
    return true;
}

void SoundShutdown() {
    for (size_t i = 0; i < gSounds.size(); ++i)
        if (gSounds[i].live) Free(static_cast<LSOUND>(i), gSounds[i]);
    gSounds.clear();
    gFreeChannels.clear();
    gChannels = 0;
    gPlayingTrack = INVALID_HANDLE;
    gHeldBytes = 0;
    if (gOpen) {
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        gOpen = false;
    }
}

}  // namespace luna::sdl

using namespace luna::sdl;

LSOUND LunaSound::CreateFromFile(const char* file, int, int, int, int) {
    if (!file) return INVALID_HANDLE;
    if (!gOpen) return INVALID_HANDLE;
    try {
        std::vector<uint8_t> bytes;
        // The file layer has logged why (missing, too large, out of memory).
        if (!LunaFile::Load(file, bytes)) {
            Luna::LogError(std::string("sound not loaded: ") + file);
            return INVALID_HANDLE;
        }
        return Create(file, std::move(bytes));
    } catch (const std::bad_alloc&) {
        Luna::LogError(std::string("sound refused: ") + file + " (out of memory)");
        return INVALID_HANDLE;
    }
}

void LunaSound::Play(LSOUND sound, int) {
    Sound* s = Get(sound);
    if (!s) return;
    if (IsTrack(*s)) PlayTrack(sound, *s, 1);
    else if (Ready(*s)) Mix_PlayChannel(s->channel, s->chunk, 0);
}

void LunaSound::Loop(LSOUND sound, int count, int, int) {
    Sound* s = Get(sound);
    if (!s) return;
    if (IsTrack(*s)) PlayTrack(sound, *s, count < 0 ? kLoopForever : std::max(count, 1));
    else if (Ready(*s)) Mix_PlayChannel(s->channel, s->chunk, count < 0 ? kLoopForever : (count > 0 ? count - 1 : 0));
}

void LunaSound::Stop(LSOUND sound, int) {
    Sound* s = Get(sound);
    if (!s) return;
    if (IsTrack(*s)) {
        StopTrack(sound);
    } else if (s->chunk) {
        Mix_HaltChannel(s->channel);
    }
}

bool LunaSound::IsPlay(LSOUND sound, int) {
    Sound* s = Get(sound);
    if (!s) return false;
    if (IsTrack(*s)) return gPlayingTrack == sound && Mix_PlayingMusic() != 0;
    // An effect not decoded yet has never been played.
    return s->chunk && Mix_Playing(s->channel) != 0;
}

void LunaSound::SetVolume(LSOUND sound, float volume, int) {
    Sound* s = Get(sound);
    if (!s) return;
    if (IsTrack(*s)) {
        s->musicVolume = MixVolume(volume);
        if (gPlayingTrack == sound) Mix_VolumeMusic(s->musicVolume);
    } else {
        Mix_Volume(s->channel, MixVolume(volume));
    }
}

void LunaSound::SetPan(LSOUND sound, float pan, int) {
    Sound* s = Get(sound);
    if (!s || IsTrack(*s)) return;
    float p = luna::ClampPan(pan);
    int left = p > 0 ? static_cast<int>(std::lround(255.0f * (100.0f - p) / 100.0f)) : kFullPan;
    int right = p < 0 ? static_cast<int>(std::lround(255.0f * (100.0f + p) / 100.0f)) : kFullPan;
    Mix_SetPanning(s->channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void LunaSound::Release(LSOUND sound) {
    if (Sound* s = Get(sound)) Free(sound, *s);
}
