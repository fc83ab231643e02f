// State of the headless backend shared by its source files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "LunaHeadless.h"
#include "luna_core.h"

namespace luna::headless {

// Render events of the frame in progress.
void Record(LunaRenderEvent::Kind kind, int32_t handle = -1, int32_t count = 0, uint32_t colour = 0, float v0 = 0,
            float v1 = 0, float v2 = 0, float v3 = 0);
void PresentFrame();
void ResetRender();
bool BeginSceneFails();
void SetBeginSceneFails(bool fails);
const std::vector<LunaRenderEvent>& CurrentEvents();
const std::vector<LunaRenderEvent>& LastEvents();

// Textures and fonts.
bool TextureLive(LTEXTURE texture);
std::string TextureFile(LTEXTURE texture);
const std::vector<LunaFontTextRecord>& FontTexts(LTEXTURE texture);
void AddFontText(LTEXTURE texture, LunaFontTextRecord record);
void ResetTextures();

std::string ModelFile(LMODEL model);
void ResetModels();
void ResetFonts();

// Sounds: one MessageLoop pass advances one-shot plays by a frame.
void AdvanceSounds();
const std::vector<LunaSoundEvent>& SoundEvents();
void ClearSoundEvents();
bool SoundPlaying(LSOUND sound);
float SoundVolume(LSOUND sound);
float SoundPan(LSOUND sound);
std::string SoundFile(LSOUND sound);
void ResetSounds();

// Process: window, messages, boxes, clipboard.
void ResetProcess();
void SetFrameLimit(uint64_t frames);
uint64_t FrameCount();
void SetSeed(uint32_t seed);
bool ExitRequested();
bool FullScreen();
void QueueMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
const std::vector<LunaMessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();

}  // namespace luna::headless
