#pragma once
// Makes a swing door solid while it is shut: the leaves turn in the model, but what stops a
// character is a wall box across the doorway that this component turns on and off with the
// door's state. The box stays on while the leaves open and drops once they stand open, so
// nobody slips through half-open leaves; a door turning shut lets go at once.

#include "platform/physics/BoxCollider.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class InterDoorController;

namespace content {

class SwingDoorBlocker : public platform::Component {
public:
    platform::Ref<InterDoorController> door;
    platform::Ref<platform::BoxCollider> wall;

    void Update() override;
};

}  // namespace content
