#pragma once
// The attendance task: the idle prisoners give way to walking ones, the cells open, the
// prisoners walk to the counter, the guard counts each of them against the task's countdown,
// and they walk back.
//
// The task's content drives the walk through the public operations, in this order: the guard
// reaching the attendance area calls SetTaskUIActive; then OpenCells and
// AssignAiWaypoints(true) send the prisoners to the counter; the guard at the counter gets the
// tablet and the counter pose (SePlayerTablet(true), SetCounterIKActive(true)); each prisoner
// passing the counter calls SetPrisonerCounter. The last one counted completes the task.
//
// Clean-up, when the task object is deactivated or destroyed, runs once: the cells close, the
// walking prisoners go, the tablet, panel, counters and counter pose are reset and the idle
// prisoners come back.
//
// The cells are worked door by door on their real state: OpenCells opens only the doors that
// are shut (or sliding shut) and remembers them; CloseCells shuts only those of them still
// open. A cell the guard opened by hand before the roll call stays open through it and after
// it, one he shut by hand during it stays shut, and a second CloseCells (the content's, then
// the clean-up's) does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CellDoorController;
class TMB_GameController;

class AttandanceTaskController : public platform::Component {
public:
    static constexpr float kResultDelay = 4.0f;

    std::string TaskStatement;
    // The walking prisoners; each carries an AI_behvCntrl.
    std::vector<platform::Ref<platform::GameObject>> AIList;
    std::int32_t TotalPrisoners = 0;
    std::int32_t CountedPrisoners = 0;
    // The task's countdown; 0:00 leaves whatever countdown runs (the level's) alone.
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    // Briefs the task, shows the counters and swaps the idle prisoners and doors out.
    void OnEnable() override;
    // Arms the task's countdown.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetTaskUIActive();
    void OpenCells();
    void CloseCells();
    // true: every prisoner walks the path to the counter; false: the path back.
    void AssignAiWaypoints(bool firstpathslct);
    void SePlayerTablet(bool state);
    void SetCounterIKActive(bool state);
    void SetObjectiveText(const std::string& text);
    // Counts one prisoner; ignored once all are counted or the countdown ran out.
    void SetPrisonerCounter();
    void DestoyAIs();

private:
    void CleanUp();

    platform::Ref<TMB_GameController> controller_;
    // The doors OpenCells opened, for CloseCells to shut again.
    std::vector<platform::Ref<CellDoorController>> openedCells_;
    bool finished_ = false;
    bool timed_ = false;
    bool cleanedUp_ = false;
};
