// LunaHeadless: scripting and inspection of the headless backend.
#include "Luna.h"
#include "LunaFile.h"
#include "LunaMath.h"
#include "headless_state.h"
#include "luna_core.h"

namespace hl = luna::headless;

// Puts the shared state of the core and of the headless backend back to its start, so that one
// scripted run does not leak into the next. Sprite handles and references obtained from Queued()
// before this call are no longer valid afterwards.
void LunaHeadless::Reset() {
    luna::LogReset();
    luna::ResetSettings();
    // The empty name takes the working directory as it is now; a later change of directory has no
    // effect on lookups until the base is set again.
    luna::SetBaseDirectory("");
    luna::FileReset();
    luna::ResetSprites();
    luna::ResetCameras();
    luna::InputReset();
    hl::ResetRender();
    hl::ResetTextures();
    hl::ResetFonts();
    hl::ResetModels();
    hl::ResetSounds();
    hl::ResetProcess();
    LunaRand::Seed(0);
}

// An empty string selects the current working directory, and a missing final slash is added.
void LunaHeadless::SetBaseDirectory(const std::string& directory) { luna::SetBaseDirectory(directory); }
void LunaHeadless::SetFrameLimit(uint64_t frames) { hl::SetFrameLimit(frames); }
uint64_t LunaHeadless::FrameCount() { return hl::FrameCount(); }
void LunaHeadless::SetSeed(uint32_t seed) { hl::SetSeed(seed); }
bool LunaHeadless::ExitRequested() { return hl::ExitRequested(); }

void LunaHeadless::SetKey(int dik, bool down) { luna::InputSetKey(dik, down); }
void LunaHeadless::SetJoystickButton(int device, int button, bool down) {
    luna::InputSetJoystickButton(device, button, down);
}
void LunaHeadless::SetJoystickAxis(int device, int axis, float value) {
    luna::InputSetJoystickAxis(device, axis, value);
}
void LunaHeadless::ReleaseAll() { luna::InputReleaseAll(); }

// Goes into the message queue with lParam 0, whereas SetKey goes to the input state; a script
// picks the one that the code under test reads.
void LunaHeadless::SendKeyDown(uint32_t virtualKey) { hl::QueueMessage(WM_KEYDOWN, virtualKey, 0); }
// Queues the message and returns; no handler is called from here.
void LunaHeadless::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    hl::QueueMessage(message, wParam, lParam);
}

const std::vector<LunaQuad>& LunaHeadless::Queued(LSPRITE sprite) {
    // Static, so the reference returned for an unknown or 3D handle stays valid after the call.
    static const std::vector<LunaQuad> none;
    const luna::SpriteObject* object = luna::GetSprite(sprite);
    // This is the live queue, not a copy: later draws add to it and ResetBuffer empties it, so
    // copy it to compare frames.
    return object && !object->is3D ? object->quads : none;
}

const std::vector<LunaRenderEvent>& LunaHeadless::CurrentFrameEvents() { return hl::CurrentEvents(); }
const std::vector<LunaRenderEvent>& LunaHeadless::LastFrameEvents() { return hl::LastEvents(); }
void LunaHeadless::SetBeginSceneFails(bool fails) { hl::SetBeginSceneFails(fails); }

const std::vector<LunaSoundEvent>& LunaHeadless::SoundEvents() { return hl::SoundEvents(); }
void LunaHeadless::ClearSoundEvents() { hl::ClearSoundEvents(); }
bool LunaHeadless::SoundPlaying(LSOUND sound) { return hl::SoundPlaying(sound); }
float LunaHeadless::SoundVolume(LSOUND sound) { return hl::SoundVolume(sound); }
float LunaHeadless::SoundPan(LSOUND sound) { return hl::SoundPan(sound); }
std::string LunaHeadless::SoundFile(LSOUND sound) { return hl::SoundFile(sound); }

const std::vector<LunaMessageBoxRecord>& LunaHeadless::MessageBoxes() { return hl::MessageBoxes(); }
void LunaHeadless::ClearMessageBoxes() { hl::ClearMessageBoxes(); }

const std::vector<LunaFontTextRecord>& LunaHeadless::FontTexts(LTEXTURE texture) { return hl::FontTexts(texture); }

bool LunaHeadless::FullScreen() { return hl::FullScreen(); }
std::string LunaHeadless::TextureFile(LTEXTURE texture) { return hl::TextureFile(texture); }
std::string LunaHeadless::ModelFile(LMODEL model) { return hl::ModelFile(model); }
const std::vector<std::string>& LunaHeadless::LogLines() { return luna::LogLines(); }
