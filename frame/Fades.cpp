// Full-screen fades in UI colour 9.
#include <cstdint>
#include "frame/GameSystem.h"
#include "frame/ObjectFuncs.h"
#include "menus/Script_CharactorSelect.h"

const OF_A_FadeOut OF_A_FadeOut::instance;
const OF_A_FadeIn OF_A_FadeIn::instance;

namespace {

// reg: 0 alpha, 1-3 red green blue, 4 step, 5 end age.
void StartFade(GameSystem& game, int32_t templateIndex, int32_t alpha, int32_t step) {
    ObjectRecord* fade = game.CreateObject(templateIndex, 320.0f, 240.0f, 0.0f, 0, 0, 0);
    if (!fade) return;
    fade->reg[0] = alpha;
    for (int32_t channel = 0; channel < 3; ++channel)
        fade->reg[1 + channel] = g_CharactorSelect.GetUiColourChannel(channel, 9);
    fade->reg[4] = step;
    fade->reg[5] = 30;
}

uint32_t FadeColour(const ObjectRecord& r) {
    const int32_t alpha = r.reg[0] < 0 ? 0 : r.reg[0];
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<uint32_t>(r.reg[1]) & 0xFFu) << 16 |
           (static_cast<uint32_t>(r.reg[2]) & 0xFFu) << 8 | (static_cast<uint32_t>(r.reg[3]) & 0xFFu);
}

void EndAt(ObjectRecord& r) {
    if (r.age == r.reg[5]) r.state = OBJ_REMOVED;
    ++r.age;
}

}  // namespace

void GameSystem::StartFadeOut() { StartFade(*this, TPL_FADE_OUT, 0, 10); }

void GameSystem::StartFadeIn() { StartFade(*this, TPL_FADE_IN, 255, 16); }

void OF_A_FadeOut::Execute(ObjectRecord& record) const {
    record.reg[0] += record.reg[4];
    if (record.reg[0] > 255) record.reg[0] = 255;
    record.colour = FadeColour(record);
    EndAt(record);
}

void OF_A_FadeIn::Execute(ObjectRecord& record) const {
    record.reg[0] -= record.reg[4];
    if (record.reg[0] < 0) record.state = OBJ_REMOVED;
    record.colour = FadeColour(record);
    EndAt(record);
}
