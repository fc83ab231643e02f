// The model reader: a walk over the tokens of a text X file that reads
// frames, meshes and materials and skips every other object, each count
// weighed against the bytes left before anything is held for it.
#include "xfile_reader.h"

#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "xfile_tokens.h"

namespace luna {

namespace {

constexpr size_t kHeaderBytes = 16;

class Reader {
public:
    Reader(const uint8_t* data, size_t size, std::vector<MeshData>& meshes)
        : tokens_(reinterpret_cast<const char*>(data) + kHeaderBytes, reinterpret_cast<const char*>(data) + size),
          meshes_(meshes) {}

    bool File() {
        if (!Contents(Scope::File, 0, Target{})) return false;
        if (meshes_.empty()) error_ = "no meshes";
        return !meshes_.empty();
    }

    std::string Error() const { return errorLine_ ? error_ + " at line " + std::to_string(errorLine_) : error_; }

private:
    // What an object's contents are read for.
    enum class Scope { File, Frame, Mesh, MaterialList, Skipped };

    // Where the objects read go: the frame's transform, the mesh (and its
    // material list's materials).
    struct Target {
        float (*transform)[16] = nullptr;
        XMesh* mesh = nullptr;
    };

    bool Fail(const std::string& why) {
        if (error_.empty()) {
            error_ = why;
            errorLine_ = tokens_.Line();
        }
        return false;
    }

    // The next value of a list, past any separators.
    bool Value(std::string_view& text, const char* list) {
        XToken t = tokens_.Next(text);
        while (t == XToken::Separator) t = tokens_.Next(text);
        if (t != XToken::Word) return Fail(std::string(list) + " list ends early");
        return true;
    }

    bool Number(const char* list, float& value) {
        std::string_view text;
        if (!Value(text, list)) return false;
        return XNumber(text, value) || Fail("not a number in the " + std::string(list) + " list");
    }

    template <size_t N>
    bool Numbers(const char* list, float (&values)[N]) {
        for (float& value : values)
            if (!Number(list, value)) return false;
        return true;
    }

    bool Vector(const char* list, XVector& v) {
        float values[3];
        if (!Numbers(list, values)) return false;
        v = {values[0], values[1], values[2]};
        return true;
    }

    bool Colour(const char* list, XColour& c) {
        float values[4];
        if (!Numbers(list, values)) return false;
        c = {values[0], values[1], values[2], values[3]};
        return true;
    }

    bool Integer(const char* what, const char* kind, uint64_t& value) {
        std::string_view text;
        if (!Value(text, what)) return false;
        value = 0;
        if (text.empty() || text.size() > 10) return Fail(std::string("bad ") + what + " " + kind);
        for (char c : text) {
            if (c < '0' || c > '9') return Fail(std::string("bad ") + what + " " + kind);
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        return true;
    }

    // A count of elements of `numbers` values each; every value takes two
    // bytes at least (a digit and a separator).
    bool Count(const char* what, uint64_t numbers, uint32_t& count) {
        uint64_t value = 0;
        if (!Integer(what, "count", value)) return false;
        if (value > kMaxXElements)
            return Fail(std::to_string(value) + " " + what + " (at most " + std::to_string(kMaxXElements) + ")");
        if (value * numbers * 2 > tokens_.Remaining() + 1)
            return Fail(std::to_string(value) + " " + what + " in " + std::to_string(tokens_.Remaining()) + " bytes");
        count = static_cast<uint32_t>(value);
        return true;
    }

    bool Index(const char* what, uint32_t bound, uint32_t& index) {
        uint64_t value = 0;
        if (!Integer(what, "index", value)) return false;
        if (value >= bound) return Fail(std::string(what) + " index " + std::to_string(value) + " past its list");
        index = static_cast<uint32_t>(value);
        return true;
    }

    // "n; v0, v1, ..." vectors, then the faces indexing them: the mesh's own
    // (`own` true) or, for normals, one for each of the mesh's faces.
    bool VectorsAndFaces(const char* vectors, std::vector<XVector>& list, XMesh& mesh, bool own) {
        uint32_t count = 0, faces = 0;
        if (!Count(vectors, 3, count)) return false;
        list.resize(count);
        for (XVector& v : list)
            if (!Vector(vectors, v)) return false;
        if (!Count("faces", 2, faces)) return false;
        if (!own && faces != mesh.Faces())
            return Fail(std::to_string(faces) + " normal faces for " + std::to_string(mesh.Faces()) + " faces");
        std::vector<uint32_t>& indices = own ? mesh.corners : mesh.normalCorners;
        for (uint32_t f = 0; f < faces; ++f) {
            uint32_t corners = 0;
            if (!Count("face indices", 1, corners)) return false;
            if (own) {
                corners_ += corners;
                if (corners_ > kMaxXElements)
                    return Fail("more than " + std::to_string(kMaxXElements) + " face corners");
                mesh.faceStarts.push_back(mesh.faceStarts.back() + corners);
            } else if (corners != mesh.faceStarts[f + 1] - mesh.faceStarts[f]) {
                return Fail("normal face " + std::to_string(f) + " of " + std::to_string(corners) + " corners");
            }
            for (uint32_t k = 0; k < corners; ++k) {
                uint32_t index = 0;
                if (!Index(vectors, count, index)) return false;
                indices.push_back(index);
            }
        }
        return true;
    }

    bool VertexColours(XMesh& mesh) {
        uint32_t count = 0;
        if (!Count("vertex colours", 5, count)) return false;
        if (count != mesh.positions.size())
            return Fail(std::to_string(count) + " vertex colours for " + std::to_string(mesh.positions.size()) +
                        " vertices");
        mesh.colours.assign(count, XColour{0.0f, 0.0f, 0.0f, 1.0f});
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t index = 0;
            if (!Index("vertex colour", count, index) || !Colour("vertex colours", mesh.colours[index])) return false;
        }
        return true;
    }

