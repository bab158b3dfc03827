#pragma once
// The front-end's face of the native review prompt: when the game asks for a review, a small
// card at the foot of the screen offers to rate the game or to carry on. It never dims or
// blocks the rest of the screen, and it survives scene changes. It is a card of the modal
// queue: it waits until the cards up before it (a day's result) have closed, and the next
// day's start drops a prompt still waiting.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace desktop {

class ReviewPromptOverlay : public platform::Component {
public:
    // Makes the overlay's canvas and card in the current world.
    static ReviewPromptOverlay* Create();

    void Update() override;

private:
    void Answer(const char* answer);
    platform::Ref<platform::GameObject> card_;
};

}  // namespace desktop
