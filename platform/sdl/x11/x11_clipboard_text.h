// The start of a clipboard text that arrives in pieces: up to a number of
// UTF-8 characters are kept, everything after them is dropped as it comes.
#pragma once
#include <cstddef>
#include <string>

namespace luna::sdl {

class ClipboardKeptText {
public:
    explicit ClipboardKeptText(size_t characters) : limit_(characters) {}

    void Clear() {
        text_.clear();
        characters_ = 0;
        full_ = false;
    }
    // Nothing more is kept: the limit is reached or the text ended at a zero byte.
    bool Full() const { return full_; }
    const std::string& Text() const { return text_; }

    void AddUtf8(const unsigned char* bytes, size_t count) {
        for (size_t i = 0; i < count && !full_; ++i) AddUtf8Byte(bytes[i]);
    }
    // ISO 8859-1 (the STRING type), turned into UTF-8.
    void AddLatin1(const unsigned char* bytes, size_t count) {
        for (size_t i = 0; i < count && !full_; ++i) {
            unsigned char b = bytes[i];
            if (b < 0x80) {
                AddUtf8Byte(b);
                continue;
            }
            if (characters_ == limit_) {
                full_ = true;
                break;
            }
            text_ += static_cast<char>(0xC0 | (b >> 6));
            text_ += static_cast<char>(0x80 | (b & 0x3F));
            ++characters_;
        }
    }

private:
    static constexpr size_t kMaxBytesPerCharacter = 4;

    void AddUtf8Byte(unsigned char b) {
        bool continuation = (b & 0xC0) == 0x80;
        if (b == 0 || (!continuation && characters_ == limit_) || text_.size() == limit_ * kMaxBytesPerCharacter) {
            full_ = true;
            return;
        }
        text_ += static_cast<char>(b);
        if (!continuation) ++characters_;
    }

    size_t limit_;
    std::string text_;
    size_t characters_ = 0;
    bool full_ = false;
};

}  // namespace luna::sdl
