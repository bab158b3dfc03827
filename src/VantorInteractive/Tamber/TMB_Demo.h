#pragma once
// Shortcuts for test buttons: the session's level operations and the store, each callable
// from a button's click without arguments of its own.

#include "platform/core/Component.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_Demo : public platform::Component {
public:
    void TaskComplete();
    void GameLoose(int index);
    void PauseTimer();
    void ResumeTimer();
    void SwitchPlayer(int index);
    // Opens the store with time running; warns when there is no store.
    void OpenStore();
};

}  // namespace VantorInteractive::Tamber::Controllers
