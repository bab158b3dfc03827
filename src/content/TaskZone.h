#pragma once
// A place on the floor where the guard does something: a trigger volume that tells when the
// guard walks in and out, and when the action (the on-screen "A" or E) is pressed inside.
//
// Task templates wire these events to the task controllers' operations, so each step of a
// task happens where the player sees its marker. Only colliders tagged "Player" count; the
// zone forgets a guard destroyed inside it. A zone switched off (hidden, or the component
// disabled) raises nothing; switched on with the guard inside, it announces him again.

#include "gameplay/DoorZone.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace content {

class TaskZone : public platform::Component {
public:
    platform::Event<>& OnGuardEnter() { return onEnter_; }
    platform::Event<>& OnGuardExit() { return onExit_; }
    platform::Event<>& OnAction() { return onAction_; }

    bool GuardInside() { return guards_.Occupied(); }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    DoorZone guards_;
    platform::Event<> onEnter_;
    platform::Event<> onExit_;
    platform::Event<> onAction_;
};

}  // namespace content
