// Process entry points without a window: start, the unpaced message loop,
// exit, the screen mode flag, message boxes, clipboard and capture.
#include <deque>
#include "Luna.h"
#include "LunaCapture.h"
#include "LunaClipboard.h"
#include "LunaMath.h"
#include "headless_state.h"
#include "luna_core.h"

namespace luna::headless {

namespace {
// Holds the process state in one g_process value and runs the game loop without a clock or window.
// Start opens the log, seeds LunaRand and takes the screen mode from the settings; MessageLoop
// then hands queued messages to GameMessageProc, refreshes input, advances sounds and counts the
// pass. The seed must be in place before Start, which reads it once.
struct Message {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

constexpr size_t kMaxMessageBoxes = 1000;
constexpr size_t kMaxQueuedMessages = 10000;

struct Process {
    uint64_t frameLimit = 0;
    uint64_t frames = 0;
    uint32_t seed = 0;
    bool exitRequested = false;
    bool fullScreen = false;
    std::vector<Message> queue;
    std::vector<Message> dispatching;
    std::vector<LunaMessageBoxRecord> boxes;
    bool hasClipboard = false;
    std::string clipboard;
};

Process g_process;
}  // namespace

// Clears the frame limit and the seed too, so both must be set again after a reset.
void ResetProcess() { g_process = Process{}; }
void SetFrameLimit(uint64_t frames) { g_process.frameLimit = frames; }
uint64_t FrameCount() { return g_process.frames; }
void SetSeed(uint32_t seed) { g_process.seed = seed; }
bool ExitRequested() { return g_process.exitRequested; }
bool FullScreen() { return g_process.fullScreen; }

void QueueMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (g_process.queue.size() < kMaxQueuedMessages) g_process.queue.push_back({message, wParam, lParam});
}

const std::vector<LunaMessageBoxRecord>& MessageBoxes() { return g_process.boxes; }
void ClearMessageBoxes() { g_process.boxes.clear(); }

}  // namespace luna::headless

using luna::headless::g_process;

bool Luna::Start() {
    const auto& settings = luna::Settings();
    luna::LogOpen(BaseDirectory() + settings.logName + "." + settings.logExtension, settings.applicationName);
    Log("start: " + settings.applicationName + " (headless)");
    LunaRand::Seed(g_process.seed);
    g_process.fullScreen = !settings.windowed;
    return true;
}

bool Luna::MessageLoop(bool) {
    auto& process = g_process;
    if (process.exitRequested) return false;
    // With a limit of 3, three calls return true and the fourth, seeing frames at 3, returns false
    // before any message is dispatched; 0 means no limit.
    if (process.frameLimit != 0 && process.frames >= process.frameLimit) return false;
    // GameMessageProc may queue messages while this batch runs. They go to the other vector, which
    // keeps the iteration valid and leaves them for the next pass.
    process.dispatching.swap(process.queue);
    process.queue.clear();
    for (const auto& message : process.dispatching) GameMessageProc(message.message, message.wParam, message.lParam);
    process.dispatching.clear();
    // A handler may have called Exit; the pass then ends uncounted, with input and sounds not
    // advanced.
    if (process.exitRequested) return false;
    luna::InputRefresh();
    luna::headless::AdvanceSounds();
    ++process.frames;
    return true;
}

void Luna::Exit() { g_process.exitRequested = true; }
void Luna::ChangeScreenMode() { g_process.fullScreen = !g_process.fullScreen; }
bool Luna::IsFullScreen() { return g_process.fullScreen; }

void Luna::MessageBox(uint32_t, const char* caption, const char* text) {
    luna::AppendBounded(g_process.boxes, LunaMessageBoxRecord{caption ? caption : "", text ? text : ""},
                        luna::headless::kMaxMessageBoxes);
}

bool LunaClipboard::GetText(std::string& out) {
    // The flag, not the text, tells whether anything was set; on false, out is left unchanged.
    if (!g_process.hasClipboard) return false;
    out = g_process.clipboard;
    return true;
}

bool LunaClipboard::SetText(const std::string& text) {
    g_process.clipboard = text;
    g_process.hasClipboard = true;
    return true;
}

bool LunaCapture::LastFrame(std::vector<uint32_t>& argb, int& width, int& height) {
    argb.clear();
    width = 0;
    height = 0;
    return false;
}
