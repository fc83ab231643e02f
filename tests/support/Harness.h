// Headless game harness shared by the game suites.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace harness {

// A fresh headless process: platform reset (seed given), a new empty
// working directory, the file lookup based on the build directory (its
// data/ and data.bin) unless withData is false (then on the empty working
// directory), the start-up callback's settings, Luna::Start, every game
// object back to its construction state, then GameSystem::Init. The title
// scene is current afterwards.
void Boot(uint32_t seed = 1, bool withData = true);

// The temporary working directory of the current boot (trailing '/').
const std::string& WorkDir();

// Runs n frames: Luna::MessageLoop (messages, input refresh) then
// GameSystem::Frame, as the game's main loop does.
void Frames(int n = 1);

// Keyboard keys by DirectInput scan code (DIK_*), held until released.
void KeyDown(int dik);
void KeyUp(int dik);
void ReleaseAll();
// Holds the key for one frame, releases it and runs one more frame.
void Tap(int dik);
// A window key message (VK_*) for the next frame.
void SendKey(uint32_t virtualKey);

// Player keys by logical button (BTN_*), for player 0 (device 0) or 1.
int KeyOf(int player, int logicalButton);

// Runs frames until done() holds; false after maxFrames.
bool RunUntil(const std::function<bool()>& done, int maxFrames);
// Taps the key (DIK_*) until done() holds; false after maxTaps.
bool TapUntil(int dik, const std::function<bool()>& done, int maxTaps = 12);

}  // namespace harness
