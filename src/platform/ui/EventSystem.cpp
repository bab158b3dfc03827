#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

Selectable* ControlOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool CatchesPoint(const Graphic& graphic, glm::vec2 screenPoint) {
    if (!graphic.raycastTarget()) return false;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect || !rect->WorldRect().Contains(screenPoint)) return false;
    return CanvasGroup::BlocksRaycasts(*graphic.gameObject());
}

}  // namespace

Selectable* UiHit::target() const {
    return control && control->IsInteractable() ? control : nullptr;
}

UiHit EventSystem::Raycast(glm::vec2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::AllInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if (CatchesPoint(**g, screenPoint)) return {*g, ControlOf(*(*g)->gameObject())};
    }
    return {};
}

UiHit EventSystem::Hover(glm::vec2 screenPoint) {
    UiHit hit = Raycast(screenPoint);
    Selectable* now = hit.target();
    Selectable* before = hovered_.Get();
    if (before != now) {
        if (before) before->hovered_ = false;
        if (now) now->hovered_ = true;
        hovered_ = now;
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
