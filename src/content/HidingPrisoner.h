#pragma once
// A prisoner hiding in one of the searched rooms. From above the player could see him at
// once, so his body stays undrawn while he hides; the room that finds him (its zone has both
// him and the guard in it) gives him away.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SubTaskHandler;

namespace content {

class HidingPrisoner : public platform::Component {
public:
    std::vector<platform::Ref<SubTaskHandler>> rooms;

    void OnEnable() override;
    void Update() override;
    bool Found() const;

private:
    void ShowBody(bool shown);
};

}  // namespace content
