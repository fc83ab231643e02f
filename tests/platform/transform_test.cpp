// Style transforms and the camera's projection and look-at.
#include <gtest/gtest.h>
#include <cmath>
#include "Luna3D.h"
#include "LunaStyle.h"
#include "luna_core.h"
#include "platform_fixture.h"

namespace platform_test {
namespace {

// Sends points and directions through the matrices that styles and cameras build and compares them
// with results worked out by hand. A w of 1 marks a point, which translation moves, and a w of 0 a
// direction, which it leaves alone. Angles are whole numbers in which 16384 is a quarter turn.
// Style and view matrices are read after TransformUpdate, which has to follow the calls that set
// them up.
struct Vec4 {
    float x, y, z, w;
};

// Element m[column * 4 + row] belongs to that column and row, so m[12] to m[14] hold the
// translation.
Vec4 Apply(const float* m, Vec4 v) {  // column-major
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

void ExpectNear(Vec4 got, Vec4 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
}

TEST(StyleTransform, RotationsComposeInCallOrderThenTranslate) {
    LunaStyle style;
    style.TransformInit();
    style.RotationX(16384);
    style.RotationZ(16384);
    style.Translation(10, 20, 30);
    style.TransformUpdate();
    ExpectNear(Apply(style.Matrix(), {0, 1, 0, 0}), {0, 0, 1, 0});  // X first: y -> z, then Z keeps it
    ExpectNear(Apply(style.Matrix(), {0, 0, 0, 1}), {10, 20, 30, 1});

    LunaStyle other;
    // The same turns in the other order: Z first takes +y to -x, which the X turn then leaves
    // alone. There is no TransformInit here, so a new style must already start without any turn or
    // shift.
    other.RotationZ(16384);
    other.RotationX(16384);
    other.TransformUpdate();
    ExpectNear(Apply(other.Matrix(), {0, 1, 0, 0}), {-1, 0, 0, 0});
}

using CameraTest = PlatformTest;

TEST_F(CameraTest, ProjectionMapsNearAndFarToDepthZeroAndOne) {
    LCAMERA camera = LunaCamera::Create();
    LunaCamera::CreateProjection(camera, 1.0471976f, 10.0f, 1000.0f, 4.0f / 3.0f);
    const float* p = luna::GetCamera(camera)->projection;
    Vec4 nearPoint = Apply(p, {0, 0, 10, 1});
    Vec4 farPoint = Apply(p, {0, 0, 1000, 1});
    // Depth is z / w, as after the perspective divide; it runs from 0 at the near plane, not from
    // -1.
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
}

TEST_F(CameraTest, LookAtFacesTheTargetAlongPlusZ) {
    LCAMERA camera = LunaCamera::Create();
    LunaCamera::TransformInit(camera);
    LunaCamera::LookAt(camera, {0, 0, -500}, {0, 0, 0});
    LunaCamera::TransformUpdate(camera);
    const float* view = luna::GetCamera(camera)->view;
    ExpectNear(Apply(view, {0, 0, 0, 1}), {0, 0, 500, 1});
    ExpectNear(Apply(view, {0, 10, 0, 1}), {0, 10, 500, 1});  // default up is +y
    ExpectNear(Apply(view, {10, 0, 0, 1}), {10, 0, 500, 1});  // left-handed: +x to the right
}

TEST_F(CameraTest, VerticalViewTakesZAsUpAndRotationTurnsAboutTheEye) {
    LCAMERA camera = LunaCamera::Create();
    LunaCamera::TransformInit(camera);
    // The eye looks straight down from 150 to -200, a distance of 350. That direction is parallel
    // to the default up, which therefore can't orient the picture.
    LunaCamera::LookAt(camera, {0, 150, -200}, {0, -200, -200});
    LunaCamera::TransformUpdate(camera);
    // The pointer is used again after the second TransformUpdate, so the update must write the new
    // view into the same array.
    const float* view = luna::GetCamera(camera)->view;
    ExpectNear(Apply(view, {0, -200, -200, 1}), {0, 0, 350, 1});
    ExpectNear(Apply(view, {0, 0, -190, 1}), {0, 10, 150, 1});  // +z is up on screen

    LunaCamera::RotationY(camera, 8192);
    LunaCamera::TransformUpdate(camera);
    ExpectNear(Apply(view, {0, -200, -200, 1}), {0, 0, 350, 1});  // still looking down from the same eye
    Vec4 turned = Apply(view, {0, 0, -190, 1});
    EXPECT_NEAR(std::hypot(turned.x, turned.y), 10.0f, 1e-3f);
    // The offset of 10 splits evenly over both axes, 10 * sin 45° = sqrt(50), about 7.07. The
    // absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::fabs(turned.x), std::sqrt(50.0f), 1e-3f);  // a 45 degree turn of the picture
}

TEST_F(CameraTest, ReleasedCameraIsIgnoredAndLightsAreNormalised) {
    LCAMERA camera = LunaCamera::Create();
    Luna3D::SetCamera(camera);
    EXPECT_EQ(luna::CurrentCamera(), camera);
    LunaCamera::Release(camera);
    // Releasing the current camera also clears the selection, so no stale handle stays current.
    EXPECT_EQ(luna::CurrentCamera(), INVALID_HANDLE);
    LunaCamera::LookAt(camera, {1, 2, 3}, {4, 5, 6});
    LunaCamera::TransformUpdate(INVALID_HANDLE);
    // Selecting a released camera must leave none selected.
    Luna3D::SetCamera(camera);
    EXPECT_EQ(luna::CurrentCamera(), INVALID_HANDLE);

    LunaLight::SetDirection(0, {1, -2, 1});
    const auto& light = luna::Light(0);
    EXPECT_NEAR(std::sqrt(light.direction.x * light.direction.x + light.direction.y * light.direction.y +
                          light.direction.z * light.direction.z),
                1.0f, 1e-6f);
    // The length of (1, -2, 1) is sqrt(6), so y becomes about -0.816.
    EXPECT_NEAR(light.direction.y, -2.0f / std::sqrt(6.0f), 1e-6f);
    LunaLight::SetDirection(9, {1, 0, 0});  // out of range: ignored
}

}  // namespace
}  // namespace platform_test
