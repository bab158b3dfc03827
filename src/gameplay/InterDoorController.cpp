#include "gameplay/InterDoorController.h"

#include <algorithm>

#include "gameplay/TMB_GameController.h"
#include "platform/physics/Collider.h"
#include "platform/core/Log.h"

void InterDoorController::Start() {
    DoorsObj.clear();
    for (std::size_t i = 0; i < transform()->childCount(); ++i)
        DoorsObj.emplace_back(transform()->GetChild(i));
    if (DoorsObj.empty()) platform::Log::Warning("Swing door '" + name() + "' has no leaves");
}

void InterDoorController::OpenCellDoor() {
    if (!CellDoor) Swing(true);
    ShowHint(false);
}

void InterDoorController::CloseCellDoor() {
    if (!CellDoor) Swing(false);
}

void InterDoorController::SetCellDoorState() {
    if (InProgres) return;
    if (Dooropened)
        CloseCellDoor();
    else
        OpenCellDoor();
}

void InterDoorController::SetCellBool() {
    InProgres = false;
    Dooropened = !Dooropened;
}

void InterDoorController::Update() {
    // A leaf destroyed mid-swing takes its tween with it; settle rather than stay stuck.
    if (InProgres && std::none_of(swing_.begin(), swing_.end(),
                                  [](const platform::TweenHandle& t) { return t.IsActive(); }))
        FinishSwing();
    if (guards_.Occupied() && DoorZone::ActionPressed()) SetCellDoorState();
    // Checked every frame rather than on entry, so a door that was swinging shut when a
    // prisoner stepped in still opens once the swing ends.
    if (OpensForPrisoners && !Dooropened && !InProgres && prisoners_.Occupied()) OpenCellDoor();
}

void InterDoorController::OnDisable() {
    // An inactive door gets no exits; whoever is inside enters afresh once it is shown again.
    guards_.Clear();
    prisoners_.Clear();
    ShowHint(false);
}

void InterDoorController::OnDestroy() {
    // The swing's completion calls back into this component.
    KillSwing();
}

void InterDoorController::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag("Player")) {
        guards_.Enter(other);
        ShowHint(true);
    } else if (other.CompareTag("Enemy")) {
        prisoners_.Enter(other);
    }
}

void InterDoorController::OnTriggerExit(platform::Collider& other) {
    if (other.CompareTag("Player")) {
        guards_.Exit(other);
        if (guards_.Occupied()) return;
        ShowHint(false);
    } else if (other.CompareTag("Enemy")) {
        prisoners_.Exit(other);
        if (prisoners_.Occupied()) return;
    } else {
        return;
    }
    if (AutoClose) ScheduleReturn();
}

void InterDoorController::Swing(bool open) {
    if (DoorsObj.empty()) return;
    // Only the latest swing turns the leaves and settles the state.
    KillSwing();
    InProgres = true;
    openingTo_ = open;
    PlayDoorSound();
    // Open turns only the two wings; shut squares every child.
    const std::size_t turned = open ? std::min<std::size_t>(DoorsObj.size(), 2) : DoorsObj.size();
    // The second wing's swing settles the state; a lone leaf's own swing does.
    const std::size_t settling = std::min<std::size_t>(DoorsObj.size(), 2) - 1;
    for (std::size_t i = 0; i < turned; ++i) {
        platform::Transform* leaf = DoorsObj[i].Get();
        if (!leaf) continue;
        const glm::vec3 angles = open ? kOpenAngles[i] : kShutAngles;
        platform::TweenHandle tween =
            platform::Tweens::LocalRotate(leaf, angles, kSwingSeconds, platform::RotateMode::Fast);
        if (i == settling) tween.OnComplete([this] { FinishSwing(); });
        swing_.push_back(tween);
    }
}

void InterDoorController::FinishSwing() {
    // Opening an open door (or shutting a shut one) leaves it as it is.
    if (openingTo_ != Dooropened)
        SetCellBool();
    else
        InProgres = false;
}

void InterDoorController::KillSwing() {
    for (platform::TweenHandle& tween : swing_) tween.Kill();
    swing_.clear();
}

void InterDoorController::PlayDoorSound() {
    if (TMB_GameController* gc = TMB_GameController::Current()) gc->PlayDoorOpenSound();
}

void InterDoorController::ShowHint(bool shown) {
    if (HintObj) HintObj->SetActive(shown);
}

void InterDoorController::ScheduleReturn() {
    // A later exit restarts the wait, so the door never shuts sooner than 3 s after it.
    StopRoutine(return_);
    return_ = StartRoutine(ReturnToRest());
}

platform::Routine InterDoorController::ReturnToRest() {
    co_await platform::WaitForSeconds(kAutoReturnSeconds);
    // Never swing into someone standing in the doorway; their exit schedules a fresh return.
    if (InProgres || guards_.Occupied() || prisoners_.Occupied()) co_return;
    if (InverDoor) {
        if (!Dooropened) OpenCellDoor();
    } else if (Dooropened) {
        CloseCellDoor();
    }
}
