#pragma once
// A light from far away (the sun, the yard floodlights): a colour, an intensity and the
// direction its object's transform faces.
//
// The renderer lights the tops of world shapes by it; the first enabled light on an active
// object is the one used.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class DirectionalLight : public Component {
public:
    // Kept in TypeRegistry<DirectionalLight>, so finding the light needs no world search.
    DirectionalLight();
    ~DirectionalLight() override;

    float intensity() const { return intensity_; }
    // Negative intensities are taken as 0.
    void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    glm::vec3 color() const { return color_; }
    void SetColor(glm::vec3 color) { color_ = color; }

    // Where the light travels: the transform's forward direction.
    glm::vec3 direction() const;

    static DirectionalLight* main();

private:
    float intensity_ = 1.0f;
    glm::vec3 color_{1.0f};
};

}  // namespace platform
