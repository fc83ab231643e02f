// The X file check: what a model file declares must fit in it.
#include <gtest/gtest.h>

#include <string>

#include "tampered_files.h"
#include "xfile_check.h"

namespace platform_test {
namespace {

// Runs CheckXFile on model files held in strings: a few that must pass, and many that claim too
// much or are damaged. Most bad files are kTriangle with one piece swapped by Triangle, so that a
// single fault separates them from a file known to pass; others are written out whole or come from
// XClaimingVertices. Check turns each outcome into a string, empty for a pass. kTriangle is built
// from kHeader when the program starts, so kHeader has to stay above it.
const std::string kHeader = "xof 0303txt 0032\n";

// One triangle with normals, a material list and texture coordinates.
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

std::string Check(const std::string& text) {
    std::string error;
    const bool ok = luna::CheckXFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
    // A refusal that gives no reason gets a text of its own, or it would look like a pass.
    return ok ? "" : (error.empty() ? "<refused without a reason>" : error);
}

// The triangle with one piece of it replaced.
std::string Triangle(const std::string& from, const std::string& to) {
    std::string text = kTriangle;
    // Only the first match is replaced, so `from` must be long enough to hit the intended place.
    const size_t at = text.find(from);
    // If kTriangle changes and the piece is no longer found, this fails the test instead of
    // letting the case run on an unchanged file. ASSERT_NE can't be used here, as it needs a
    // function that returns void.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(XFileCheck, WellFormedFilesPass) {
    EXPECT_EQ(Check(kTriangle), "");
    // A header with no objects after it is a valid file.
    EXPECT_EQ(Check(kHeader), "");
    // Other numbers in the header are accepted too, and a space may follow it in place of a line
    // feed.
    EXPECT_EQ(Check("xof 0302txt 0064 Frame { }"), "");
}

TEST(XFileCheck, ClaimsAndDamageAreRefused) {
    struct Case {
        const char* name;
        std::string file;
        const char* reason;  // a part of the error
    };
    // The 40 frames are never closed, yet the expected reason is the nesting, so the depth limit
    // has to act before the end of the text is reached.
    std::string deep = kHeader;
    for (int i = 0; i < 40; ++i) deep += "Frame { ";
    // Most reasons include the number claimed, so a case passes only if the check read the right
    // count and stopped at the intended list. Indices count from 0: with three vertices, 3 is the
    // first one out of range. The file not closed loses its last three characters, and with them
    // the brace of the outer Frame. The file that is too large exceeds the limit by just the 17
    // bytes of kHeader.
    const Case cases[] = {
        {"two billion vertices in 56 bytes", XClaimingVertices("2000000000"), "2000000000 vertices"},
        {"a count past the cap", XClaimingVertices("4000000"), "4000000 vertices (at most"},
        {"more vertices than bytes", XClaimingVertices("1000"), "1000 vertices in"},
        {"a count past 32 bits", XClaimingVertices("99999999999"), "bad vertices count"},
        {"a negative count", XClaimingVertices("-1"), "bad vertices count"},
        {"more faces than bytes", Triangle("  1;\n  3;0,1,2;;", "  100000;\n  3;0,1,2;;"), "100000 faces"},
        {"a face of a million corners", Triangle("3;0,1,2;;", "1000000;0,1,2;;"), "face indices"},
        {"a face past the vertices", Triangle("3;0,1,2;;", "3;0,1,3;;"), "vertices index 3"},
        {"normals claimed", Triangle("MeshNormals { 1;", "MeshNormals { 200000;"), "200000 normals"},
        {"a normal index past its list", Triangle("3;0,0,0;;", "3;0,0,7;;"), "normals index 7"},
        {"coordinates claimed", Triangle("MeshTextureCoords { 3;", "MeshTextureCoords { 90000;"),
         "90000 texture coordinates"},
        {"a material past its list", Triangle("1; 1; 0;;", "1; 1; 5;;"), "material index 5"},
        {"material indices claimed", Triangle("1; 1; 0;;", "1; 123456; 0;;"), "123456 material indices"},
        {"a list cut short", kHeader + "Mesh M { 3; 0;0;0;, 1;0;0;, }", "vertices list ends early"},
        {"a word in a number list", Triangle("1.0;0.0;0.0;,", "1.0;zero;0.0;,"), "not a number"},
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
        const std::string error = Check(c.file);
        // A file that wrongly passes gives an empty error, in which no reason can be found, so it
        // fails here as well.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error: \"" << error << "\"";
    }
}

}  // namespace
}  // namespace platform_test
