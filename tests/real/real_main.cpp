// Entry of the real-backend suites, and the window-message hook they record.
#include <gtest/gtest.h>

#include <vector>

#include "Luna.h"
#include "real_hook.h"

namespace realtest {
std::vector<HookMessage>& Messages() {
    static std::vector<HookMessage> messages;
    return messages;
}
}  // namespace realtest

bool GameMessageProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    realtest::Messages().push_back({message, wParam, lParam});
    return true;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
