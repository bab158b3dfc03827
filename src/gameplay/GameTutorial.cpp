#include "gameplay/GameTutorial.h"

#include "VantorInteractive/Shared/SharedUtils.h"

void GameTutorial::PlayTutorial() {
    VantorInteractive::Shared::SharedUtils::ShowMessage_TMB("Tutorial started");
    started_ = true;
}
