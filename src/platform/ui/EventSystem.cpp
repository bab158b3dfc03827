#include "platform/ui/EventSystem.h"

#include "platform/ui/Selectable.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiRaycaster.h"

namespace platform {
UiHit EventSystem::Raycast(glm::vec2 screenPoint) {
    return UiRaycaster().Hit(screenPoint);
}

UiHit EventSystem::Hover(glm::vec2 screenPoint) {
    UiHit hit = Raycast(screenPoint);
    Selectable* now = hit.target();
    Selectable* before = hovered_.Get();
    if (before != now) {
        if (before) before->hovered_ = false;
        if (now) now->hovered_ = true;
        hovered_ = now;
        if (now) UiNavigation::PointerEntered(*now);
    }
    return hit;
}

// A control that was hidden while pressed has forgotten the press (Selectable::OnDisable);
// its release must not click.
Selectable* EventSystem::pressed() {
    Selectable* down = pressed_.Get();
    return down && down->pressed_ ? down : nullptr;
}

void EventSystem::PointerMove(glm::vec2 screenPoint) {
    Hover(screenPoint);
    Selectable* down = pressed();
    if (down && down->IsInteractable()) down->OnDrag(screenPoint);
}

void EventSystem::PointerDown(glm::vec2 screenPoint) {
    // A press without a release (focus lost in between) ends here, without a click.
    Release(screenPoint);
    UiNavigation::PointerPressed();
    Selectable* target = Hover(screenPoint).target();
    if (!target) return;
    pressed_ = target;
    target->pressed_ = true;
    target->OnPointerDown(screenPoint);
}

void EventSystem::PointerUp(glm::vec2 screenPoint) {
    Ref<Selectable> down = pressed();
    Selectable* target = Hover(screenPoint).target();
    Release(screenPoint);
    // Last, since a click handler may change or destroy anything.
    if (down && down.Get() == target) target->OnClick();
}

void EventSystem::Release(glm::vec2 screenPoint) {
    Selectable* down = pressed();
    pressed_ = nullptr;
    if (!down) return;
    down->pressed_ = false;
    down->OnPointerUp(screenPoint);
}

void EventSystem::Reset() {
    if (Selectable* s = hovered_.Get()) s->hovered_ = false;
    if (Selectable* s = pressed_.Get()) s->pressed_ = false;
    hovered_ = nullptr;
    pressed_ = nullptr;
}

}  // namespace platform
