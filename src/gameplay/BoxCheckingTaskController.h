#pragma once
// The parcel checking task: the guard carries each parcel of the pile to the table, opens it
// (its parcel view), takes out the forbidden items, carries it to the shelf, and once the last
// parcel is on the shelf the task is judged. It fails when any parcel was checked with a
// forbidden item left in it; a parcel never checked counts as clean.
//
// The trigger zones of the carry steps call SetBoxOff, SetBoxUIActive, SetPickUpBoxBtnState and
// SetBoxOn; the pick-up button reaches PickUpBox through the controller.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class TMB_GameController;

class BoxCheckingTaskController : public platform::Component {
public:
    // The verdict list has room for this many parcels.
    static constexpr std::size_t kMaxParcels = 4;

    std::string TaskStatement;
    // Children: the parcels waiting in the pile, in the order they are handled.
    platform::Ref<platform::Transform> BoxesToCheck;
    // Children: the parcels on the shelf, in the same order.
    platform::Ref<platform::Transform> CheckedBoxes;
    platform::Ref<platform::GameObject> BoxToTableTrigger;
    platform::Ref<platform::GameObject> PickUpBoxTrigger;
    platform::Ref<platform::GameObject> BoxToShelfTrigger;
    platform::Ref<platform::GameObject> TableBoxRef;
    bool containdrugs = false;
    // One entry per parcel, 1 = checked with a forbidden item left in it.
    std::vector<std::int32_t> BoxContianDrugs = std::vector<std::int32_t>(kMaxParcels, 0);
    std::int32_t CrnBoxIndex = 0;
    std::int32_t BoxCheckCount = 0;
    // The open parcel may be picked up: from opening its view until it is picked up.
    bool CheckboxOneTime = false;
    // The task's own countdown; 0:00 leaves whatever countdown runs (the level's) alone.
    // Running out of time in this task loses the day.
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    // Briefs the task, shows the parcel panel and fills every parcel view.
    void OnEnable() override;
    // Hides the parcel panel and the pick-up button when the task object goes.
    void OnDisable() override;
    // Arms the task's own countdown, when it has one.
    void Start() override;

    void SetBoxOff();
    void SetBoxUIActive();
    void SetPickUpBoxBtnState(bool state);
    void PickUpBox();
    void SetPlayerIKState(bool state);
    void SetBoxOn();
    // Judges the task now, whatever parcels are left.
    void CheckforDrugs();
    void CompleteTask();
    void SetObjectiveText(const std::string& text);

private:
    platform::Ref<TMB_GameController> controller_;
    bool judged_ = false;
    bool timed_ = false;
};
