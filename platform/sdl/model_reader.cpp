// X-file meshes read by the model-reading program, started for each file
// with the file on its standard input; its reply comes back through a pipe.
#include "model_reader.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "Luna.h"
#include "luna_core.h"

namespace luna::sdl {
namespace {

constexpr size_t kMostReplyBytes = 64u << 20;  // far above any model the checks let through
constexpr int kReplyMilliseconds = 5000;       // a genuine file takes a small part of this

std::string& ReaderPath() {
    static std::string path = [] {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) return std::string(kModelReaderProgram);
        const std::string program(self, static_cast<size_t>(n));
        return program.substr(0, program.rfind('/') + 1) + kModelReaderProgram;
    }();
    return path;
}

// The file's bytes in a memory file, read from its start.
int MemoryFileOf(const std::vector<uint8_t>& bytes, std::string& why) {
    const int fd = memfd_create("x file", MFD_CLOEXEC);
    if (fd >= 0 && WriteAll(fd, bytes.data(), bytes.size()) && lseek(fd, 0, SEEK_SET) == 0) return fd;
    why = std::string("no memory file for the model: ") + std::strerror(errno);
    if (fd >= 0) close(fd);
    return -1;
}

// Starts the reader with the file on its standard input and its standard
// output into a pipe; its pid and the pipe's reading end, or -1 with why.
pid_t StartReader(const std::vector<uint8_t>& bytes, int& replyFd, std::string& why) {
    const int input = MemoryFileOf(bytes, why);
    if (input < 0) return -1;
    int reply[2] = {-1, -1};
    if (pipe2(reply, O_CLOEXEC) != 0) {
        why = std::string("no pipe for the model reader: ") + std::strerror(errno);
        close(input);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, reply[1], 1);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The reader starts with no signal blocked and the ending ones at their
    // defaults, whatever the game has set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, ending;
    sigemptyset(&none);
    sigemptyset(&ending);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&ending, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &ending);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string name(kModelReaderProgram), parent = std::to_string(getpid());
    char* argv[] = {name.data(), parent.data(), nullptr};
    pid_t child = -1;
    const int error = posix_spawn(&child, ReaderPath().c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(input);
    close(reply[1]);
    if (error != 0) {
        why = ReaderPath() + ": " + std::strerror(error);
        close(reply[0]);
        return -1;
    }
    replyFd = reply[0];
    return child;
}

}  // namespace

void UseModelReader(const std::string& path) { ReaderPath() = path; }

MeshReading::MeshReading(const std::vector<uint8_t>& bytes) {
    std::string why;
    child_ = StartReader(bytes, fd_, why);
    if (child_ > 0) return;
    Luna::Log("model reader: " + why + "; reading the model here");
    ok_ = ReadXMeshes(bytes, meshes_, why_);
}

MeshReading::MeshReading(MeshReading&& other) noexcept { *this = std::move(other); }

MeshReading& MeshReading::operator=(MeshReading&& other) noexcept {
    if (this == &other) return *this;
    Abandon();
    child_ = std::exchange(other.child_, -1);
    fd_ = std::exchange(other.fd_, -1);
    ok_ = std::exchange(other.ok_, false);
    meshes_ = std::move(other.meshes_);
    why_ = std::move(other.why_);
    return *this;
}

MeshReading::~MeshReading() { Abandon(); }

void MeshReading::Abandon() {
    if (child_ > 0) EndChild(true);
}

int MeshReading::EndChild(bool stop) {
    close(fd_);
    fd_ = -1;
    if (stop) kill(child_, SIGKILL);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {}
    child_ = -1;
    return status;
}

bool MeshReading::Finish(std::vector<MeshData>& meshes, std::string& why) {
    if (child_ > 0) {
        std::vector<uint8_t> reply;
        const bool answered = ReadToEnd(fd_, kMostReplyBytes, kReplyMilliseconds, reply, why_);
        if (!answered) why_ = "the model reader's answer " + why_;
        const int status = EndChild(!answered);
        if (answered && WIFSIGNALED(status))
            why_ = std::string("the model reader ended on signal ") + std::to_string(WTERMSIG(status));
        ok_ = answered && !WIFSIGNALED(status) && ParseMeshReply(reply, meshes_, why_);
    }
    meshes = std::move(meshes_);
    meshes_.clear();
    why = why_;
    return ok_;
}

}  // namespace luna::sdl
