#include "content/CanvasMatchedCamera.h"

#include "platform/render/Camera.h"

namespace content {

void CanvasMatchedCamera::LateUpdate() {
    platform::Camera* camera = camera_.Get(*this);
    if (!camera || !canvas_) return;
    const float scale = canvas_->scaleFactor();
    const float halfCanvas = canvas_->referenceResolution().y * 0.5f * scale;
    if (scale <= 0.0f || halfCanvas <= 0.0f) return;
    // The view's half height in pixels over the canvas's half height in pixels.
    camera->SetOrthographicSize(unitsToTop_ * (canvas_->screenSize().y * 0.5f) / halfCanvas);
}

}  // namespace content
