#pragma once
// The scene's ambient light: sky, equator and ground colours and their intensity.
//
// Seen from above, the tops of shapes face the sky: they take the sky colour, plus the main
// directional light by how steeply it falls on them. The equator and ground colours are kept
// for surfaces that face sideways or down, which a top-down view never shows, so content can
// set the full set as lighting setups usually carry it. Process-wide, like the scene's
// lighting in the engines this imitates; a scene that wants other light sets it when built.

#include <glm/glm.hpp>

namespace platform {

class RenderSettings {
public:
    static glm::vec3 ambientSkyColor() { return sky_; }
    static void SetAmbientSkyColor(glm::vec3 color) { sky_ = color; }
    static glm::vec3 ambientEquatorColor() { return equator_; }
    static void SetAmbientEquatorColor(glm::vec3 color) { equator_ = color; }
    static glm::vec3 ambientGroundColor() { return ground_; }
    static void SetAmbientGroundColor(glm::vec3 color) { ground_ = color; }
    static float ambientIntensity() { return intensity_; }
    // Negative intensities are taken as 0.
    static void SetAmbientIntensity(float intensity);

    // What an upward-facing surface receives: the ambient sky light and the main directional
    // light, per channel; 1 shows a colour as it is. Not clamped, so a bright scene can wash
    // colours out; the renderer clamps the lit colour.
    static glm::vec3 LightOnTopFaces();

    // Back to the defaults: white sky at full intensity and no light needed to see colours
    // as they are.
    static void Reset();

private:
    static inline glm::vec3 sky_{1.0f};
    static inline glm::vec3 equator_{0.5f};
    static inline glm::vec3 ground_{0.25f};
    static inline float intensity_ = 1.0f;
};

}  // namespace platform
