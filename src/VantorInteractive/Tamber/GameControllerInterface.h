#pragma once
// What the session asks of the running gameplay scene's controller.
//
// The controller itself belongs to the game (a layer above the kit); the session reaches it
// through this interface, which the game's TMB_GameController implements.

#include "platform/core/Component.h"

namespace VantorInteractive::Tamber::Generic {

class GameControllerInterface : public platform::Component {
public:
    // reasonIndex 0 asks whether the day is won; a positive index names why it is lost.
    virtual void CheckLevelStatus(int reasonIndex) = 0;
    virtual void SwitchPlayer(int index, bool active) = 0;
};

}  // namespace VantorInteractive::Tamber::Generic
