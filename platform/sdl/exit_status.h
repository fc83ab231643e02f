// The process's exit status, as the platform's entry returns it.
#pragma once

namespace luna::sdl {

// 0 after an end by Esc or the window closed; 1 when Luna::Start failed;
// 128 + the signal's number when a signal ended the game.
int ExitStatus();

}  // namespace luna::sdl
