// The X file check: a walk over the tokens of a text X file that reads the
// counted lists of the objects the model loader fills (meshes, normals,
// texture coordinates, vertex colours, material lists, skin weights,
// animation keys) and skips the rest, nothing allocated on the way.
#include "xfile_check.h"

#include <cstring>
#include <string_view>

namespace luna {

namespace {

// The walk starts behind these bytes, which CheckXFile has already examined.
constexpr size_t kHeaderBytes = 16;

// A recursive descent over one cursor, p_. Each method consumes the tokens it accepts, and a false
// result is passed straight up to File() after Fail has stored the reason. Tokens are views into
// the caller's buffer, which must outlive the checker.
class Checker {
public:
    // Needs at least kHeaderBytes bytes; with fewer, p_ would start beyond end_ and Remaining()
    // would wrap around.
    Checker(const uint8_t* data, size_t size)
        : p_(reinterpret_cast<const char*>(data) + kHeaderBytes), end_(reinterpret_cast<const char*>(data) + size) {}

    bool File() {
        for (;;) {
            Token t = Next();
            switch (t.kind) {
                case Kind::End: return true;
                case Kind::Open:
                    // At the top level a brace without an identifier before it can only be a
                    // reference.
                    if (!Reference()) return false;
                    break;
                case Kind::Word:
                    if (t.text == "template") {
                        if (!Template()) return false;
                    } else if (!MaybeObject(t.text, 0)) {
                        return false;
                    }
                    break;
                default: break;  // separators and stray closing braces are skipped
            }
        }
    }

    const std::string& Error() const { return error_; }

private:
    enum class Kind { End, Open, Close, Separator, Word };
    struct Token {
        Kind kind;
        std::string_view text;
    };

    static bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
    static bool Special(char c) { return c == '{' || c == '}' || c == ';' || c == ','; }

