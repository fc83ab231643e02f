// The backdrop models (DirectX text X files) and their fog effect.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "painters.h"

namespace gen {

namespace {

// Builds the town and cloud backdrops as meshes and writes them as text X files, and supplies the
// shader text that lights and fogs them. TownModel and CloudModel fill a MeshBuilder with
// materials first, then with boxes, spires and puffs, which all pass through Face. WriteX then
// turns the finished mesh into text. Fixed random seeds make the results repeatable, but each draw
// feeds the next, so adding or removing one changes everything generated after it.
struct Vec {
    float x, y, z;
};

// Faces refer to a material by its position in the list, so reordering the list recolours the
// model. The name is only a pointer and must outlive the mesh; the callers use literals.
struct Material {
    const char* name;
    float r, g, b;
};

// Faces grouped by material; every face owns its vertices (flat shading).
struct MeshBuilder {
    std::vector<Material> materials;
    // These two run in parallel: normal i belongs to position i. WriteX relies on it to use one
    // face list for both.
    std::vector<Vec> positions, normals;
    std::vector<std::vector<int>> faces;
    // One entry per face, in the same order as faces.
    std::vector<int> faceMaterial;

    // Corners go round so that the first edge crossed with the second points along the normal.
    // Box, Spire and Puff all keep to this order; a reversed face would be wound against its
    // neighbours.
    void Face(std::initializer_list<Vec> corners, Vec normal, int material) {
        std::vector<int> idx;
        for (const Vec& v : corners) {
            idx.push_back(static_cast<int>(positions.size()));
            positions.push_back(v);
            normals.push_back(normal);
        }
        faces.push_back(idx);
        faceMaterial.push_back(material);
    }

