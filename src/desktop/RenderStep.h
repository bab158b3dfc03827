#pragma once
// The window's drawing as a step of the frame function: while a RenderStep lives, every
// Frame::Run draws the scene at its Render phase — after LateUpdate, before the audio mix and
// the end of the frame — so the picture is the frame's own state, objects destroyed in it and
// a scene being replaced included. Presenting stays with the caller, after Frame::Run returns.
//
// What a draw needs runs with it, in this order: the debug overlay is handed the pointer
// (when there is an input pump), DebugGui::Collect, then Renderer::DrawFrame.

namespace desktop {

class InputPump;
class Renderer;

class RenderStep {
public:
    // Both must outlive this; `pump` may be null (no pointer for the overlay).
    RenderStep(Renderer& renderer, InputPump* pump);
    ~RenderStep();
    RenderStep(const RenderStep&) = delete;
    RenderStep& operator=(const RenderStep&) = delete;

private:
    void Draw();

    Renderer& renderer_;
    InputPump* pump_;
    int stepId_;
};

}  // namespace desktop
