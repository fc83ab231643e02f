// The meshes of a text X file read by assimp, opened at run time, and the
// reply that carries them from the reading program back to the game.
#include "x_meshes.h"

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace luna::sdl {
namespace {

// Turns an X file held in memory into plain vertex and index arrays, and packs or unpacks those
// arrays as one flat run of bytes. ReadXMeshes opens the library through SceneReader, imports a
// scene, has Convert copy it mesh by mesh, and gives the scene back before the library closes.
// MeshReply writes the outcome, and ParseMeshReply walks the same layout in the same order through
// ReplyReader. Numbers and structs travel as raw memory, so both ends must agree on byte order and
// on the layout of ModelVertex.
constexpr const char* kAssimpLibrary = "libassimp.so.5";
// ParseMeshReply turns down bytes that do not begin with this word, an empty reply among them.
constexpr uint32_t kReplyMark = 0x4D585747;  // "GWXM"

// assimp, opened for one model and closed after it.
class SceneReader {
public:
    // RTLD_NOW makes unresolved symbols fail here and not at a later call. If the open fails, the
    // four pointers stay null, which Ready reports.
    SceneReader() : library_(dlopen(kAssimpLibrary, RTLD_NOW | RTLD_LOCAL)) {
        if (!library_) return;
        Find(import_, "aiImportFileFromMemory");
        Find(release_, "aiReleaseImport");
        Find(error_, "aiGetErrorString");
        Find(materialColour_, "aiGetMaterialColor");
    }
    ~SceneReader() {
        if (library_) dlclose(library_);
    }
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    bool Ready() const { return import_ && release_ && error_ && materialColour_; }
    const aiScene* Import(const std::vector<uint8_t>& bytes, unsigned flags) const {
        // Bytes in memory have no file name, so the last argument gives the format hint an
        // extension would have given.
        return import_(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()), flags, "x");
    }
    void Release(const aiScene* scene) const { release_(scene); }
    const char* Error() const { return error_(); }
    void Diffuse(const aiMaterial* material, aiColor4D& colour) const {
        materialColour_(material, AI_MATKEY_COLOR_DIFFUSE, &colour);
    }

private:
    template <typename Function>
    void Find(Function& function, const char* name) {
        // A name the library lacks gives null, so Ready can be false although the library opened.
        function = reinterpret_cast<Function>(dlsym(library_, name));
    }

    void* library_;
    decltype(&aiImportFileFromMemory) import_ = nullptr;
    decltype(&aiReleaseImport) release_ = nullptr;
    decltype(&aiGetErrorString) error_ = nullptr;
    decltype(&aiGetMaterialColor) materialColour_ = nullptr;
};

MeshData Convert(const SceneReader& reader, const aiScene& scene, const aiMesh& source) {
    MeshData mesh;
    aiColor4D diffuse(1.0f, 1.0f, 1.0f, 1.0f);
    // A material index out of range leaves the colour white.
    if (source.mMaterialIndex < scene.mNumMaterials) reader.Diffuse(scene.mMaterials[source.mMaterialIndex], diffuse);
    mesh.material[0] = diffuse.r;
    mesh.material[1] = diffuse.g;
    mesh.material[2] = diffuse.b;
    mesh.material[3] = diffuse.a;
    mesh.vertices.resize(source.mNumVertices);
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        ModelVertex& v = mesh.vertices[i];
        const aiVector3D& p = source.mVertices[i];
        const aiVector3D n = source.mNormals ? source.mNormals[i] : aiVector3D(0, 1, 0);
        // Colours stored in the mesh win over the material; without them the diffuse colour is
        // repeated in the vertices.
        const aiColor4D c = source.HasVertexColors(0) ? source.mColors[0][i] : diffuse;
        v = ModelVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}};
    }
    mesh.indices.reserve(static_cast<size_t>(source.mNumFaces) * 3);
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        // Points and lines stay faces of one or two indices even after triangulation. They are
        // dropped because the index list is read in threes, so the reserve above is an upper
        // bound.
        if (face.mNumIndices != 3) continue;
        for (unsigned k = 0; k < 3; ++k) mesh.indices.push_back(face.mIndices[k]);
    }
    return mesh;
}

