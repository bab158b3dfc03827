#include "gameplay/CellDoorController.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

void CellDoorController::AutoCellOpenClose() {
    if (CanOverride && InProgres) return;
    // A door the guard cannot work reverses a running slide instead of repeating it: a second
    // slide from where the door has got to would run a full slide past that point, out of the
    // frame, and both slides' ends would flip the state, marking an open door shut.
    const bool open = InProgres ? !openingTo_ : !Cellopened;
    if (open)
        OpenCellDoor();
    else
        CloseCellDoor();
}

void CellDoorController::OpenCellDoor() {
    Slide(true);
}

void CellDoorController::CloseCellDoor() {
    Slide(false);
}

void CellDoorController::SetCellBool() {
    InProgres = false;
    Cellopened = !Cellopened;
}

void CellDoorController::SetCellDoorState() {
    if (CanOverride) AutoCellOpenClose();
}

void CellDoorController::Update() {
    if (CanOverride && guards_.Occupied() && DoorZone::ActionPressed()) AutoCellOpenClose();
}

void CellDoorController::OnDisable() {
    // An inactive door gets no exits; the guard enters afresh once it is shown again.
    guards_.Clear();
    ShowHint(false);
}

void CellDoorController::OnDestroy() {
    // The slide's completion calls back into this component.
    slide_.Kill();
}

void CellDoorController::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    guards_.Enter(other);
    ShowHint(true);
}

void CellDoorController::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    guards_.Exit(other);
    if (!guards_.Occupied()) ShowHint(false);
}

void CellDoorController::Slide(bool open) {
    platform::Transform* door = transform();
    const glm::vec3 axis = Axis();
    if (!InProgres)
        closedPosition_ = Cellopened ? door->position() + axis * kSlideDistance : door->position();
    // Only the latest slide moves the door and settles its state.
    slide_.Kill();
    InProgres = true;
    openingTo_ = open;
    glm::vec3 target = door->position();
    const glm::vec3 end = open ? closedPosition_ - axis * kSlideDistance : closedPosition_;
    if (SecondCellDoor)
        target.x = end.x;
    else
        target.z = end.z;
    slide_ =
        platform::Tweens::Move(door, target, kSlideSeconds).OnComplete([this] { FinishSlide(); });
}

void CellDoorController::FinishSlide() {
    // Opening an open door (or shutting a shut one) leaves it as it is.
    if (openingTo_ != Cellopened)
        SetCellBool();
    else
        InProgres = false;
}

glm::vec3 CellDoorController::Axis() const {
    return SecondCellDoor ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
}

void CellDoorController::ShowHint(bool shown) {
    if (HintObj) HintObj->SetActive(shown);
}
