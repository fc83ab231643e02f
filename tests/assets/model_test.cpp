// The backdrop models load with assimp; the effect file holds both shaders.
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "asset_files.h"

namespace assets_test {
namespace {

// Loads the two models from the build's data tree and checks their size, height, colours and
// normals, then checks the text of the fog effect. Measure folds the vertices of a scene into one
// Bounds, which the model tests compare with fixed limits. The scenes belong to the importer that
// read them, so it has to stay alive while they are inspected.
struct Bounds {
    // The limits start inside out so that the first vertex replaces both. A scene without vertices
    // would keep a negative extent and fail the width checks.
    aiVector3D min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    size_t vertices = 0;
};

Bounds Measure(const aiScene& scene) {
    Bounds b;
    // Node transforms are not applied here, so the scene must be imported with
    // aiProcess_PreTransformVertices for the positions to be final.
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        for (unsigned i = 0; i < scene.mMeshes[m]->mNumVertices; ++i) {
            const aiVector3D& v = scene.mMeshes[m]->mVertices[i];
            b.min = aiVector3D(std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z));
            b.max = aiVector3D(std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z));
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

TEST(Models, BothModelsLoadWithColouredMaterials) {
    // The first row asks for 180 to 240 units in both x and z, heights from -201 to -30, and at
    // least 3 materials.
    const ModelCase cases[] = {{"x/build.x", 180, 240, -201, -30, 3}, {"x/cloud.x", 100, 260, -200, 0, 1}};
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.file);
        Assimp::Importer importer;
        const aiScene* scene =
            importer.ReadFile((DataDir() / c.file).string(),
                              aiProcess_Triangulate | aiProcess_GenNormals | aiProcess_PreTransformVertices);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_GT(scene->mNumMeshes, 0u);
        EXPECT_GE(scene->mNumMaterials, c.minMaterials);
        Bounds b = Measure(*scene);
        EXPECT_GT(b.vertices, 100u);
        for (float extent : {b.max.x - b.min.x, b.max.z - b.min.z}) {
            EXPECT_GE(extent, c.minWidth);
            EXPECT_LE(extent, c.maxWidth);
        }
        EXPECT_GE(b.min.y, c.lowest);
        EXPECT_LE(b.max.y, c.highest);
        for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
            // Starting from zero means a colour that was not filled in cannot pass the brightness
            // check.
            aiColor4D diffuse(0, 0, 0, 0);
            ASSERT_EQ(aiGetMaterialColor(scene->mMaterials[m], AI_MATKEY_COLOR_DIFFUSE, &diffuse), AI_SUCCESS);
            EXPECT_GT(diffuse.r + diffuse.g + diffuse.b, 0.1f) << "material " << m;
            EXPECT_FLOAT_EQ(diffuse.a, 1.0f);
        }
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) EXPECT_TRUE(scene->mMeshes[m]->HasNormals());
    }
}

TEST(Models, TownStandsOnTheGroundBelowTheCamera) {
    Assimp::Importer importer;
    // Positions are enough here, so triangles and normals are not asked for.
    const aiScene* scene = importer.ReadFile((DataDir() / "x/build.x").string(), aiProcess_PreTransformVertices);
    ASSERT_NE(scene, nullptr);
    Bounds b = Measure(*scene);
    // The ground must lie within half a unit of -200.
    EXPECT_NEAR(b.min.y, -200.0f, 0.5f);
    EXPECT_GT(b.max.y, -80.0f);  // the tallest reach up out of the fog
}

// The fog is worked out at the vertices: the fragments only pass the colour on.
TEST(Models, FogEffectHoldsBothShaderStages) {
    std::vector<uint8_t> bytes = ReadBytes(DataDir() / "x/fog.fx");
    std::string text(bytes.begin(), bytes.end());
    size_t vertex = text.find("// @vertex\n"), fragment = text.find("// @fragment\n");
    ASSERT_NE(vertex, std::string::npos);
    ASSERT_NE(fragment, std::string::npos);
    // The order matters for the slices below: with the fragment mark first, the unsigned
    // difference would wrap and the vertex slice would run to the end of the text.
    ASSERT_LT(vertex, fragment);
    std::string vs = text.substr(vertex, fragment - vertex), fs = text.substr(fragment);
    // GLSL allows only comments and blanks before the version line. Both stages carry their own,
    // and the mark that opens a slice is itself a comment.
    EXPECT_NE(vs.find("#version 330 core"), std::string::npos);
    EXPECT_NE(fs.find("#version 330 core"), std::string::npos);
    // The search is for exact text, so a change in spacing fails too. The locations 0, 1 and 2
    // follow the field order of ModelVertex: position, normal, colour.
    for (const char* name : {"layout(location = 0) in vec3 aPosition", "layout(location = 1) in vec3 aNormal",
                             "layout(location = 2) in vec4 aColour", "uniform mat4 uWorld", "uniform mat4 uView",
                             "uniform mat4 uProjection", "uniform vec3 uLightDir", "uniform vec3 uLightColour",
                             "uniform float uFogNear", "uniform float uFogFar", "uniform vec4 uFogColour"})
        EXPECT_NE(vs.find(name), std::string::npos) << name;
    EXPECT_NE(fs.find("out vec4 fragColour"), std::string::npos);
}

}  // namespace
}  // namespace assets_test
