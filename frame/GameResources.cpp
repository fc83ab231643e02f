// Textures, sprite batches, fonts, camera, light, fog, the backdrop model
// and the fixed layer order of the batches.
#include "frame/GameResources.h"
#include "Luna3D.h"
#include "LunaFile.h"
#include "LunaModelEx.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "frame/MediaCodes.h"

// Owns the shared graphics handles as static members and draws the finished frame. Load creates
// them once the device is ready. In each frame BeginBatches empties the batches, the draw code
// fills them, and RenderBatches uploads and draws them in a fixed layer order. Release frees the
// resources, while ResetHandles only forgets them.
LTEXTURE GameResources::bulletTexture = INVALID_HANDLE, GameResources::blockTexture = INVALID_HANDLE,
         GameResources::effectTexture = INVALID_HANDLE, GameResources::hsfontTexture = INVALID_HANDLE,
         GameResources::charastandTexture = INVALID_HANDLE, GameResources::charachipTexture = INVALID_HANDLE,
         GameResources::cloudTexture = INVALID_HANDLE, GameResources::explodeTexture = INVALID_HANDLE,
         GameResources::bgTexture = INVALID_HANDLE;
LTEXTURE GameResources::renderTarget1 = INVALID_HANDLE, GameResources::renderTarget2 = INVALID_HANDLE,
         GameResources::textTexture = INVALID_HANDLE;
LSPRITE GameResources::bulletBatch = INVALID_HANDLE, GameResources::blockBatch = INVALID_HANDLE;
LSPRITE GameResources::effectBatch1 = INVALID_HANDLE, GameResources::effectBatch2 = INVALID_HANDLE,
        GameResources::effectBatch3 = INVALID_HANDLE, GameResources::effectBatch4 = INVALID_HANDLE;
LSPRITE GameResources::hsfontBatch = INVALID_HANDLE, GameResources::charastandBatch = INVALID_HANDLE,
        GameResources::charachipBatch = INVALID_HANDLE, GameResources::cloudBatch = INVALID_HANDLE,
        GameResources::explodeBatch = INVALID_HANDLE;
LSPRITE GameResources::bgBatch0 = INVALID_HANDLE, GameResources::bgBatch1 = INVALID_HANDLE,
        GameResources::bgBatch2 = INVALID_HANDLE, GameResources::bgBatch3 = INVALID_HANDLE;
LSPRITE GameResources::targetBatch1 = INVALID_HANDLE, GameResources::targetBatch2 = INVALID_HANDLE,
        GameResources::textBatch = INVALID_HANDLE;
LSPRITE3D GameResources::cloudBillboard = INVALID_HANDLE;
LFONTSPRITE GameResources::fontSprite = INVALID_HANDLE;
LFONT GameResources::systemFont = INVALID_HANDLE;
LCAMERA GameResources::camera = INVALID_HANDLE;
LMODEL GameResources::backgroundModel = INVALID_HANDLE;
int32_t GameResources::backgroundModelId = 0;

namespace {

// Opaque black, passed as the colour key for each texture loaded from a file through LoadTexture.
constexpr uint32_t kColourKey = 0xFF000000;
constexpr int kBatchVertices = 15000;

// A batch is tied to one texture at stage 0. Several batches may share a texture, which lets the
// same picture be drawn in different layers.
LSPRITE MakeBatch(LTEXTURE texture) {
    const LSPRITE batch = LunaSprite::Create(kBatchVertices, kBatchTextureStages, kBatchUnsorted);
    LunaSprite::SetTexture(batch, 0, texture);
    return batch;
}

// The name is looked up under the current load path, so the path must be set before the call.
LTEXTURE LoadTexture(const char* file, int format) { return LunaTexture::CreateFromFile(file, format, kColourKey); }

LMODEL LoadBackgroundModel(const char* file) {
    // Switches the global load path and leaves it switched. Code that loads textures afterwards
    // must set its own path first.
    LunaFile::SetLoadPath("x");
    const LMODEL model = LunaModelEx::CreateFromFile(file, kModelLoadA, kModelLoadB, kModelLoadC, kModelLoadD);
    LunaModelEx::SetShader(model, "fog.fx", kFogShaderFlags, -1);
    return model;
}

// Every batch: emptied each frame, released at the end.
LSPRITE* const kAllBatches[] = {
    &GameResources::bulletBatch,  &GameResources::blockBatch,      &GameResources::effectBatch1,
    &GameResources::effectBatch2, &GameResources::effectBatch3,    &GameResources::effectBatch4,
    &GameResources::hsfontBatch,  &GameResources::charastandBatch, &GameResources::charachipBatch,
    &GameResources::cloudBatch,   &GameResources::explodeBatch,    &GameResources::bgBatch0,
    &GameResources::bgBatch1,     &GameResources::bgBatch2,        &GameResources::bgBatch3,
    &GameResources::targetBatch1, &GameResources::targetBatch2,    &GameResources::textBatch,
};

// Every texture, released at the end.
LTEXTURE* const kAllTextures[] = {
    &GameResources::bulletTexture, &GameResources::blockTexture,      &GameResources::effectTexture,
    &GameResources::hsfontTexture, &GameResources::charastandTexture, &GameResources::charachipTexture,
    &GameResources::cloudTexture,  &GameResources::explodeTexture,    &GameResources::bgTexture,
    &GameResources::renderTarget1, &GameResources::renderTarget2,     &GameResources::textTexture,
};

// The handles that are not textures or batches.
int32_t* const kOtherHandles[] = {
    &GameResources::cloudBillboard, &GameResources::fontSprite,      &GameResources::systemFont,
    &GameResources::camera,         &GameResources::backgroundModel,
};

}  // namespace

