/*
 * Checks the colour that RenderSettings::LightOnTopFaces() gives for upward faces, made up of the
 * ambient sky part and what a directional light adds. Tests set the ambient values through static
 * setters and create suns with MakeLight, then compare the result channel by channel.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class RenderSettingsTest : public WorldTest {
protected:
    static DirectionalLight* MakeLight(glm::vec3 euler, float intensity) {
        GameObject* object = GameObject::Create("Sun");
        object->transform()->SetEulerAngles(euler);
        DirectionalLight* light = object->AddComponent<DirectionalLight>();
        light->SetIntensity(intensity);
        return light;
    }
};

// The tolerance absorbs rounding from turning angles into directions.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

TEST_F(RenderSettingsTest, ByDefaultColoursShowAsTheyAre) {
    ExpectNear(RenderSettings::LightOnTopFaces(), glm::vec3(1.0f));
}

TEST_F(RenderSettingsTest, TopFacesTakeTheSkyAndTheLightBySteepness) {
    RenderSettings::SetAmbientSkyColor({0.4f, 0.2f, 0.1f});
    RenderSettings::SetAmbientIntensity(0.5f);
    RenderSettings::SetAmbientGroundColor({1.0f, 0.0f, 0.0f});  // faces down: unseen
    // Sky colour times intensity: 0.4 * 0.5 = 0.2 for red. The red ground colour adds nothing.
    ExpectNear(RenderSettings::LightOnTopFaces(), {0.2f, 0.1f, 0.05f});

    struct Case {
        glm::vec3 euler;
        float facing;
    };
    const Case cases[] = {
        {{90.0f, 0.0f, 0.0f}, 1.0f},   // straight down
        {{30.0f, 0.0f, 0.0f}, 0.5f},   // low sun
        {{0.0f, 0.0f, 0.0f}, 0.0f},    // along the ground
        {{-45.0f, 0.0f, 0.0f}, 0.0f},  // from below: no light on the top
    };
    for (const Case& c : cases) {
        DirectionalLight* sun = MakeLight(c.euler, 2.0f);
        sun->SetColor({1.0f, 0.5f, 0.0f});
        // The light adds colour * intensity * facing, where facing is the sine of the pitch and
        // not below 0. At 30 degrees that is (1, 0.5, 0), giving (1.2, 0.6, 0.05) in total, so the
        // sum is not capped at 1.
        ExpectNear(RenderSettings::LightOnTopFaces(),
                   glm::vec3(0.2f, 0.1f, 0.05f) + glm::vec3(2.0f, 1.0f, 0.0f) * c.facing);
        sun->SetEnabled(false);
        ExpectNear(RenderSettings::LightOnTopFaces(), {0.2f, 0.1f, 0.05f});
        // Removed so that the next row is lit by its own sun alone.
        Object::DestroyImmediate(sun->gameObject());
    }
}

TEST_F(RenderSettingsTest, NegativeIntensitiesAreZero) {
    RenderSettings::SetAmbientIntensity(-1.0f);
    // This sun points straight down, where a negative intensity that was kept would darken the
    // result below zero.
    DirectionalLight* sun = MakeLight({90.0f, 0.0f, 0.0f}, -3.0f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.0f);
    EXPECT_FLOAT_EQ(sun->intensity(), 0.0f);
    ExpectNear(RenderSettings::LightOnTopFaces(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace platform::test
