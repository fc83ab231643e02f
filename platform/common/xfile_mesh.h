// A mesh as a text X file gives it, and its conversion into the meshes the
// model loader draws: one per material, every face corner a vertex of its
// own, every face fanned into triangles.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace luna {

struct ModelVertex {
    float position[3];
    float normal[3];
    float colour[4];
};

// One material's share of a mesh.
struct MeshData {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    float material[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

struct XVector {
    float x, y, z;
};

struct XColour {
    float r, g, b, a;
};

// Every index here has been checked against its list by the reader.
struct XMesh {
    std::vector<XVector> positions;
    std::vector<uint32_t> faceStarts{0};  // face f's corners: [faceStarts[f], faceStarts[f + 1])
    std::vector<uint32_t> corners;        // position indices
    std::vector<XVector> normals;         // none: normals are made from the triangles
    std::vector<uint32_t> normalCorners;  // normal indices, corner for corner
    std::vector<XColour> colours;         // per position; none: the material's colour
    std::vector<uint32_t> faceMaterials;  // per face; none: one part of kDefaultMaterial
    std::vector<XColour> materials;

    size_t Faces() const { return faceStarts.size() - 1; }
};

constexpr XColour kDefaultMaterial{0.5f, 0.5f, 0.5f, 1.0f};

// Appends the mesh's parts, material by material in the list's order; a
// material no face uses gives none.
void AppendMeshParts(const XMesh& mesh, std::vector<MeshData>& parts);

// Moves the parts from `first` on by a frame's transform (16 values, row
// after row, a position a row vector on its left), the normals with it.
void TransformParts(std::vector<MeshData>& parts, size_t first, const float (&matrix)[16]);

}  // namespace luna
