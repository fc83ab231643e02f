// LunaStyle: rotations composed in call order, then the translation.
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "LunaStyle.h"
#include "luna_core.h"

namespace {
glm::mat4 Load(const float* m) { return glm::make_mat4(m); }
void Store(const glm::mat4& matrix, float* m) { std::memcpy(m, glm::value_ptr(matrix), sizeof(float) * 16); }

// The new turn is multiplied on the left, so it acts after the earlier ones and about the fixed
// axes: RotationX then RotationY gives Ry * Rx.
void Turn(float* rotation, int32_t angle, const glm::vec3& axis) {
    Store(glm::rotate(glm::mat4(1.0f), luna::AngleToRadians(angle), axis) * Load(rotation), rotation);
}
}  // namespace

LunaStyle::LunaStyle() { TransformInit(); }

// matrix_ is set to identity as well, so a new style is usable before the first TransformUpdate.
void LunaStyle::TransformInit() {
    Store(glm::mat4(1.0f), rotation_);
    Store(glm::mat4(1.0f), matrix_);
    translation_[0] = translation_[1] = translation_[2] = 0.0f;
}

void LunaStyle::RotationX(int32_t angle) { Turn(rotation_, angle, {1, 0, 0}); }
void LunaStyle::RotationY(int32_t angle) { Turn(rotation_, angle, {0, 1, 0}); }
void LunaStyle::RotationZ(int32_t angle) { Turn(rotation_, angle, {0, 0, 1}); }

void LunaStyle::Translation(float x, float y, float z) {
    translation_[0] = x;
    translation_[1] = y;
    translation_[2] = z;
}

// The setters touch only rotation_ and translation_; matrix_ keeps its old value until this runs.
// With move on the left, points are rotated about the origin first and then shifted.
void LunaStyle::TransformUpdate() {
    glm::mat4 move = glm::translate(glm::mat4(1.0f), glm::vec3(translation_[0], translation_[1], translation_[2]));
    Store(move * Load(rotation_), matrix_);
}
