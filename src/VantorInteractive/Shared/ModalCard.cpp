/*
 * Ties a card's visibility to its CanvasGroup and its lifecycle to ModalQueue. Attaching,
 * enabling, disabling and destroying each update the card's own state first and then call Settle,
 * while Hold applies the shown or hidden result.
 */
#include "VantorInteractive/Shared/ModalCard.h"

#include "VantorInteractive/Shared/ModalQueue.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace VantorInteractive::Shared {
namespace {
std::uint64_t nextAsk = 0;
}  // namespace

ModalCard& ModalCard::Attach(platform::GameObject& object, ModalCard* opensOver) {
    auto* group = object.GetComponent<platform::CanvasGroup>();
    if (!group) group = object.AddComponent<platform::CanvasGroup>();
    auto* card = object.AddComponent<ModalCard>();
    card->group_ = group;
    card->opensOver = opensOver;
    ModalQueue::Add(*card);
    // Added to an object that is already up, it asked before it was in the line.
    ModalQueue::Settle();
    return *card;
}

bool ModalCard::up() const {
    return !gone_ && isActiveAndEnabled();
}

void ModalCard::OnEnable() {
    // Numbers start at 1 and grow with each enable, so a re-enabled card counts as a newer ask.
    askedAt_ = ++nextAsk;
    ModalQueue::Settle();
}

void ModalCard::OnDisable() {
    shown_ = false;
    ModalQueue::Settle();
}

void ModalCard::OnDestroy() {
    // Set before Settle so up() is already false there.
    gone_ = true;
    shown_ = false;
    ModalQueue::Settle();
}

void ModalCard::Hold(bool shown) {
    // Read before shown_ is overwritten, so repeated Hold(true) calls fire onShown once per
    // showing.
    const bool cameUp = shown && !shown_;
    shown_ = shown;
    if (platform::CanvasGroup* group = group_.Get()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
    if (cameUp && onShown) onShown();
}

}  // namespace VantorInteractive::Shared