// Creates the resources in dependency order: a texture before its batches, the camera before it is
// made current, the depth surface before it is bound. It overwrites the handles without releasing
// old ones, so call Release before loading again.
void GameResources::Load() {
    Luna3D::SetAlphaTestEnable(true);
    Luna3D::SetRenderState(D3DRS_ALPHABLENDENABLE, kRenderStateOn);
    // Together with the next line this is ordinary alpha blending: source times alpha plus
    // destination times one minus alpha.
    Luna3D::SetRenderState(D3DRS_SRCBLEND, kBlendSrcAlpha);
    Luna3D::SetRenderState(D3DRS_DESTBLEND, kBlendInvSrcAlpha);

    // This path serves the textures and the font sprite below. The model comes later because its
    // loader changes the path.
    LunaFile::SetLoadPath("texture");
    bulletTexture = LoadTexture("bullet.bmp", kTexelFormatFileKeyed);
    bulletBatch = MakeBatch(bulletTexture);
    blockTexture = LoadTexture("block.bmp", kTexelFormatFileKeyed);
    blockBatch = MakeBatch(blockTexture);
    effectTexture = LoadTexture("effect.tga", kTexelFormatFileAlpha);
    // Four batches on one texture give effects four places in the layer order, and effectBatch4
    // also gets its own blend mode.
    effectBatch1 = MakeBatch(effectTexture);
    effectBatch2 = MakeBatch(effectTexture);
    effectBatch3 = MakeBatch(effectTexture);
    effectBatch4 = MakeBatch(effectTexture);
    hsfontTexture = LoadTexture("hsfont.bmp", kTexelFormatFileKeyed);
    hsfontBatch = MakeBatch(hsfontTexture);
    charastandTexture = LoadTexture("charastand.bmp", kTexelFormatFileKeyed);
    charastandBatch = MakeBatch(charastandTexture);
    charachipTexture = LoadTexture("charachip.bmp", kTexelFormatFileKeyed);
    charachipBatch = MakeBatch(charachipTexture);
    cloudTexture = LoadTexture("cloud.tga", kTexelFormatFileAlpha);
    cloudBatch = MakeBatch(cloudTexture);
    cloudBillboard = LunaSprite3D::Create(4096, kBatchTextureStages);
    LunaSprite3D::SetTexture(cloudBillboard, 0, cloudTexture);
    explodeTexture = LoadTexture("explode.tga", kTexelFormatFileAlpha);
    explodeBatch = MakeBatch(explodeTexture);
    bgTexture = LoadTexture("bg.tga", kTexelFormatFileAlpha);
    bgBatch0 = MakeBatch(bgTexture);
    bgBatch1 = MakeBatch(bgTexture);
    bgBatch2 = MakeBatch(bgTexture);
    bgBatch3 = MakeBatch(bgTexture);

    // The target is both a surface to draw into and the texture of targetBatch1, which puts the
    // result on the screen.
    renderTarget1 = LunaTexture::CreateRenderTarget(1024, 1024, kTexelFormatRenderTarget);
    targetBatch1 = MakeBatch(renderTarget1);
    renderTarget2 = LunaTexture::CreateRenderTarget(1024, 1024, kTexelFormatRenderTarget);
    targetBatch2 = MakeBatch(renderTarget2);

    fontSprite = LunaFontSprite::CreateFromFile("font.lfd", ".tga", 1, 1024, 0, kTexelFormatText);

    systemFont = LunaFont::Create("ＭＳ ゴシック", 16, 0, 0);
    textTexture = LunaTexture::Create(512, 512, kTexelFormatText);
    // Clears the text texture to transparent before the font gets it as its destination, so
    // nothing undefined shows through textBatch.
    LunaTexture::ColorFill(textTexture, 0);
    LunaFont::SetDestination(systemFont, textTexture);
    textBatch = MakeBatch(textTexture);

    camera = LunaCamera::Create();
    // A 60 degree view in radians, near plane 10, far plane 1000, aspect 4:3. With the camera 500
    // from the origin, about 577 units of height are visible there.
    LunaCamera::CreateProjection(camera, 1.0471976f, 10.0f, 1000.0f, 1.3333334f);
    LunaCamera::TransformInit(camera);
    LunaCamera::LookAt(camera, CVector3{0, 0, -500}, CVector3{0, 0, 0});
    LunaCamera::TransformUpdate(camera);
    Luna3D::SetCamera(camera);

    backgroundModel = LoadBackgroundModel("cloud.x");
    // Must match the model just loaded, since SetBackgroundModel compares against it to decide
    // whether to reload.
    backgroundModelId = 2;

    LunaLight::SetLightType(0, kLightDirectional);
    LunaLight::SetDirection(0, CVector3{1.0f, -2.0f, 1.0f});
    LunaLight::SetColor(0, 0.8f, 0.8f, 0.8f);
    Luna3D::SetLightEnable(0, true);

    Luna3D::SetFog(10.0f, 500.0f, 0xFFFF4040);

    // Direct3D 9 wants a depth surface at least as large as the render target in use, hence the
    // same 1024 x 1024 as the two targets.
    depthSurface = LunaSurface::CreateDepthStencil(1024, 1024, kDepthFormat16);
    Luna3D::SetDepthStencilSurface(depthSurface);
    Luna3D::SetZWriteEnable(true);
    Luna3D::SetRenderState(D3DRS_ZENABLE, kRenderStateOn);
    Luna3D::SetRenderState(D3DRS_ZWRITEENABLE, kRenderStateOn);
    Luna3D::SetRenderState(D3DRS_CULLMODE, kCullCounterClockwise);

    // 320, 240 is the centre of a 640 x 480 screen.
    Luna3D::SetVanishingPoint2D(true, 320.0f, 240.0f, 128.0f);
    Luna3D::SetZBufferEnable(true);
}

