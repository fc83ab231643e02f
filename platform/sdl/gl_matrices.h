// Direct3D-style camera matrices adapted to the GL renderer.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace luna::sdl {

// A left-handed projection with depth 0..1, remapped to GL's -1..1 depth and
// turned upside down: every target keeps its top row first.
inline glm::mat4 GlProjection(const float* d3dProjection) {
    glm::mat4 p = glm::make_mat4(d3dProjection);
    glm::mat4 remap(1.0f);
    remap[1][1] = -1.0f;  // y flip
    remap[2][2] = 2.0f;   // z' = 2z - w
    remap[3][2] = -1.0f;
    return remap * p;
}

}  // namespace luna::sdl
