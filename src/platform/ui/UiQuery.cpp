/*
 * Finds controls by object name or label and clicks them through EventSystem. The finders share
 * one search that prefers active controls, and both Click forms end in the same chain of checks.
 * Each check that fails logs its own reason and returns false before any pointer event is sent, so
 * a refused click leaves the UI untouched.
 */
#include "platform/ui/UiQuery.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

template <class T, class Match>
T* FindPreferringActive(Match&& matches) {
    // The first active match ends the search at once; the first inactive one is only remembered,
    // and returned when the whole list holds no active match.
    T* inactive = nullptr;
    for (T* candidate : GameObject::FindObjectsOfType<T>(true)) {
        if (!matches(*candidate)) continue;
        if (candidate->isActiveAndEnabled()) return candidate;
        if (!inactive) inactive = candidate;
    }
    return inactive;
}

bool Refuse(const Button& button, std::string_view why) {
    Log::Warning("UiQuery: cannot click '" + button.name() + "': " + std::string(why));
    return false;
}

// Why a player could not click at `point`, or empty when the click would reach the button.
std::string Obstacle(const Button& button, glm::vec2 point) {
    UiHit hit = EventSystem::Raycast(point);
    // Compares controls, not graphics, so a hit on the button's own label counts as reaching the
    // button.
    if (hit.control == &button) return {};
    if (!hit.graphic) return "nothing at its centre catches the pointer";
    return "it is covered by '" + hit.graphic->name() + "'";
}

}  // namespace

Button* UiQuery::FindButton(std::string_view objectName) {
    return FindPreferringActive<Button>([&](const Button& b) { return b.name() == objectName; });
}

Slider* UiQuery::FindSlider(std::string_view objectName) {
    return FindPreferringActive<Slider>([&](const Slider& s) { return s.name() == objectName; });
}

Button* UiQuery::FindButtonByLabel(std::string_view label) {
    return FindPreferringActive<Button>([&](const Button& b) {
        // One matching text is enough when a button has several, and the comparison is exact,
        // including case.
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
    // Needs its own check: a raycast reports the control even when it is not interactable, so
    // Obstacle would find nothing in the way.
    if (!button->IsInteractable()) return Refuse(*button, "it is not interactable");
    const RectTransform* rect = button->rectTransform();
    const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    if (!canvas) return Refuse(*button, "it is not on a canvas");
    glm::vec2 centre = rect->WorldRect().center();
    Rect screen{0.0f, 0.0f, canvas->screenSize().x, canvas->screenSize().y};
    if (!screen.Contains(centre)) return Refuse(*button, "its centre is off screen");
    if (std::string obstacle = Obstacle(*button, centre); !obstacle.empty())
        return Refuse(*button, obstacle);
    // Press and release land on the same point. The result says the click was delivered, not what
    // its handlers did, and the button is not used afterwards since a handler may destroy it.
    EventSystem::PointerDown(centre);
    EventSystem::PointerUp(centre);
    return true;
}

bool UiQuery::Click(std::string_view nameOrLabel) {
    Button* button = FindButton(nameOrLabel);
    // The label is tried only when no object has the name. An inactive button named "Play"
    // therefore wins over an active one labelled "Play", and the click is refused as inactive.
    if (!button) button = FindButtonByLabel(nameOrLabel);
    if (!button) {
        Log::Warning("UiQuery: no button named or labelled '" + std::string(nameOrLabel) + "'");
        return false;
    }
    return Click(button);
}

}  // namespace platform
