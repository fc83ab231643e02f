// The start of a clipboard text kept from pieces as they arrive: at most 63
// UTF-8 characters, never a character cut in two, nothing after a zero byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/x11/x11_clipboard_text.h"

namespace {

using luna::sdl::ClipboardKeptText;

// Counted in characters, not bytes: 63 three-byte characters take 189 bytes.
constexpr size_t kCharacters = 63;

struct KeptCase {
    const char* name;
    std::vector<std::string> pieces;
    bool latin1;
    std::string kept;
};
// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

class ClipboardKeptTextTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(ClipboardKeptTextTest, KeepsTheStart) {
    const KeptCase& c = GetParam();
    ClipboardKeptText text(kCharacters);
    for (const std::string& piece : c.pieces) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
        // All pieces go into the same object, which has to remember an unfinished character from
        // one call to the next.
        if (c.latin1) text.AddLatin1(bytes, piece.size());
        else text.AddUtf8(bytes, piece.size());
    }
    EXPECT_EQ(text.Text(), c.kept);
}

// In the wide case 61 + 3 characters are cut to 61 + 2. The zero-byte case passes its length, 7,
// since a plain literal would stop at the zero, and the later piece is dropped too. Stray
// continuation bytes begin no character, so a bound of 4 x 63 = 252 bytes holds them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardKeptTextTest,
    ::testing::Values(
        KeptCase{"ShortTextWhole", {"F9 #gravewhirl "}, false, "F9 #gravewhirl "},
        KeptCase{"LongTextCut", {Repeat("a", 40), Repeat("a", 40), Repeat("b", 1000)}, false, Repeat("a", 63)},
        KeptCase{"WideCharactersCountOnce", {Repeat("a", 61) + "日本語"}, false, Repeat("a", 61) + "日本"},
        KeptCase{"CharacterSplitAcrossPieces",
                 {"ab\xE6",
                  "\x97\xA5"
                  "cd"},
                 false,
                 "ab日cd"},
        KeptCase{"LastCharacterWhole",
                 {Repeat("日", 62) + "\xE6\x97",
                  "\xA5"
                  "x"},
                 false,
                 Repeat("日", 63)},
        KeptCase{"EndsAtZeroByte", {std::string("F9\0tail", 7), "more"}, false, "F9"},
        KeptCase{"StrayContinuationBytesBounded", {Repeat("\x80", 1000)}, false, Repeat("\x80", 4 * 63)},
        KeptCase{"Latin1Converted", {"caf\xE9"}, true, "café"},
        KeptCase{"Latin1Cut", {Repeat("\xE9", 100)}, true, Repeat("é", 63)}),
    [](const ::testing::TestParamInfo<KeptCase>& c) { return std::string(c.param.name); });

TEST(ClipboardKeptText, FullOnceTheLimitIsReachedAndClearStartsAgain) {
    ClipboardKeptText text(kCharacters);
    const std::string many = Repeat("z", 64);
    text.AddUtf8(reinterpret_cast<const unsigned char*>(many.data()), 63);
    // Exactly 63 characters do not yet make it full; the 64th does.
    EXPECT_FALSE(text.Full());
    text.AddUtf8(reinterpret_cast<const unsigned char*>(many.data()), 1);
    EXPECT_TRUE(text.Full());
    text.Clear();
    EXPECT_FALSE(text.Full());
    // Clear must lift the full state as well as drop the text, or this would not be taken in.
    text.AddUtf8(reinterpret_cast<const unsigned char*>("F9"), 2);
    EXPECT_EQ(text.Text(), "F9");
}

}  // namespace
