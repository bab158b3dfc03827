/*
 * Opens and closes modal cards by switching their game objects on and off, and checks which single
 * card the queue lets the player see and click. The queue is static state shared by the tests, so
 * it is reset before each one. After a change, the tests ask OnScreen for the card in front, which
 * also checks that the waiting cards are hidden. The cases cover waiting in order, cards opened
 * over another, cards that cut in, and cards dropped at their turn.
 */
#include "VantorInteractive/Shared/ModalQueue.h"

#include <gtest/gtest.h>

#include <string>

#include "VantorInteractive/Shared/ModalCard.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "support/WorldFixture.h"

namespace VantorInteractive::Shared {
namespace {

class ModalQueueTest : public platform::test::WorldTest {
protected:
    void SetUp() override { ModalQueue::Reset(); }

    // The object is switched off before the card is attached, so a new card does not join the
    // queue until Open activates it. That lets a test create its cards in one order and open them
    // in another.
    static ModalCard& Card(const std::string& name, ModalCard* opensOver = nullptr) {
        platform::GameObject* object = platform::GameObject::Create(name);
        object->SetActive(false);
        return ModalCard::Attach(*object, opensOver);
    }
    static void Open(ModalCard& card) { card.gameObject()->SetActive(true); }
    static void Close(ModalCard& card) { card.gameObject()->SetActive(false); }

    // The one card drawn and clickable, by name; "" for none. Fails if any other card that is
    // up can be seen or clicked.
    static std::string OnScreen() {
        std::string shown;
        for (ModalCard* card : ModalQueue::Up()) {
            const platform::GameObject& object = *card->gameObject();
            const bool visible = platform::CanvasGroup::EffectiveAlpha(object) > 0.0f;
            const bool clickable = platform::CanvasGroup::AllowsInteraction(object) &&
                                   platform::CanvasGroup::BlocksRaycasts(object);
            // Both checks run for waiting cards too: one that is invisible but still takes clicks
            // would block the card in front.
            EXPECT_EQ(visible, card->shown()) << object.name();
            EXPECT_EQ(clickable, card->shown()) << object.name();
            if (card->shown()) {
                EXPECT_EQ(shown, "") << "two cards drawn: " << shown << " and " << object.name();
                shown = object.name();
            }
        }
        return shown;
    }
};

TEST_F(ModalQueueTest, TheCardThatAskedFirstStaysUpAndTheOthersFollowInOrder) {
    ModalCard& alert = Card("alert");
    ModalCard& consent = Card("consent");
    ModalCard& brief = Card("brief");
    EXPECT_EQ(OnScreen(), "");
    Open(alert);
    Open(consent);
    Open(brief);
    EXPECT_EQ(OnScreen(), "alert") << "a newer card must not cover one still waiting an answer";
    Close(alert);
    EXPECT_EQ(OnScreen(), "consent");
    // The first card asks again: it is now the newest and waits behind the rest.
    Open(alert);
    // The line is now consent, brief, alert, so each close brings up the next of these.
    Close(consent);
    EXPECT_EQ(OnScreen(), "brief");
    Close(brief);
    EXPECT_EQ(OnScreen(), "alert");
    // A card closed while waiting never comes up.
    Open(brief);
    Close(brief);
    Close(alert);
    EXPECT_EQ(OnScreen(), "");
}

TEST_F(ModalQueueTest, ADestroyedCardLetsTheNextOneUp) {
    ModalCard& result = Card("result");
    ModalCard& review = Card("review");
    Open(result);
    Open(review);
    EXPECT_EQ(OnScreen(), "result");
    // The card is never closed first, so its destruction alone has to free the place in front.
    platform::Object::DestroyImmediate(result.gameObject());
    EXPECT_EQ(OnScreen(), "review");
}

TEST_F(ModalQueueTest, ACardOpenedFromAnotherTakesItsPlaceUntilItCloses) {
    ModalCard& file = Card("file");
    ModalCard& belongings = Card("belongings", &file);
    ModalCard& brief = Card("brief");
    Open(file);
    Open(brief);
    // Opened last, yet it goes ahead of the briefing because it was attached with the file as the
    // card it opens over.
    Open(belongings);
    EXPECT_EQ(OnScreen(), "belongings") << "it stands in for the file, ahead of the briefing";
    EXPECT_TRUE(file.up()) << "the file stays open underneath, hidden";
    Close(belongings);
    EXPECT_EQ(OnScreen(), "file");
    Close(file);
    EXPECT_EQ(OnScreen(), "brief");
}

TEST_F(ModalQueueTest, ACardOpenedOnPurposeGoesInFrontOfTheLine) {
    ModalCard& brief = Card("brief");
    ModalCard& result = Card("result");
    ModalCard& pause = Card("pause");
    // Set before the card is opened, so the flag is already there when the card joins the line.
    pause.cutsIn = true;
    Open(brief);
    Open(pause);
    EXPECT_EQ(OnScreen(), "pause");
    Open(result);
    EXPECT_EQ(OnScreen(), "pause");
    Close(pause);
    EXPECT_EQ(OnScreen(), "brief") << "the line behind it keeps its order";
}

TEST_F(ModalQueueTest, ACardWhosePointHasPassedIsDroppedWhenItsTurnComes) {
    ModalCard& tutorial = Card("tutorial");
    ModalCard& stale = Card("stale brief");
    ModalCard& needed = Card("needed brief");
    ModalCard& later = Card("later");
    bool staleNeeded = true;
    int drops = 0;
    // Captures the flag by reference, so the test can change the answer while the card is already
    // waiting.
    stale.stillNeeded = [&] { return staleNeeded; };
    stale.onDropped = [&] {
        ++drops;
        // Closing the card here is what takes it out of the queue; the queue asks for the drop,
        // and the callback carries it out.
        Close(stale);
    };
    needed.stillNeeded = [] { return true; };
    Open(tutorial);
    Open(stale);
    Open(needed);
    Open(later);
    EXPECT_EQ(OnScreen(), "tutorial");
    // Its task ends while it waits.
    staleNeeded = false;
    EXPECT_EQ(drops, 0) << "nothing is dropped before its turn";
    Close(tutorial);
    // One close moves past two cards: the tutorial leaves, the stale brief is dropped, and the
    // needed brief comes up.
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(stale.up());
    EXPECT_EQ(OnScreen(), "needed brief");
    Close(needed);
    EXPECT_EQ(OnScreen(), "later");
}

TEST_F(ModalQueueTest, ADropThatLeavesTheCardUpShowsItRatherThanAskingForEver) {
    ModalCard& tutorial = Card("tutorial");
    ModalCard& brief = Card("brief");
    int asks = 0;
    brief.stillNeeded = [&] {
        ++asks;
        return false;
    };
    Open(tutorial);
    Open(brief);
    Close(tutorial);
    EXPECT_EQ(OnScreen(), "brief");
    // No onDropped is set, so the card stays up after being refused. The bound on the number of
    // asks catches a queue that keeps retrying the same card.
    EXPECT_LE(asks, 2);
}

}  // namespace
}  // namespace VantorInteractive::Shared
