// Background decoding of sound files into mixer chunks: a worker thread
// serves a queue once StartDecoders has been called; waiting for a job not
// started yet decodes it on the caller's thread instead.
#pragma once
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace luna::sdl {

struct DecodeJob {
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;  // null when the file did not decode
    bool started = false;
    bool done = false;
};

// Queues the bytes for decoding.
std::shared_ptr<DecodeJob> StartDecode(std::vector<uint8_t>&& bytes);
// Waits until the job is decoded and returns its chunk (owned by the caller).
Mix_Chunk* FinishDecode(DecodeJob& job);
// Drops a job: frees its chunk once decoded, or never decodes it.
void CancelDecode(DecodeJob& job);
// Lets the workers run (after the first presented frame, so that decoding
// does not compete with it). Until then jobs wait in the queue.
void StartDecoders();
// Stops the workers (every job must be finished or cancelled).
void StopDecoders();

}  // namespace luna::sdl
