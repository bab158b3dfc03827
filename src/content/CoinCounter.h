#pragma once
// Shows the save's coin total on a HUD text, following it as the day's reward or a purchase
// changes it. Put it on the object with the Text.

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/SiblingComponent.h"
#include "platform/ui/Text.h"

namespace content {

class CoinCounter : public platform::Component {
public:
    void Awake() override { Update(); }
    void Update() override;

private:
    platform::SiblingComponent<platform::Text> text_;
    std::optional<std::int32_t> shown_;
};

}  // namespace content
