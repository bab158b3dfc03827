// Task flow (results, next task) and the task interface the task controllers drive.
//
// The task interface reaches components of the task objects and the prison's furniture (hand
// poses, cell doors, parcel views, the receive and parcel task controllers).

#include <string>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "gameplay/BoxCheckingTaskController.h"
#include "gameplay/BoxITemsController.h"
#include "gameplay/CellDoorController.h"
#include "gameplay/PlayerIK.h"
#include "gameplay/RecvNewPrsnrTaskController.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"

using namespace VantorInteractive::Tamber::Generic;
using VantorInteractive::Tamber::Controllers::TMB_SFXController;

namespace {
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayEffect(SoundType type) {
    if (GameManager::Instance().IsSFXControllerAvailable())
        TMB_SFXController::Instance->PlaySingleSFX(type);
}

void SetNumber(const platform::Ref<platform::Text>& text, int value) {
    if (text) text->SetText(std::to_string(value));
}

// A missing object and a missing component both come back as null, so callers need a single test.
template <class T>
T* ComponentOf(const platform::Ref<platform::GameObject>& object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// Looked up afresh at each call, because the scheduler's task changes during the day. Null covers
// three cases: no gameplay controller bound, no scheduler assigned, or no current task.
platform::GameObject* CurrentRandomTask() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || !gc->SchedulerInstance) return nullptr;
    return gc->SchedulerInstance->CrntRandmTaskRef.Get();
}
}  // namespace

void TMB_GameController::SetCurrentTaskUI(TaskTypes taskname, bool uistate) {
    // Stays null for a task type that has no panel; the call then changes nothing, CrnTask
    // included.
    const platform::Ref<platform::GameObject>* panel = nullptr;
    switch (taskname) {
        case TaskTypes::PrisonerAttandanceTask:
            panel = &AttandanceUI;
            break;
        case TaskTypes::ReceiveNewPrisonerTask:
            panel = &RecPrsnrUI;
            break;
        case TaskTypes::BoxCheckingTask:
            panel = &BoxCheckUI;
            break;
        case TaskTypes::SearchPrisonerTask:
            panel = &SrchPrisonerUI;
            break;
        case TaskTypes::StopRiotTask:
            panel = &StopRiotUI;
            break;
    }
    if (!panel) return;
    SetShown(*panel, uistate);
    // Set when hiding a panel as well as when showing one. RecordResult files its verdict under
    // this type, so it must name the task being judged.
    CrnTask = taskname;
}

// The verdict is recorded at once, while the panel waits out the delay, so DayReport already
// includes the task in the meantime.
void TMB_GameController::CompleteTask(float taskcompletetime) {
    RecordResult(TaskFailCause::None);
    StartRoutine(TaskCompleted(taskcompletetime));
    PlayEffect(SoundType::LevelComplete);
}

// A failure reported without a cause is filed as Unfinished.
void TMB_GameController::FailedTask(float taskcompletetime) {
    FailedTask(taskcompletetime, TaskFailCause::Unfinished);
}

void TMB_GameController::FailedTask(float taskcompletetime, TaskFailCause cause) {
    RecordResult(cause);
    StartRoutine(TaskFailed(taskcompletetime));
    PlayEffect(SoundType::LevelFailed);
}

// Only the first verdict on a task enters the day's list; StartNextTask opens the way for the next
// one. If a task fails and is then reported complete before that, DayResults holds one entry, the
// failure.
void TMB_GameController::RecordResult(TaskFailCause cause) {
    TaskResult result{CrnTask, cause, {}};
    // The item is named only for a contraband failure, and only if NoteContraband stored one; -1
    // stands for none.
    if (cause == TaskFailCause::ContrabandPassed && passedContraband_ >= 0)
        result.item = BoxITemsController::ItemName(passedContraband_);
    // Cleared on every verdict, a win included, so an item noted during one task cannot be named
    // in the result of a later one.
    passedContraband_ = -1;
    // Written even for a second verdict, so the card says why this one failed.
    if (!result.won() && Interface.TaskFailedReason)
        Interface.TaskFailedReason->SetText(result.Reason());
    if (taskJudged_) return;
    taskJudged_ = true;
    // Moved from here, so the result must not be read after this line.
    DayResults.push_back(std::move(result));
}

// The stored number holds until RecordResult resets it: after 4 and then 7, the card names item 4.
void TMB_GameController::NoteContraband(std::int32_t item) {
    // Of several parcels, the first one let through is named.
    if (passedContraband_ < 0) passedContraband_ = item;
}

