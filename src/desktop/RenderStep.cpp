#include "desktop/RenderStep.h"

#include "desktop/InputPump.h"
#include "desktop/Renderer.h"
#include "platform/app/Frame.h"
#include "platform/ui/DebugGui.h"

namespace desktop {

RenderStep::RenderStep(Renderer& renderer, InputPump* pump)
    : renderer_(renderer),
      pump_(pump),
      stepId_(platform::Frame::AddStep(platform::FramePhase::Render, [this] { Draw(); })) {}

// Removing an id an engine reset already cleared is harmless.
RenderStep::~RenderStep() {
    platform::Frame::RemoveStep(stepId_);
}

void RenderStep::Draw() {
    if (pump_) pump_->FeedDebugGui();
    platform::DebugGui::Collect();
    renderer_.DrawFrame();
}

}  // namespace desktop