    // The counts and indices of a material list (its materials follow);
    // one index alone stands for every face.
    bool MaterialIndices(XMesh& mesh, uint32_t& materials) {
        uint32_t count = 0;
        if (!Count("materials", 1, materials) || !Count("material indices", 1, count)) return false;
        if (count != mesh.Faces() && count != 1)
            return Fail(std::to_string(count) + " material indices for " + std::to_string(mesh.Faces()) + " faces");
        std::vector<uint32_t> indices(count);
        for (uint32_t& index : indices)
            if (!Index("material", materials, index)) return false;
        mesh.faceMaterials =
            count == mesh.Faces() ? std::move(indices) : std::vector<uint32_t>(mesh.Faces(), indices[0]);
        return true;
    }

    // A material's face colour; its power, specular and emissive colours
    // are read past.
    bool Material(XColour& colour) {
        float rest[7];
        return Colour("material", colour) && Numbers("material", rest);
    }

    // "{ name }" or "{ name <guid> }" standing for an object given earlier;
    // in a material list it must name a material.
    bool Reference(Scope scope, Target target) {
        std::string_view name;
        for (int words = 0;; ++words) {
            std::string_view text;
            const XToken t = tokens_.Next(text);
            if (t == XToken::Close) break;
            if (t != XToken::Word || words == 2) return Fail("bad reference");
            if (words == 0) name = text;
        }
        if (scope != Scope::MaterialList) return true;
        const auto found = named_.find(name);
        if (found == named_.end()) return Fail("a material reference names no earlier material");
        target.mesh->materials.push_back(found->second);
        return true;
    }

    // A template's body ends at its first closing brace and holds no other.
    bool Template() {
        if (tokens_.Next() != XToken::Word || tokens_.Next() != XToken::Open) return Fail("bad template");
        for (;;) {
            const XToken kind = tokens_.Next();
            if (kind == XToken::Close) return true;
            if (kind == XToken::Open || kind == XToken::End) return Fail("bad template");
        }
    }

    // The objects and values up to the closing brace (the end of the file
    // at its top).
    bool Contents(Scope scope, int depth, Target target) {
        for (;;) {
            std::string_view word;
            switch (tokens_.Next(word)) {
                case XToken::End: return scope == Scope::File || Fail("an object not closed");
                case XToken::Close:
                    if (scope != Scope::File) return true;
                    break;  // a stray brace at the top is let be
                case XToken::Open:
                    if (!Reference(scope, target)) return false;
                    break;
                case XToken::Word:
                    if (scope == Scope::File && word == "template") {
                        if (!Template()) return false;
                    } else if (!MaybeObject(word, scope, depth, target)) {
                        return false;
                    }
                    break;
                case XToken::Separator: break;
            }
        }
    }

