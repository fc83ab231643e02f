// Render device: states, targets, clears, camera, light, fog, present.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

// Render state ids (Direct3D 9 numbering) accepted by SetRenderState.
constexpr int D3DRS_ZENABLE = 7;
constexpr int D3DRS_ZWRITEENABLE = 14;
constexpr int D3DRS_SRCBLEND = 19;
constexpr int D3DRS_DESTBLEND = 20;
constexpr int D3DRS_CULLMODE = 22;
constexpr int D3DRS_ALPHABLENDENABLE = 27;

class Luna3D {
public:
    static void EnableFullColor();
    static void SetAlphaTestEnable(bool enable);
    static void SetRenderState(int state, int value);
    static void SetFilterEnable(bool linear);
    // 1 alpha blending, 7 source times inverted destination.
    static void SetBlendingType(int type);
    // flags: 1 target, 2 depth (3 both). The whole current target.
    static void Clear(uint32_t flags, uint32_t colour, float depth, uint32_t stencil);
    static bool BeginScene();
    static void EndScene();
    static void SetRenderTarget(LTEXTURE target);
    static void ResetRenderTarget();  // back buffer, full-screen viewport
    static void SetDepthStencilSurface(LSURFACE surface);
    static void SetZWriteEnable(bool enable);
    static void SetZBufferEnable(bool enable);
    // Quads at a depth other than 32767 are drawn toward (x, y).
    static void SetVanishingPoint2D(bool enable, float x, float y, float fov);
    static void SetCamera(LCAMERA camera);
    static void SetLightEnable(int light, bool enable);
    static void SetFog(float nearDistance, float farDistance, uint32_t colour);
    // Presents the frame.
    static void Refresh(int unused = 0);
};

class LunaSurface {
public:
    static LSURFACE CreateDepthStencil(int width, int height, int format);
    static void Release(LSURFACE surface);
};

// 0 directional.
class LunaLight {
public:
    static void SetLightType(int light, int type);
    static void SetDirection(int light, const CVector3& direction);  // normalised by the platform
    static void SetColor(int light, float r, float g, float b);
};

class LunaCamera {
public:
    static LCAMERA Create();
    static void CreateProjection(LCAMERA camera, float fovY, float nearZ, float farZ, float aspect);
    static void TransformInit(LCAMERA camera);
    // Left-handed look-at; a zero up vector means the default (0, 1, 0),
    // and a vertical view direction takes (0, 0, -y of the view) as up.
    static void LookAt(LCAMERA camera, const CVector3& eye, const CVector3& at, const CVector3& up = {0, 0, 0});
    static void RotationY(LCAMERA camera, int32_t angle);
    static void TransformUpdate(LCAMERA camera);
    static void Release(LCAMERA camera);
};
