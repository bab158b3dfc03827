#pragma once
// Makes a swing door solid while it is shut: the leaves turn in the model, but what stops a
// character is a wall box across the doorway that this component turns on and off with the
// door's state.
//
// Opening, the box drops as soon as the leaves stand far enough apart for a character to pass
// between them (passWidth), not when they finish turning: a guard who walks on while the door
// swings would otherwise stand in the frame against nothing he can see. Closing, it lets go at
// once and comes back when the leaves are shut, but never onto a character still in the
// doorway, who would be thrown out of it by the push.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"

class InterDoorController;

namespace content {

class SwingDoorBlocker : public platform::Component {
public:
    platform::Ref<InterDoorController> door;
    platform::Ref<platform::BoxCollider> wall;
    // The widest character with a little room to spare.
    float passWidth = 0.95f;

    void Update() override;

    // How wide the gap between the leaves is now, across the doorway (the wall's width).
    float Opening() const;

private:
    bool SomeoneInTheDoorway() const;
};

}  // namespace content
