/*
 * Checks how a Camera maps ground points to pixels and back, and which camera Camera::main() picks
 * when several exist. MakeCamera puts each one on its own object in the fixture's world, so the
 * order of the calls is the order of creation.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using CameraTest = WorldTest;

// The size is half the visible height in world units.
Camera* MakeCamera(const std::string& name, glm::vec3 position, float size) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(size);
    return camera;
}

TEST_F(CameraTest, MapsTheGroundAroundItsPositionWithZUpOnScreen) {
    Camera* camera = MakeCamera("Camera", {10.0f, 30.0f, 20.0f}, 5.0f);
    const glm::vec2 viewport(1280.0f, 720.0f);
    // A size of 5 shows 10 units over 720 pixels, hence 72 pixels per unit.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(viewport), 72.0f);
    struct Case {
        glm::vec2 ground;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {{10.0f, 20.0f}, {640.0f, 360.0f}},  // under the camera: the centre
        {{10.0f, 25.0f}, {640.0f, 0.0f}},    // orthographicSize ahead: the top edge
        {{10.0f, 15.0f}, {640.0f, 720.0f}},  // and behind: the bottom edge
        {{11.0f, 20.0f}, {712.0f, 360.0f}},  // +x to the right
        {{10.0f - 640.0f / 72.0f, 20.0f}, {0.0f, 360.0f}},
    };
    // A ground point is (x, z), and screen y grows downwards: z = 25 is 5 units ahead, 5 * 72 =
    // 360 pixels above the centre, so y is 0. Mapping back must return the starting point.
    for (const Case& c : cases) {
        glm::vec2 screen = camera->WorldToScreen(c.ground, viewport);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        glm::vec2 back = camera->ScreenToWorld(screen, viewport);
        EXPECT_NEAR(back.x, c.ground.x, 1e-4f);
        EXPECT_NEAR(back.y, c.ground.y, 1e-4f);
    }
    // Rotation is ignored: the map never turns.
    camera->transform()->SetEulerAngles({90.0f, 45.0f, 0.0f});
    glm::vec2 turned = camera->WorldToScreen({11.0f, 20.0f}, viewport);
    EXPECT_NEAR(turned.x, 712.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 360.0f, 1e-3f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* off = MakeCamera("Off", {}, 1.0f);
    off->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden", {}, 1.0f);
    hidden->gameObject()->SetActive(false);
    Camera* second = MakeCamera("Second", {}, 1.0f);
    Camera* third = MakeCamera("Third", {}, 1.0f);
    // The two earlier cameras are skipped for different reasons, one disabled and one on an
    // inactive object.
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), third);
    // Enabled last yet chosen over Third: creation order counts, not the time of enabling.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
}

}  // namespace
}  // namespace platform::test
