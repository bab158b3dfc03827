#include "VantorInteractive/Shared/ModalQueue.h"

#include <algorithm>

#include "VantorInteractive/Shared/ModalCard.h"

namespace VantorInteractive::Shared {
namespace {

std::vector<platform::Ref<ModalCard>>& Cards() {
    static std::vector<platform::Ref<ModalCard>> cards;
    return cards;
}

bool settling = false;
bool settleAgain = false;

// The card that decides a card's place in line: the first of the chain of up cards it was
// opened from.
const ModalCard& Origin(const ModalCard& card) {
    const ModalCard* origin = &card;
    for (const ModalCard* over = card.opensOver.Get(); over && over->up();
         over = over->opensOver.Get())
        origin = over;
    return *origin;
}

// Up cards not covered by an up card opened from them, in the order their line was asked.
std::vector<ModalCard*> InLine() {
    std::vector<ModalCard*> up;
    for (const platform::Ref<ModalCard>& ref : Cards())
        if (ModalCard* card = ref.Get(); card && card->up()) up.push_back(card);
    std::vector<ModalCard*> line;
    for (ModalCard* card : up) {
        const bool covered = std::any_of(up.begin(), up.end(), [card](const ModalCard* other) {
            for (const ModalCard* over = other->opensOver.Get(); over; over = over->opensOver.Get())
                if (over == card) return true;
            return false;
        });
        if (!covered) line.push_back(card);
    }
    std::stable_sort(line.begin(), line.end(), [](const ModalCard* a, const ModalCard* b) {
        const ModalCard& first = Origin(*a);
        const ModalCard& second = Origin(*b);
        if (first.cutsIn != second.cutsIn) return first.cutsIn;
        return first.askedAt() < second.askedAt();
    });
    return line;
}

// One pass: the first card still needed is shown; stale ones before it are dropped. Returns
// whether a card was dropped (its closing asks for another pass).
bool SettleOnce() {
    std::vector<ModalCard*> line = InLine();
    ModalCard* chosen = nullptr;
    std::vector<ModalCard*> stale;
    for (ModalCard* card : line) {
        if (card->stillNeeded && !card->stillNeeded()) {
            stale.push_back(card);
            continue;
        }
        chosen = card;
        break;
    }
    for (const platform::Ref<ModalCard>& ref : Cards())
        if (ModalCard* card = ref.Get(); card && card->up()) card->Hold(card == chosen);
    for (ModalCard* card : stale) {
        if (card->onDropped) card->onDropped();
        // A drop that left the card up would be asked again for ever.
        if (card->up()) card->stillNeeded = nullptr;
    }
    return !stale.empty();
}

}  // namespace

void ModalQueue::Add(ModalCard& card) {
    std::vector<platform::Ref<ModalCard>>& cards = Cards();
    std::erase_if(cards, [](const platform::Ref<ModalCard>& ref) { return !ref; });
    cards.emplace_back(&card);
}

void ModalQueue::Settle() {
    // A card closed while settling (a dropped briefing) settles again once this pass is over.
    if (settling) {
        settleAgain = true;
        return;
    }
    settling = true;
    do {
        settleAgain = false;
        if (SettleOnce()) settleAgain = true;
    } while (settleAgain);
    settling = false;
}

ModalCard* ModalQueue::Shown() {
    for (const platform::Ref<ModalCard>& ref : Cards())
        if (ModalCard* card = ref.Get(); card && card->up() && card->shown()) return card;
    return nullptr;
}

std::vector<ModalCard*> ModalQueue::Up() {
    std::vector<ModalCard*> up = InLine();
    for (const platform::Ref<ModalCard>& ref : Cards())
        if (ModalCard* card = ref.Get();
            card && card->up() && std::find(up.begin(), up.end(), card) == up.end())
            up.push_back(card);
    return up;
}

void ModalQueue::Reset() {
    Cards().clear();
    settling = false;
    settleAgain = false;
}

}  // namespace VantorInteractive::Shared