    // A word opens an object when a brace follows it, or a name and a brace.
    bool MaybeObject(std::string_view identifier, Scope scope, int depth, Target target) {
        std::string_view name;
        if (tokens_.Peek(1) == XToken::Word && tokens_.Peek(2) == XToken::Open) tokens_.Next(name);
        if (tokens_.Peek(1) != XToken::Open) return true;  // a value
        tokens_.Next();
        if (depth + 1 > kMaxXDepth) return Fail("objects nested too deep");
        return Object(identifier, name, scope, depth + 1, target);
    }

    // After its identifier (and name) and the opening brace.
    bool Object(std::string_view identifier, std::string_view name, Scope parent, int depth, Target target) {
        const bool inFrame = parent == Scope::File || parent == Scope::Frame;
        if (inFrame && identifier == "Frame") return Frame(depth);
        if (inFrame && identifier == "Mesh") return Mesh(depth);
        if (parent == Scope::Frame && identifier == "FrameTransformMatrix")
            return Numbers("transform", *target.transform) && Contents(Scope::Skipped, depth, target);
        if ((parent == Scope::File || parent == Scope::MaterialList) && identifier == "Material") {
            XColour colour{};
            if (!Material(colour) || !Contents(Scope::Skipped, depth, target)) return false;
            if (!name.empty()) named_.insert_or_assign(std::string(name), colour);
            if (parent == Scope::MaterialList) target.mesh->materials.push_back(colour);
            return true;
        }
        if (parent == Scope::Mesh) return MeshPart(identifier, depth, *target.mesh);
        return Contents(Scope::Skipped, depth, target);
    }

    // The mesh's own objects; the first vertex colour list is the one used.
    bool MeshPart(std::string_view identifier, int depth, XMesh& mesh) {
        Target target{nullptr, &mesh};
        if (identifier == "MeshNormals") {
            if (!mesh.normalCorners.empty() || !mesh.normals.empty()) return Fail("two normal lists in a mesh");
            return VectorsAndFaces("normals", mesh.normals, mesh, false) && Contents(Scope::Skipped, depth, target);
        }
        if (identifier == "MeshVertexColors" && mesh.colours.empty())
            return VertexColours(mesh) && Contents(Scope::Skipped, depth, target);
        if (identifier == "MeshMaterialList") {
            if (!mesh.faceMaterials.empty() || !mesh.materials.empty()) return Fail("two material lists in a mesh");
            uint32_t declared = 0;
            if (!MaterialIndices(mesh, declared)) return false;
            if (!Contents(Scope::MaterialList, depth, target)) return false;
            if (mesh.materials.size() < declared)
                return Fail(std::to_string(declared) + " materials in a list of " +
                            std::to_string(mesh.materials.size()));
            mesh.materials.resize(declared);
            return true;
        }
        return Contents(Scope::Skipped, depth, target);
    }

    bool Mesh(int depth) {
        XMesh mesh;
        if (!VectorsAndFaces("vertices", mesh.positions, mesh, true)) return false;
        if (!Contents(Scope::Mesh, depth, Target{nullptr, &mesh})) return false;
        AppendMeshParts(mesh, meshes_);
        return true;
    }

    // A frame's transform moves every mesh within it, its own frames' too.
    bool Frame(int depth) {
        float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const size_t first = meshes_.size();
        if (!Contents(Scope::Frame, depth, Target{&transform, nullptr})) return false;
        TransformParts(meshes_, first, transform);
        return true;
    }

    XTokens tokens_;
    std::vector<MeshData>& meshes_;
    std::map<std::string, XColour, std::less<>> named_;  // materials by name
    uint64_t corners_ = 0;
    std::string error_;
    size_t errorLine_ = 0;
};

}  // namespace

bool ReadXFile(const uint8_t* data, size_t size, std::vector<MeshData>& meshes, std::string& error) {
    meshes.clear();
    if (size > kMaxXFileBytes) {
        error = std::to_string(size) + " bytes (at most " + std::to_string(kMaxXFileBytes) + ")";
        return false;
    }
    if (size < kHeaderBytes || std::memcmp(data, "xof ", 4) != 0) {
        error = "not an X file";
        return false;
    }
    const std::string_view format(reinterpret_cast<const char*>(data) + 8, 4);
    const std::string_view floats(reinterpret_cast<const char*>(data) + 12, 4);
    if (format == "bin " || format == "tzip" || format == "bzip") {
        error = "binary or compressed X file";
        return false;
    }
    if (format != "txt " || (floats != "0032" && floats != "0064")) {
        error = "not an X file";
        return false;
    }
    Reader reader(data, size, meshes);
    if (reader.File()) return true;
    error = reader.Error();
    meshes.clear();
    return false;
}

}  // namespace luna
