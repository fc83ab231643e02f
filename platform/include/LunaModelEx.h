// X-file models drawn with an effect file.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

// Static calls on an integer handle: CreateFromFile yields the LMODEL that the shader, transform,
// drawing and release calls take, and a handle of -1 makes them do nothing.
class LunaModelEx {
public:
    static LMODEL CreateFromFile(const char* file, int a, int b, int c, int d);
    static void SetShader(LMODEL handle, const char* effectFile, uint32_t flags, int unused);
    static void TransformInit(LMODEL handle);
    static void Translation(LMODEL handle, float x, float y, float z);
    static void TransformUpdate(LMODEL handle, float time, bool animate, int unused);
    static void Rendering(LMODEL handle);
    static void Release(LMODEL handle);
};
