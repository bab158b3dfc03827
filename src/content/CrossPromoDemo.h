#pragma once
// The component that runs the scene "CrossPromoDemo" (see CrossPromoDemoScene.h): it starts
// the cross-promotion, waits for every format's creatives, then shows the formats in turn and
// says on screen which one is up.

#include <string>
#include <vector>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace content {

class CrossPromoDemo : public platform::Component {
public:
    // How long the demo waits for the creatives before it says the server did not send them.
    static constexpr float kReadyTimeoutSeconds = 60.0f;

    platform::Ref<platform::Text> Caption;
    // Every format shown so far, in order.
    std::vector<VantorInteractive::Shared::AdTypes> shown;

    void Start() override;

private:
    platform::Routine Run();
    bool Show(VantorInteractive::Shared::AdTypes format);
    void Hide(VantorInteractive::Shared::AdTypes format);
    void SetCaption(const std::string& text);
};

}  // namespace content
