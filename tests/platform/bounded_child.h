// Runs a piece of work in a forked child whose address space may grow only
// a little past what it is at the fork, so that work which would eat
// memory fails there (an allocation refused) instead of on the machine.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

namespace bounded {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceBound = false;  // the sanitizer reserves terabytes of address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kAddressSpaceBound = false;
#else
constexpr bool kAddressSpaceBound = true;
#endif
#else
constexpr bool kAddressSpaceBound = true;
#endif

// A "Name:  N kB" line of /proc/self/status, in bytes; 0 when absent.
inline uint64_t StatusBytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1)) * 1024;
    }
    return 0;
}

// How the child ended: "" when work returned true, else what happened.
inline std::string Run(uint64_t headroomBytes, const std::function<bool()>& work) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        if (kAddressSpaceBound) {
            const rlimit limit{StatusBytes("VmSize") + headroomBytes, RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        }
        // Nothing may leave the child: the test that forked it goes on in the parent only.
        int code = 4;
        try {
            code = work() ? 0 : 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child: %s escaped\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "child: an exception escaped\n");
        }
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "lost the child";
    if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status)) return "child did not exit";
    switch (WEXITSTATUS(status)) {
        case 0: return "";
        case 1: return "the child's check failed (see its output)";
        case 4: return "an exception escaped the child's work (a crash in a game)";
        default: return "child exit status " + std::to_string(WEXITSTATUS(status));
    }
}

}  // namespace bounded
