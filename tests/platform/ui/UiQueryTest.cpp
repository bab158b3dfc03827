/*
 * Checks how tests and tools can look up a button by name or label and click it as a player would.
 * Click goes through the pointer at the button's centre, so a button that is hidden, blocked or
 * off screen is refused, with the reason in the log. SetUp builds one labelled button on a
 * letterboxed screen, and each refusal case spoils that setup in one way before clicking.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiQueryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The scale is min(1920 / 1280, 1200 / 720) = 1.5, so the canvas is 1080 pixels high with
        // bars of 60 above and below.
        Canvas::SetScreenSize(1920, 1200);  // letterboxed: the centre must go through the mapping
        canvas = MakeCanvas("menu");
        play = MakeButton("PlayButton", canvas, 100, 100, 200, 80);
        // The label covers the whole button, so a click at the centre meets the text first and
        // must still press the button.
        auto* label = MakeRect("Label", play, 0, 0, 200, 80)->gameObject()->AddComponent<Text>();
        label->SetText("Play");
    }
    Canvas* canvas = nullptr;
    Button* play = nullptr;
};

TEST_F(UiQueryTest, FindsButtonsByNameOrLabelAndClicksThroughThePointer) {
    EXPECT_EQ(UiQuery::FindButton("PlayButton"), play);
    EXPECT_EQ(UiQuery::FindButtonByLabel("Play"), play);
    // A name lookup ignores labels, and below, part of a label does not match.
    EXPECT_EQ(UiQuery::FindButton("Play"), nullptr);
    EXPECT_EQ(UiQuery::FindButtonByLabel("Pla"), nullptr);

    EXPECT_TRUE(UiQuery::Click(play));
    // Given a string, Click accepts a label as well as a name.
    EXPECT_TRUE(UiQuery::Click("Play"));
    EXPECT_TRUE(UiQuery::Click("PlayButton"));
    EXPECT_THAT(clicked, ElementsAre("PlayButton", "PlayButton", "PlayButton"));
    EXPECT_EQ(play->currentState(), SelectionState::Highlighted) << "the pointer rests on it";
}

TEST_F(UiQueryTest, AnActiveButtonIsFoundBeforeAnInactiveOneOfTheSameName) {
    Button* hidden = MakeButton("Close", canvas, 0, 0, 10, 10);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(UiQuery::FindButton("Close"), hidden) << "found, so Click can say why it fails";
    // Made second, so returning it shows that being active counts for more than being first.
    Button* shown = MakeButton("Close", canvas, 0, 0, 10, 10);
    EXPECT_EQ(UiQuery::FindButton("Close"), shown);
}

TEST_F(UiQueryTest, ClickRefusesWhatAPlayerCouldNotClickAndSaysWhy) {
    struct Case {
        const char* what;
        void (*block)(Canvas* canvas, Button* play);
        const char* reason;
    };
    const Case cases[] = {
        {"covered", [](Canvas* c, Button*) { MakeImage("Popup", c, 0, 0, 1280, 720); },
         "covered by 'Popup'"},
        {"covered on a higher canvas",
         [](Canvas*, Button*) { MakeImage("Fader", MakeCanvas("fade", 10), 0, 0, 1280, 720); },
         "covered by 'Fader'"},
        {"inactive", [](Canvas*, Button* b) { b->gameObject()->SetActive(false); }, "inactive"},
        {"not interactable", [](Canvas*, Button* b) { b->SetInteractable(false); },
         "not interactable"},
        {"in a non-interactable group",
         [](Canvas* c, Button*) {
             // The group sits on the canvas object, so the setting has to reach the button from an
             // ancestor.
             c->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         "not interactable"},
        {"off screen",
         [](Canvas*, Button* b) {
             b->rectTransform()->SetAnchoredPosition({5000, 100});
         },
         "off screen"},
        {"nothing catches it",
         [](Canvas*, Button* b) {
             // Image and label both catch the pointer, so both are switched off to leave nothing
             // at the centre.
             Must(b->GetComponent<Image>()).SetRaycastTarget(false);
             Must(b->GetComponentInChildren<Text>()).SetRaycastTarget(false);
         },
         "nothing at its centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs again for each case so that canvas and play point to newly made objects, free of
        // the previous case's change.
        SetUp();
        c.block(canvas, play);
        ScopedLogCapture log;
        EXPECT_FALSE(UiQuery::Click(play));
        EXPECT_TRUE(log->Contains(c.reason)) << log->Lines().size() << " lines";
        EXPECT_THAT(clicked, IsEmpty());
        TearDown();
    }
    ScopedLogCapture log;
    EXPECT_FALSE(UiQuery::Click("Missing"));
    // The cast picks the overload that takes a button; a null one is refused, not dereferenced.
    EXPECT_FALSE(UiQuery::Click(static_cast<Button*>(nullptr)));
    EXPECT_TRUE(log->Contains("no button named or labelled 'Missing'"));
}

}  // namespace
}  // namespace platform::test
