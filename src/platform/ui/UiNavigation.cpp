#include "platform/ui/UiNavigation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/LiveVersion.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultFocus.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycaster.h"

namespace platform {
namespace {

std::optional<glm::vec2> CentreOf(const Selectable& control) {
    const RectTransform* rect = control.rectTransform();
    if (!rect) return std::nullopt;
    return rect->WorldRect().center();
}

bool OnScreen(const Canvas& canvas, glm::vec2 point) {
    return Rect{0.0f, 0.0f, canvas.screenSize().x, canvas.screenSize().y}.Contains(point);
}

// What a player could click: a click at its centre would land on it.
bool Reachable(const Selectable& control, const Canvas& canvas, const UiRaycaster& rays) {
    std::optional<glm::vec2> centre = CentreOf(control);
    // Hit finds the control by walking up from the graphic, so a button whose centre is covered by
    // its own label still counts as reachable.
    return centre && OnScreen(canvas, *centre) && rays.Hit(*centre).control == &control;
}

// The canvas's live controls in layout order. The renderer asks for the focus every frame, so
// the walk of the canvas's tree is kept until the hierarchy changes or a component starts or
// stops being live (which is also when a control comes or goes).
const std::vector<Selectable*>& LiveControlsOf(const Canvas& canvas) {
    struct Kept {
        std::uint64_t hierarchy = 0, live = 0;
        std::vector<Selectable*> controls;
    };
    static std::unordered_map<const Canvas*, Kept> kept;
    const std::uint64_t hierarchy = HierarchyVersion::Current(), live = LiveVersion::Current();
    // Entries of canvases that are gone are dropped as soon as anything changes.
    if (!kept.empty() &&
        (kept.begin()->second.hierarchy != hierarchy || kept.begin()->second.live != live))
        kept.clear();
    Kept& entry = kept[&canvas];
    if (entry.hierarchy != hierarchy || entry.live != live) {
        entry.controls.clear();
        for (Selectable* s : canvas.GetComponentsInChildren<Selectable>())
            if (s->isActiveAndEnabled()) entry.controls.push_back(s);
        entry.hierarchy = hierarchy;
        entry.live = live;
    }
    return entry.controls;
}

std::vector<Selectable*> CandidatesOn(const Canvas& canvas, const UiRaycaster& rays) {
    std::vector<Selectable*> found;
    for (Selectable* s : LiveControlsOf(canvas))
        if (s->isActiveAndEnabled() && s->navigable() && s->IsInteractable() &&
            Reachable(*s, canvas, rays))
            found.push_back(s);
    return found;
}

// Reading order: higher first, then further left (screen y grows down).
bool ReadsBefore(glm::vec2 a, glm::vec2 b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Expects candidates that passed Reachable, so each has a centre to dereference. Without a
// DefaultFocus the highest centre is found first, then the leftmost in its row. For centres (300,
// 100), (100, 103) and (50, 120) the row reaches down to 104, so the one at x 100 wins; the third
// is further left but too low.
Selectable* FirstOf(const std::vector<Selectable*>& candidates) {
    for (Selectable* s : candidates)
        if (s->GetComponent<DefaultFocus>()) return s;
    float top = INFINITY;
    for (Selectable* s : candidates) top = std::min(top, CentreOf(*s)->y);
    Selectable* first = nullptr;
    for (Selectable* s : candidates)
        if (CentreOf(*s)->y <= top + UiNavigation::kRowTolerance &&
            (!first || CentreOf(*s)->x < CentreOf(*first)->x))
            first = s;
    return first;
}

glm::vec2 DirectionOf(NavigationIntent intent) {
    switch (intent) {
        case NavigationIntent::Up:
            return {0.0f, -1.0f};
        case NavigationIntent::Down:
            return {0.0f, 1.0f};
        case NavigationIntent::Left:
            return {-1.0f, 0.0f};
        case NavigationIntent::Right:
            return {1.0f, 0.0f};
        default:
            return {0.0f, 0.0f};
    }
}

bool IsDirection(NavigationIntent intent) {
    return intent != NavigationIntent::Submit && intent != NavigationIntent::Cancel;
}

}  // namespace

std::vector<Selectable*> UiNavigation::Candidates() {
    // One raycaster serves all the canvases, so the UI is snapshotted once, and being local it
    // cannot outlive the pointers it holds.
    UiRaycaster rays;
    std::vector<Canvas*> canvases = Canvas::AllInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
        if (std::vector<Selectable*> found = CandidatesOn(**c, rays); !found.empty()) return found;
    return {};
}

Canvas* UiNavigation::ScreenCanvas() {
    std::vector<Selectable*> candidates = Candidates();
    if (candidates.empty()) return nullptr;
    // All candidates come from a single canvas, so the first one answers for the rest.
    const RectTransform* rect = candidates.front()->rectTransform();
    return rect ? rect->rootCanvas() : nullptr;
}

Selectable* UiNavigation::Resolve(const std::vector<Selectable*>& candidates) {
    Selectable* focused = focused_.Get();
    if (focused && std::find(candidates.begin(), candidates.end(), focused) != candidates.end())
        return focused;
    // Reached when the focused control is gone or no longer a candidate. With keys in use the
    // screen's first control takes over; otherwise the focus is cleared.
    focused_ = engaged_ && !candidates.empty() ? FirstOf(candidates) : nullptr;
    return focused_.Get();
}

Selectable* UiNavigation::Focused() {
    // The common case in play: nothing to resolve, no walk of the UI.
    if (!focused_ && !engaged_) return nullptr;
    return Resolve(Candidates());
}

bool UiNavigation::Focus(Selectable* control) {
    std::vector<Selectable*> candidates = Candidates();
    if (!control || std::find(candidates.begin(), candidates.end(), control) == candidates.end())
        return false;
    focused_ = control;
    return true;
}

bool UiNavigation::Navigate(NavigationIntent intent) {
    std::vector<Selectable*> candidates = Candidates();
    // Resolved before engaged_ is set. In the other order the first key press would focus a
    // control here and then also move from it or click it, instead of only showing the focus.
    const bool shown = Resolve(candidates) != nullptr;
    engaged_ = true;
    if (candidates.empty()) return false;
    // Cancel needs no focused control, so it is handled before the first press is spent on showing
    // the focus.
    if (intent == NavigationIntent::Cancel) return Cancel(candidates);
    if (!shown) {
        focused_ = FirstOf(candidates);
        return true;
    }
    // Last, since a click handler may change or destroy anything.
    Selectable& focused = *focused_.Get();
    if (IsDirection(intent))
        Move(intent, focused, candidates);
    else
        focused.OnClick();
    return true;
}

void UiNavigation::Move(NavigationIntent direction, Selectable& from,
                        const std::vector<Selectable*>& candidates) {
    if (from.OnMove(direction)) return;
    const glm::vec2 d = DirectionOf(direction);
    const glm::vec2 origin = *CentreOf(from);
    Selectable* best = nullptr;
    float bestScore = INFINITY;
    for (Selectable* s : candidates) {
        glm::vec2 offset = *CentreOf(*s) - origin;
        float along = glm::dot(offset, d);
        // Half a pixel ahead at least: controls in one row or column never count as ahead
        // of each other across it.
        if (s == &from || along < 0.5f) continue;
        // The cross product gives the distance off the pressed axis, counted double. Pressing
        // Right, a control offset by (100, 0) scores 100, while one at (40, 35) scores 40 + 70 =
        // 110 and loses although it is nearer.
        float score = along + 2.0f * std::abs(offset.x * d.y - offset.y * d.x);
        if (score < bestScore ||
            (score == bestScore && ReadsBefore(*CentreOf(*s), *CentreOf(*best)))) {
            best = s;
            bestScore = score;
        }
    }
    if (best) focused_ = best;
}

bool UiNavigation::Cancel(const std::vector<Selectable*>& candidates) {
    for (auto s = candidates.rbegin(); s != candidates.rend(); ++s) {
        // Returns straight after the click, because the handler may destroy the controls in the
        // list.
        if (!(*s)->GetComponent<BackButton>()) continue;
        (*s)->OnClick();
        return true;
    }
    return false;
}

void UiNavigation::PointerEntered(Selectable& control) {
    // Leaves engaged_ alone: hovering gives this control the focus, but does not make a later
    // screen focus its first control.
    if (control.navigable()) focused_ = &control;
}

void UiNavigation::Reset() {
    // Both must be cleared; with engaged_ still set, the next Focused call would pick a first
    // control again.
    focused_ = nullptr;
    engaged_ = false;
}

}  // namespace platform