    // An axis-aligned box; the bottom face is left out (nothing sees it).
    void Box(float x0, float y0, float z0, float x1, float y1, float z1, int wall, int roof) {
        // The top is the only face with the roof material. The corner arguments must run from low
        // to high, or the faces turn inside out.
        Face({{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, {0, 1, 0}, roof);
        Face({{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, {0, 0, -1}, wall);
        Face({{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}, {0, 0, 1}, wall);
        Face({{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}, {-1, 0, 0}, wall);
        Face({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, {1, 0, 0}, wall);
    }

    // A four-sided roof point over the box top.
    void Spire(float x0, float y, float z0, float x1, float z1, float height, int material) {
        Vec top{(x0 + x1) / 2, y + height, (z0 + z1) / 2};
        auto n = [&](float nx, float nz) {
            // The normal leans by the slope of the side: a 12-wide base with height 8 gives half
            // width 6 and length 10, hence 0.6 upward and 0.8 outward. The half width is taken
            // along x for all four sides, which is exact for a square base.
            float h = (x1 - x0) / 2;
            float len = std::sqrt(height * height + h * h);
            return Vec{nx * height / len, h / len, nz * height / len};
        };
        Face({{x0, y, z0}, top, {x1, y, z0}}, n(0, -1), material);
        Face({{x1, y, z1}, top, {x0, y, z1}}, n(0, 1), material);
        Face({{x0, y, z1}, top, {x0, y, z0}}, n(-1, 0), material);
        Face({{x1, y, z0}, top, {x1, y, z1}}, n(1, 0), material);
    }

    // A squashed sphere of latitude bands.
    void Puff(Vec c, float rx, float ry, float rz, int material) {
        // Gives 60 faces with 240 vertices for each puff, as no vertices are shared.
        const int kLon = 10, kLat = 6;
        auto point = [&](int i, int j) {
            // Longitude index 10 comes back to index 0, which closes the ball. Latitude runs from
            // pole to pole, and at the poles two corners of a face coincide.
            float lon = 6.2831853f * i / kLon, lat = 3.1415927f * j / kLat - 1.5707963f;
            return Vec{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        };
        for (int j = 0; j < kLat; ++j)
            for (int i = 0; i < kLon; ++i) {
                Vec a = point(i, j), b = point(i + 1, j), d = point(i, j + 1), e = point(i + 1, j + 1);
                // The face normal points from the centre to the mean of its corners on the unit
                // sphere, before the radii are applied, so a flattened puff is still shaded like a
                // round one.
                Vec m{(a.x + b.x + d.x + e.x) / 4, (a.y + b.y + d.y + e.y) / 4, (a.z + b.z + d.z + e.z) / 4};
                float len = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
                auto at = [&](Vec u) { return Vec{c.x + u.x * rx, c.y + u.y * ry, c.z + u.z * rz}; };
                Face({at(a), at(d), at(e), at(b)}, {m.x / len, m.y / len, m.z / len}, material);
            }
    }
};

// Three decimals at all times, as in "-137.500", so the files stay small and uniform.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

std::string WriteX(const MeshBuilder& m, const char* frame) {
    std::string s = "xof 0303txt 0032\n\n";
    s += "Frame " + std::string(frame) + " {\n";
    s += " FrameTransformMatrix {\n  1.000,0.000,0.000,0.000,0.000,1.000,0.000,0.000,"
         "0.000,0.000,1.000,0.000,0.000,0.000,0.000,1.000;;\n }\n";
    s += " Mesh " + std::string(frame) + "Mesh {\n";
    // Fields end with semicolons, and entries are separated by a comma or closed by one more
    // semicolon. A first vector of (1, 2, 3) is written as "1.000;2.000;3.000;,".
    auto vecList = [&](const std::vector<Vec>& list) {
        std::string f = "  " + std::to_string(list.size()) + ";\n";
        for (size_t i = 0; i < list.size(); ++i) {
            const Vec& v = list[i];
            f += "  " + Num(v.x) + ";" + Num(v.y) + ";" + Num(v.z) + ";" + (i + 1 < list.size() ? "," : ";") + "\n";
        }
        return f;
    };
    s += vecList(m.positions);
    // The normals index the same way as the positions: one face list serves both.
    std::string faceList = "  " + std::to_string(m.faces.size()) + ";\n";
    // A face is its corner count and then its indices: the first box face reads "4;0,1,2,3;,".
    for (size_t i = 0; i < m.faces.size(); ++i) {
        faceList += "  " + std::to_string(m.faces[i].size()) + ";";
        for (size_t k = 0; k < m.faces[i].size(); ++k) faceList += (k ? "," : "") + std::to_string(m.faces[i][k]);
        faceList += std::string(";") + (i + 1 < m.faces.size() ? "," : ";") + "\n";
    }
    s += faceList;
    s += "  MeshNormals {\n";
    s += vecList(m.normals);
    s += faceList;
    s += "  }\n";
    s += "  MeshMaterialList {\n";
    s += "   " + std::to_string(m.materials.size()) + ";\n";
    s += "   " + std::to_string(m.faceMaterial.size()) + ";\n";
    // Assigns a material index to each face in order, so the count above it must equal the number
    // of faces.
    for (size_t i = 0; i < m.faceMaterial.size(); ++i)
        s += "   " + std::to_string(m.faceMaterial[i]) + (i + 1 < m.faceMaterial.size() ? "," : ";") + "\n";
    for (const Material& mat : m.materials) {
        s += "   Material " + std::string(mat.name) + " {\n";
        // Colour with alpha 1; the lines after it hold specular power, specular colour and
        // emissive colour, in the order the format fixes.
        s += "    " + Num(mat.r) + ";" + Num(mat.g) + ";" + Num(mat.b) + ";1.000;;\n";
        s += "    8.000;\n    0.100;0.100;0.100;;\n    0.000;0.000;0.000;;\n   }\n";
    }
    s += "  }\n }\n}\n";
    return s;
}

// The buildings stand on y = -200 with no ground under them: 350 units
// below the battle camera, beyond its fog's 300, a ground would show as the
// fog colour, which is the colour the backdrop is cleared to.
constexpr float kTownGround = -200;

// One building of footprint w x d at (px, pz): a box, sometimes a spire.
void AddBuilding(MeshBuilder& m, Random& rnd, float px, float pz, float w, float d) {
    float inset = rnd.Range(0, 2.5f);
    float top = kTownGround + rnd.Range(60, 130);
    if (rnd.Unit() < 0.12f) top = kTownGround + rnd.Range(128, 140);  // the odd tower
    int wall = static_cast<int>(rnd.Next() % 3);
    int roof = rnd.Unit() < 0.5f ? 3 : 4;  // bright: the camera sees the roofs through heavy fog
    float ax = px + inset, az = pz + inset, cx = px + w - inset, cz = pz + d - inset;
    // Plain walls: under the camera's fog, window strips on them would cost
    // more triangles than all the rest and not show.
    m.Box(ax, kTownGround, az, cx, top, cz, wall, roof);
    if (rnd.Unit() < 0.35f) m.Spire(ax, top, az, cx, cz, rnd.Range(6, 14), roof);
}

// One block with its corner at (x0, z0): one building, two or four.
void AddTownBlock(MeshBuilder& m, Random& rnd, float x0, float z0) {
    int split = static_cast<int>(rnd.Next() % 3);
    int parts = split == 0 ? 1 : split == 1 ? 2 : 4;
    for (int p = 0; p < parts; ++p) {
        float w = parts == 1 ? 32 : 15, d = parts == 4 ? 15 : 32;
        float px = x0 + (parts > 1 ? (p % 2) * 17 : 0), pz = z0 + (parts == 4 ? (p / 2) * 17 : 0);
        AddBuilding(m, rnd, px, pz, w, d);
    }
}

}  // namespace

std::string TownModel() {
    MeshBuilder m;
    m.materials = {{"WallA", 0.62f, 0.52f, 0.46f},
                   {"WallB", 0.46f, 0.44f, 0.56f},
                   {"WallC", 0.70f, 0.64f, 0.54f},
                   {"Roof", 0.88f, 0.50f, 0.38f},
                   {"RoofB", 0.60f, 0.76f, 0.86f}};
    Random rnd(2024);
    // Five by five blocks of 40 units with streets between them.
    for (int bz = 0; bz < 5; ++bz)
        for (int bx = 0; bx < 5; ++bx) AddTownBlock(m, rnd, -100 + 40 * bx + 4, -100 + 40 * bz + 4);
    return WriteX(m, "Town");
}

std::string CloudModel() {
    MeshBuilder m;
    m.materials = {{"CloudLight", 0.92f, 0.90f, 0.96f}, {"CloudShade", 0.70f, 0.68f, 0.80f}};
    Random rnd(77);
    for (int i = 0; i < 18; ++i) {
        // The braces guarantee evaluation from left to right, so x, y and z take their random
        // numbers in a fixed order. Function arguments would not promise that.
        Vec c{rnd.Range(-90, 90), rnd.Range(-130, -100), rnd.Range(-90, 90)};
        float r = rnd.Range(14, 30);
        // Height is about a third of the width, and every third puff uses the darker material.
        m.Puff(c, r, r * 0.35f, r * rnd.Range(0.7f, 1.1f), i % 3 == 0 ? 1 : 0);
    }
    return WriteX(m, "Clouds");
}

// One text holds both shader stages, each after its own marker comment and with its own #version
// line. Lighting and fog are computed per vertex and interpolated. Fog weight depends on distance
// from the eye: with near 100 and far 300, a vertex at 250 shows a quarter of its lit colour and
// three quarters fog.
std::string FogEffect() {
    return R"(// Backdrop effect: one directional light, some ambient, linear fog by view distance (at the vertices).
// @vertex
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec4 uMaterial;
uniform float uFogNear;
uniform float uFogFar;
uniform vec4 uFogColour;
out vec4 vColour;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    vec3 n = normalize(mat3(uWorld) * aNormal);
    vec3 toLight = -normalize(uLightDir);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 base = aColour.rgb;
    vec3 lit = base * (vec3(0.32) + uLightColour * diffuse * 0.85);
    float range = max(uFogFar - uFogNear, 0.0001);
    float visible = clamp((uFogFar - length(view.xyz)) / range, 0.0, 1.0);
    vColour = vec4(mix(uFogColour.rgb, lit, visible), aColour.a);
}
// @fragment
#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";
}

}  // namespace gen
