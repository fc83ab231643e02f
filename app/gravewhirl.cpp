// The game binary: the game's callbacks run from the executable's directory.
#include "Luna.h"

int main() {
    Luna::EnterExecutableDirectory();
    if (!GameStartUpSettings()) return 0;
    GameMain();
    return Luna::Shutdown();
}
