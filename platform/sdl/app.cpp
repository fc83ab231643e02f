// Luna: the working directory, start-up, shutdown and the exit status, screen
// mode, exit and message boxes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaMath.h"
#include "backend.h"
#include "end_signals.h"
#include "instance_lock.h"
#include "luna_core.h"
#include "pads.h"
#include "video_driver.h"
#include "watchdog.h"
#include "x11/display_lost.h"
#include "x11/x11_clipboard.h"

namespace luna::sdl {
namespace {

Window gWindow;
InstanceLock gLock;
bool gStarted = false;
bool gStartFailed = false;

// Settings of the whole process, made before anything reads them; a user's
// own values win.
void ApplyProcessSettings() {
    // llvmpipe in the game's thread: at 640x480 its threads cost more than they save.
    setenv("LP_NUM_THREADS", "0", 0);
    // No typed text, so no compose table for Xlib to read and keep.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// The window's place: centred on the first screen, and made smaller than
// asked where the screen's usable area is (the picture is letterboxed into
// it), so that none of it lies off the screen.
SDL_Rect WindowPlace(int width, int height) {
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return place;
    if (usable.w >= width && usable.h >= height) return place;
    place.w = std::min(width, usable.w);
    place.h = std::min(height, usable.h);
    place.x = usable.x + (usable.w - place.w) / 2;
    place.y = usable.y + (usable.h - place.h) / 2;
    Luna::Log("the screen's usable area is " + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
              ": a window of " + std::to_string(place.w) + "x" + std::to_string(place.h));
    return place;
}

// Opens the window and its GL context; false with the reason.
bool OpenWindow(std::string& reason) {
    const luna::StartupSettings& settings = luna::Settings();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);  // for frames drawn straight into the window
    int width = settings.width > 0 ? settings.width : 640;
    int height = settings.height > 0 ? settings.height : 480;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (!settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    gWindow.fullScreen = !settings.windowed;
    const SDL_Rect place = WindowPlace(width, height);
    gWindow.window = SDL_CreateWindow(settings.applicationName.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!gWindow.window) {
        reason = std::string("no window: ") + SDL_GetError();
        return false;
    }
    gWindow.context = SDL_GL_CreateContext(gWindow.window);
    if (!gWindow.context) {
        reason = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(gWindow.window, gWindow.context);
    SDL_GL_SetSwapInterval(0);
    SDL_StopTextInput();  // keys only: no input-method work on each press
    Luna::Log(std::string("GL renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Luna::Log(std::string("GL version: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (!RendererInit(width, height)) {
        reason = "the back buffer could not be created";
        return false;
    }
    return true;
}

enum class Box { None, Shown };

// The text broken at spaces into lines of about a box's width.
std::string Wrapped(const std::string& text) {
    constexpr size_t kLine = 60;
    std::string out;
    size_t lineStart = 0;
    for (size_t word = 0; word < text.size();) {
        size_t end = text.find(' ', word);
        if (end == std::string::npos) end = text.size();
        if (word > lineStart && end - lineStart > kLine) {
            out.back() = '\n';
            lineStart = word;
        }
        out.append(text, word, end - word);
        if (end < text.size()) out += ' ';
        word = end + 1;
    }
    return out;
}

// A start that cannot go on: one line on standard error and in the log
// (when the log is ours), the same in a message box when asked for, and
// everything opened so far closed again.
bool FailStart(const std::string& reason, Box box = Box::None) {
    DisarmStartDeadline();
    PrintCannotStart(reason);
    Luna::LogError("cannot start: " + reason);
    if (box == Box::Shown) {
        const std::string text = Wrapped("cannot start: " + reason);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, luna::Settings().applicationName.c_str(), text.c_str(),
                                 gWindow.window);
    }
    gStartFailed = true;
    if (gStarted) {
        Shutdown();
    } else {
        luna::LogClose();
        Unlock(gLock);
    }
    return false;
}

}  // namespace

Window& GetWindow() { return gWindow; }

void PrintCannotStart(const std::string& reason) {
    std::fprintf(stderr, "%s: cannot start: %s\n", luna::Settings().applicationName.c_str(), reason.c_str());
}

void Shutdown() {
    if (!gStarted) return;
    StopWatchingDisplayLoss();
    SoundShutdown();
    FontsShutdown();
    ModelsShutdown();
    SpritesShutdown();
    TexturesShutdown();
    RendererShutdown();
    LunaFile::Shutdown();
    X11ClipboardShutdown();
    if (gWindow.context) SDL_GL_DeleteContext(gWindow.context);
    if (gWindow.window) SDL_DestroyWindow(gWindow.window);
    gWindow = Window{};
    RestoreEndSignals();
    SDL_Quit();
    if (int signal = EndSignal())
        Luna::Log(std::string("ended by signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")");
    Luna::Log("end");
    luna::LogClose();
    Unlock(gLock);
    gStarted = false;
    WatchdogStandDown();
}

}  // namespace luna::sdl

using namespace luna::sdl;

bool Luna::Start() {
    if (gStarted) return true;
    gStartFailed = false;
    ApplyProcessSettings();
    const luna::StartupSettings& settings = luna::Settings();
    // The lock comes first: a refused second instance leaves the log alone.
    gLock = LockDirectory(BaseDirectory());
    if (gLock.result == LockResult::Busy)
        return FailStart("another " + settings.applicationName + " is running from " + BaseDirectory());
    luna::LogOpen(BaseDirectory() + settings.logName + "." + settings.logExtension, settings.applicationName);
    Log("start: " + settings.applicationName);
    if (gLock.result == LockResult::Unavailable)
        LogError("no single-instance lock on " + BaseDirectory() + ": " + gLock.error);
    // Pads work while no window manager gives the window focus; an inactive
    // window blocks the loop anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL's signal handlers and ours come before anything that can wait on
    // the display: from here on an end signal ends the game, and the display
    // and the window have a deadline.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return FailStart(std::string("SDL: ") + SDL_GetError());
    gStarted = true;
    InstallEndSignals();
    ArmStartDeadline(SilentDisplayReason() + " (no window within " + std::to_string(kStartSeconds) + " s)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0)
        return FailStart(std::string("SDL: ") + SDL_GetError());
    StartPads();
    // Without a display SDL falls back to a driver that shows nothing; only
    // a caller that asks for it (captures, tests) runs there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsUnseenDriver(driver) && !DriverRequested(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        return FailStart(NoDisplayReason());
    // Without its data the game would be a blank window.
    if (std::string missing = luna::DataMissing(); !missing.empty())
        return FailStart(missing, IsUnseenDriver(driver) ? Box::None : Box::Shown);
    std::string reason;
    if (!OpenWindow(reason)) return FailStart(reason);
    WatchDisplayLoss();
    DisarmStartDeadline();
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    LunaRand::Seed(static_cast<uint32_t>(now ^ (now >> 32)));
    gWindow.audioOpen = SoundInit();
    Log("ready " + std::to_string(MillisecondsSinceStart()) + " ms after start");
    return true;
}

void Luna::EnterExecutableDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return;
    std::string directory = base;
    SDL_free(base);
    if (chdir(directory.c_str()) == 0) luna::SetBaseDirectory(directory);
}

int Luna::Shutdown() {
    luna::sdl::Shutdown();
    if (gStartFailed) return 1;
    if (int signal = EndSignal()) return 128 + signal;
    return 0;
}

void Luna::Exit() { gWindow.exitRequested = true; }

void Luna::ChangeScreenMode() {
    if (!gWindow.window) return;
    bool full = !gWindow.fullScreen;
    if (SDL_SetWindowFullscreen(gWindow.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogError(std::string("screen mode: ") + SDL_GetError());
        return;
    }
    gWindow.fullScreen = full;
    // SDL reports the size it asked for; the picture fits the one the X
    // window got (unchanged when no window manager acted on the request).
    AskWindowSize();
}

bool Luna::IsFullScreen() { return gWindow.fullScreen; }

void Luna::MessageBox(uint32_t flags, const char* caption, const char* text) {
    const char* c = caption ? caption : "";
    const char* t = text ? text : "";
    Log(std::string("message box: ") + c + ": " + t);
    uint32_t kind = SDL_MESSAGEBOX_INFORMATION;
    if ((flags & 0xF0) == 0x10) kind = SDL_MESSAGEBOX_ERROR;
    else if ((flags & 0xF0) == 0x30) kind = SDL_MESSAGEBOX_WARNING;
    if (SDL_ShowSimpleMessageBox(kind, c, t, gWindow.window) == 0) return;
    LogError(std::string("message box not shown: ") + SDL_GetError());
    // Without a parent SDL has other ways to show it; the text is never lost.
    if (gWindow.window && SDL_ShowSimpleMessageBox(kind, c, t, nullptr) == 0) return;
    std::string oneLine = t;
    for (char& ch : oneLine)
        if (ch == '\n') ch = ' ';
    std::fprintf(stderr, "%s: %s: %s\n", luna::Settings().applicationName.c_str(), c, oneLine.c_str());
}
