// The model reader: what a model file declares must fit in it, and what it
// holds comes out as the meshes the loader draws.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tampered_files.h"
#include "xfile_reader.h"

namespace platform_test {
namespace {

// The sixteen-character signature plus a newline. It has to stay defined above kTriangle, which is
// built from it while the file's constants are initialised in order. XClaimingVertices pads just
// after these 17 characters, so its files begin with the same header.
const std::string kHeader = "xof 0303txt 0032\n";

// One triangle with normals, texture coordinates and a material list whose
// material is given in it and named again by a reference.
const std::string kTriangle = kHeader +
                              "template Mesh {\n <3D82AB44-62DA-11cf-AB39-0020AF71E433>\n DWORD nVertices;\n"
                              " array Vector vertices[nVertices];\n [...]\n}\n"
                              "Frame F {\n FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }\n"
                              " Mesh M { // the mesh\n  3;\n  0.0;0.0;0.0;,\n  1.0;0.0;0.0;,\n  0.0;1.0;0.0;;\n"
                              "  1;\n  3;0,1,2;;\n"
                              "  MeshNormals { 1; 0.0;0.0;-1.0;; 1; 3;0,0,0;; }\n"
                              "  MeshTextureCoords { 3; 0;0;, 1;0;, 0;1;; }\n"
                              "  MeshMaterialList { 1; 1; 0;; Material Red { 1.0;0.0;0.0;1.0;; 8.0; 0;0;0;; 0;0;0;; }"
                              " { Red } }\n }\n}\n";

// What one call of the reader gave back. A refusal is expected to fill error and leave meshes
// empty, which ReadText checks for each text passed through it.
struct Read {
    bool ok = false;
    std::string error;
    std::vector<luna::MeshData> meshes;
};

// Reads the text; whatever it accepts must index within its vertices.
Read ReadText(const std::string& text) {
    // The checks here are EXPECTs, so a failure marks the test but the result still reaches the
    // caller, which can then look at its own part of it.
    Read r;
    // The size is passed along with the pointer, so texts holding zero bytes, such as the binary
    // and compressed cases, reach the reader in full.
    r.ok = luna::ReadXFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), r.meshes, r.error);
    if (!r.ok) {
        EXPECT_FALSE(r.error.empty()) << "refused without a reason";
        EXPECT_TRUE(r.meshes.empty());
    }
    for (const luna::MeshData& mesh : r.meshes) {
        // Indices come in triples, one for each triangle. An index equal to the vertex count is
        // already out of range, hence the strict comparison below. For a refused file the mesh
        // list should be empty and the loop does nothing.
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        for (uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
    }
    return r;
}

// The triangle with one piece of it replaced.
std::string Triangle(const std::string& from, const std::string& to) {
    std::string text = kTriangle;
    // The first match is the one replaced, so a piece must be long enough to hit the intended
    // place: "3;0,1,2;;" is the mesh's face, while "3;0,0,0;;" is the face of the normals.
    const size_t at = text.find(from);
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. If the piece is not
    // found the test fails and the triangle comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A mesh of the vertices ("x;y;z;" each) and faces ("n;i,i,i" each) given,
// the rest of its objects after them.
std::string MeshText(const std::vector<std::string>& vertices, const std::vector<std::string>& faces,
                     const std::string& rest) {
    std::string text = "Mesh {\n " + std::to_string(vertices.size()) + ";\n";
    // Each vertex brings its own closing semicolon, so a comma goes between two of them and one
    // more semicolon ends the list: "0;1;0;" comes out last as "0;1;0;;".
    for (size_t i = 0; i < vertices.size(); ++i) text += " " + vertices[i] + (i + 1 < vertices.size() ? ",\n" : ";\n");
    text += " " + std::to_string(faces.size()) + ";\n";
    // A face comes without its closing semicolon, so the separator adds it: "3;0,1,2" becomes
    // "3;0,1,2;," inside the list and "3;0,1,2;;" at its end.
    for (size_t i = 0; i < faces.size(); ++i) text += " " + faces[i] + (i + 1 < faces.size() ? ";,\n" : ";;\n");
    return text + rest + "}\n";
}

// Seen from positive z the corners run counter-clockwise, so the cross product of the edges in
// file order points to +z. The reversed triangles the reader is expected to make point to -z.
const std::vector<std::string> kUnitTriangle = {"0;0;0;", "1;0;0;", "0;1;0;"};

// Compares the three floats at got with a small tolerance, because transformed positions and
// normalised normals carry rounding. The pointer must lead to at least three floats.
void ExpectVector(const float* got, float x, float y, float z) {
    EXPECT_NEAR(got[0], x, 1e-5f);
    EXPECT_NEAR(got[1], y, 1e-5f);
    EXPECT_NEAR(got[2], z, 1e-5f);
}

TEST(XFileReader, ReadsTheTriangleTurnedToTheRenderersWinding) {
    const Read r = ReadText(kTriangle);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.meshes.size(), 1u);
    const luna::MeshData& mesh = r.meshes[0];
    ASSERT_EQ(mesh.vertices.size(), 3u);
    // The vertices keep the file's order and the indices run backwards, which is what turns the
    // winding. Vertex 1 is therefore still the file's second corner, (1, 0, 0).
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{2, 1, 0}));
    ExpectVector(mesh.vertices[1].position, 1, 0, 0);
    for (const luna::ModelVertex& v : mesh.vertices) {
        ExpectVector(v.normal, 0, 0, -1);
        // The file gives no vertex colours, so each vertex is expected to take the red of the
        // material. The values 0 and 1 are exact in a float, so plain equality is enough.
        EXPECT_EQ(std::vector<float>(v.colour, v.colour + 4), (std::vector<float>{1, 0, 0, 1}));
    }
    EXPECT_EQ(std::vector<float>(mesh.material, mesh.material + 4), (std::vector<float>{1, 0, 0, 1}));
}

