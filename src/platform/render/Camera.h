#pragma once
// The view the renderer draws the world with: orthographic, looking straight down.
//
// The camera centres the view on its object's world (x, z) and shows orthographicSize world
// units from the centre to the top and bottom edges; the sides follow the viewport's shape.
// On screen +x runs right and +z runs up. The rotation is ignored: the map never turns, so
// "up" on the keyboard is always "up" on the screen.
//
// The active camera is the first enabled camera on an active object; with none the renderer
// draws only the UI, over black.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class Camera : public Component {
public:
    // Kept in TypeRegistry<Camera>, so finding the active camera needs no world search.
    Camera();
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    // Must be positive.
    void SetOrthographicSize(float size);
    glm::vec4 backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(glm::vec4 color) { backgroundColor_ = color; }

    static Camera* main();

    // Viewport pixels per world unit for a viewport of the given size in pixels.
    float PixelsPerUnit(glm::vec2 viewport) const;
    // A ground point (world x, z) to viewport pixels (y down), and back.
    glm::vec2 WorldToScreen(glm::vec2 ground, glm::vec2 viewport) const;
    glm::vec2 ScreenToWorld(glm::vec2 screen, glm::vec2 viewport) const;

private:
    glm::vec2 Centre() const;

    float orthographicSize_ = 10.0f;
    glm::vec4 backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace platform
