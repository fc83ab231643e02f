// Models without a GPU: the file must exist; translations and renders are recorded.
#include "Luna.h"
#include "LunaFile.h"
#include "LunaModelEx.h"
#include "headless_state.h"

namespace luna::headless {

namespace {
struct ModelObject {
    bool live = false;
    std::string file;
    std::string effect;
};

std::vector<ModelObject> g_models;

ModelObject* Find(LMODEL model) { return FindLive(g_models, model); }
}  // namespace

std::string ModelFile(LMODEL model) {
    ModelObject* object = Find(model);
    return object ? object->file : std::string();
}

void ResetModels() { g_models.clear(); }

}  // namespace luna::headless

namespace hl = luna::headless;

LMODEL LunaModelEx::CreateFromFile(const char* file, int, int, int, int) {
    if (!file || !*file) return INVALID_HANDLE;
    std::vector<uint8_t> bytes;
    if (!LunaFile::Load(file, bytes)) {
        Luna::LogError(std::string("model not loaded: ") + file);
        return INVALID_HANDLE;
    }
    return luna::AddLive(hl::g_models, hl::ModelObject{true, file, ""});
}

void LunaModelEx::SetShader(LMODEL model, const char* effectFile, uint32_t, int) {
    if (auto* object = hl::Find(model)) object->effect = effectFile ? effectFile : "";
}

void LunaModelEx::TransformInit(LMODEL) {}

void LunaModelEx::Translation(LMODEL model, float x, float y, float z) {
    if (hl::Find(model)) hl::Record(LunaRenderEvent::ModelTranslation, model, 0, 0, x, y, z);
}

void LunaModelEx::TransformUpdate(LMODEL, float, bool, int) {}

void LunaModelEx::Rendering(LMODEL model) {
    if (hl::Find(model)) hl::Record(LunaRenderEvent::ModelRender, model);
}

void LunaModelEx::Release(LMODEL model) {
    if (auto* object = hl::Find(model)) *object = hl::ModelObject{};
}
