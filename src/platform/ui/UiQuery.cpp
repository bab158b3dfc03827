/*
 * Finds buttons and sliders by object name or label, and clicks a button by sending a press and a
 * release through the EventSystem. Lookups prefer an active control and fall back to an inactive
 * one. Click by text looks the button up and passes it to Click by pointer, which checks its
 * state, its canvas, the screen bounds and a ray cast, in that order, before a pointer event goes
 * out.
 */
#include "platform/ui/UiQuery.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Among the live controls of the type, the first in hierarchy order that matches, preferring
// an active one; only controls in loaded scenes count, as in a world search.
template <class T, class Match>
T* FindPreferringActive(Match&& matches) {
    const World& world = World::Instance();
    T* active = nullptr;
    T* inactive = nullptr;
    // The registry is not taken to be in hierarchy order, so each match is compared with the best
    // so far instead of stopping at the first.
    auto earlier = [&](T* candidate, T* best) {
        return !best || world.PrecedesInHierarchy(*candidate->gameObject(), *best->gameObject());
    };
    for (T* candidate : TypeRegistry<T>::All()) {
        if (!world.IsInLoadedScene(*candidate->gameObject()) || !matches(*candidate)) continue;
        // A reference to the slot, so the assignment below updates active or inactive itself. An
        // active match late in the hierarchy still beats an inactive one before it.
        T*& best = candidate->isActiveAndEnabled() ? active : inactive;
        if (earlier(candidate, best)) best = candidate;
    }
    return active ? active : inactive;
}

bool Refuse(const Button& button, std::string_view why) {
    Log::Warning("UiQuery: cannot click '" + button.name() + "': " + std::string(why));
    return false;
}

// Why a player could not click at `point`, or empty when the click would reach the button.
std::string Obstacle(const Button& button, glm::vec2 point) {
    UiHit hit = EventSystem::Raycast(point);
    // A hit on a child graphic, such as the label, passes too, because the ray cast reports the
    // control the graphic belongs to.
    if (hit.control == &button) return {};
    if (!hit.graphic) return "nothing at its centre catches the pointer";
    return "it is covered by '" + hit.graphic->name() + "'";
}

}  // namespace

Button* UiQuery::FindButton(std::string_view objectName) {
    return FindPreferringActive<Button>([&](const Button& b) { return b.name() == objectName; });
}

// Sliders are found by tests and menus, never per frame, so a world search is good enough.
Slider* UiQuery::FindSlider(std::string_view objectName) {
    Slider* inactive = nullptr;
    for (Slider* candidate : GameObject::FindObjectsOfType<Slider>(true)) {
        if (candidate->name() != objectName) continue;
        if (candidate->isActiveAndEnabled()) return candidate;
        if (!inactive) inactive = candidate;
    }
    return inactive;
}

Button* UiQuery::FindButtonByLabel(std::string_view label) {
    return FindPreferringActive<Button>([&](const Button& b) {
        for (const Text* text : b.GetComponentsInChildren<Text>(true))
            if (text->text() == label) return true;
        return false;
    });
}

bool UiQuery::Click(Button* button) {
    if (!button) {
        Log::Warning("UiQuery: cannot click a button that was not found");
        return false;
    }
    if (!button->isActiveAndEnabled()) return Refuse(*button, "it is inactive");
    if (!button->IsInteractable()) return Refuse(*button, "it is not interactable");
    const RectTransform* rect = button->rectTransform();
    const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    if (!canvas) return Refuse(*button, "it is not on a canvas");
    glm::vec2 centre = rect->WorldRect().center();
    Rect screen{0.0f, 0.0f, canvas->screenSize().x, canvas->screenSize().y};
    if (!screen.Contains(centre)) return Refuse(*button, "its centre is off screen");
    // The events go to whatever lies at the point, so a covered button must be refused here or
    // another control would be pressed.
    if (std::string obstacle = Obstacle(*button, centre); !obstacle.empty())
        return Refuse(*button, obstacle);
    EventSystem::PointerDown(centre);
    EventSystem::PointerUp(centre);
    // True means the events were sent; what the button's handlers did is not looked at.
    return true;
}

bool UiQuery::Click(std::string_view nameOrLabel) {
    Button* button = FindButton(nameOrLabel);
    // A name match wins over a label match, even when the named button is inactive and the
    // labelled one is active.
    if (!button) button = FindButtonByLabel(nameOrLabel);
    if (!button) {
        Log::Warning("UiQuery: no button named or labelled '" + std::string(nameOrLabel) + "'");
        return false;
    }
    return Click(button);
}

}  // namespace platform
