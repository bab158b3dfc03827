#pragma once
// The guard's health on the HUD: a bar that empties as he is hit and turns red when low, so a
// player in a fight sees the blows land before the day is lost.

#include "platform/character/Health.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace content {

class HealthBar : public platform::Component {
public:
    platform::Ref<platform::Image> fill;

    void Update() override;

private:
    // Found again only when the player changes or loses it: a search a frame was a visible
    // part of the headless day.
    platform::Ref<platform::GameObject> player_;
    platform::Ref<platform::Health> health_;
};

}  // namespace content
