#include "content/TaskZone.h"

#include "platform/physics/Collider.h"

namespace content {

void TaskZone::Update() {
    if (guards_.Occupied() && DoorZone::ActionPressed()) onAction_.Invoke();
}

void TaskZone::OnDisable() {
    // A hidden zone gets no exit calls; coming back it must see the guard walk in again.
    guards_.Clear();
}

void TaskZone::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    const bool wasEmpty = !guards_.Occupied();
    guards_.Enter(other);
    if (wasEmpty) onEnter_.Invoke();
}

void TaskZone::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    guards_.Exit(other);
    if (!guards_.Occupied()) onExit_.Invoke();
}

}  // namespace content
