// Sound effects by side and the two music tracks.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

// The sound effects, by their slot in each side's bank; the files they load
// stand in the same order in GameSound.cpp.
enum SoundEffect : int32_t {
    SE_CURSOR_SELECT = 0,
    SE_CURSOR_DECIDE = 1,
    SE_CURSOR_CANCEL = 2,
    SE_PI = 3,
    SE_PO = 4,
    SE_CHAIN1 = 5,  // chains 1 to 7 and more: SE_CHAIN1 .. SE_CHAIN7
    SE_CHAIN2 = 6,
    SE_CHAIN3 = 7,
    SE_CHAIN4 = 8,
    SE_CHAIN5 = 9,
    SE_CHAIN6 = 10,
    SE_CHAIN7 = 11,
    SE_CHARACTOR_MOVE = 12,
    SE_SHOT_BLOCK1 = 13,
    SE_SHOT_BLOCK2 = 14,
    SE_CAUSE_DAMAGE1 = 15,
    SE_CAUSE_DAMAGE2 = 16,
    SE_BREAKTHROUGH = 17,
    SE_EXPLODE = 18,
    SE_SHOT_BULLET = 19,
    SE_GROUND_BLOCK = 20,
    SE_ERASE_BLOCK = 21,
    SE_DROP_BLOCK1 = 22,
    SE_DROP_BLOCK2 = 23,
    SE_CHARGE_SOL = 24,
    SE_COUNTERBALANCE = 25,
    SE_COUNT = 26
};

// The two music tracks, as GameSound::PlayMusic takes them.
enum MusicTrack : int32_t { MUSIC_BATTLE = 0, MUSIC_MENU = 1 };

class GameSound {
public:
    static constexpr int kEffectCount = SE_COUNT;
    static constexpr int kBankSize = 32;
    static LSOUND banks[2][kBankSize];
    static int32_t cooldowns[2][kBankSize];
    static LSOUND battleTrack;
    static LSOUND menuTrack;
    static float musicVolume;
    static int32_t fadeCounter;
    static int32_t battleTrackId;

    static const char* EffectFile(int32_t id);  // "cursor_select.wav" ...

    // Every handle empty, no cool-down, no fade, the default track and full
    // volume: the state before the first LoadEffects and LoadMusic.
    static void Reset();
    static void LoadEffects();
    static void ReleaseEffects();
    static void TickEffectCooldowns();
    static void PlayEffect(int32_t side, SoundEffect id);
    static void SetEffectVolume(int32_t volume);
    static void LoadMusic();
    static void ReleaseMusic();
    static void PlayMusic(int32_t menu);  // a MusicTrack
    static void FadeOutMusic();
    static void TickMusicFade();
    static void SelectBattleMusic(int32_t stage);
    static void SetMusicVolume(float volume);
};