void Put(std::vector<uint8_t>& out, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

void PutWord(std::vector<uint8_t>& out, uint32_t word) { Put(out, &word, sizeof word); }

class ReplyReader {
public:
    explicit ReplyReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Take(void* data, size_t size) {
        // at_ stays within the size, so this subtraction cannot wrap, while adding a huge size to
        // at_ could. A refused take moves nothing.
        if (size > bytes_.size() - at_) return false;
        if (size) std::memcpy(data, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool Word(uint32_t& word) { return Take(&word, sizeof word); }
    size_t Left() const { return bytes_.size() - at_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

}  // namespace

bool ReadXMeshes(const std::vector<uint8_t>& bytes, std::vector<MeshData>& meshes, std::string& why) {
    // Declared before the scene is made so that the library stays open until the scene is released
    // and the error text is copied.
    const SceneReader reader;
    if (!reader.Ready()) {
        why = std::string(kAssimpLibrary) + " missing";
        return false;
    }
    // X files are left-handed like the rest of the renderer: keep their axes.
    const unsigned flags =
        aiProcess_Triangulate | aiProcess_GenNormals | aiProcess_PreTransformVertices | aiProcess_MakeLeftHanded;
    // The pre-transform step bakes the node transforms into the vertices, so the scene's mesh list
    // can be read directly without walking its nodes.
    const aiScene* scene = reader.Import(bytes, flags);
    if (!scene || !scene->mNumMeshes) {
        why = reader.Error();
        if (scene) reader.Release(scene);
        return false;
    }
    meshes.clear();
    try {
        for (unsigned i = 0; i < scene->mNumMeshes; ++i) meshes.push_back(Convert(reader, *scene, *scene->mMeshes[i]));
    } catch (...) {
        // Convert allocates and may throw; the scene must go back before the reader's destructor
        // closes the library.
        reader.Release(scene);
        throw;
    }
    reader.Release(scene);
    return true;
}

std::vector<uint8_t> MeshReply(bool ok, const std::vector<MeshData>& meshes, const std::string& why) {
    std::vector<uint8_t> out;
    PutWord(out, kReplyMark);
    PutWord(out, ok ? 1 : 0);
    if (!ok) {
        PutWord(out, static_cast<uint32_t>(why.size()));
        Put(out, why.data(), why.size());
        return out;
    }
    PutWord(out, static_cast<uint32_t>(meshes.size()));
    for (const MeshData& m : meshes) {
        PutWord(out, static_cast<uint32_t>(m.vertices.size()));
        PutWord(out, static_cast<uint32_t>(m.indices.size()));
        Put(out, m.material, sizeof m.material);
        Put(out, m.vertices.data(), m.vertices.size() * sizeof(ModelVertex));
        Put(out, m.indices.data(), m.indices.size() * sizeof(uint32_t));
    }
    return out;
}

bool ParseMeshReply(const std::vector<uint8_t>& bytes, std::vector<MeshData>& meshes, std::string& why) {
    ReplyReader in(bytes);
    uint32_t mark = 0, ok = 0, count = 0;
    if (!in.Word(mark) || mark != kReplyMark || !in.Word(ok) || !in.Word(count)) {
        why = "the model reader gave no answer";
        return false;
    }
    if (!ok) {
        // The claimed length is capped by what arrived: 500 claimed with 20 bytes left gives a
        // 20-character text, so the take below fits.
        why.assign(std::min<size_t>(count, in.Left()), '\0');
        in.Take(why.data(), why.size());
        return false;
    }
    meshes.clear();
    for (uint32_t i = 0; i < count; ++i) {
        MeshData m;
        uint32_t vertices = 0, indices = 0;
        // The material is taken first so that Left covers the arrays. Dividing avoids an
        // overflowing product, and the vertex test must come before the index test, whose
        // subtraction relies on it. With 100 bytes left and 40-byte vertices, 2 vertices pass and
        // leave 20 bytes, room for 5 indices. The resizes below depend on these limits.
        if (!in.Word(vertices) || !in.Word(indices) || !in.Take(m.material, sizeof m.material) ||
            vertices > in.Left() / sizeof(ModelVertex) ||
            indices > (in.Left() - vertices * sizeof(ModelVertex)) / sizeof(uint32_t)) {
            why = "the model reader's answer is cut short";
            return false;
        }
        m.vertices.resize(vertices);
        m.indices.resize(indices);
        in.Take(m.vertices.data(), vertices * sizeof(ModelVertex));
        in.Take(m.indices.data(), indices * sizeof(uint32_t));
        // With 4 vertices, index 3 passes and index 4 fails the reply.
        for (uint32_t index : m.indices)
            if (index >= vertices) {
                why = "a face names a vertex the mesh does not have";
                return false;
            }
        meshes.push_back(std::move(m));
    }
    return true;
}

}  // namespace luna::sdl
