// Models without a GPU: the file must exist and read as the real backend
// reads it (the meshes are let go); translations and renders are recorded.
#include <new>
#include <stdexcept>

#include "Luna.h"
#include "LunaFile.h"
#include "LunaModelEx.h"
#include "headless_state.h"
#include "xfile_reader.h"

namespace luna::headless {

namespace {
struct ModelObject {
    bool live = false;
    std::string file;
    std::string effect;
};

// Model handles are looked up in this list, so a released model leaves its slot in place and the
// others do not move.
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

// The integer parameters are ignored. A null or empty name is refused without a log line; the
// later failures are logged.
LMODEL LunaModelEx::CreateFromFile(const char* file, int, int, int, int) {
    if (!file || !*file) return INVALID_HANDLE;
    try {
        std::vector<uint8_t> bytes;
        if (!LunaFile::Load(file, bytes)) {
            Luna::LogError(std::string("model not loaded: ") + file);
            return INVALID_HANDLE;
        }
        // Filled only because the reader needs somewhere to put its result; freed on return.
        std::vector<luna::MeshData> meshes;
        std::string why;
        if (!luna::ReadXFile(bytes.data(), bytes.size(), meshes, why)) {
            Luna::LogError(std::string("model not loaded: ") + file + " (" + why + ")");
            return INVALID_HANDLE;
        }
        // Keeps the name as the caller gave it, not the place where the file was found.
        return luna::AddLive(hl::g_models, hl::ModelObject{true, file, ""});
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    // Reached only from the two empty handlers, since each path through the try block that does
    // not throw returns.
    Luna::LogError(std::string("model not loaded: ") + file + " (out of memory)");
    return INVALID_HANDLE;
}

void LunaModelEx::SetShader(LMODEL handle, const char* effectFile, uint32_t, int) {
    // A null effect name clears the stored one.
    if (auto* object = hl::Find(handle)) object->effect = effectFile ? effectFile : "";
}

void LunaModelEx::TransformInit(LMODEL) {}

// Records the position at once and stores nothing in the model, so TransformInit and
// TransformUpdate have nothing to do here.
void LunaModelEx::Translation(LMODEL handle, float x, float y, float z) {
    if (hl::Find(handle)) hl::Record(LunaRenderEvent::ModelTranslation, handle, 0, 0, x, y, z);
}

void LunaModelEx::TransformUpdate(LMODEL, float, bool, int) {}

// The event carries only the handle; the position is in the translation events recorded before it.
void LunaModelEx::Rendering(LMODEL handle) {
    if (hl::Find(handle)) hl::Record(LunaRenderEvent::ModelRender, handle);
}

void LunaModelEx::Release(LMODEL handle) {
    // Overwriting with a default object clears live and both names together.
    if (auto* object = hl::Find(handle)) *object = hl::ModelObject{};
}
