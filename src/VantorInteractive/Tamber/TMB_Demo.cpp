/*
 * Forwards button clicks to the GameManager session and keeps no state of its own. The store is
 * reached differently: its static instance can be absent, so OpenStore tests it first and logs a
 * warning instead of calling through null.
 */
#include "VantorInteractive/Tamber/TMB_Demo.h"

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/TMB_StoreManager.h"
#include "platform/core/Log.h"

namespace VantorInteractive::Tamber::Controllers {

using Generic::GameManager;

void TMB_Demo::TaskComplete() {
    GameManager::Instance().ObjectiveComplete();
}

void TMB_Demo::GameLoose(int index) {
    GameManager::Instance().GameLoose(index);
}

void TMB_Demo::PauseTimer() {
    GameManager::Instance().PauseTimer();
}

void TMB_Demo::ResumeTimer() {
    GameManager::Instance().ResumeTimer();
}

void TMB_Demo::SwitchPlayer(int index) {
    GameManager::Instance().SwitchPlayer(index, true);
}

void TMB_Demo::OpenStore() {
    if (TMB_StoreManager::Instance)
        TMB_StoreManager::Instance->OpenStore(false);
    else
        platform::Log::Warning("StoreManager Instace not found !");
}

}  // namespace VantorInteractive::Tamber::Controllers