std::string TMB_GameController::DayReport() const {
    if (DayResults.empty()) return "No tasks finished";
    std::string report;
    for (const TaskResult& result : DayResults) {
        // The break goes before each line but the first, so the report has no empty line at its
        // end.
        if (!report.empty()) report += '\n';
        report += result.ListLine();
    }
    return report;
}

// Runs on after CompleteTask has returned. The game may be lost during the delay, so the state is
// checked after the wait: on a loss no panel opens, the task is not destroyed and the success is
// not counted, but the ad call is still made.
platform::Routine TMB_GameController::TaskCompleted(float delay) {
    platform::Log::Info("Task Completed");
    co_await platform::WaitForSeconds(delay);
    if (GameManager::Instance().CurrentGameState != GameState::GameLoose) {
        SetShown(Interface.TaskComplete, true);
        if (platform::GameObject* task = CurrentRandomTask()) platform::Object::Destroy(task);
        SucsTaskCount += 1.0f;
    }
    TaskStatusAdCall(true);
}

// Follows the same course as TaskCompleted, without adding to the success count.
platform::Routine TMB_GameController::TaskFailed(float delay) {
    platform::Log::Info("Task Failed");
    co_await platform::WaitForSeconds(delay);
    if (GameManager::Instance().CurrentGameState != GameState::GameLoose) {
        SetShown(Interface.TaskFailed, true);
        // Destroying the task also makes a brief still waiting for it stale, since
        // BriefStillNeeded looks for a living task.
        if (platform::GameObject* task = CurrentRandomTask()) platform::Object::Destroy(task);
    }
    TaskStatusAdCall(false);
}

void TMB_GameController::StartNextTask() {
    GameManager::Instance().TaskRunning = false;
    // Lowered before the scheduler starts another task. Left raised, it would keep that task's
    // verdict out of DayResults.
    taskJudged_ = false;
    if (SchedulerInstance)
        SchedulerInstance->StartRandmTask();
    else
        platform::Log::Error("No task scheduler has been assigned in the inspector !");
    SetObjectiveText("Wait For Further Instructions");
    // The result panels carry the continue buttons: hiding them makes one press one task.
    SetShown(Interface.TaskComplete, false);
    SetShown(Interface.TaskFailed, false);
    PlayObjectiveTextAnim();
}

void TMB_GameController::TaskStatusAdCall(bool status) {
    using VantorInteractive::Adwright::AdsManager;
    using VantorInteractive::Shared::PlacementNames;
    const PlacementNames placement =
        status ? PlacementNames::LevelComplete : PlacementNames::LevelFailed;
    // A defined placement is asked twice at once; a mixed placement's rotation moves by two.
    if (AdsManager::ShowAds(placement)) AdsManager::ShowAds(placement);
}

void TMB_GameController::Setpanelstate(platform::Ref<platform::GameObject> panel) {
    StartRoutine(HidePanelLater(panel));
}

// The panel is taken by value so that the suspended routine holds its own reference for the two
// seconds; a reference to the caller's variable could be gone by then.
platform::Routine TMB_GameController::HidePanelLater(platform::Ref<platform::GameObject> panel) {
    co_await platform::WaitForSeconds(2.0f);
    SetShown(panel, false);
}

// One entry point serves both labels: the flag picks the total, otherwise the number counted so
// far is written.
void TMB_GameController::UpdateAttandanceUI(int count, bool updatetotal) {
    SetNumber(updatetotal ? TotalPrisoners : CountedPrisoners, count);
}

void TMB_GameController::ResetAtdncTaskUI() {
    UpdateAttandanceUI(0, true);
    UpdateAttandanceUI(0, false);
}

// Goes to the first entry in Players and not to MainPlayer, so the hand pose is set on that object
// whoever is active.
void TMB_GameController::SetPlayerCounterIKActive(bool active) {
    if (Players.empty()) return;
    if (PlayerIK* ik = ComponentOf<PlayerIK>(Players.front().PlayerObject))
        ik->SetCounterIKActive(active);
}

void TMB_GameController::OpenCloseCellDoors() {
    for (const platform::Ref<CellDoorController>& door : AutoCellDoors())
        if (door) door->AutoCellOpenClose();
}

// Looks at direct children only and skips those without a door component. The list is built anew
// on each call, so it follows changes under DoorsToOpenAuto.
std::vector<platform::Ref<CellDoorController>> TMB_GameController::AutoCellDoors() const {
    std::vector<platform::Ref<CellDoorController>> doors;
    if (!DoorsToOpenAuto) return doors;
    for (std::size_t i = 0; i < DoorsToOpenAuto->childCount(); ++i)
        if (auto* door = DoorsToOpenAuto->GetChild(i)->GetComponent<CellDoorController>())
            doors.emplace_back(door);
    return doors;
}

