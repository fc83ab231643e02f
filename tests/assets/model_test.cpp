// The backdrop models read with the game's model reader; the effect file
// holds both shaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "asset_files.h"
#include "xfile_reader.h"

namespace assets_test {
namespace {

// Box around all vertices of a model, with their count. The limits start inverted so that the
// first vertex replaces both; with no vertices the extent stays at about -2e9, which fails the
// minimum width check.
struct Bounds {
    float min[3] = {1e9f, 1e9f, 1e9f}, max[3] = {-1e9f, -1e9f, -1e9f};
    size_t vertices = 0;
};

// A failed read is recorded with the reader's reason, but the test goes on with whatever is in the
// list: the ASSERT macros return without a value, so they cannot be used in a function that
// returns one.
std::vector<luna::MeshData> ReadModel(const std::string& file) {
    const std::vector<uint8_t> bytes = ReadBytes(DataDir() / file);
    std::vector<luna::MeshData> meshes;
    std::string error;
    EXPECT_TRUE(luna::ReadXFile(bytes.data(), bytes.size(), meshes, error)) << error;
    return meshes;
}

// Merges the meshes into one box from the positions as read, with no transform applied.
Bounds Measure(const std::vector<luna::MeshData>& meshes) {
    Bounds b;
    for (const luna::MeshData& mesh : meshes)
        for (const luna::ModelVertex& v : mesh.vertices) {
            for (int axis = 0; axis < 3; ++axis) {
                b.min[axis] = std::min(b.min[axis], v.position[axis]);
                b.max[axis] = std::max(b.max[axis], v.position[axis]);
            }
            ++b.vertices;
        }
    return b;
}

struct ModelCase {
    const char* file;
    float minWidth, maxWidth;  // extent in x and z
    float lowest, highest;     // y range the geometry must stay in
    unsigned minMaterials;
};

TEST(Models, BothModelsLoadWithColouredMaterialsAndNormals) {
    const ModelCase cases[] = {{"x/build.x", 180, 240, -201, -30, 3}, {"x/cloud.x", 100, 260, -200, 0, 1}};
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<luna::MeshData> meshes = ReadModel(c.file);
        // The material minimum is held against the number of meshes, so the town needs at least
        // three meshes to pass.
        EXPECT_GE(meshes.size(), c.minMaterials);
        Bounds b = Measure(meshes);
        EXPECT_GT(b.vertices, 100u);
        // Width in x, then depth in z, each held to the same range: x from -100 to 100 gives 200,
        // which fits the town's 180 to 240.
        for (float extent : {b.max[0] - b.min[0], b.max[2] - b.min[2]}) {
            EXPECT_GE(extent, c.minWidth);
            EXPECT_LE(extent, c.maxWidth);
        }
        EXPECT_GE(b.min[1], c.lowest);
        EXPECT_LE(b.max[1], c.highest);
        for (const luna::MeshData& mesh : meshes) {
            // The three colour channels together must exceed 0.1, which rules out a black or
            // nearly black material.
            EXPECT_GT(mesh.material[0] + mesh.material[1] + mesh.material[2], 0.1f);
            EXPECT_FLOAT_EQ(mesh.material[3], 1.0f);
            // The file's normals, written to three decimals.
            for (const luna::ModelVertex& v : mesh.vertices) {
                const float length =
                    std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
                // Rounding to three decimals moves each component by at most 0.0005, and so the
                // length by less than 0.001, well inside the tolerance. ASSERT ends the whole test
                // at the first bad normal instead of reporting each vertex.
                ASSERT_NEAR(length, 1.0f, 0.01f);
            }
        }
    }
}

TEST(Models, TownStandsOnTheGroundBelowTheCamera) {
    Bounds b = Measure(ReadModel("x/build.x"));
    EXPECT_NEAR(b.min[1], -200.0f, 0.5f);
    // With the upper limit of the test above, the highest point lies above -80 and no higher than
    // -30.
    EXPECT_GT(b.max[1], -80.0f);  // the tallest reach up out of the fog
}

// The fog is worked out at the vertices: the fragments only pass the colour on.
TEST(Models, FogEffectHoldsBothShaderStages) {
    std::vector<uint8_t> bytes = ReadBytes(DataDir() / "x/fog.fx");
    std::string text(bytes.begin(), bytes.end());
    // The line end is part of each mark, so a mark followed by a space or a carriage return is not
    // found.
    size_t vertex = text.find("// @vertex\n"), fragment = text.find("// @fragment\n");
    ASSERT_NE(vertex, std::string::npos);
    ASSERT_NE(fragment, std::string::npos);
    // Must hold before the split: the length below is an unsigned difference and would wrap round
    // if the fragment mark came first.
    ASSERT_LT(vertex, fragment);
    std::string vs = text.substr(vertex, fragment - vertex), fs = text.substr(fragment);
    EXPECT_NE(vs.find("#version 330 core"), std::string::npos);
    EXPECT_NE(fs.find("#version 330 core"), std::string::npos);
    // Matched character for character in the vertex part alone, so a changed space or location
    // number fails, and so does a declaration found only in the fragment part.
    for (const char* name : {"layout(location = 0) in vec3 aPosition", "layout(location = 1) in vec3 aNormal",
                             "layout(location = 2) in vec4 aColour", "uniform mat4 uWorld", "uniform mat4 uView",
                             "uniform mat4 uProjection", "uniform vec3 uLightDir", "uniform vec3 uLightColour",
                             "uniform float uFogNear", "uniform float uFogFar", "uniform vec4 uFogColour"})
        EXPECT_NE(vs.find(name), std::string::npos) << name;
    EXPECT_NE(fs.find("out vec4 fragColour"), std::string::npos);
}

}  // namespace
}  // namespace assets_test
