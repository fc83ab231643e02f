// The X file tokenizer and its numbers.
#include "xfile_tokens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace luna {

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool Mark(char c) { return c == '{' || c == '}' || c == ';' || c == ','; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten of the fraction, for up to 15 of its digits.
constexpr double kFractionScale[16] = {1.0,  0.1,  0.01,  0.001, 1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
// Fifteen decimal digits stay below 2^53, so the digits gathered convert to double exactly, and
// the count used never indexes past the scale table's last entry.
constexpr size_t kFractionDigits = 15;
constexpr uint64_t kMostExponent = 1000;  // past any float's range either way

}  // namespace

// Loops because a comment stops at its newline, which the next pass takes as white space before
// looking for another comment. A lone '/' is left to begin a word.
void XTokens::SkipSpace() {
    while (p_ < end_) {
        if (Space(*p_)) {
            ++p_;
        } else if (*p_ == '#' || (*p_ == '/' && p_ + 1 < end_ && p_[1] == '/')) {
            while (p_ < end_ && *p_ != '\n') ++p_;
        } else {
            return;
        }
    }
}

// The text is a view into the caller's buffer, not a copy, so it is good only while that buffer
// lives. At the end every further call gives End again.
XToken XTokens::Next(std::string_view& text) {
    SkipSpace();
    if (p_ >= end_) {
        text = {};
        return XToken::End;
    }
    const char* start = p_;
    if (Mark(*p_)) {
        ++p_;
        text = std::string_view(start, 1);
        return *start == '{' ? XToken::Open : *start == '}' ? XToken::Close : XToken::Separator;
    }
    // The quotes stay in the text. Only a quote that begins a token opens a string; inside a word,
    // a quote or "//" is an ordinary character.
    if (*p_ == '"') {
        // A string runs to its closing quote (or to the end of the file).
        ++p_;
        while (p_ < end_ && *p_ != '"') ++p_;
        if (p_ < end_) ++p_;
    } else {
        while (p_ < end_ && !Space(*p_) && !Mark(*p_)) ++p_;
    }
    text = std::string_view(start, static_cast<size_t>(p_ - start));
    return XToken::Word;
}

// Reads ahead with Next and then puts the position back, so each call scans those tokens again.
XToken XTokens::Peek(int ahead) {
    const char* saved = p_;
    XToken kind = XToken::End;
    for (int i = 0; i < ahead; ++i) kind = Next();
    p_ = saved;
    return kind;
}

size_t XTokens::Line() const { return 1 + static_cast<size_t>(std::count(begin_, p_, '\n')); }

bool XNumber(std::string_view word, float& value) {
    size_t at = 0;
    const bool negative = at < word.size() && word[at] == '-';
    if (at < word.size() && (word[at] == '-' || word[at] == '+')) ++at;
    uint64_t whole = 0;
    size_t digits = 0;
    for (; at < word.size() && Digit(word[at]); ++at, ++digits) {
        // Refuses before the multiplication could wrap: at or below this bound, whole * 10 + 9
        // still fits in 64 bits.
        if (whole > (UINT64_MAX - 9) / 10) return false;
        whole = whole * 10 + static_cast<uint64_t>(word[at] - '0');
    }
    auto result = static_cast<float>(whole);
    if (at < word.size() && word[at] == '.') {
        ++at;
        uint64_t fraction = 0;
        size_t used = 0;
        for (; at < word.size() && Digit(word[at]); ++at, ++digits) {
            if (used == kFractionDigits) continue;  // past what a float holds
            fraction = fraction * 10 + static_cast<uint64_t>(word[at] - '0');
            ++used;
        }
        // For "1.25" the fraction is 25 with two digits used: 25 * 0.01 gives 0.25, added to 1.
        result += static_cast<float>(static_cast<double>(fraction) * kFractionScale[used]);
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, "-" and "." do not.
    if (digits == 0) return false;
    if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
        ++at;
        const bool down = at < word.size() && word[at] == '-';
        if (at < word.size() && (word[at] == '-' || word[at] == '+')) ++at;
        if (at == word.size()) return false;
        uint64_t exponent = 0;
        // The clamp at each digit keeps a long exponent from wrapping: "1e5000" goes 5, 50, 500,
        // then stays at 1000.
        for (; at < word.size() && Digit(word[at]); ++at)
            exponent = std::min(exponent * 10 + (word[at] - '0'), kMostExponent);
        const auto power = static_cast<float>(exponent);
        result *= std::pow(10.0f, down ? -power : power);
    }
    if (at != word.size()) return false;
    // The sign comes last, so "-0.5" keeps it although its whole part is 0. An overflow to
    // infinity is stored in value but still returns false.
    value = negative ? -result : result;
    return std::isfinite(value);
}

}  // namespace luna