void TMB_GameController::SetTabletState(bool state) {
    SetShown(PlayerTablet, state);
}

// 1 opens the box view and 0 the file view; other numbers do nothing. It only shows a view and
// does not hide the other one.
void TMB_GameController::ActivateTaskUI(int uinmbr) {
    if (uinmbr == 1) SetShown(PresonerBoxObj, true);
    if (uinmbr == 0) SetShown(PresonerFileObj, true);
}

void TMB_GameController::SetBoxItems() {
    if (auto* parcel = ComponentOf<BoxITemsController>(PresonerBoxObj)) parcel->SetBoxItems();
}

// A stamp id outside the list is ignored. Stamps are only turned on here; ResetRecvTaskUI clears
// them.
void TMB_GameController::SetStampActive(int stampid) {
    if (stampid >= 0 && static_cast<std::size_t>(stampid) < Stamps.size())
        SetShown(Stamps[static_cast<std::size_t>(stampid)], true);
}

// Returns the desk to its starting look for the next prisoner: stamp marks hidden, stamp buttons
// back, parcel view reset.
void TMB_GameController::ResetRecvTaskUI() {
    for (const auto& stamp : Stamps) SetShown(stamp, false);
    for (const auto& button : StampBtns) SetShown(button, true);
    if (auto* parcel = ComponentOf<BoxITemsController>(PresonerBoxObj)) parcel->ResetUI();
}

// Reaches the task only if the current one is a receive task; during any other task the result is
// dropped.
void TMB_GameController::SetTaskResult(bool result) {
    if (platform::GameObject* task = CurrentRandomTask())
        if (auto* receive = task->GetComponent<RecvNewPrsnrTaskController>())
            receive->containdrugs = result;
}

void TMB_GameController::SetBoxItemsVal() {
    for (const auto& view : BoxItemsObj)
        if (auto* parcel = ComponentOf<BoxITemsController>(view)) parcel->SetBoxItems();
}

void TMB_GameController::SetPlayerBoxIKActive(bool active) {
    if (Players.empty()) return;
    if (PlayerIK* ik = ComponentOf<PlayerIK>(Players.front().PlayerObject))
        ik->SetBoxIKActive(active);
}

void TMB_GameController::SetBoxUIActive(int boxindex) {
    if (boxindex >= 0 && static_cast<std::size_t>(boxindex) < BoxItemsObj.size())
        SetShown(BoxItemsObj[static_cast<std::size_t>(boxindex)], true);
    // Stored even when no view has this index, so SetBoxDrugResult checks the range again before
    // using it.
    CrntBoxIndex = boxindex;
}

// Files the verdict under the parcel last passed to SetBoxUIActive, so that call has to come
// first: after SetBoxUIActive(2), a true result writes 1 to entry 2 of the task's list.
void TMB_GameController::SetBoxDrugResult(bool result) {
    platform::GameObject* task = CurrentRandomTask();
    auto* parcels = task ? task->GetComponent<BoxCheckingTaskController>() : nullptr;
    if (!parcels) return;
    // The task's verdict list has one entry per parcel it handles.
    if (CrntBoxIndex >= 0 &&
        static_cast<std::size_t>(CrntBoxIndex) < parcels->BoxContianDrugs.size())
        parcels->BoxContianDrugs[static_cast<std::size_t>(CrntBoxIndex)] = result ? 1 : 0;
}

void TMB_GameController::SetPickBoxBtnState(bool state) {
    SetShown(PickUpBoxBtn, state);
}

void TMB_GameController::PickUpBox() {
    if (platform::GameObject* task = CurrentRandomTask())
        if (auto* parcels = task->GetComponent<BoxCheckingTaskController>()) parcels->PickUpBox();
    // Hidden whether or not a parcel task took the press, so one showing of the button gives one
    // pick-up.
    SetShown(PickUpBoxBtn, false);
}

// Resets every parcel view and not just the one at CrntBoxIndex, since several may have been
// opened during the task.
void TMB_GameController::ResetBoxTaskUI() {
    for (const auto& view : BoxItemsObj)
        if (auto* parcel = ComponentOf<BoxITemsController>(view)) parcel->ResetUI();
}

void TMB_GameController::SetStpdPrsnrsCount(int stopped, int total) {
    SetNumber(StpdPrsrns, stopped);
    SetNumber(TotalPrsnrs, total);
}