// Frees each resource and marks its handle invalid, so a stale handle is not used later.
// backgroundModelId keeps its value, and Load sets it again.
void GameResources::Release() {
    for (LTEXTURE* texture : kAllTextures) {
        LunaTexture::Release(*texture);
        *texture = INVALID_HANDLE;
    }
    for (LSPRITE* batch : kAllBatches) {
        LunaSprite::Release(*batch);
        *batch = INVALID_HANDLE;
    }
    LunaSprite3D::Release(cloudBillboard);
    cloudBillboard = INVALID_HANDLE;
    LunaFontSprite::Release(fontSprite);
    fontSprite = INVALID_HANDLE;
    LunaFont::Release(systemFont);
    systemFont = INVALID_HANDLE;
    LunaCamera::Release(camera);
    camera = INVALID_HANDLE;
    LunaModelEx::Release(backgroundModel);
    backgroundModel = INVALID_HANDLE;
    LunaSurface::Release(depthSurface);
    depthSurface = INVALID_HANDLE;
}

// Drops the handles without freeing what they refer to, so it suits only resources that no longer
// exist. On live ones it would lose the last reference, which is the case for Release.
void GameResources::ResetHandles() {
    for (LTEXTURE* texture : kAllTextures) *texture = INVALID_HANDLE;
    for (LSPRITE* batch : kAllBatches) *batch = INVALID_HANDLE;
    for (int32_t* handle : kOtherHandles) *handle = INVALID_HANDLE;
    backgroundModelId = 0;
}

