/*
 * Decodes an in-memory Ogg Vorbis file into one buffer of 16-bit samples and hands that buffer to
 * a mixer chunk. The vorbisfile library pulls the bytes through the Read, Seek and Tell callbacks,
 * which share a Reader cursor over the caller's vector. The mixer's device must already be open,
 * since its format decides whether a file is accepted and which byte order is written.
 */
#include "vorbis_chunk.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>

namespace luna::sdl {
namespace {

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

// Hands out whole items only: with 10 bytes left and items of 4, two are copied and the cursor
// moves by 8. The subtraction cannot wrap, because Seek and Read keep the cursor within the
// vector.
size_t Read(void* out, size_t size, size_t count, void* source) {
    Reader& r = *static_cast<Reader*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (r.bytes->size() - r.at) / size);
    std::copy_n(r.bytes->data() + r.at, items * size, static_cast<uint8_t*>(out));
    r.at += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    Reader& r = *static_cast<Reader*>(source);
    const ogg_int64_t size = static_cast<ogg_int64_t>(r.bytes->size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at) : size;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const ogg_int64_t to = base + offset;
    // The end itself is a valid position, as vorbisfile seeks there and calls Tell to learn the
    // length. A refused seek leaves the cursor where it was.
    if (to < 0 || to > size) return -1;
    r.at = static_cast<size_t>(to);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }

// Sizes above this are not trusted (ten minutes of 48 kHz stereo).
constexpr ogg_int64_t kMostFrames = 48000LL * 600;

}  // namespace

Mix_Chunk* DecodeVorbisAsIs(const std::vector<uint8_t>& bytes) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || (format != AUDIO_S16LSB && format != AUDIO_S16MSB))
        return nullptr;
    Reader reader{&bytes, 0};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, ov_callbacks{Read, Seek, nullptr, Tell}) != 0) return nullptr;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    if (!info || info->rate != rate || info->channels != channels || frames <= 0 || frames > kMostFrames) {
        ov_clear(&file);
        return nullptr;
    }
    // Two bytes a sample: 44100 stereo frames take 176400 bytes.
    const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(total));
    size_t filled = 0;
    bool failed = buffer == nullptr;
    const int bigEndian = format == AUDIO_S16MSB ? 1 : 0;
    while (!failed && filled < total) {
        int section = 0;
        const int want = static_cast<int>(std::min<size_t>(total - filled, 65536));
        const long got = ov_read(&file, reinterpret_cast<char*>(buffer + filled), want, bigEndian, 2, 1, &section);
        // A hole is a gap in the data, not the end, so decoding goes on after it.
        if (got == OV_HOLE) continue;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        filled += static_cast<size_t>(got);
    }
    ov_clear(&file);
    // A stream that ends early still gives a chunk, of the bytes filled so far.
    Mix_Chunk* chunk = failed || filled == 0 ? nullptr : Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(filled));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer
    return chunk;
}

}  // namespace luna::sdl
