#pragma once
// Lets the action press a button of the gameplay screen: while the button shows, E, a game
// controller's A and the on-screen "A" press it as a click would. For buttons that come up
// while the day is played (the parcel's pick-up), whose keys stay the guard's, so a player on
// the keyboard or a controller can still press them. Put it on the object that carries the
// Button.

#include "platform/core/Component.h"

namespace content {

class ActionShortcut : public platform::Component {
public:
    void Update() override;
};

}  // namespace content
