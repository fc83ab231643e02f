// Cameras, the directional lights and the fog settings.
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "Luna3D.h"
#include "luna_core.h"

namespace luna {

namespace {
// Keeps the cameras, the current camera, eight lights and one fog state as globals, with cameras
// reached through handles. A camera starts with a default projection and an identity view. LookAt
// and RotationY only record a pose; the view matrix changes when TransformUpdate turns that pose
// into one, so it has to be called after them. Calls with a handle that has no live camera do
// nothing.
std::vector<CameraObject> g_cameras;
LCAMERA g_current = INVALID_HANDLE;
LightState g_lights[8];
FogState g_fog;

// Copies the sixteen floats in glm's own memory order, which is column by column.
void Store(const glm::mat4& matrix, float* m) { std::memcpy(m, glm::value_ptr(matrix), sizeof(float) * 16); }
glm::vec3 Vec(const CVector3& v) { return {v.x, v.y, v.z}; }

void Identity(CameraObject& camera) { Store(glm::mat4(1.0f), camera.view); }
}  // namespace

// The pointer leads into g_cameras, so do not keep it across Create, which may grow the vector, or
// ResetCameras, which empties it.
CameraObject* GetCamera(LCAMERA camera) { return FindLive(g_cameras, camera); }

LCAMERA CurrentCamera() { return GetCamera(g_current) ? g_current : INVALID_HANDLE; }
// A handle without a live camera clears the selection; the previous camera does not stay current.
void SetCurrentCamera(LCAMERA camera) { g_current = GetCamera(camera) ? camera : INVALID_HANDLE; }

void ResetCameras() {
    g_cameras.clear();
    g_current = INVALID_HANDLE;
    for (auto& light : g_lights) light = LightState{};
    g_fog = FogState{};
}

// A bad index gets a spare light, reset to defaults on each such call, so callers can use the
// reference without a test and writes to it do not reach the real lights.
LightState& Light(int index) {
    static LightState spare;
    if (index < 0 || index >= 8) {
        spare = LightState{};
        return spare;
    }
    return g_lights[index];
}

FogState& Fog() { return g_fog; }

}  // namespace luna

using luna::CameraObject;

LCAMERA LunaCamera::Create() {
    CameraObject camera{};
    camera.live = true;
    // The default is a field of view of 60 degrees (1.0471976 radians), left-handed, with depth
    // from 0 to 1.
    luna::Store(glm::perspectiveLH_ZO(1.0471976f, 4.0f / 3.0f, 1.0f, 1000.0f), camera.projection);
    luna::Identity(camera);
    return luna::AddLive(luna::g_cameras, CameraObject(camera));
}

void LunaCamera::CreateProjection(LCAMERA camera, float fovY, float nearZ, float farZ, float aspect) {
    CameraObject* object = luna::GetCamera(camera);
    // The negated comparisons also turn away NaN. Rejected values leave the old projection in
    // place.
    if (!object || !(fovY > 0.0f) || !(aspect > 0.0f) || !(farZ > nearZ) || !(nearZ > 0.0f)) return;
    luna::Store(glm::perspectiveLH_ZO(fovY, aspect, nearZ, farZ), object->projection);
}

void LunaCamera::TransformInit(LCAMERA camera) {
    CameraObject* object = luna::GetCamera(camera);
    if (!object) return;
    object->eye = {0, 0, -1};
    object->at = {0, 0, 0};
    object->up = {0, 1, 0};
    object->rotationY = 0;
    luna::Identity(*object);
}

void LunaCamera::LookAt(LCAMERA camera, const CVector3& eye, const CVector3& at, const CVector3& up) {
    CameraObject* object = luna::GetCamera(camera);
    if (!object) return;
    object->eye = eye;
    object->at = at;
    object->up = up;
}

void LunaCamera::RotationY(LCAMERA camera, int32_t angle) {
    // Angles add up over calls; TransformInit sets the sum back to 0.
    if (CameraObject* object = luna::GetCamera(camera)) object->rotationY += angle;
}

// The extra rotation turns the camera about the vertical axis through its
// eye: the view direction and the up vector are turned, the eye stays.
void LunaCamera::TransformUpdate(LCAMERA camera) {
    CameraObject* object = luna::GetCamera(camera);
    if (!object) return;
    glm::vec3 eye = luna::Vec(object->eye);
    glm::vec3 direction = luna::Vec(object->at) - eye;
    // With eye and target in one place there is no direction to normalise, and the division by
    // zero would put NaN into the view, so +z is used.
    if (glm::dot(direction, direction) < 1e-12f) direction = {0, 0, 1};
    direction = glm::normalize(direction);
    glm::vec3 up = luna::Vec(object->up);
    if (glm::dot(up, up) < 1e-12f) up = {0, 1, 0};
    // An up vector parallel to the view direction gives no sideways axis. Looking straight down,
    // direction.y is -1 and up becomes +z; looking straight up, it becomes -z.
    if (glm::length(glm::cross(direction, glm::normalize(up))) < 1e-6f) up = {0, 0, -direction.y};
    glm::mat4 turn = glm::rotate(glm::mat4(1.0f), luna::AngleToRadians(object->rotationY), glm::vec3(0, 1, 0));
    direction = glm::vec3(turn * glm::vec4(direction, 0.0f));
    up = glm::vec3(turn * glm::vec4(up, 0.0f));
    luna::Store(glm::lookAtLH(eye, eye + direction, up), object->view);
}

void LunaCamera::Release(LCAMERA camera) {
    CameraObject* object = luna::GetCamera(camera);
    if (!object) return;
    object->live = false;
    // Clears the selection too, so a released handle does not stay current.
    if (luna::g_current == camera) luna::g_current = INVALID_HANDLE;
}

void LunaLight::SetLightType(int light, int type) {
    if (light >= 0 && light < 8) luna::Light(light).type = type;
}

void LunaLight::SetDirection(int light, const CVector3& direction) {
    if (light < 0 || light >= 8) return;
    glm::vec3 d = luna::Vec(direction);
    float length = glm::length(d);
    // A vector too short to normalise leaves the old direction; (0, -2, 0) is stored as (0, -1,
    // 0).
    if (!(length > 1e-12f)) return;
    d /= length;
    luna::Light(light).direction = {d.x, d.y, d.z};
}

void LunaLight::SetColor(int light, float r, float g, float b) {
    if (light < 0 || light >= 8) return;
    auto& state = luna::Light(light);
    state.r = r;
    state.g = g;
    state.b = b;
}
