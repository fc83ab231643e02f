// The 3D backdrop: four copies of the building model drifting under a
// fixed camera, rendered into render target 2 and shown under everything.
#include <cstdint>
#include "Luna3D.h"
#include "LunaModelEx.h"
#include "LunaSprite.h"
#include "battle/Script_Main.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "frame/MediaCodes.h"

namespace {

constexpr uint32_t kBackdropColour = 0xFF54403D;
constexpr int32_t kBattleBackdrop = 4;  // the one backdrop id a battle asks for
constexpr float kSpacing = 200.0f;
constexpr float kDrift = 0.125f;
constexpr int32_t kLoop = 1600;

}  // namespace

void Script_Main::SetupBackground(int32_t) {
    Game().resources.SetBackgroundModel(kBattleBackdrop);

    LunaLight::SetLightType(0, kLightDirectional);
    LunaLight::SetDirection(0, CVector3{0.0f, -2.0f, -2.0f});
    LunaLight::SetColor(0, 1.0f, 1.0f, 1.0f);
    Luna3D::SetLightEnable(0, true);

    // Looking straight down, then turned 45 degrees about the vertical.
    const LCAMERA camera = GameResources::camera;
    LunaCamera::TransformInit(camera);
    LunaCamera::LookAt(camera, CVector3{0.0f, 150.0f, -200.0f}, CVector3{0.0f, -200.0f, -200.0f});
    LunaCamera::RotationY(camera, 8192);
    LunaCamera::TransformUpdate(camera);
    Luna3D::SetCamera(camera);

    Luna3D::SetFog(0.0f, 300.0f, kBackdropColour);
}

void Script_Main::DrawBackground() {
    Luna3D::SetRenderTarget(GameResources::renderTarget2);
    Luna3D::Clear(kClearTargetAndDepth, kBackdropColour, 1.0f, 0);
    if (Luna3D::BeginScene()) {
        LunaSprite3D::Rendering(GameResources::bgBatch3);
        Luna3D::Clear(kClearDepth, 0xFFFFFFFF, kClearDepthFar2D, 0);
        // The remainder keeps the sign of the counter, as in the first frame (-1).
        const float offset = static_cast<float>(backdropFrame % kLoop) * kDrift + 400.0f;
        const LMODEL model = GameResources::backgroundModel;
        for (int32_t i = 0; i < 4; ++i) {
            const float z = i * kSpacing - offset;
            LunaModelEx::TransformInit(model);
            LunaModelEx::Translation(model, z + 200.0f, 0.0f, z);
            LunaModelEx::TransformUpdate(model, 0.0f, false, 1);
            LunaModelEx::Rendering(model);
        }
        Luna3D::EndScene();
    }
    Luna3D::ResetRenderTarget();
    LunaSprite::DrawSquare(GameResources::targetBatch2, RECTF{0, 0, 640, 480}, 32767.0f, RECTF{0, 0, 1024, 1024},
                           0xFFFFFFFF, 1);
}

void Script_Main::RequestBackdrop() {
    backdropId = kBattleBackdrop;
    backdropFrame = -1;
    backdropRequest = 1;
}
