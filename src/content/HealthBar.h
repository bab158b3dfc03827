#pragma once
// The guard's health on the HUD: a bar that empties as he is hit and turns red when low, so a
// player in a fight sees the blows land before the day is lost.

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/core/Ref.h"

namespace content {

class HealthBar : public platform::Component {
public:
    platform::Ref<platform::Image> fill;

    void Update() override;
};

}  // namespace content
