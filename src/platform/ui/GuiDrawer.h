#pragma once
// Something that draws on the debug overlay. A component derives from this as well as from
// Component; DebugGui::Collect calls OnGUI on every active and enabled one, each frame.

namespace platform {

class GuiDrawer {
public:
    virtual ~GuiDrawer() = default;
    // Call DebugGui's drawing functions from here only.
    virtual void OnGUI() = 0;
};

}  // namespace platform
