#pragma once
// The loading screen's spinning icon: dots on a ring, the brightest one running round and the
// ones behind it fading, as UI rectangles do not turn. It runs on real time, so it keeps its
// pace whatever the game's time scale.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace content {

class LoadingSpinner : public platform::Component {
public:
    // Clockwise from the top.
    std::vector<platform::Ref<platform::Image>> dots;
    float turnsPerSecond = 0.9f;

    void Update() override;

private:
    float turn_ = 0.0f;  // 0 to 1: where the brightest dot is
};

}  // namespace content
