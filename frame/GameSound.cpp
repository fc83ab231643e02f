// Sound effects by side with a retrigger guard, and the two music tracks
// with their fade-out.
#include "frame/GameSound.h"
#include "LunaFile.h"
#include "LunaSound.h"

// Loads and plays all the game's sound, with its state in static members shared by every caller.
// LoadEffects gives each side its own handle for each effect, so both sides can sound the same one
// with different panning. PlayEffect starts an effect and arms its cool-down, which
// TickEffectCooldowns runs down. The music tracks share one volume and one fade counter:
// FadeOutMusic only arms the counter, and TickMusicFade does the fading, so both tick methods have
// to run every frame.
LSOUND GameSound::banks[2][kBankSize] = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
                                         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
// Frames until the effect may start again, kept by side so that one side's sound does not hold
// back the other's.
int32_t GameSound::cooldowns[2][kBankSize] = {};
LSOUND GameSound::battleTrack = INVALID_HANDLE;
LSOUND GameSound::menuTrack = INVALID_HANDLE;
namespace {

constexpr float kFullVolume = 100.0f;
constexpr int32_t kDefaultBattleTrack = 2;  // the id of kBattleTrackFile
constexpr const char* kBattleTrackFile = "seg4boss.ogg";
// An effect just started is not restarted in the next frame.
constexpr int32_t kCooldownFrames = 2;

}  // namespace

// The level a fade scales down from and returns to; the fade itself leaves this value unchanged.
float GameSound::musicVolume = kFullVolume;
int32_t GameSound::fadeCounter = 0;
int32_t GameSound::battleTrackId = kDefaultBattleTrack;

namespace {

// The file of each SoundEffect, in its order.
const char* const kEffectFiles[GameSound::kEffectCount] = {
    "cursor_select.wav",   // SE_CURSOR_SELECT
    "cursor_decide.wav",   // SE_CURSOR_DECIDE
    "cursor_cancel.wav",   // SE_CURSOR_CANCEL
    "pi.wav",              // SE_PI
    "po.wav",              // SE_PO
    "chain1.wav",          // SE_CHAIN1
    "chain2.wav",          // SE_CHAIN2
    "chain3.wav",          // SE_CHAIN3
    "chain4.wav",          // SE_CHAIN4
    "chain5.wav",          // SE_CHAIN5
    "chain6.wav",          // SE_CHAIN6
    "chain7.wav",          // SE_CHAIN7
    "charactor_move.wav",  // SE_CHARACTOR_MOVE
    "shotblock1.wav",      // SE_SHOT_BLOCK1
    "shotblock2.wav",      // SE_SHOT_BLOCK2
    "causedamage1.wav",    // SE_CAUSE_DAMAGE1
    "causedamage2.wav",    // SE_CAUSE_DAMAGE2
    "breakthrough.wav",    // SE_BREAKTHROUGH
    "explode1.wav",        // SE_EXPLODE
    "shotbullet.wav",      // SE_SHOT_BULLET
    "groundblock.wav",     // SE_GROUND_BLOCK
    "eraseblock.wav",      // SE_ERASE_BLOCK
    "dropblock1.wav",      // SE_DROP_BLOCK1
    "dropblock2.wav",      // SE_DROP_BLOCK2
    "chargesol.wav",       // SE_CHARGE_SOL
    "counterbalance.wav",  // SE_COUNTERBALANCE
};

constexpr int kFadeFrames = 30;
// Ids 0 to 4 lie below this and get no pan, so they sound alike for both sides; 5 to 25 are moved
// to their side.
constexpr int kFirstPannedEffect = SE_CHAIN1;
constexpr float kSidePan[2] = {-50.0f, 50.0f};

LSOUND LoadSound(const char* file) { return LunaSound::CreateFromFile(file, 1, 1, 0, 1); }

void SetTrackVolumes(float volume) {
    LunaSound::SetVolume(GameSound::battleTrack, volume, 0);
    LunaSound::SetVolume(GameSound::menuTrack, volume, 0);
}

}  // namespace

const char* GameSound::EffectFile(int32_t id) {
    if (id < 0 || id >= kEffectCount) return "";
    return kEffectFiles[id];
}

// Forgets the handles without releasing them, so loaded sounds need ReleaseEffects and
// ReleaseMusic first.
void GameSound::Reset() {
    for (auto& bank : banks) {
        for (LSOUND& sound : bank) sound = INVALID_HANDLE;
    }
    for (auto& bank : cooldowns) {
        for (int32_t& c : bank) c = 0;
    }
    battleTrack = INVALID_HANDLE;
    menuTrack = INVALID_HANDLE;
    musicVolume = kFullVolume;
    fadeCounter = 0;
    battleTrackId = kDefaultBattleTrack;
}

