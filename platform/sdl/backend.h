// Internal state of the SDL2 / OpenGL backend shared by its source files.
#pragma once
#include <epoxy/gl.h>
#include <SDL2/SDL.h>
#include <cstdint>
#include <string>
#include <vector>
#include "LunaTypes.h"

namespace luna::sdl {

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullScreen = false;
    bool exitRequested = false;
    bool audioOpen = false;
};
Window& GetWindow();

// Time since the process started.
long MillisecondsSinceStart();

// Closes everything Luna::Start opened (at process exit).
void Shutdown();
// The line on standard error of a start that cannot go on.
void PrintCannotStart(const std::string& reason);

// Sound start-up after the window: false when no audio device opens.
bool SoundInit();

// Renderer life cycle (needs a current GL context).
bool RendererInit(int width, int height);
void RendererShutdown();
void FontsShutdown();
void SoundShutdown();
void ModelsShutdown();
void TexturesShutdown();
void SpritesShutdown();

// The window's size in pixels as it really is (see window_size.cpp).
// WatchWindowSize starts following it; AskWindowSize asks again after a
// mode change.
void WatchWindowSize(SDL_Window* window);
void AskWindowSize();
void StopWatchingWindowSize();
void WindowPixelSize(int& width, int& height);

// Blits the back buffer to the window, letterboxed to 4:3, and swaps; a
// frame drawn straight into the window is only swapped.
void PresentBackBuffer();

}  // namespace luna::sdl
