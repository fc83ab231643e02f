// The platform's numeric codes the game passes to load and render its media.
#pragma once
#include <cstdint>

// Texel formats of the textures.
constexpr int kTexelFormatFileAlpha = 0;     // a TGA keeping its alpha
constexpr int kTexelFormatRenderTarget = 9;  // the two render targets
constexpr int kTexelFormatFileKeyed = 13;    // a BMP whose opaque black turns transparent
constexpr int kTexelFormatText = 14;         // the text texture and the font sprite's pages
constexpr int kDepthFormat16 = 1;            // the 16-bit depth surface

// Values of the render states.
constexpr int kRenderStateOn = 1;
constexpr int kBlendSrcAlpha = 5;         // D3DBLEND_SRCALPHA
constexpr int kBlendInvSrcAlpha = 6;      // D3DBLEND_INVSRCALPHA
constexpr int kCullCounterClockwise = 3;  // D3DCULL_CCW

// Luna3D::SetBlendingType.
constexpr int kBlendingAlpha = 1;
constexpr int kBlendingSrcTimesInvDest = 7;

// Luna3D::Clear.
constexpr uint32_t kClearTarget = 1;
constexpr uint32_t kClearDepth = 2;
constexpr uint32_t kClearTargetAndDepth = kClearTarget | kClearDepth;
constexpr float kClearDepthFar2D = 32767.0f;  // the depth of the 2D quads

// The backdrop model: its load arguments and the flags of its fog shader.
constexpr int kModelLoadA = 2;
constexpr int kModelLoadB = 0;
constexpr int kModelLoadC = 15;
constexpr int kModelLoadD = 0;
constexpr uint32_t kFogShaderFlags = 0x831;

// Sprite batches: one texture stage, unsorted.
constexpr int kBatchTextureStages = 1;
constexpr int kBatchUnsorted = 0;

// LunaLight::SetLightType.
constexpr int kLightDirectional = 0;