// Must run before the frame's first sprite is drawn, since it discards whatever the batches hold.
void GameResources::BeginBatches() {
    for (LSPRITE* batch : kAllBatches) LunaSprite::ResetBuffer(*batch);
    LunaSprite3D::ResetBuffer(cloudBillboard);
    LunaFontSprite::ResetBuffer(fontSprite, 0);
}

void GameResources::RenderBatches() {
    LSPRITE* const closed[] = {&bulletBatch,  &blockBatch,  &effectBatch1,    &effectBatch2,   &effectBatch3,
                               &effectBatch4, &hsfontBatch, &charastandBatch, &charachipBatch, &cloudBatch,
                               &explodeBatch, &bgBatch0,    &bgBatch1,        &targetBatch1,   &targetBatch2};
    // The buffers are closed before the scene begins, because Rendering below draws what has been
    // uploaded. A sprite added after this point misses the frame.
    for (LSPRITE* batch : closed) LunaSprite::UpdateBuffer(*batch);
    LunaSprite3D::UpdateBuffer(cloudBillboard);
    LunaFontSprite::UpdateBuffer(fontSprite);
    LunaSprite::UpdateBuffer(textBatch);

    // On failure the frame is skipped and EndScene is not called, as no scene was opened.
    if (!Luna3D::BeginScene()) return;
    Luna3D::ResetRenderTarget();
    Luna3D::SetFilterEnable(false);
    Luna3D::SetBlendingType(kBlendingAlpha);
    Luna3D::Clear(kClearTargetAndDepth, 0xFF802080, 1.0f, 0);

    // bgBatch0 goes into the off-screen target first. Drawing targetBatch1 before that would show
    // the previous contents of the target.
    Luna3D::SetRenderTarget(renderTarget1);
    LunaSprite3D::Rendering(bgBatch0);
    Luna3D::ResetRenderTarget();

    // Filtering is on while the target pictures and the clouds are drawn, and off again for the
    // front sprites.
    Luna3D::SetFilterEnable(true);
    LunaSprite3D::Rendering(targetBatch1);

    // Clears depth only, so the colours drawn so far stay. Each such clear lets the next group
    // cover the earlier ones whatever depth values they left behind.
    Luna3D::Clear(kClearDepth, 0xFFFFFFFF, kClearDepthFar2D, 0);
    LunaSprite3D::Rendering(targetBatch2);

    Luna3D::Clear(kClearDepth, 0xFFFFFFFF, kClearDepthFar2D, 0);
    LunaSprite3D::Rendering(cloudBillboard);
    LunaSprite3D::Rendering(bgBatch1);

    Luna3D::SetFilterEnable(false);
    Luna3D::Clear(kClearDepth, 0xFFFFFFFF, kClearDepthFar2D, 0);

    // The array order is the draw order, so moving an entry changes what blends over what. Blocks
    // come before waiting bullets, for example.
    const LSPRITE front[] = {effectBatch1, cloudBatch,  charachipBatch,  explodeBatch,
                             blockBatch,   bulletBatch, charastandBatch, effectBatch2};
    for (LSPRITE batch : front) LunaSprite3D::Rendering(batch);

    Luna3D::SetFilterEnable(true);
    // Launched crystal bullets switch to this batch, so they are drawn after the blocks and
    // characters of the front list. Filtering is on for this layer alone among the front ones.
    LunaSprite3D::Rendering(effectBatch3);
    Luna3D::SetFilterEnable(false);

    Luna3D::SetBlendingType(kBlendingSrcTimesInvDest);
    LunaSprite3D::Rendering(effectBatch4);
    // The blend mode is global state. Without this reset the numbers and text below would be drawn
    // with the mode meant for effectBatch4.
    Luna3D::SetBlendingType(kBlendingAlpha);

    // Numbers and text come last, so they lie over the effects.
    LunaSprite3D::Rendering(hsfontBatch);
    LunaFontSprite::Rendering(fontSprite);
    LunaSprite3D::Rendering(textBatch);

    Luna3D::EndScene();
}

void GameResources::SetBackgroundModel(int32_t id) {
    // Asking for the current model returns at once, which saves releasing and reading it again.
    if (id == backgroundModelId) return;
    backgroundModelId = id;
    // The old model must go before its handle is overwritten on the next line, or it could no
    // longer be released.
    LunaModelEx::Release(backgroundModel);
    backgroundModel = LoadBackgroundModel("build.x");
}
