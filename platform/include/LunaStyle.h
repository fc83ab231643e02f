// A transform record (rotation, translation) for 3D sprites.
#pragma once
#include <cstdint>

class LunaStyle {
public:
    LunaStyle();
    void TransformInit();
    void RotationX(int32_t angle);
    void RotationY(int32_t angle);
    void RotationZ(int32_t angle);
    void Translation(float x, float y, float z);
    void TransformUpdate();
    const float* Matrix() const { return matrix_; }  // column-major 4x4

private:
    float rotation_[16];
    float translation_[3];
    float matrix_[16];
};
