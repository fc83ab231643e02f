// Textures, sprite batches, fonts, camera, light, fog and the backdrop model.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

class GameResources {
public:
    LSURFACE depthSurface = INVALID_HANDLE;

    static LTEXTURE bulletTexture, blockTexture, effectTexture, hsfontTexture, charastandTexture, charachipTexture,
        cloudTexture, explodeTexture, bgTexture;
    static LTEXTURE renderTarget1, renderTarget2, textTexture;

    static LSPRITE bulletBatch, blockBatch;
    static LSPRITE effectBatch1, effectBatch2, effectBatch3, effectBatch4;
    static LSPRITE hsfontBatch, charastandBatch, charachipBatch, cloudBatch, explodeBatch;
    static LSPRITE bgBatch0, bgBatch1, bgBatch2, bgBatch3;
    static LSPRITE targetBatch1, targetBatch2, textBatch;
    static LSPRITE3D cloudBillboard;
    static LFONTSPRITE fontSprite;
    static LFONT systemFont;
    static LCAMERA camera;
    static LMODEL backgroundModel;
    static int32_t backgroundModelId;

    void Load();
    void Release();
    // Every static handle empty again and the model id 0, as before the first Load.
    static void ResetHandles();
    void BeginBatches();
    void RenderBatches();
    void SetBackgroundModel(int32_t id);
};