// A square and a pentagon of the first material, a dart (concave at its
// third corner) and a triangle of the second: one mesh for each material,
// every corner a vertex of its own, taken last to first.
TEST(XFileReader, FacesAreFannedAndSplitByMaterial) {
    // The faces name materials 0, 1, 0, 1, so each mesh gathers faces that are not neighbours in
    // the file. Corners are not shared: square and pentagon give 4 + 5 = 9 vertices, dart and
    // triangle 4 + 3 = 7.
    const std::string file = kHeader + MeshText({"0;0;0;", "2;0;0;", "2;2;0;", "0;2;0;", "0;0;1;", "4;0;1;", "1;1;1;",
                                                 "0;4;1;", "0;0;2;", "2;0;2;", "3;1;2;", "1;3;2;", "-1;1;2;"},
                                                {"4;0,1,2,3", "4;4,5,6,7", "5;8,9,10,11,12", "3;0,1,2"},
                                                "MeshMaterialList { 2; 4; 0, 1, 0, 1;;\n"
                                                " Material { 0.25;0.5;0.75;1.0;; 0.0; 0;0;0;; 0;0;0;; }\n"
                                                " Material { 0.0;0.0;1.0;0.5;; 0.0; 0;0;0;; 0;0;0;; } }\n");
    const Read r = ReadText(file);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.meshes.size(), 2u);
    const luna::MeshData &first = r.meshes[0], &second = r.meshes[1];
    EXPECT_EQ(first.vertices.size(), 9u);
    // A face of n corners gives n - 2 triangles, here fanned from its last corner: the square
    // (vertices 0 to 3) from 3, the pentagon (4 to 8) from 8. That is 2 + 3 triangles, or 15
    // indices.
    EXPECT_EQ(first.indices, (std::vector<uint32_t>{3, 2, 1, 3, 1, 0, 8, 7, 6, 8, 6, 5, 8, 5, 4}));
    // Vertex 6 is the pentagon's third corner, as the square took 0 to 3. The file lists that
    // corner as its vertex 10.
    ExpectVector(first.vertices[6].position, 3, 1, 2);
    EXPECT_EQ(first.material[2], 0.75f);
    EXPECT_EQ(first.vertices[0].colour[1], 0.5f);
    EXPECT_EQ(second.vertices.size(), 7u);
    // The dart is fanned from its concave corner.
    EXPECT_EQ(second.indices, (std::vector<uint32_t>{2, 1, 0, 2, 0, 3, 6, 5, 4}));
    // This is the dart's concave corner. A fan from the last corner would contain the triangle
    // (0,4), (1,1), (4,0), which lies outside the dart; both triangles of a fan from (1,1) lie
    // inside it.
    ExpectVector(second.vertices[2].position, 1, 1, 1);
    ExpectVector(second.vertices[4].position, 0, 0, 0);
    EXPECT_EQ(second.material[3], 0.5f);
    // Without normals in the file each face faces the way its winding says.
    for (const luna::MeshData& mesh : r.meshes)
        for (const luna::ModelVertex& v : mesh.vertices) ExpectVector(v.normal, 0, 0, -1);
}

