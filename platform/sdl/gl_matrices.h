// Direct3D-style camera matrices adapted to the GL renderer.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace luna::sdl {

// A left-handed projection with depth 0..1, remapped to GL's -1..1 depth and
// turned upside down for targets that keep their top row first (all but the
// window).
inline glm::mat4 GlProjection(const float* d3dProjection, bool topRowFirst) {
    glm::mat4 p = glm::make_mat4(d3dProjection);
    glm::mat4 remap(1.0f);
    remap[1][1] = topRowFirst ? -1.0f : 1.0f;
    remap[2][2] = 2.0f;  // z' = 2z - w
    remap[3][2] = -1.0f;
    return remap * p;
}

}  // namespace luna::sdl
