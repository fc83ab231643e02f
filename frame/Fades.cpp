// Full-screen fades in the fade UI colour.
#include <cstdint>
#include "frame/EffectRegisters.h"
#include "frame/GameSystem.h"
#include "frame/ObjectFuncs.h"
#include "frame/SceneTable.h"
#include "frame/UiPalette.h"

// Fades the whole screen by stepping the alpha of one record. StartFade creates the record and
// stores colour, step and end age in its registers. The two behaviours then change alpha, pack it
// into the draw colour and let EndAt handle age and removal.
const OF_A_FadeOut OF_A_FadeOut::instance;
const OF_A_FadeIn OF_A_FadeIn::instance;

namespace {

void StartFade(GameSystem& game, int32_t templateIndex, int32_t alpha, int32_t step) {
    ObjectRecord* fade = game.CreateObject(templateIndex, 320.0f, 240.0f, 0.0f, 0, 0, 0);
    // With no record available, no fade starts and the caller is not told.
    if (!fade) return;
    fade->reg[FadeReg::kAlpha] = alpha;
    // Without a palette (a program that installed no scenes) the fade is black.
    const UiPalette* palette = GameScenes().palette;
    for (int32_t channel = 0; channel < 3; ++channel)
        fade->reg[FadeReg::kRed + channel] = palette ? palette->Channel(channel, UI_BACKGROUND) : 0;
    fade->reg[FadeReg::kStep] = step;
    fade->reg[FadeReg::kEndAge] = 30;
}

uint32_t FadeColour(const ObjectRecord& r) {
    // The last fade-in step takes alpha below zero. Without this floor -1 would mask to 255 and
    // flash a full cover.
    const int32_t alpha = r.reg[FadeReg::kAlpha] < 0 ? 0 : r.reg[FadeReg::kAlpha];
    const auto channel = [&r](int32_t n) { return static_cast<uint32_t>(r.reg[FadeReg::kRed + n]) & 0xFFu; };
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
}

void EndAt(ObjectRecord& r) {
    // Tests for equality before the increment, so age must not start beyond the end age.
    if (r.age == r.reg[FadeReg::kEndAge]) r.state = OBJ_REMOVED;
    ++r.age;
}

}  // namespace

void GameSystem::StartFadeOut() { StartFade(*this, TPL_FADE_OUT, 0, 10); }

void GameSystem::StartFadeIn() { StartFade(*this, TPL_FADE_IN, 255, 16); }

void OF_A_FadeOut::Execute(ObjectRecord& record) const {
    int32_t& alpha = record.reg[FadeReg::kAlpha];
    alpha += record.reg[FadeReg::kStep];
    // Steps of 10 reach 260 on the 26th update. The cap holds full cover until the end age removes
    // the record.
    if (alpha > 255) alpha = 255;
    record.colour = FadeColour(record);
    EndAt(record);
}

void OF_A_FadeIn::Execute(ObjectRecord& record) const {
    int32_t& alpha = record.reg[FadeReg::kAlpha];
    alpha -= record.reg[FadeReg::kStep];
    // From 255 in steps of 16, the 16th update reaches -1 and ends the fade, well before the end
    // age of 30.
    if (alpha < 0) record.state = OBJ_REMOVED;
    record.colour = FadeColour(record);
    EndAt(record);
}