TEST(XFileReader, VertexColoursAndNormalIndicesGoCornerByCorner) {
    // The normal face "3;1,0,1" gives corners 0 and 2 the second normal and corner 1 the first.
    // The colours are listed out of order, each led by the index of its vertex: the entry starting
    // with 1 holds 0;1;0;0.5 and must land on vertex 1, although it comes last.
    const std::string file = kHeader + MeshText(kUnitTriangle, {"3;0,1,2"},
                                                "MeshNormals { 2; 0;1;0;, 0.6;0.8;0;; 1; 3;1,0,1;; }\n"
                                                "MeshVertexColors { 3; 2;0;0;1;1;, 0;1;0;0;1;, 1;0;1;0;0.5;; }\n");
    const Read r = ReadText(file);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.meshes.size(), 1u);
    const luna::MeshData& mesh = r.meshes[0];
    ExpectVector(mesh.vertices[0].normal, 0.6f, 0.8f, 0);
    ExpectVector(mesh.vertices[1].normal, 0, 1, 0);
    EXPECT_EQ(std::vector<float>(mesh.vertices[1].colour, mesh.vertices[1].colour + 4),
              (std::vector<float>{0, 1, 0, 0.5f}));
    EXPECT_EQ(mesh.vertices[2].colour[2], 1.0f);
    // No material list: the default grey.
    EXPECT_EQ(mesh.material[0], luna::kDefaultMaterial.r);
}

// The outer frame scales x by 2 and moves by 10 in x (its transform given
// after its contents), the inner one turns a quarter about z and moves by 5
// in y; a mesh outside every frame stays where it is.
TEST(XFileReader, FramesMoveTheMeshesWithinThem) {
    // The same mesh text is used twice, inside both frames and after they have closed. The second
    // copy shows that a frame's transform no longer applies once the frame has ended.
    const std::string mesh = MeshText(kUnitTriangle, {"3;0,1,2"}, "MeshNormals { 1; 0.6;0.8;0;; 1; 3;0,0,0;; }\n");
    const std::string file = kHeader + "Frame Outer {\n Frame Inner {\n" +
                             "  FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,1,0, 0,5,0,1;; }\n" + mesh +
                             " }\n FrameTransformMatrix { 2,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }\n}\n" + mesh;
    const Read r = ReadText(file);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.meshes.size(), 2u);
    const luna::MeshData &moved = r.meshes[0], &still = r.meshes[1];
    // Points are row vectors and the matrix's last row is the move, the inner frame being applied
    // before the outer. Vertex (0,1,0) turns to (-1,0,0), moves to (-1,5,0), and the outer frame
    // makes it (2 * -1 + 10, 5, 0) = (8,5,0).
    ExpectVector(moved.vertices[0].position, 10, 5, 0);
    ExpectVector(moved.vertices[1].position, 10, 6, 0);
    ExpectVector(moved.vertices[2].position, 8, 5, 0);
    // (0.6, 0.8, 0) turned is (-0.8, 0.6, 0); x stretched twice over, the normal leans half as far in x.
    const float length = std::sqrt(0.4f * 0.4f + 0.6f * 0.6f);
    ExpectVector(moved.vertices[0].normal, -0.4f / length, 0.6f / length, 0);
    ExpectVector(still.vertices[1].position, 1, 0, 0);
    ExpectVector(still.vertices[1].normal, 0.6f, 0.8f, 0);
}

