/*
 * Turns d-pad buttons and stick tilt into focus moves that repeat while a direction is held. Both
 * inputs go through Press, which moves at once and records the direction in held_, and Let, which
 * ends the repeat; Tick issues the repeats as time passes. The two sources share one held_, so the
 * latest press takes the repeat over.
 */
#include "desktop/ControllerNavigation.h"

#include <cmath>

#include <SDL.h>

namespace desktop {
namespace {

using platform::NavigationIntent;

std::optional<NavigationIntent> DpadDirection(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavigationIntent::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavigationIntent::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NavigationIntent::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return NavigationIntent::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool ControllerNavigation::DpadButton(std::uint8_t button, bool down, std::uint32_t now) {
    std::optional<NavigationIntent> direction = DpadDirection(button);
    if (!direction) return false;
    if (down)
        Press(Source::Dpad, *direction, now);
    else
        Let(Source::Dpad, *direction);
    return true;
}

std::optional<NavigationIntent> ControllerNavigation::StickDirection(glm::vec2 tilt) const {
    const glm::vec2 size = glm::abs(tilt);
    // A direction already taken is dropped only when both axes are below kCentreBelow, while a new
    // one needs kFlickAt on one axis, so a stick trembling near a threshold doesn't fire a string
    // of moves.
    if (stick_ && size.x < kCentreBelow && size.y < kCentreBelow) return std::nullopt;
    if (size.x < kFlickAt && size.y < kFlickAt) return stick_;  // between the two: unchanged
    // The larger axis decides and a tie goes to the horizontal: an exact up-right diagonal is
    // Right.
    if (size.x >= size.y) return tilt.x > 0.0f ? NavigationIntent::Right : NavigationIntent::Left;
    return tilt.y > 0.0f ? NavigationIntent::Up : NavigationIntent::Down;
}

void ControllerNavigation::Stick(glm::vec2 tilt, std::uint32_t now) {
    std::optional<NavigationIntent> direction = StickDirection(tilt);
    if (direction == stick_) return;
    if (stick_) Let(Source::Stick, *stick_);
    stick_ = direction;
    if (direction) Press(Source::Stick, *direction, now);
}

void ControllerNavigation::Press(Source source, NavigationIntent direction, std::uint32_t now) {
    held_ = Held{source, direction, now + kRepeatDelayMs};
    move_(direction);
}

void ControllerNavigation::Let(Source source, NavigationIntent direction) {
    // Only the press that owns the repeat may end it: with Left held and Down pressed after it,
    // letting go of Left leaves Down repeating.
    if (held_ && held_->source == source && held_->direction == direction) held_.reset();
}

// One repeat a tick at most: after a stall the focus must not race across the screen.
void ControllerNavigation::Tick(std::uint32_t now) {
    // Wrap-safe: SDL's tick count is 32 bits of milliseconds.
    if (!held_ || static_cast<std::int32_t>(now - held_->next) < 0) return;
    held_->next = now + kRepeatEveryMs;
    move_(held_->direction);
}

// Forgets the held direction without moving. A stick still tilted past kFlickAt counts as a new
// press at the next Stick call.
void ControllerNavigation::Release() {
    held_.reset();
    stick_.reset();
}

}  // namespace desktop
