// The HTML log: kept in memory, and written line by line once opened.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include "Luna.h"
#include "luna_core.h"

namespace luna {

namespace {
constexpr size_t kMaxMemoryLines = 20000;
constexpr const char* kErrorPrefix = "ERROR: ";

std::vector<std::string> g_lines;
std::FILE* g_file = nullptr;
// Guards g_file: the last line of a process that ends from another thread
// (LogFinalError) comes after any line being written.
std::timed_mutex g_fileLock;

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "<br>"; break;
            default: out += c;
        }
    }
    return out;
}

void WriteLineLocked(const std::string& line) {
    if (!g_file) return;
    const char* open = line.rfind(kErrorPrefix, 0) == 0 ? "<p class=\"error\">" : "<p>";
    std::fprintf(g_file, "%s%s</p>\n", open, Escape(line).c_str());
    std::fflush(g_file);
}

void Append(const std::string& line) {
    // A long run keeps the newer half of its lines in memory; the file keeps all.
    AppendBounded(g_lines, line, kMaxMemoryLines);
    const std::lock_guard<std::timed_mutex> lock(g_fileLock);
    WriteLineLocked(line);
}

void CloseLocked() {
    if (!g_file) return;
    std::fprintf(g_file, "</body></html>\n");
    std::fclose(g_file);
    g_file = nullptr;
}

// Opens the log for writing: never through a link, never blocking on a
// FIFO, and only when it is a regular file. Null (with the reason) otherwise.
std::FILE* OpenLogFile(const std::string& path, std::string& reason) {
    const int fd = OpenRegularForWriting(path.c_str(), O_NOFOLLOW, reason);
    if (fd < 0) return nullptr;
    // Emptied only now that it is known to be a plain file.
    std::FILE* file = ftruncate(fd, 0) == 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        reason = std::strerror(errno);
        close(fd);
    }
    return file;
}
}  // namespace

void LogOpen(const std::string& path, const std::string& title) {
    const std::lock_guard<std::timed_mutex> lock(g_fileLock);
    CloseLocked();
    std::string reason;
    g_file = OpenLogFile(path, reason);
    if (!g_file) {
        std::fprintf(stderr, "%s: no log file: cannot write %s (%s)\n", title.c_str(), path.c_str(), reason.c_str());
        return;
    }
    std::string escaped = Escape(title);
    std::fprintf(g_file,
                 "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title>\n"
                 "<style>.error{color:#c00;font-weight:bold}</style></head><body>\n<h1>%s</h1>\n",
                 escaped.c_str(), escaped.c_str());
    for (const auto& line : g_lines) WriteLineLocked(line);
    std::fflush(g_file);
}

void LogClose() {
    const std::lock_guard<std::timed_mutex> lock(g_fileLock);
    CloseLocked();
}

void LogFinalError(const std::string& line) {
    constexpr std::chrono::milliseconds kWait{200};
    // A thread stuck inside a write keeps the lock; the line is then lost.
    if (!g_fileLock.try_lock_for(kWait)) return;
    WriteLineLocked(kErrorPrefix + line);
    CloseLocked();
    // Kept locked: the process ends now, and nothing may write after the end.
}

const std::vector<std::string>& LogLines() { return g_lines; }

void LogReset() {
    LogClose();
    g_lines.clear();
}

}  // namespace luna

void Luna::Log(const std::string& line) { luna::Append(line); }
void Luna::LogError(const std::string& line) { luna::Append(luna::kErrorPrefix + line); }
