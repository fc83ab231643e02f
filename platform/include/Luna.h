// Process, window, message loop, log and message boxes.
#pragma once
#include <cstdint>
#include <string>
#include "LunaTypes.h"

// The game's three callbacks, defined by the game and called by the
// game's process entry and the message loop.
bool GameStartUpSettings();
void GameMain();
bool GameMessageProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

class Luna {
public:
    // The process entry of the windowed game (real backend). Makes the
    // executable's directory the working directory and the base of the file
    // lookup (both left as they are when it cannot be found or entered).
    static void EnterExecutableDirectory();
    // Closes everything Start opened; the process's exit status: 0, 1 after
    // a failed Start, 128 + the signal that ended the game.
    static int Shutdown();

    // Start-up settings (before Start).
    static void SetLogFile(const char* name, const char* extension);
    static void SetApplicationName(const char* name);
    static void SetScreenInfo(int width, int height, bool windowed);
    static void SetFrameRate(int framesPerSecond);
    static void ShowFrameInfo();
    static void SetUseOption(uint32_t options);

    // Opens the log, the window and the devices; false when the program
    // cannot run (a second instance, no window). Seeds LunaRand.
    static bool Start();
    // One pass of the message loop: dispatches pending messages to
    // GameMessageProc, refreshes input, paces to the frame rate.
    // Returns false once the program is to end.
    static bool MessageLoop(bool unused = false);
    // Requests the end of the program: the next MessageLoop returns false.
    static void Exit();
    static void ChangeScreenMode();
    static bool IsFullScreen();
    // A blocking OK box (recorded by the headless backend).
    static void MessageBox(uint32_t flags, const char* caption, const char* text);

    // Log lines (HTML-escaped by the platform).
    static void Log(const std::string& line);
    static void LogError(const std::string& line);

    // Directory of the executable (with trailing '/'), the base of the
    // file lookup; the working directory at start.
    static const std::string& BaseDirectory();
};
