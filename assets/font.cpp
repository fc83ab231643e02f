// The 5x7 and 3x5 bitmap faces the asset painters write with, as data.
#include "font.h"

#include <cstring>

namespace gen {

namespace {

// Writes text into an Image from two constant tables that spell each glyph as rows of '#' and
// spaces. DrawText and DrawMicro walk a string, look each character up and set texels for the lit
// font pixels. For the 5x7 face the rows pass through a GlyphMask, which settles the lit columns,
// and ForEachGlyphTexel, which scales them, so shadow and body share one shape. TextWidth repeats
// the stepping of DrawText without painting, so a change to one must be made in the other.
struct Entry {
    char ch;
    // Seven strings, top row first. The rows of one glyph must be equally long, because RawWidth
    // measures the first and that length then indexes the rest. M and W are 7 long, the others 5.
    const char* rows[7];
};

// 5x7 face.
const Entry kFace[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"##   ##", "### ###", "## # ##", "## # ##", "##   ##", "##   ##", "##   ##"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"##   ##", "##   ##", "##   ##", "## # ##", "## # ##", "### ###", "##   ##"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'*', {"     ", "  #  ", "# # #", " ### ", "# # #", "  #  ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
    {'@', {" ### ", "#   #", "# ###", "# # #", "# ###", "#    ", " ####"}},
    {'_', {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
};

struct MicroEntry {
    char ch;
    // Rows must be three characters long: DrawMicro reads columns 0 to 2 without measuring them.
    const char* rows[5];
};

// 3x5 face.
const MicroEntry kMicro[] = {
    {'A', {"###", "# #", "###", "# #", "# #"}}, {'C', {"###", "#  ", "#  ", "#  ", "###"}},
    {'E', {"###", "#  ", "## ", "#  ", "###"}}, {'H', {"# #", "# #", "###", "# #", "# #"}},
    {'I', {"###", " # ", " # ", " # ", "###"}}, {'K', {"# #", "# #", "## ", "# #", "# #"}},
    {'L', {"#  ", "#  ", "#  ", "#  ", "###"}}, {'N', {"###", "# #", "# #", "# #", "# #"}},
    {'O', {"###", "# #", "# #", "# #", "###"}}, {'R', {"## ", "# #", "## ", "# #", "# #"}},
    {'S', {"###", "#  ", "###", "  #", "###"}}, {'T', {"###", " # ", " # ", " # ", " # "}},
    {'U', {"# #", "# #", "# #", "# #", "###"}}, {'Z', {"###", "  #", " # ", "#  ", "###"}},
    {'X', {"# #", "# #", " # ", "# #", "# #"}}, {'+', {"   ", " # ", "###", " # ", "   "}},
    {'0', {"###", "# #", "# #", "# #", "###"}}, {'1', {" # ", "## ", " # ", " # ", "###"}},
    {'2', {"###", "  #", "###", "#  ", "###"}}, {'3', {"###", "  #", " ##", "  #", "###"}},
    {'4', {"# #", "# #", "###", "  #", "  #"}}, {'5', {"###", "#  ", "###", "  #", "###"}},
    {'6', {"###", "#  ", "###", "# #", "###"}}, {'7', {"###", "  #", " # ", " # ", " # "}},
    {'8', {"###", "# #", "###", "# #", "###"}}, {'9', {"###", "# #", "###", "  #", "###"}},
};

// Rows of the glyph, '#' set; null when the face has no such character.
const char* const* Glyph5x7(char ch) {
    // The face has capitals but no lowercase letters and no space, so 'a' and ' ' both end in
    // null, which a caller must test before reading a row.
    for (const Entry& e : kFace)
        if (e.ch == ch) return e.rows;
    return nullptr;
}

const char* const* Glyph3x5(char ch) {
    // Several letters are absent, B and D among them. A label that uses one gets a gap and no
    // error, so check new labels against the table.
    for (const MicroEntry& e : kMicro)
        if (e.ch == ch) return e.rows;
    return nullptr;
}

// Rows wider than five texels are drawn as they stand, never thickened.
int RawWidth(const char* const* rows) { return static_cast<int>(std::strlen(rows[0])); }

// Which texels of a 5x7 glyph are set; bold doubles each set texel to the
// right.
struct GlyphMask {
    const char* const* rows;
    // Length of a row string. Lit compares against it before indexing, since the extra bold column
    // lies beyond the string's last character.
    int raw;
    // DrawGlyph sets this only for glyphs up to five wide, so M and W keep their seven columns in
    // a bold style too.
    bool bold;

    // Bold spills one column past the right edge: a 5-wide glyph then has 6.
    int Columns() const { return bold ? raw + 1 : raw; }
    bool Lit(int gx, int gy) const {
        if (gx < raw && rows[gy][gx] == '#') return true;
        // A set pixel also lights the column to its right: the stem of 'I' in column 2 lights
        // column 3 as well. The test gx > 0 keeps the index from reaching -1.
        return bold && gx > 0 && gx - 1 < raw && rows[gy][gx - 1] == '#';
    }
};

// Calls f(px, py) for each image texel the glyph at (x, y) covers, scaled.
template <typename F>
void ForEachGlyphTexel(const GlyphMask& mask, int x, int y, const TextStyle& s, F f) {
    for (int gy = 0; gy < 7; ++gy)
        for (int gx = 0; gx < mask.Columns(); ++gx) {
            if (!mask.Lit(gx, gy)) continue;
            // One font pixel becomes a block of scaleX by scaleY texels: at scaleX 2, column 3
            // covers x + 6 and x + 7. A scale of 0 or less gives no calls.
            for (int j = 0; j < s.scaleY; ++j)
                for (int i = 0; i < s.scaleX; ++i) f(x + gx * s.scaleX + i, y + gy * s.scaleY + j);
        }
}

}  // namespace

int GlyphWidth(char ch, const TextStyle& s) {
    const char* const* rows = Glyph5x7(ch);
    // An unknown character, the space included, is as wide as an ordinary glyph, which is what
    // leaves a gap between words.
    if (!rows) return (s.bold ? 6 : 5);
    int raw = RawWidth(rows);
    // Must agree with the columns DrawGlyph paints: M gives 7 whether bold or not, A gives 6 bold
    // and 5 plain.
    return raw > 5 ? raw : (s.bold ? 6 : 5);
}

bool DrawGlyph(Image& image, int x, int y, char ch, const TextStyle& s) {
    const char* const* rows = Glyph5x7(ch);
    if (!rows) return false;
    const int raw = RawWidth(rows);
    const GlyphMask mask{rows, raw, s.bold && raw <= 5};
    const int totalH = 7 * s.scaleY;
    // The shadow is laid down first so that the body overwrites the ink falling inside the glyph;
    // in the other order the ink would eat into the strokes. The offset stays one texel at any
    // scale.
    if (s.shadow) ForEachGlyphTexel(mask, x, y, s, [&](int px, int py) { image.Set(px + 1, py + 1, s.ink); });
    ForEachGlyphTexel(mask, x, y, s, [&](int px, int py) {
        // Runs from 0 on the top texel row to 1 on the bottom one. At scaleY 2 the glyph is 14
        // high, so the row at y + 13 gives 13 / 13 = 1.
        float t = totalH > 1 ? static_cast<float>(py - y) / (totalH - 1) : 0.0f;
        image.Set(px, py, Mix(s.colour, s.bottom, t));
    });
    return true;
}

int TextWidth(const std::string& text, int advance, const TextStyle& s) {
    // Needed because back() below must not be called on an empty string.
    if (text.empty()) return 0;
    int width = 0;
    // Characters before the last count a full step, the last just its own width, with no gap after
    // it. Bold "AB" at scale 1 with shadow and advance 0 gives 7 + 6 + 1 = 14. A fixed advance is
    // already in texels and so is not scaled.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        width += advance > 0 ? advance : (GlyphWidth(text[i], s) + 1) * s.scaleX;
    return width + GlyphWidth(text.back(), s) * s.scaleX + (s.shadow ? 1 : 0);
}

void DrawText(Image& image, int x, int y, const std::string& text, int advance, const TextStyle& s) {
    for (char ch : text) {
        // The result is not needed: an unknown character paints nothing, yet x still moves on
        // below.
        DrawGlyph(image, x, y, ch, s);
        x += advance > 0 ? advance : (GlyphWidth(ch, s) + 1) * s.scaleX;
    }
}

void DrawMicro(Image& image, int x, int y, const std::string& text, Rgba colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char* const* rows = Glyph3x5(text[i]);
        // The cell stays reserved, since the position comes from i: in "A A" the second A starts
        // at x + 8.
        if (!rows) continue;
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                if (rows[gy][gx] == '#') image.Set(x + 4 * static_cast<int>(i) + gx, y + gy, colour);
    }
}

}  // namespace gen