TEST(XFileReader, MaterialReferencesNameEarlierMaterials) {
    // The material stands outside the mesh and before it. The list declares one material and holds
    // just the reference, so the reference has to count as that one.
    const std::string file = kHeader + "Material Green { 0.1;0.9;0.2;1.0;; 5.0; 0;0;0;; 0;0;0;; }\n" +
                             MeshText(kUnitTriangle, {"3;0,1,2"}, "MeshMaterialList { 1; 1; 0;; { Green } }\n");
    const Read r = ReadText(file);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.meshes.size(), 1u);
    EXPECT_EQ(r.meshes[0].material[1], 0.9f);
    EXPECT_EQ(r.meshes[0].vertices[0].colour[1], 0.9f);
}

// What the reader does not use is skipped whatever it claims: nothing is
// held for it.
TEST(XFileReader, TemplatesAndOtherObjectsAreSkipped) {
    // Cutting the last five characters takes off the closing braces of mesh M and frame F, so the
    // next three objects land inside the mesh; the braces are then put back. The bone's quoted
    // name holds braces that must not count as nesting. Mesh Inner claims two billion vertices, a
    // count refused for a mesh outside any other, yet within a mesh it is skipped.
    const std::string file =
        kTriangle.substr(0, kTriangle.size() - 5) +
        "  MeshTextureCoords { 90000; 0;0;; }\n"
        "  SkinWeights { \"Bone {1}\"; 2000000000; 0; 1.0; }\n"
        "  Mesh Inner { 2000000000; }\n"
        " }\n}\n"
        "AnimationSet A { Animation { { F } AnimationKey { 2; 4000000; 0; 3; 0.0,0.0,0.0;;; } } }\n"
        "Unknown { nested { deeper { 99999999999; } } }\n";
    const Read r = ReadText(file);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.meshes.size(), 1u);
    // Still the three vertices of the triangle, so neither the inner mesh nor the second list of
    // texture coordinates added anything.
    EXPECT_EQ(r.meshes[0].vertices.size(), 3u);
    // Another version and float size in the header are accepted too, as is a mesh without a name,
    // on the header's own line and without normals or materials.
    EXPECT_TRUE(ReadText("xof 0302txt 0064 Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }").ok);
}

