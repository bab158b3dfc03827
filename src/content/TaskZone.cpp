#include "content/TaskZone.h"

#include "platform/physics/Collider.h"

namespace content {

void TaskZone::Update() {
    if (guards_.Occupied() && DoorZone::ActionPressed()) onAction_.Invoke();
}

void TaskZone::OnEnable() {
    // Switched back on with the guard inside: he is announced as if he had walked in.
    if (guards_.Occupied()) onEnter_.Invoke();
}

void TaskZone::OnDisable() {
    // A hidden zone gets no exit calls; coming back it must see the guard walk in again. A zone
    // only switched off still hears its trigger, so it keeps count for when it is back on.
    if (!gameObject()->activeInHierarchy()) guards_.Clear();
}

void TaskZone::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    const bool wasEmpty = !guards_.Occupied();
    guards_.Enter(other);
    if (wasEmpty && enabled()) onEnter_.Invoke();
}

void TaskZone::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    guards_.Exit(other);
    if (!guards_.Occupied() && enabled()) onExit_.Invoke();
}

}  // namespace content
