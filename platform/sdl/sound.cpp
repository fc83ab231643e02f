// LunaSound: SDL_mixer chunks, one channel per sound object.
//
// CreateFromFile checks the file's header and queues the decoding for a
// worker thread that starts after the first presented frame, so that loading
// the effects and the music does not hold up the first frame; the first Play
// or Loop waits for its sound (or decodes it at once when the worker has not
// started on it). A file whose header is sound but
// whose data does not decode is logged then and stays silent.
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaSound.h"
#include "backend.h"
#include "luna_core.h"
#include "sound_decoder.h"

namespace luna::sdl {
namespace {

struct Sound {
    bool live = false;
    std::string file;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    std::shared_ptr<DecodeJob> decoding;  // until the first Play or Loop
};

constexpr int kDeviceRate = 32000;

std::vector<Sound> gSounds;
std::vector<int> gFreeChannels;
int gChannels = 0;
bool gOpen = false;

Sound* Get(LSOUND handle) { return luna::FindLive(gSounds, handle); }

// Waits for a pending decode; false when the sound has no chunk.
bool Ready(Sound& s) {
    if (s.decoding) {
        s.chunk = FinishDecode(*s.decoding);
        s.decoding.reset();
        if (!s.chunk) Luna::LogError("sound unreadable: " + s.file);
    }
    return s.chunk != nullptr;
}

int TakeChannel() {
    if (!gFreeChannels.empty()) {
        int c = gFreeChannels.back();
        gFreeChannels.pop_back();
        return c;
    }
    if (gChannels % 16 == 0) Mix_AllocateChannels(gChannels + 16);
    return gChannels++;
}

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// A RIFF/WAVE file with its format and data chunks inside the file.
bool IsWave(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Le32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) format = size >= 16 && at + 8 + size <= b.size();
        if (std::memcmp(&b[at], "data", 4) == 0) return format;
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return false;
}

// An Ogg stream whose first packet is a Vorbis header.
bool IsOggVorbis(const std::vector<uint8_t>& b) {
    if (b.size() < 27 + 7 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
    size_t body = 27 + static_cast<size_t>(b[26]);
    return body + 7 <= b.size() && b[body] == 1 && std::memcmp(&b[body + 1], "vorbis", 6) == 0;
}

void Free(Sound& s) {
    if (s.decoding) CancelDecode(*s.decoding);
    s.decoding.reset();
    if (s.channel >= 0) {
        Mix_HaltChannel(s.channel);
        Mix_SetPanning(s.channel, 255, 255);
        Mix_Volume(s.channel, MIX_MAX_VOLUME);
        gFreeChannels.push_back(s.channel);
    }
    if (s.chunk) Mix_FreeChunk(s.chunk);
    s.live = false;
    s.chunk = nullptr;
    s.channel = -1;
    s.file.clear();
}

}  // namespace

bool SoundInit() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Luna::LogError(std::string("audio: no device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Luna::LogError(std::string("audio: no OGG decoder (") + Mix_GetError() + ")");
    // The music's own rate: the long tracks decode without resampling and
    // take 7.7 MB a minute instead of 10.6 at 44100 Hz.
    if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Luna::LogError(std::string("audio: no device (") + Mix_GetError() + "); the game runs silent");
        Mix_Quit();
        return false;
    }
    gChannels = 0;
    Mix_AllocateChannels(16);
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
    for (Sound& s : gSounds)
        if (s.live) Free(s);
    gSounds.clear();
    StopDecoders();
    gFreeChannels.clear();
    gChannels = 0;
    if (gOpen) {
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
    std::vector<uint8_t> bytes;
    if (!LunaFile::Load(file, bytes)) {
        Luna::LogError(std::string("sound not found: ") + file);
        return INVALID_HANDLE;
    }
    if (!IsWave(bytes) && !IsOggVorbis(bytes)) {
        Luna::LogError(std::string("sound unreadable: ") + file);
        return INVALID_HANDLE;
    }
    Sound sound;
    sound.file = file;
    sound.decoding = StartDecode(std::move(bytes));
    sound.live = true;
    sound.channel = TakeChannel();
    Mix_Volume(sound.channel, MIX_MAX_VOLUME);
    return luna::AddLive(gSounds, std::move(sound));
}

void LunaSound::Play(LSOUND handle, int) {
    Sound* s = Get(handle);
    if (s && Ready(*s)) Mix_PlayChannel(s->channel, s->chunk, 0);
}

void LunaSound::Loop(LSOUND handle, int count, int, int) {
    Sound* s = Get(handle);
    if (s && Ready(*s)) Mix_PlayChannel(s->channel, s->chunk, count < 0 ? -1 : (count > 0 ? count - 1 : 0));
}

void LunaSound::Stop(LSOUND handle, int) {
    Sound* s = Get(handle);
    if (s && !s->decoding) Mix_HaltChannel(s->channel);
}

bool LunaSound::IsPlay(LSOUND handle, int) {
    Sound* s = Get(handle);
    // A sound still decoding has never been played.
    return s && !s->decoding && s->chunk && Mix_Playing(s->channel) != 0;
}

void LunaSound::SetVolume(LSOUND handle, float volume, int) {
    Sound* s = Get(handle);
    if (!s) return;
    float v = luna::ClampVolume(volume);
    Mix_Volume(s->channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME / 100.0f)));
}

void LunaSound::SetPan(LSOUND handle, float pan, int) {
    Sound* s = Get(handle);
    if (!s) return;
    float p = luna::ClampPan(pan);
    int left = p > 0 ? static_cast<int>(std::lround(255.0f * (100.0f - p) / 100.0f)) : 255;
    int right = p < 0 ? static_cast<int>(std::lround(255.0f * (100.0f + p) / 100.0f)) : 255;
    Mix_SetPanning(s->channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void LunaSound::Release(LSOUND handle) {
    if (Sound* s = Get(handle)) Free(*s);
}