TEST(XFileReader, ClaimsAndDamageAreRefused) {
    struct Case {
        const char* name;
        std::string file;
        const char* reason;  // a part of the error
    };
    // None of these 40 frames is closed, yet the expected reason is the nesting. The depth limit
    // must therefore stop the reader before it reaches the end of the text and reports an open
    // object.
    std::string deep = kHeader;
    for (int i = 0; i < 40; ++i) deep += "Frame { ";
    // Two faces of 131073 corners each: more corners than the reader takes in all.
    std::string corners = kHeader + "Mesh { 1; 0;0;0;; 2;";
    // Either face alone stays below the limit of 262144 corners; together they have 262146. The
    // index 0 is valid for the single vertex and every claimed corner is really written out, so it
    // is the running total that must refuse the file.
    for (int face = 0; face < 2; ++face) {
        corners += " 131073;";
        for (int k = 0; k < 131073; ++k) corners += "0,";
        corners += ";";
    }
    corners += " }";
    // Each reason is a part of the message, chosen to show which check refused the file, so a
    // change in the order of the checks can fail a case that is still refused. Where a replacement
    // for MeshTextureCoords ends in "M", the rest of the old object stays behind as an object
    // called M, which keeps the braces balanced. The unclosed object is the triangle without its
    // final brace, which leaves frame F open.
    const Case cases[] = {
        {"two billion vertices in 56 bytes", XClaimingVertices("2000000000"), "2000000000 vertices"},
        {"a count past the cap", XClaimingVertices("4000000"), "4000000 vertices (at most"},
        {"more vertices than bytes", XClaimingVertices("1000"), "1000 vertices in"},
        {"a count past 32 bits", XClaimingVertices("99999999999"), "bad vertices count"},
        {"a negative count", XClaimingVertices("-1"), "bad vertices count"},
        {"a count of a hundred thousand letters", XClaimingVertices(std::string(100000, 'x')), "bad vertices count"},
        {"more faces than bytes", Triangle("  1;\n  3;0,1,2;;", "  100000;\n  3;0,1,2;;"), "100000 faces"},
        {"a face of a million corners", Triangle("3;0,1,2;;", "1000000;0,1,2;;"), "face indices"},
        {"more face corners than the reader takes", corners, "more than 262144 face corners"},
        {"a face past the vertices", Triangle("3;0,1,2;;", "3;0,1,3;;"), "vertices index 3 past its list at line 16"},
        {"a negative index", Triangle("3;0,1,2;;", "3;0,-1,2;;"), "bad vertices index"},
        {"normals claimed", Triangle("MeshNormals { 1;", "MeshNormals { 200000;"), "200000 normals"},
        {"a normal index past its list", Triangle("3;0,0,0;;", "3;0,0,7;;"), "normals index 7"},
        {"normal faces not the mesh's", Triangle("1; 3;0,0,0;; }", "2; 3;0,0,0;, 3;0,0,0;; }"),
         "2 normal faces for 1 faces"},
        {"a normal face of other corners", Triangle("1; 3;0,0,0;; }", "1; 4;0,0,0,0;; }"), "normal face 0 of 4"},
        {"two normal lists", Triangle("MeshTextureCoords", "MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; } MeshTextureCoords"),
         "two normal lists"},
        {"vertex colours not the mesh's", Triangle("MeshTextureCoords", "MeshVertexColors { 1; 0; 1;1;1;1;; } M"),
         "1 vertex colours for 3 vertices"},
        {"a vertex colour past its list",
         Triangle("MeshTextureCoords", "MeshVertexColors { 3; 0;1;1;1;1;, 1;1;1;1;1;, 5;1;1;1;1;; } M"),
         "vertex colour index 5"},
        {"a material past its list", Triangle("1; 1; 0;;", "1; 1; 5;;"), "material index 5"},
        {"material indices claimed", Triangle("1; 1; 0;;", "1; 123456; 0;;"), "123456 material indices"},
        {"material indices not the faces'", Triangle("1; 1; 0;;", "1; 2; 0,0;;"), "2 material indices for 1 faces"},
        {"fewer materials than declared", Triangle("1; 1; 0;;", "3; 1; 0;;"), "3 materials in a list of 2"},
        {"a reference to no material", Triangle("{ Red }", "{ Blue }"), "names no earlier material"},
        {"no meshes", kHeader + "Frame Root {\n}\n", "no meshes"},
        {"a list cut short", kHeader + "Mesh M { 3; 0;0;0;, 1;0;0;, }", "vertices list ends early"},
        {"a word in a number list", Triangle("1.0;0.0;0.0;,", "1.0;zero;0.0;,"), "not a number"},
        {"a number past a float", Triangle("1.0;0.0;0.0;,", "1.0e999;0.0;0.0;,"), "not a number"},
        {"a broken number", Triangle("1.0;0.0;0.0;,", "1.0.0;0.0;0.0;,"), "not a number"},
        {"an object not closed", kTriangle.substr(0, kTriangle.size() - 3), "not closed"},
        {"objects nested without end", deep, "nested too deep"},
        {"a mesh hidden past a template's brace", kHeader + "template T { { } Mesh M { 2000000000; } }",
         "bad template"},
        {"a reference holding an object", Triangle("{ Red }", "{ Mesh { 2000000000; } }"), "bad reference"},
        {"a binary file", "xof 0303bin 0032" + std::string(40, '\0'), "binary"},
        {"a compressed file", "xof 0303tzip0032" + std::string(40, '\0'), "compressed"},
        {"no X file", "Mesh { 2000000000; }", "not an X file"},
        {"too short", "xof 0303txt", "not an X file"},
        {"too large", kHeader + std::string(luna::kMaxXFileBytes, ' '), "bytes (at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadText also checks that the refusal left no meshes behind, so the loop needs to look
        // at nothing but the message.
        const Read r = ReadText(c.file);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << "error: \"" << r.error << "\"";
        EXPECT_LT(r.error.size(), 64u) << "error: \"" << r.error << "\"";  // one short line, whatever the file
    }
}

// The game's generated models: one mesh per material in the list's order,
// four corners a quad, two triangles each (the town's spires are triangles).
TEST(XFileReader, TheGameModelsReadWhole) {
    // The expected size and colour of one mesh. Triangles are counted rather than indices, of
    // which there are three times as many.
    struct Part {
        size_t vertices, triangles;
        float r, g, b;
    };
    struct Model {
        const char* file;
        std::vector<Part> parts;
    };
    // With quads alone there are half as many triangles as vertices, as in the cloud: 2880 corners
    // are 720 quads, or 1440 triangles. The fourth part of build.x mixes both shapes: 38 quads and
    // 56 triangles give 152 + 168 = 320 vertices and 76 + 56 = 132 triangles. These numbers and
    // colours must change together with the generated models.
    const Model models[] = {
        {"x/cloud.x", {{2880, 1440, 0.92f, 0.90f, 0.96f}, {1440, 720, 0.70f, 0.68f, 0.80f}}},
        {"x/build.x",
         {{400, 200, 0.62f, 0.52f, 0.46f},
          {464, 232, 0.46f, 0.44f, 0.56f},
          {320, 160, 0.70f, 0.64f, 0.54f},
          {320, 132, 0.88f, 0.50f, 0.38f},
          {312, 128, 0.60f, 0.76f, 0.86f}}},
    };
    for (const Model& model : models) {
        SCOPED_TRACE(model.file);
        // The models are read from the build directory, so they must have been generated before
        // the test runs. A file that cannot be opened ends the whole test, and the models after it
        // are not tried.
        std::ifstream in(std::string(GW_BINARY_DIR "/data/") + model.file, std::ios::binary);
        ASSERT_TRUE(in) << "not generated";
        const Read r = ReadText(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(r.ok) << r.error;
        // An ASSERT, because the loop below indexes r.meshes by the expected parts and would run
        // past its end if there were fewer meshes.
        ASSERT_EQ(r.meshes.size(), model.parts.size());
        for (size_t i = 0; i < model.parts.size(); ++i) {
            const Part& part = model.parts[i];
            const luna::MeshData& mesh = r.meshes[i];
            EXPECT_EQ(mesh.vertices.size(), part.vertices) << "mesh " << i;
            EXPECT_EQ(mesh.indices.size(), part.triangles * 3) << "mesh " << i;
            // Exact equality asks that the reader turn a decimal such as 0.92 into the same float
            // as the literal in the table. The fourth value, opacity, is expected to be 1 for each
            // part.
            EXPECT_EQ(std::vector<float>(mesh.material, mesh.material + 4),
                      (std::vector<float>{part.r, part.g, part.b, 1.0f}))
                << "mesh " << i;
        }
    }
}

}  // namespace
}  // namespace platform_test
