// SDL key codes to Windows virtual-key codes.
#pragma once
#include <SDL2/SDL_keycode.h>
#include <cstdint>

namespace luna::sdl {

// 0 for a key without a virtual-key code here.
uint32_t VirtualKey(SDL_Keycode key);

}  // namespace luna::sdl
