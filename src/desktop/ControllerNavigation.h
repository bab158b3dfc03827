#pragma once
// Turns a game controller's d-pad and left stick into focus moves for UI screens.
//
// A d-pad press, or a flick of the stick, moves once; held, it moves again after
// kRepeatDelayMs and then every kRepeatEveryMs, until it is let go. The stick is flicked when
// one axis passes kFlickAt (the stronger axis gives the direction) and is back once both are
// under kCentreBelow, so a stick resting near the threshold does not chatter. The latest
// press or flick is the one that repeats. Times are SDL's milliseconds (event timestamps,
// SDL_GetTicks), so a test can give its own.

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/ui/NavigationIntent.h"

namespace desktop {

class ControllerNavigation {
public:
    static constexpr std::uint32_t kRepeatDelayMs = 400;
    static constexpr std::uint32_t kRepeatEveryMs = 150;
    static constexpr float kFlickAt = 0.5f;
    static constexpr float kCentreBelow = 0.3f;

    using Move = std::function<void(platform::NavigationIntent)>;
    explicit ControllerNavigation(Move move) : move_(std::move(move)) {}

    // A d-pad button (SDL_CONTROLLER_BUTTON_DPAD_*); false for any other button.
    bool DpadButton(std::uint8_t button, bool down, std::uint32_t now);
    // The left stick's axes (SDL_CONTROLLER_AXIS_LEFTX and LEFTY), -1..1 with y up.
    void Stick(glm::vec2 tilt, std::uint32_t now);
    // Sends the repeat due by `now`, if any (one a call: a stalled frame does not send a burst).
    void Tick(std::uint32_t now);
    // Forgets what is held (focus lost, a controller removed).
    void Release();

private:
    enum class Source { Dpad, Stick };
    struct Held {
        Source source;
        platform::NavigationIntent direction;
        std::uint32_t next;  // when it repeats
    };

    void Press(Source source, platform::NavigationIntent direction, std::uint32_t now);
    void Let(Source source, platform::NavigationIntent direction);
    std::optional<platform::NavigationIntent> StickDirection(glm::vec2 tilt) const;

    Move move_;
    std::optional<Held> held_;
    std::optional<platform::NavigationIntent> stick_;  // the stick's flick, while it lasts
};

}  // namespace desktop
