// A listener that takes every connection and never sends a byte, as a hung
// X server or a stale forwarded display does. It listens on 127.0.0.1 at
// port 6000 + N for the first N from FIRST_DISPLAY whose port is free,
// prints N once it listens, and runs until it is killed.
//
//   silent_listener FIRST_DISPLAY
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFirstXPort = 6000;
constexpr int kDisplaysTried = 100;
constexpr int kBacklog = 16;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: silent_listener FIRST_DISPLAY\n");
        return 2;
    }
    const int first = std::atoi(argv[1]);
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
        std::perror("silent_listener: socket");
        return 1;
    }
    int display = first;
    for (; display < first + kDisplaysTried; ++display) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(kFirstXPort + display));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
    }
    if (display == first + kDisplaysTried || listen(listener, kBacklog) != 0) {
        std::perror("silent_listener: no free port");
        return 1;
    }
    std::printf("%d\n", display);
    std::fflush(stdout);
    // Every connection is kept open, unanswered.
    std::vector<int> kept;
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection >= 0) kept.push_back(connection);
    }
}
