#include "content/DayBot.h"

#include <string>

#include "VantorInteractive/Tamber/SaveData.h"
#include "content/AttendanceMachine.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiQuery.h"

namespace content {
namespace {

using platform::Input;

bool Shown(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// The random task if one runs, else the scheduled one (sign-in or sign-out).
platform::GameObject* CurrentTask(TMB_GameController& gc) {
    if (!gc.SchedulerInstance) return nullptr;
    if (gc.SchedulerInstance->CrntRandmTaskRef) return gc.SchedulerInstance->CrntRandmTaskRef.Get();
    return gc.SchedulerInstance->CrntSchdTaskRef.Get();
}

}  // namespace

void DayBot::Update() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || finished_) return;
    if (pressing_) {
        Input::SetButton("A", false);
        pressing_ = false;
    }
    waited_ += platform::Time::UnscaledDeltaTime();
    if (Shown(gc->Interface.LevelComplete)) return Finish("won");
    if (Shown(gc->Interface.LevelFailed)) return Finish("lost");
    if (waited_ > kGiveUpSeconds) return Finish("given up");
    // Panels first: a player reads, then presses.
    if (ClickWhenShown("LevelBrief", "BriefOkButton")) return;
    if (ClickWhenShown("TaskComplete", "TaskCompleteContinue")) return;
    if (ClickWhenShown("TaskFailed", "TaskFailedContinue")) return;
    WalkToTheTask();
}

bool DayBot::ClickWhenShown(const char* panel, const char* button) {
    platform::GameObject* p = platform::GameObject::Find(panel);
    if (!p) return false;
    Input::SetAnalog(platform::Axis::Horizontal, 0);
    Input::SetAnalog(platform::Axis::Vertical, 0);
    platform::UiQuery::Click(button);
    return true;
}

void DayBot::WalkToTheTask() {
    TMB_GameController& gc = *TMB_GameController::Current();
    platform::GameObject* task = CurrentTask(gc);
    if (!task || !gc.MainPlayer) return;
    glm::vec3 offset = task->transform()->position() - gc.MainPlayer->transform()->position();
    offset.y = 0.0f;
    auto* station = task->GetComponent<AttendanceMachine>();
    if (station && station->GuardInside() && glm::length(offset) < 0.5f) {
        Input::SetAnalog(platform::Axis::Horizontal, 0);
        Input::SetAnalog(platform::Axis::Vertical, 0);
        Input::SetButton("A", true);
        pressing_ = true;
        return;
    }
    if (glm::length(offset) < 0.05f) return;
    glm::vec3 direction = glm::normalize(offset);
    Input::SetAnalog(platform::Axis::Horizontal, direction.x);
    Input::SetAnalog(platform::Axis::Vertical, direction.z);
}

void DayBot::Finish(const char* outcome) {
    finished_ = true;
    Input::SetAnalog(platform::Axis::Horizontal, 0);
    Input::SetAnalog(platform::Axis::Vertical, 0);
    using VantorInteractive::Tamber::Generic::SaveData;
    std::string summary = std::string("Bot: day ") + outcome;
    if (SaveData::Instance)
        summary += "; saved level " + std::to_string(SaveData::Instance->Level) + ", coins " +
                   std::to_string(SaveData::Instance->Coins);
    platform::Log::Info(summary);
    // Leave the result on screen a moment, then end the run.
    Invoke(
        "quit", [] { platform::Application::Quit(); }, 0.0f);
}

}  // namespace content
