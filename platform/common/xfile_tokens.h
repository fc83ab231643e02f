// The tokens of a text X file: braces, separators (";" and ","), and words
// (names, numbers, GUIDs, quoted strings); comments ("//" or "#" to the end
// of the line) and white space between them.
#pragma once
#include <cstddef>
#include <string_view>

namespace luna {

enum class XToken { End, Open, Close, Separator, Word };

class XTokens {
public:
    XTokens(const char* begin, const char* end) : begin_(begin), p_(begin), end_(end) {}

    // The next token; its text in `text` (one character for the marks).
    XToken Next(std::string_view& text);
    XToken Next() {
        std::string_view text;
        return Next(text);
    }
    // The kind of the token `ahead` places on (1: the next one).
    XToken Peek(int ahead);

    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }
    // The line the reading stands on, from 1.
    size_t Line() const;

private:
    void SkipSpace();

    const char* begin_;
    const char* p_;
    const char* end_;
};

// The value of a number word: an optional sign, digits with an optional
// fraction, an optional exponent. The whole part and the fraction are
// rounded apart and added, as the game's models have always been read.
// False when the word is no number or its value no finite float.
bool XNumber(std::string_view word, float& value);

}  // namespace luna
