#pragma once
// A card that asks the player something and so must have the screen to itself: a briefing, a
// result, a task view, the consent card, a front-end alert or the review prompt.
//
// While its object is active the card wants the screen; ModalQueue decides whether it is drawn
// now or waits. A waiting card stays active, so the code that opened it sees it as open, but its
// CanvasGroup holds it invisible and out of reach of clicks until its turn.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace VantorInteractive::Shared {

class ModalCard : public platform::Component {
public:
    // Makes `object` a card (its CanvasGroup included); `opensOver` is the card it is reached
    // from, if any: it takes that card's place while it is up instead of waiting behind it.
    static ModalCard& Attach(platform::GameObject& object, ModalCard* opensOver = nullptr);

    // The card this one is reached from: while this one is up it takes that card's place.
    platform::Ref<ModalCard> opensOver;

    // Asked when the card's turn comes; false drops it (onDropped must close it) rather than
    // showing it after its point has passed. Unset: always needed.
    std::function<bool()> stillNeeded;
    std::function<void()> onDropped;
    // Called each time the card comes up on screen (its turn has come).
    std::function<void()> onShown;
    // A card the player opens on purpose (pause, settings) goes in front of the line: the
    // cards up already wait, hidden, until it closes.
    bool cutsIn = false;

    // Whether the card wants the screen: its object is active.
    bool up() const;
    // Whether it is the one drawn.
    bool shown() const { return shown_; }
    // Order of asking; later asks have larger numbers.
    std::uint64_t askedAt() const { return askedAt_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The queue's switch: drawn and clickable, or held invisible.
    void Hold(bool shown);

private:
    platform::Ref<platform::CanvasGroup> group_;
    std::uint64_t askedAt_ = 0;
    bool shown_ = false;
    bool gone_ = false;
};

}  // namespace VantorInteractive::Shared
