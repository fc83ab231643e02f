// Basic types shared by the platform layer and the game.
#pragma once
#include <cstdint>

using LTEXTURE = int32_t;     // texture or render target
using LSURFACE = int32_t;     // depth-stencil surface
using LSPRITE = int32_t;      // 2D sprite batch
using LSPRITE3D = int32_t;    // 3D sprite (billboards); same handle space as LSPRITE
using LFONTSPRITE = int32_t;  // bitmap-font sprite
using LFONT = int32_t;        // system font
using LCAMERA = int32_t;
using LMODEL = int32_t;
using LSOUND = int32_t;

// Every handle is -1 when it does not refer to a live object. Every
// operation given -1 (or any unknown handle) does nothing.
constexpr int32_t INVALID_HANDLE = -1;

struct RECTF {
    float x, y, w, h;
};

struct CVector3 {
    float x, y, z;
};

struct CIRCLE {
    float x, y, r;
};

// Window messages passed to GameMessageProc.
constexpr uint32_t WM_KEYDOWN = 0x0100;

// Windows virtual-key codes the game looks at.
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F4 = 0x73;
