#pragma once
// The receive-new-prisoner task: the guard reads the newcomer's file, checks the belongings
// for contraband (the belongings view writes the verdict through the controller's
// SetTaskResult) and stamps the file; the scene's finish trigger or button calls CompleteTask.
// Running out of the task's time loses the day.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TMB_GameController;

class RecvNewPrsnrTaskController : public platform::Component {
public:
    std::string TaskStatement;
    // The verdict on the belongings: a forbidden item was left in them at the check.
    bool containdrugs = false;
    // The task's own countdown; 0:00 leaves whatever countdown runs (the level's) alone.
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    // Briefs the task, shows its panel and fills the belongings.
    void OnEnable() override;
    // Arms the task's countdown, when it has one.
    void Start() override;
    // Hides the task's panel and views when the task object goes.
    void OnDisable() override;

    void OpenBoxPanel();
    void OpenPrisonerFile();
    // Judges the task once: failed when contraband was left, completed otherwise.
    void CompleteTask();
    // The file is handed in and the verdict is on its way.
    bool Judged() const { return judged_; }
    void SetObjectiveText(const std::string& text);

private:
    platform::Ref<TMB_GameController> controller_;
    bool judged_ = false;
    bool timed_ = false;
};
