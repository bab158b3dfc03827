#pragma once
// Keeps the world drawn at a fixed scale against a canvas: `unitsToTop` world units from the
// view's centre to the canvas's top edge, whatever the window's shape. The camera alone keeps
// its height, while the canvas shrinks to fit a narrow window, so a model placed between two
// panels would grow over them. Put it on the camera's object.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SiblingComponent.h"

namespace content {

class CanvasMatchedCamera : public platform::Component {
public:
    CanvasMatchedCamera(platform::Ref<platform::Canvas> canvas, float unitsToTop)
        : canvas_(canvas), unitsToTop_(unitsToTop) {}

    // Before the render step, which reads the camera.
    void LateUpdate() override;

private:
    platform::SiblingComponent<platform::Camera> camera_;
    platform::Ref<platform::Canvas> canvas_;
    float unitsToTop_;
};

}  // namespace content
