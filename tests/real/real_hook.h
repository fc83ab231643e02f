// The window messages the backend passed to the game's hook.
#pragma once
#include <cstdint>
#include <vector>

namespace realtest {

struct HookMessage {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};
std::vector<HookMessage>& Messages();

}  // namespace realtest
