// The game's own small files in the working directory: read, replaced whole,
// appended to. Only regular files are read or written; a directory, FIFO or
// device in a file's place is never opened in a way that could block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

class LunaSaveFile {
public:
    // Up to maxBytes of the file at path into out. False, with out empty,
    // when there is no such file or it is not a regular file (that case is
    // logged).
    static bool ReadRegular(const char* path, size_t maxBytes, std::vector<uint8_t>& out);

    // Replaces the file at path with the bytes: a temporary file beside it,
    // flushed to disk, renamed over it, then the directory flushed. A path
    // that is a symbolic link writes the file the link names, so the link
    // stays, when that is an existing regular file of the user the game runs
    // as. False, with the old file untouched and no temporary file left,
    // when the file exists but is read-only or not a regular file, when a
    // link names no file or another user's, or when any step fails.
    static bool Replace(const char* path, const uint8_t* data, size_t size);

    // The regular file at path opened for appending (created when missing),
    // or null, with nothing opened, for anything else.
    static std::FILE* OpenAppend(const char* path);
};
