#include "sound_decoder.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "vorbis_chunk.h"

namespace luna::sdl {
namespace {

// One worker: the sounds are ready long before the music is first played,
// and decoding one track at a time keeps the peak memory low.
constexpr size_t kWorkers = 1;

std::mutex gMutex;
std::condition_variable gWake;  // workers: a job or stop
std::condition_variable gDone;  // waiters: a job finished
std::deque<std::shared_ptr<DecodeJob>> gQueue;
std::vector<std::thread> gWorkers;
bool gStop = false;
bool gAllowed = false;  // StartDecoders called

Mix_Chunk* Decode(const std::vector<uint8_t>& bytes) {
    if (Mix_Chunk* chunk = DecodeVorbisAsIs(bytes)) return chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

void Run(DecodeJob& job, std::unique_lock<std::mutex>& lock) {
    job.started = true;
    lock.unlock();
    Mix_Chunk* chunk = Decode(job.bytes);
    lock.lock();
    job.chunk = chunk;
    job.done = true;
    job.bytes.clear();
    job.bytes.shrink_to_fit();
    gDone.notify_all();
}

void Work() {
    std::unique_lock<std::mutex> lock(gMutex);
    for (;;) {
        gWake.wait(lock, [] { return gStop || !gQueue.empty(); });
        if (gQueue.empty()) return;  // stopping
        std::shared_ptr<DecodeJob> job = gQueue.front();
        gQueue.pop_front();
        Run(*job, lock);
    }
}

// Removes a job not started yet from the queue; false when it has started.
bool Unqueue(DecodeJob& job) {
    if (job.started) return false;
    auto it = std::find_if(gQueue.begin(), gQueue.end(), [&](const auto& j) { return j.get() == &job; });
    if (it != gQueue.end()) gQueue.erase(it);
    return true;
}

// Needs gMutex.
void SpawnWorkers() {
    // A process that exits without Luna::End (the display lost, say) still
    // joins its workers before the static objects go.
    static const bool registered = std::atexit(StopDecoders) == 0;
    (void)registered;
    while (gAllowed && gWorkers.size() < kWorkers && gWorkers.size() < gQueue.size()) gWorkers.emplace_back(Work);
}

}  // namespace

std::shared_ptr<DecodeJob> StartDecode(std::vector<uint8_t>&& bytes) {
    auto job = std::make_shared<DecodeJob>();
    job->bytes = std::move(bytes);
    std::lock_guard<std::mutex> lock(gMutex);
    gStop = false;
    gQueue.push_back(job);
    SpawnWorkers();
    gWake.notify_one();
    return job;
}

void StartDecoders() {
    std::lock_guard<std::mutex> lock(gMutex);
    gAllowed = true;
    gStop = false;
    SpawnWorkers();
    gWake.notify_all();
}

Mix_Chunk* FinishDecode(DecodeJob& job) {
    std::unique_lock<std::mutex> lock(gMutex);
    if (Unqueue(job) && !job.done) Run(job, lock);
    gDone.wait(lock, [&] { return job.done; });
    return job.chunk;
}

void CancelDecode(DecodeJob& job) {
    std::unique_lock<std::mutex> lock(gMutex);
    if (Unqueue(job)) {
        job.done = true;
        return;
    }
    gDone.wait(lock, [&] { return job.done; });
    if (job.chunk) Mix_FreeChunk(job.chunk);
    job.chunk = nullptr;
}

void StopDecoders() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gStop = true;
    }
    gWake.notify_all();
    for (std::thread& t : gWorkers) t.join();
    gWorkers.clear();
}

}  // namespace luna::sdl
