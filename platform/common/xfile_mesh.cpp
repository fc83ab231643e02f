// X meshes into drawable parts. The arithmetic is single precision and in
// a fixed order, so a file gives the same vertices and triangles each time.
#include "xfile_mesh.h"

#include <cmath>

namespace luna {

namespace {

constexpr float kPi = 3.1415926538f;

XVector Minus(const XVector& a, const XVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const XVector& a, const XVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
XVector Cross(const XVector& a, const XVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The vector at length 1; a zero vector stays as it is.
XVector Unit(const XVector& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) return v;
    const float inverse = 1.0f / length;
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

XVector PositionOf(const ModelVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

// A four-cornered face is fanned from its concave corner, when it has one:
// the corner whose two angles to the opposite corner add up past half a turn.
uint32_t FanCorner(const std::vector<ModelVertex>& vertices, const uint32_t (&corner)[4]) {
    for (uint32_t i = 0; i < 4; ++i) {
        const XVector v = PositionOf(vertices[corner[i]]);
        const XVector left = Unit(Minus(PositionOf(vertices[corner[(i + 3) % 4]]), v));
        const XVector diagonal = Unit(Minus(PositionOf(vertices[corner[(i + 2) % 4]]), v));
        const XVector right = Unit(Minus(PositionOf(vertices[corner[(i + 1) % 4]]), v));
        const float angle = std::acos(Dot(left, diagonal)) + std::acos(Dot(right, diagonal));
        if (angle > kPi) return i;
    }
    return 0;
}

// The triangles of a face whose `count` corners are the vertices from
// `first` on. X faces wind the other way round from the renderer's, so the
// corners are taken last to first.
void AddTriangles(MeshData& part, uint32_t first, uint32_t count) {
    if (count < 3) return;  // a point or a line: nothing to draw
    std::vector<uint32_t>& out = part.indices;
    const auto corner = [&](uint32_t k) { return first + count - 1 - k; };
    if (count == 4) {
        const uint32_t quad[4] = {corner(0), corner(1), corner(2), corner(3)};
        const uint32_t s = FanCorner(part.vertices, quad);
        out.insert(out.end(), {quad[s], quad[(s + 1) % 4], quad[(s + 2) % 4]});
        out.insert(out.end(), {quad[s], quad[(s + 2) % 4], quad[(s + 3) % 4]});
        return;
    }
    for (uint32_t k = 1; k + 1 < count; ++k) out.insert(out.end(), {corner(0), corner(k), corner(k + 1)});
}

// Without normals in the file each triangle gives its corners its own, in
// the order of the triangles.
void MakeNormals(MeshData& part, size_t firstIndex) {
    for (size_t i = firstIndex; i + 2 < part.indices.size(); i += 3) {
        const XVector a = PositionOf(part.vertices[part.indices[i]]);
        const XVector b = PositionOf(part.vertices[part.indices[i + 1]]);
        const XVector c = PositionOf(part.vertices[part.indices[i + 2]]);
        const XVector n = Unit(Cross(Minus(b, a), Minus(c, a)));
        for (size_t k = i; k < i + 3; ++k) {
            float* normal = part.vertices[part.indices[k]].normal;
            normal[0] = n.x;
            normal[1] = n.y;
            normal[2] = n.z;
        }
    }
}

void AddFace(const XMesh& mesh, size_t face, const XColour& material, MeshData& part) {
    const uint32_t start = mesh.faceStarts[face], count = mesh.faceStarts[face + 1] - start;
    const auto firstVertex = static_cast<uint32_t>(part.vertices.size());
    for (uint32_t k = start; k < start + count; ++k) {
        const XVector& p = mesh.positions[mesh.corners[k]];
        const XVector n = mesh.normals.empty() ? XVector{0.0f, 0.0f, 0.0f} : mesh.normals[mesh.normalCorners[k]];
        const XColour& c = mesh.colours.empty() ? material : mesh.colours[mesh.corners[k]];
        part.vertices.push_back(ModelVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}});
    }
    const size_t firstIndex = part.indices.size();
    AddTriangles(part, firstVertex, count);
    if (mesh.normals.empty()) MakeNormals(part, firstIndex);
}

}  // namespace

void AppendMeshParts(const XMesh& mesh, std::vector<MeshData>& parts) {
    const size_t materials = mesh.faceMaterials.empty() ? 1 : mesh.materials.size();
    for (size_t m = 0; m < materials; ++m) {
        const XColour& colour = mesh.faceMaterials.empty() ? kDefaultMaterial : mesh.materials[m];
        MeshData part;
        part.material[0] = colour.r;
        part.material[1] = colour.g;
        part.material[2] = colour.b;
        part.material[3] = colour.a;
        for (size_t f = 0; f < mesh.Faces(); ++f)
            if (mesh.faceMaterials.empty() || mesh.faceMaterials[f] == m) AddFace(mesh, f, colour, part);
        if (!part.indices.empty()) parts.push_back(std::move(part));
    }
}

void TransformParts(std::vector<MeshData>& parts, size_t first, const float (&matrix)[16]) {
    const float* m = matrix;
    bool identity = true;
    for (int i = 0; i < 16; ++i) identity = identity && m[i] == (i % 5 == 0 ? 1.0f : 0.0f);
    if (identity) return;
    // Normals go by the inverse transpose of the 3 x 3 part: its cofactors,
    // turned round when the transform mirrors.
    float c[9] = {m[5] * m[10] - m[6] * m[9], m[6] * m[8] - m[4] * m[10], m[4] * m[9] - m[5] * m[8],
                  m[2] * m[9] - m[1] * m[10], m[0] * m[10] - m[2] * m[8], m[1] * m[8] - m[0] * m[9],
                  m[1] * m[6] - m[2] * m[5],  m[2] * m[4] - m[0] * m[6],  m[0] * m[5] - m[1] * m[4]};
    if (m[0] * c[0] + m[1] * c[1] + m[2] * c[2] < 0.0f)
        for (float& value : c) value = -value;
    for (size_t i = first; i < parts.size(); ++i)
        for (ModelVertex& v : parts[i].vertices) {
            const float x = v.position[0], y = v.position[1], z = v.position[2];
            v.position[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
            v.position[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
            v.position[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
            const float nx = v.normal[0], ny = v.normal[1], nz = v.normal[2];
            const XVector n = Unit({c[0] * nx + c[3] * ny + c[6] * nz, c[1] * nx + c[4] * ny + c[7] * nz,
                                    c[2] * nx + c[5] * ny + c[8] * nz});
            v.normal[0] = n.x;
            v.normal[1] = n.y;
            v.normal[2] = n.z;
        }
}

}  // namespace luna
