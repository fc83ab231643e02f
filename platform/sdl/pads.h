// Game pads: every joystick is an input device; pads SDL's controller
// database knows also give their directions through its mapping.
#pragma once
#include <SDL2/SDL.h>

namespace luna::sdl {

// Starts SDL's game-controller support; once, after SDL_Init.
void StartPads();

// Device, button and controller events; other events are ignored.
void HandlePadEvent(const SDL_Event& e);

// Feeds each pad's directions to the input state; before InputRefresh.
void RefreshPads();

}  // namespace luna::sdl
