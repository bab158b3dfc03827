#include "platform/render/RenderSettings.h"

#include <algorithm>

#include "platform/render/DirectionalLight.h"

namespace platform {

void RenderSettings::SetAmbientIntensity(float intensity) {
    intensity_ = std::max(intensity, 0.0f);
}

glm::vec3 RenderSettings::LightOnTopFaces() {
    glm::vec3 light = sky_ * intensity_;
    if (DirectionalLight* sun = DirectionalLight::main()) {
        // Lambert on a face whose normal is +y: the light travels along its direction, so
        // it falls on the face as much as it points down.
        float facing = std::max(-sun->direction().y, 0.0f);
        light += sun->color() * sun->intensity() * facing;
    }
    return light;
}

void RenderSettings::Reset() {
    sky_ = glm::vec3(1.0f);
    equator_ = glm::vec3(0.5f);
    ground_ = glm::vec3(0.25f);
    intensity_ = 1.0f;
}

}  // namespace platform