void GameSound::LoadEffects() {
    LunaFile::SetLoadPath("se");
    for (auto& bank : banks) {
        // Slots 26 to 31 have no file and are marked empty.
        for (int id = 0; id < kBankSize; ++id)
            bank[id] = id < kEffectCount ? LoadSound(kEffectFiles[id]) : INVALID_HANDLE;
    }
    for (int side = 0; side < 2; ++side) {
        for (int id = 0; id < kBankSize; ++id) cooldowns[side][id] = 0;
        for (int id = kFirstPannedEffect; id < kEffectCount; ++id)
            LunaSound::SetPan(banks[side][id], kSidePan[side], 0);
    }
}

void GameSound::ReleaseEffects() {
    for (auto& bank : banks) {
        for (LSOUND& sound : bank) {
            LunaSound::Release(sound);
            sound = INVALID_HANDLE;
        }
    }
}

void GameSound::TickEffectCooldowns() {
    for (auto& bank : cooldowns) {
        for (int32_t& c : bank) {
            if (c > 0) --c;
        }
    }
}

void GameSound::PlayEffect(int32_t side, SoundEffect id) {
    if (side < 0 || side > 1 || id < 0 || id >= kBankSize) return;
    if (cooldowns[side][id] != 0) return;
    const LSOUND sound = banks[side][id];
    if (LunaSound::IsPlay(sound, 0)) LunaSound::Stop(sound, 0);
    LunaSound::Play(sound, 0);
    // Started in frame N, the count is 2; the tick of N+1 leaves 1 and blocks a restart, the tick
    // of N+2 leaves 0 and allows it. Repeated update steps within one frame also start it just
    // once.
    cooldowns[side][id] = kCooldownFrames;
}

void GameSound::SetEffectVolume(int32_t volume) {
    for (auto& bank : banks) {
        for (LSOUND sound : bank) LunaSound::SetVolume(sound, static_cast<float>(volume), 0);
    }
}

void GameSound::LoadMusic() {
    LunaFile::SetLoadPath("bgm");
    battleTrack = LoadSound(kBattleTrackFile);
    menuTrack = LoadSound("menu2t3.ogg");
    battleTrackId = kDefaultBattleTrack;
    musicVolume = kFullVolume;
    fadeCounter = 0;
}

void GameSound::ReleaseMusic() {
    LunaSound::Release(battleTrack);
    LunaSound::Release(menuTrack);
    battleTrack = INVALID_HANDLE;
    menuTrack = INVALID_HANDLE;
}

void GameSound::PlayMusic(int32_t menu) {
    // At volume 0 no track is started, and raising the volume later does not start one either:
    // that takes another PlayMusic call.
    if (musicVolume == 0.0f) return;
    // Drops a fade still running, whose end would otherwise stop the track started here; the next
    // line undoes the level it had reached.
    fadeCounter = 0;
    SetTrackVolumes(musicVolume);
    const LSOUND stop = menu == MUSIC_BATTLE ? menuTrack : battleTrack;
    const LSOUND play = menu == MUSIC_BATTLE ? battleTrack : menuTrack;
    LunaSound::Stop(stop, 0);
    // A track already playing goes on from where it is instead of starting over.
    if (!LunaSound::IsPlay(play, 0)) LunaSound::Loop(play, -1, 0, 0);
}

void GameSound::FadeOutMusic() {
    // A second call during a fade changes nothing, so repeated calls cannot prolong it.
    if (fadeCounter == 0) fadeCounter = kFadeFrames;
}

void GameSound::TickMusicFade() {
    if (fadeCounter <= 0) return;
    // With musicVolume 80, a counter of 30 gives 80, 15 gives 40 and 1 gives about 2.7, after
    // which the tracks stop.
    SetTrackVolumes(static_cast<float>(fadeCounter) * musicVolume / static_cast<float>(kFadeFrames));
    --fadeCounter;
    if (fadeCounter == 0) {
        LunaSound::Stop(battleTrack, 0);
        LunaSound::Stop(menuTrack, 0);
        // Restored only after both stops, so the full level is not heard at the end of the fade.
        SetTrackVolumes(musicVolume);
    }
}

void GameSound::SelectBattleMusic(int32_t) {
    if (battleTrackId == kDefaultBattleTrack) return;
    LunaFile::SetLoadPath("bgm");
    LunaSound::Stop(battleTrack, 0);
    LunaSound::Release(battleTrack);
    battleTrack = LoadSound(kBattleTrackFile);
    battleTrackId = kDefaultBattleTrack;
    // A fade left running would stop the new track when it ended.
    fadeCounter = 0;
    LunaSound::SetVolume(battleTrack, musicVolume, 0);
}

void GameSound::SetMusicVolume(float volume) {
    musicVolume = volume;
    // During a fade this level lasts until the next tick, which scales again from the new volume.
    SetTrackVolumes(volume);
}