    // Comments start with # or // and run to the end of the line; the newline is then skipped as
    // ordinary space. A single slash is left to start a word.
    void SkipSpace() {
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

    Token Next() {
        SkipSpace();
        if (p_ >= end_) return {Kind::End, {}};
        const char* start = p_;
        if (Special(*p_)) {
            ++p_;
            const Kind kind = *start == '{' ? Kind::Open : *start == '}' ? Kind::Close : Kind::Separator;
            return {kind, std::string_view(start, 1)};
        }
        while (p_ < end_ && !Space(*p_) && !Special(*p_)) ++p_;
        return {Kind::Word, std::string_view(start, static_cast<size_t>(p_ - start))};
    }

    // Reads ahead with Next() and puts the cursor back, so nothing is consumed. Past the end of
    // the file the kind is End.
    Kind PeekKind(int ahead) {
        const char* saved = p_;
        Kind kind = Kind::End;
        for (int i = 0; i < ahead; ++i) kind = Next().kind;
        p_ = saved;
        return kind;
    }

    // Keeps the first reason, the one closest to the fault, and returns false so that callers can
    // return its result directly.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }

    // The next value of a list, past any separators.
    bool Value(std::string_view& text, const char* list) {
        Token t = Next();
        while (t.kind == Kind::Separator) t = Next();
        // A brace or the end of the file here means the list holds fewer values than its count
        // declared.
        if (t.kind != Kind::Word) return Fail(std::string(list) + " list ends early");
        text = t.text;
        return true;
    }

    bool Number(const char* list) {
        std::string_view text;
        if (!Value(text, list)) return false;
        for (char c : text) {
            // strchr also finds the terminating zero of the set, so a zero byte in the file has to
            // be refused separately.
            if (!std::strchr("0123456789+-.eE", c) || c == '\0')
                return Fail("not a number in the " + std::string(list) + " list");
        }
        return true;
    }

    bool Integer(const char* what, uint64_t& value) {
        std::string_view text;
        if (!Value(text, what)) return false;
        value = 0;
        // Ten digits reach 9999999999 at most, which fits in 64 bits, so the sum below cannot
        // overflow. Signs and decimals are refused as well.
        if (text.empty() || text.size() > 10) return Fail(std::string("bad ") + what + " count");
        for (char c : text) {
            if (c < '0' || c > '9') return Fail(std::string("bad ") + what + " count");
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        return true;
    }

    // A count of elements of `numbers` values each; every value takes two
    // bytes at least (a digit and a separator).
    bool Count(const char* what, uint64_t numbers, uint32_t& count) {
        uint64_t value = 0;
        if (!Integer(what, value)) return false;
        // This limit comes first and keeps the product below small: 262144 elements of 5 values
        // make 2621440 bytes.
        if (value > kMaxXElements)
            return Fail(std::to_string(value) + " " + what + " (at most " + std::to_string(kMaxXElements) + ")");
        // The extra 1 allows for a last value with no separator after it. For 100 vertices of 3
        // values the product is 600, so at least 599 bytes must be left.
        if (value * numbers * 2 > Remaining() + 1)
            return Fail(std::to_string(value) + " " + what + " in " + std::to_string(Remaining()) + " bytes");
        count = static_cast<uint32_t>(value);
        return true;
    }

    // With 8 elements the indices 0 to 7 pass and 8 fails; with an empty list every index fails.
    bool Index(const char* what, uint32_t bound) {
        uint64_t value = 0;
        if (!Integer(what, value)) return false;
        if (value >= bound) return Fail(std::string(what) + " index " + std::to_string(value) + " past its list");
        return true;
    }

    bool Numbers(const char* list, uint64_t count) {
        for (uint64_t i = 0; i < count; ++i) {
            if (!Number(list)) return false;
        }
        return true;
    }

    // "n; v0, v1, ..." vectors of `size` values, then the faces indexing them.
    bool VectorsAndFaces(const char* vectors, uint64_t size) {
        uint32_t count = 0, faces = 0;
        if (!Count(vectors, size, count) || !Numbers(vectors, count * size)) return false;
        // A face is taken as two values at least, its corner count and one index.
        if (!Count("faces", 2, faces)) return false;
        for (uint32_t f = 0; f < faces; ++f) {
            uint32_t corners = 0;
            // Each face's corner count is held against the bytes still left, so many faces cannot
            // each claim the whole file.
            if (!Count("face indices", 1, corners)) return false;
            for (uint32_t k = 0; k < corners; ++k) {
                if (!Index(vectors, count)) return false;
            }
        }
        return true;
    }

    // Reads only the counted lists at the start of an object and leaves the cursor behind them;
    // Object() walks whatever follows, nested objects included. An identifier not named here
    // consumes nothing.
    bool Members(std::string_view identifier) {
        uint32_t count = 0;
        if (identifier == "Mesh") return VectorsAndFaces("vertices", 3);
        if (identifier == "MeshNormals") return VectorsAndFaces("normals", 3);
        if (identifier == "MeshTextureCoords")
            return Count("texture coordinates", 2, count) && Numbers("texture coordinates", uint64_t{count} * 2);
        // Five values per entry: a vertex index and four colour components.
        if (identifier == "MeshVertexColors")
            return Count("vertex colours", 5, count) && Numbers("vertex colours", uint64_t{count} * 5);
        if (identifier == "MeshMaterialList") {
            uint32_t materials = 0;
            // The first count bounds the indices that follow; the materials themselves come later
            // as nested objects or references.
            if (!Count("materials", 1, materials) || !Count("material indices", 1, count)) return false;
            for (uint32_t i = 0; i < count; ++i) {
                if (!Index("material", materials)) return false;
            }
            return true;
        }
        if (identifier == "SkinWeights") {
            std::string_view name;
            // After the node name and the count come that many vertex indices, as many weights,
            // and a 4 by 4 matrix: 5 weights make 5 * 2 + 16 = 26 numbers.
            return Value(name, "skin weights") && Count("skin weights", 2, count) &&
                   Numbers("skin weights", uint64_t{count} * 2 + 16);
        }
        if (identifier == "AnimationKey") {
            // The key type comes before the count. Each key then needs three values at least: its
            // time, its value count and one value.
            if (!Number("animation keys") || !Count("animation keys", 3, count)) return false;
            for (uint32_t i = 0; i < count; ++i) {
                uint32_t values = 0;
                if (!Number("animation keys") || !Count("key values", 1, values) || !Numbers("key values", values))
                    return false;
            }
            return true;
        }
        return true;
    }

    // After its identifier (and name) and the opening brace.
    bool Object(std::string_view identifier, int depth) {
        // Object and MaybeObject call each other, so this bounds the stack. Top-level objects have
        // depth 0, so 32 levels pass and the 33rd fails.
        if (depth >= kMaxXDepth) return Fail("objects nested too deep");
        if (!Members(identifier)) return false;
        for (;;) {
            Token t = Next();
            switch (t.kind) {
                // Unlike in File(), the end of the file is an error here, as the closing brace is
                // still due.
                case Kind::End: return Fail(std::string(identifier) + " not closed");
                case Kind::Close: return true;
                case Kind::Open:
                    if (!Reference()) return false;
                    break;
                case Kind::Word:
                    // Plain values left over in the body pass through here too, since MaybeObject
                    // returns true for a word that opens nothing.
                    if (!MaybeObject(t.text, depth + 1)) return false;
                    break;
                case Kind::Separator: break;
            }
        }
    }

    // A word opens an object when a brace follows it, or a name and a brace.
    bool MaybeObject(std::string_view word, int depth) {
        if (PeekKind(1) == Kind::Open) {
            Next();
            return Object(word, depth);
        }
        // The named form, such as "Frame Root {". Both words must be seen before anything is
        // consumed, or a plain value would swallow its neighbour.
        if (PeekKind(1) == Kind::Word && PeekKind(2) == Kind::Open) {
            Next();
            Next();
            return Object(word, depth);
        }
        return true;  // a value
    }

    // "{ name }" or "{ name <guid> }" standing for an object given elsewhere.
    bool Reference() {
        for (int words = 0;; ++words) {
            Token t = Next();
            if (t.kind == Kind::Close) return true;
            // The closing brace is tested first, so two words pass and a third fails. Separators
            // and nested braces are refused too.
            if (t.kind != Kind::Word || words == 2) return Fail("bad reference");
        }
    }

    // A template's body ends at its first closing brace and holds no other.
    bool Template() {
        if (Next().kind != Kind::Word || Next().kind != Kind::Open) return Fail("bad template");
        for (;;) {
            Kind kind = Next().kind;
            if (kind == Kind::Close) return true;
            if (kind == Kind::Open || kind == Kind::End) return Fail("bad template");
        }
    }

    const char* p_;
    const char* end_;
    std::string error_;
};

}  // namespace

bool CheckXFile(const uint8_t* data, size_t size, std::string& error) {
    if (size > kMaxXFileBytes) {
        error = std::to_string(size) + " bytes (at most " + std::to_string(kMaxXFileBytes) + ")";
        return false;
    }
    // The size is tested first, so that memcmp and the two views below stay within the data.
    if (size < kHeaderBytes || std::memcmp(data, "xof ", 4) != 0) {
        error = "not an X file";
        return false;
    }
    const std::string_view format(reinterpret_cast<const char*>(data) + 8, 4);
    const std::string_view floats(reinterpret_cast<const char*>(data) + 12, 4);
    // Known formats that this walk cannot read get their own message, apart from files that are no
    // X files at all.
    if (format == "bin " || format == "tzip" || format == "bzip") {
        error = "binary or compressed X file";
        return false;
    }
    if (format != "txt " || (floats != "0032" && floats != "0064")) {
        error = "not an X file";
        return false;
    }
    Checker checker(data, size);
    if (checker.File()) return true;
    // error is written only on failure; after a success it keeps what the caller had in it.
    error = checker.Error();
    return false;
}

}  // namespace luna
