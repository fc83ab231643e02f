// Sound effects by side and the two music tracks.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

class GameSound {
public:
    static constexpr int kEffectCount = 26;
    static constexpr int kBankSize = 32;
    static LSOUND banks[2][kBankSize];
    static int32_t cooldowns[2][kBankSize];
    static LSOUND battleTrack;
    static LSOUND menuTrack;
    static float musicVolume;
    static int32_t fadeCounter;
    static int32_t battleTrackId;

    static const char* EffectFile(int32_t id);  // "cursor_select.wav" ...

    static void LoadEffects();
    static void ReleaseEffects();
    static void TickEffectCooldowns();
    static void PlayEffect(int32_t side, int32_t id);
    static void SetEffectVolume(int32_t volume);
    static void LoadMusic();
    static void ReleaseMusic();
    static void PlayMusic(int32_t menu);
    static void FadeOutMusic();
    static void TickMusicFade();
    static void SelectBattleMusic(int32_t stage);
    static void SetMusicVolume(float volume);
};
