// Sound objects: WAV effects each on a channel of its own, OGG tracks on
// one music stream (starting one stops the track that plays).
#pragma once
#include <cstdint>
#include "LunaTypes.h"

class LunaSound {
public:
    // Loaded through LunaFile from the current load path; -1 when it
    // cannot be loaded (logged), or when no audio device is open.
    static LSOUND CreateFromFile(const char* file, int a, int b, int c, int layers);
    static void Play(LSOUND sound, int layer = 0);
    static void Loop(LSOUND sound, int count = -1, int loopStart = 0, int layer = 0);
    static void Stop(LSOUND sound, int layer = 0);
    static bool IsPlay(LSOUND sound, int layer = 0);
    static void SetVolume(LSOUND sound, float volume, int layer = 0);  // 0..100, clamped
    static void SetPan(LSOUND sound, float pan, int layer = 0);        // -100..100, clamped
    static void Release(LSOUND sound);
};
