#pragma once
// One modal card on the screen at a time.
//
// Every card (ModalCard) reports here when it opens or closes, and the queue settles at once,
// inside that call: of the cards that are up, the one that asked first is drawn and the others
// wait in the order they asked. A newer card never covers an older one still waiting for an
// answer (only a card the player opens on purpose, such as the pause screen, goes in front).
// A card opened from another one (the belongings from the prisoner's file) stands in
// for that card while it is up. A card whose point has passed by its turn is dropped.
//
// Settling on every open and close, rather than once a frame, means no frame can draw two
// cards, whatever the order of the components that open them.
//
// Main thread only.

#include <vector>

#include "platform/core/Ref.h"

namespace VantorInteractive::Shared {

class ModalCard;

class ModalQueue {
public:
    static void Add(ModalCard& card);
    static void Settle();

    // The card drawn now, or null.
    static ModalCard* Shown();
    // Every card that is up, the drawn one first, then the waiting ones in order.
    static std::vector<ModalCard*> Up();

    // Forgets every card; for tests that build worlds one after another.
    static void Reset();
};

}  // namespace VantorInteractive::Shared
