// Control and inspection of the headless backend (tests and tools only).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "LunaTypes.h"
#include "LunaSprite.h"

// One render-pass event, in order, for the current or the last frame.
struct LunaRenderEvent {
    enum Kind {
        BeginScene,
        EndScene,
        Clear,
        SetTarget,
        ResetTarget,
        Render,
        Filter,
        Blend,
        Camera,
        Fog,
        Light,
        ModelTranslation,
        ModelRender,
        Present
    } kind;
    int32_t handle;   // sprite, target, camera or model
    int32_t count;    // quads rendered (Render), flags (Clear), filter/blend value
    uint32_t colour;  // Clear, Fog
    float values[4];  // Clear: depth; Fog: near, far; ModelTranslation: x, y, z
};

struct LunaSoundEvent {
    enum Kind { Create, Play, Loop, Stop, Volume, Pan, Release } kind;
    LSOUND sound;
    std::string file;  // the file the sound was loaded from
    float value;       // volume or pan
};

struct LunaMessageBoxRecord {
    std::string caption;
    std::string text;
};

struct LunaFontTextRecord {
    int x, y;
    uint32_t colour;
    std::string text;
};

class LunaHeadless {
public:
    // Back to the state of a fresh process: every handle released, logs,
    // input, clipboard and exit request cleared, seed 0.
    static void Reset();
    // Base directory of the file lookup (default: the working directory).
    static void SetBaseDirectory(const std::string& directory);
    // MessageLoop returns false after this many passes (0: no limit).
    static void SetFrameLimit(uint64_t frames);
    static uint64_t FrameCount();
    static void SetSeed(uint32_t seed);  // used by Luna::Start
    static bool ExitRequested();

    // Raw devices, read at the next MessageLoop.
    static void SetKey(int dik, bool down);
    static void SetJoystickButton(int device, int button, bool down);
    static void SetJoystickAxis(int device, int axis, float value);  // -1..1; axis 0 x, 1 y
    static void ReleaseAll();
    // Queues a window message for the next MessageLoop.
    static void SendKeyDown(uint32_t virtualKey);
    static void SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // What was queued on a batch since its last ResetBuffer.
    static const std::vector<LunaQuad>& Queued(LSPRITE sprite);
    // Render events of the frame in progress and of the last presented one.
    static const std::vector<LunaRenderEvent>& CurrentFrameEvents();
    static const std::vector<LunaRenderEvent>& LastFrameEvents();
    static void SetBeginSceneFails(bool fails);

    static const std::vector<LunaSoundEvent>& SoundEvents();
    static void ClearSoundEvents();
    static bool SoundPlaying(LSOUND sound);
    static float SoundVolume(LSOUND sound);
    static float SoundPan(LSOUND sound);
    static std::string SoundFile(LSOUND sound);

    static const std::vector<LunaMessageBoxRecord>& MessageBoxes();
    static void ClearMessageBoxes();

    // Texts drawn with LunaFont since the last ColorFill of their texture.
    static const std::vector<LunaFontTextRecord>& FontTexts(LTEXTURE texture);

    static bool FullScreen();
    static std::string TextureFile(LTEXTURE texture);
    static std::string ModelFile(LMODEL model);
    static const std::vector<std::string>& LogLines();
};
