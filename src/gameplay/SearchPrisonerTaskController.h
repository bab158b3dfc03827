#pragma once
// The search task: a prisoner hides in one of several highlighted zones (SubTaskHandler) and
// the guard searches them one by one against the task's countdown. The occupied zone
// completes the task; running out of time fails it.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class TMB_GameController;

class SearchPrisonerTaskController : public platform::Component {
public:
    static constexpr float kFoundDelay = 3.0f;
    // A search given up fails the way a time-out does.
    static constexpr float kGivenUpDelay = 1.0f;

    std::string TaskStatement;
    // Its children are the hiding places; each lies inside one of the zones.
    platform::Ref<platform::Transform> EnmyHideSpwnPoints;
    platform::Ref<platform::GameObject> HiddingPrisoner;
    // Kept with the task's set-up; the zones keep their own.
    bool PrisonerDetected = false;
    bool PlayerDetected = false;
    // The search's countdown; 0:00 leaves whatever countdown runs (the level's) alone.
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    // Briefs the task and shows its panel.
    void OnEnable() override;
    // Hides the prisoner in a random place, then arms the countdown.
    void Start() override;
    // Hides the task's panel when the task object goes.
    void OnDisable() override;

    // Moves the prisoner to a hiding place drawn at random and shows it.
    void SetPrisonerPosition();
    // Ends the search once: found (true) completes the task; false gives it up, which fails it
    // rather than leaving a stopped countdown with no result. A call after the countdown ran
    // out changes nothing: the time-out has already failed the task.
    void CompleteTask(bool taskresult);

private:
    platform::Ref<TMB_GameController> controller_;
    bool ended_ = false;
    bool timed_ = false;
};
