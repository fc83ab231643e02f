// A flat square model and an effect that shows its material colour, for the
// real-backend model and target tests.
#pragma once
#include <string>

#include "Luna3D.h"

namespace realtest {

// A square of the given half side in the plane z = 0, facing -z, diffuse
// (1, 0.5, 0.25).
inline std::string SquareX(const std::string& half) {
    const std::string m = "-" + half, p = half;
    return "xof 0303txt 0032\n"
           "Frame Root {\n"
           "  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n"
           "  Mesh Square {\n"
           "    4;\n"
           "    " +
           m + ";" + m +
           ";0.0;,\n"
           "    " +
           m + ";" + p +
           ";0.0;,\n"
           "    " +
           p + ";" + p +
           ";0.0;,\n"
           "    " +
           p + ";" + m +
           ";0.0;;\n"
           "    2;\n"
           "    3;0,1,2;,\n"
           "    3;0,2,3;;\n"
           "    MeshNormals { 1; 0.0;0.0;-1.0;; 2; 3;0,0,0;, 3;0,0,0;; }\n"
           "    MeshMaterialList { 1; 2; 0, 0;;\n"
           "      Material { 1.0;0.5;0.25;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
           "    }\n"
           "  }\n"
           "}\n";
}

// A camera 500 units in front of the square, looking at its centre with a
// 60 degree field of view at 4:3.
inline LCAMERA CameraOnTheSquare() {
    const LCAMERA camera = LunaCamera::Create();
    LunaCamera::CreateProjection(camera, 1.0471976f, 10.0f, 1000.0f, 1.3333334f);
    LunaCamera::TransformInit(camera);
    LunaCamera::LookAt(camera, {0, 0, -500}, {0, 0, 0});
    LunaCamera::TransformUpdate(camera);
    return camera;
}

// An effect that shows the material colour as it stands.
inline const char* kMaterialFx = R"(// @vertex
#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
void main() { gl_Position = uProjection * uView * uWorld * vec4(aPosition, 1.0); }
// @fragment
#version 330 core
uniform vec4 uMaterial;
out vec4 fragColour;
void main() { fragColour = uMaterial; }
)";

}  // namespace realtest
