// Process entry: runs the game's callbacks from the executable's directory.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <string>

#include "Luna.h"
#include "backend.h"
#include "exit_status.h"
#include "luna_core.h"

int main(int, char**) {
    if (char* base = SDL_GetBasePath()) {
        std::string directory = base;
        SDL_free(base);
        if (chdir(directory.c_str()) == 0) luna::SetBaseDirectory(directory);
    }
    if (!GameStartUpSettings()) return 0;
    GameMain();
    luna::sdl::Shutdown();
    return luna::sdl::ExitStatus();
}
