// Shared core of both backends: state and helpers behind the public
// interface. Not for the game's code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include "LunaSprite.h"
#include "LunaTypes.h"

namespace luna {

// Handle tables: a handle is an index into a vector of objects with a
// `live` flag; released slots are reused.
template <typename T>
T* FindLive(std::vector<T>& table, int32_t handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= table.size()) return nullptr;
    T* object = &table[static_cast<size_t>(handle)];
    return object->live ? object : nullptr;
}

// Stores the object in the first free slot and returns its handle.
template <typename T>
int32_t AddLive(std::vector<T>& table, T&& object) {
    size_t slot = 0;
    while (slot < table.size() && table[slot].live) ++slot;
    if (slot == table.size()) table.emplace_back();
    table[slot] = std::move(object);
    return static_cast<int32_t>(slot);
}

// Appends to a bounded record list: past the cap the older half is dropped.
template <typename T>
void AppendBounded(std::vector<T>& list, T item, size_t cap) {
    if (list.size() >= cap) list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(cap / 2));
    list.push_back(std::move(item));
}

struct StartupSettings {
    std::string logName = "system_log";
    std::string logExtension = "html";
    std::string applicationName = "Luna";
    int width = 640;
    int height = 480;
    bool windowed = true;
    int frameRate = 60;
    bool showFrameInfo = false;
    uint32_t useOption = 0;
};
StartupSettings& Settings();
void ResetSettings();

// Base directory of the file lookup and of the log (trailing '/').
void SetBaseDirectory(const std::string& directory);

// HTML log, replaced at each open.
void LogOpen(const std::string& path, const std::string& title);
void LogClose();
// From any thread, as the process is about to end: the error line, then
// the log closed. Later lines go nowhere.
void LogFinalError(const std::string& line);
const std::vector<std::string>& LogLines();  // every line logged since the last reset
void LogReset();

// Limits on what a data file may hold, far above any file of the game.
constexpr uint64_t kMaxAssetBytes = 16u << 20;  // one file or archive entry
constexpr int kMaxImageSide = 4096;
constexpr uint64_t kMaxImageTexels = 2048u * 2048u;
constexpr size_t kMaxFontPages = 16;
constexpr uint64_t kMaxFontTexels = 2048u * 2048u;  // all pages of one font

// BMP (8, 24, 32 bit) and TGA (24, 32 bit, plain or RLE) decoding; a
// picture past the limits above is refused before its pixels are allocated.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // top row first
};
bool DecodeImage(const std::vector<uint8_t>& bytes, Image& out, std::string& error);
// Texels equal to key (compared with alpha forced to 0xFF) become 0x00000000.
// A key of alpha 0 means no colour key.
void ApplyColourKey(Image& image, uint32_t key);

// Sprite objects: 2D batches and 3D sprites share one handle space.
struct SpriteObject {
    bool live = false;
    bool is3D = false;
    int capacity = 0;  // quads
    LTEXTURE texture = INVALID_HANDLE;
    bool closed = false;          // UpdateBuffer since the last ResetBuffer
    bool overflowLogged = false;  // a dropped quad was logged since the last ResetBuffer
    std::vector<LunaQuad> quads;
    std::vector<LunaQuad3D> quads3D;
};
SpriteObject* GetSprite(int32_t handle);  // null for a dead or unknown handle
void ResetSprites();

// Camera matrices (column-major, left-handed, depth 0..1 as Direct3D).
struct CameraObject {
    bool live = false;
    float projection[16];
    float view[16];
    // look-at inputs and the extra rotation, combined by TransformUpdate:
    // RotationY turns the camera about the vertical axis through its eye
    // (view direction and up turned, the eye kept); angles accumulate until
    // TransformInit.
    CVector3 eye{0, 0, -1}, at{0, 0, 0}, up{0, 1, 0};
    int32_t rotationY = 0;
};
CameraObject* GetCamera(LCAMERA camera);
// Angles are 16-bit (65536 units a turn).
float AngleToRadians(int32_t angle);
LCAMERA CurrentCamera();
void SetCurrentCamera(LCAMERA camera);
void ResetCameras();

struct LightState {
    int type = 0;
    CVector3 direction{0, -1, 0};  // normalised
    float r = 1, g = 1, b = 1;
    bool enabled = false;
};
LightState& Light(int index);  // 0..7
struct FogState {
    float nearDistance = 0, farDistance = 1000;
    uint32_t colour = 0xFF000000;
};
FogState& Fog();

// Back to the lookup defaults ("data", "data.bin", no load path); the
// archive is unmounted.
void FileReset();
// Why the lookup has nothing to read: neither the loose data directory nor
// an archive that opens. Empty when either is there, or when neither is set.
std::string DataMissing();
// LunaFile::Load from the load sub-directory given, the current one kept.
bool LoadFrom(const std::string& loadPath, const std::string& name, std::vector<uint8_t>& out);

// A regular file opened for writing (created when missing) with the extra
// open flags, never blocking on a FIFO (O_NOFOLLOW refuses a link): a
// blocking descriptor, or -1 with the reason.
int OpenRegularForWriting(const char* path, int extraFlags, std::string& reason);
// Held by LunaSaveFile::Replace from the creation of its temporary file to
// its rename or removal; whoever ends the process waits for it.
std::timed_mutex& SaveInProgress();
// All the bytes written to the descriptor, across interruptions and short
// writes; false on an error.
bool WriteAll(int fd, const uint8_t* data, size_t size);

// Page names of a bitmap-font file ("LFD 1", then one "page NAME" line per
// page, at most kMaxFontPages: the rest are dropped); false when it is not one.
bool ParseFontPages(const std::vector<uint8_t>& bytes, std::vector<std::string>& pages);
// The pages a bitmap-font file lists, loaded as textures of the format; a
// missing page is left out, and the pages past the texel budget too (with a
// log line). False, with nothing loaded and a log line, when the file is
// missing, not a font list, or memory runs out.
bool LoadFontPages(const char* file, const char* pageExtension, int format, std::vector<LTEXTURE>& pages);

// Raw device state fed by a backend; LunaInput reads it at InputRefresh.
void InputSetKey(int dik, bool down);
void InputSetJoystickButton(int device, int button, bool down);
void InputSetJoystickAxis(int device, int axis, float value);  // -1..1
void InputSetJoystickHat(int device, uint32_t mask);           // 1 up, 2 right, 4 down, 8 left
void InputReleaseDevice(int device);                           // an unplugged device lets go of all
void InputReleaseAll();
void InputRefresh();  // once per message-loop pass
void InputReset();

// DirectInput scan code <-> SDL (USB HID) scancode; 0 when unknown.
int DikToScancode(int dik);
int ScancodeToDik(int scancode);

float ClampVolume(float volume);  // 0..100
float ClampPan(float pan);        // -100..100

}  // namespace luna
