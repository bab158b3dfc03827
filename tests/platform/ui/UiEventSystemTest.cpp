/*
 * Sends pointer events through EventSystem and checks which control receives them. A screen point
 * is first matched to the topmost graphic that accepts raycasts, and the control belonging to that
 * graphic, if any, then decides whether a click comes of it. Tests give positions in canvas units,
 * ScreenPoint turns them into pixels, and the buttons report into the shared list clicked. Press
 * and hover live in EventSystem between calls, so the order of PointerDown, PointerMove and
 * PointerUp matters.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/app/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiEventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Twice the reference size, so every point goes through the canvas mapping.
        Canvas::SetScreenSize(2560, 1440);
        canvas = MakeCanvas("canvas");
    }
    // Maps through the canvas member, so a test that resets the engine must assign a new canvas
    // before it clicks.
    void ClickCanvas(float x, float y) { ClickAt(ScreenPoint(canvas, x, y)); }

    Canvas* canvas = nullptr;
};

TEST_F(UiEventSystemTest, TheLaterSiblingIsOnTopWhereElementsOverlap) {
    // The buttons share the square from 100 to 200. (150, 150) lies in both and goes to the later
    // one, while (50, 50) and (250, 250) each lie in one button only.
    MakeButton("below", canvas, 0, 0, 200, 200);
    MakeButton("above", canvas, 100, 100, 200, 200);
    ClickCanvas(150, 150);
    ClickCanvas(50, 50);
    ClickCanvas(250, 250);
    ClickCanvas(500, 500);  // nothing there
    EXPECT_THAT(clicked, ElementsAre("above", "below", "above"));
}

TEST_F(UiEventSystemTest, WhatCoversAnElementDecidesWhetherTheClickReachesIt) {
    // Each case changes the upper button in one way. cover is a plain function pointer, so the
    // lambdas cannot capture anything and get the button as their argument.
    struct Case {
        const char* what;
        void (*cover)(Button* above);
        std::vector<std::string> expected;
    };
    // The face decides whether the pointer is stopped, the button whether a click results.
    // Anything that keeps the face active, enabled and a raycast target also blocks the button
    // below, even if nothing is clicked.
    const Case cases[] = {
        {"an interactable button takes it", [](Button*) {}, {"above"}},
        {"a non-interactable one swallows it", [](Button* b) { b->SetInteractable(false); }, {}},
        {"a disabled button component leaves a blocking face",
         [](Button* b) { b->SetEnabled(false); },
         {}},
        {"a face that is no raycast target lets it through",
         [](Button* b) { Must(b->GetComponent<Image>()).SetRaycastTarget(false); },
         {"below"}},
        {"an inactive one lets it through",
         [](Button* b) { b->gameObject()->SetActive(false); },
         {"below"}},
        {"a disabled face lets it through",
         [](Button* b) { Must(b->GetComponent<Image>()).SetEnabled(false); },
         {"below"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh scene: buttons of the previous case would lie over the same
        // point. The reset makes the old canvas pointer unusable, so it is replaced at once.
        Engine::Reset();
        canvas = MakeCanvas("canvas");
        clicked.clear();
        MakeButton("below", canvas, 0, 0, 200, 200);
        c.cover(MakeButton("above", canvas, 0, 0, 200, 200));
        ClickCanvas(100, 100);
        EXPECT_EQ(clicked, c.expected);
    }
}

TEST_F(UiEventSystemTest, APanelWithoutAControlSwallowsClicksButALabelPassesThemToItsButton) {
    MakeButton("below", canvas, 0, 0, 400, 400);
    Button* labelled = MakeButton("labelled", canvas, 500, 0, 200, 100);
    // The label covers its whole button and is the graphic that gets hit. The search for a control
    // goes on from there to its parent, so the button is clicked all the same.
    MakeImage("label", labelled, 0, 0, 200, 100)->SetColor({0, 0, 0, 1});
    // The panel is a later sibling over "below" and has no control on itself or above it, so the
    // click ends there and does not fall through.
    MakeImage("panel", canvas, 0, 0, 400, 400);
    ClickCanvas(100, 100);
    ClickCanvas(600, 50);
    EXPECT_THAT(clicked, ElementsAre("labelled"));
}

// One combination of settings for two nested groups, and the name of the button that should be
// clicked.
struct GroupCase {
    const char* what;
    bool outerBlocks, outerInteractable;
    bool innerBlocks, innerInteractable, innerIgnoresParents;
    const char* expected;  // null: swallowed
};

TEST_F(UiEventSystemTest, NestedCanvasGroupsLetClicksThroughOrSwallowThem) {
    // A group that does not block raycasts removes its contents from the search, so the button
    // behind is hit. A group that is not interactable still stops the pointer but disables the
    // control. Both settings must hold in each group up the chain, unless the inner group ignores
    // its parents; then the outer one has no say.
    const GroupCase cases[] = {
        {"all on", true, true, true, true, false, "top"},
        {"outer not blocking: falls through", false, true, true, true, false, "bottom"},
        {"inner not blocking: falls through", true, true, false, true, false, "bottom"},
        {"outer not interactable: swallowed", true, false, true, true, false, nullptr},
        {"inner not interactable: swallowed", true, true, true, false, false, nullptr},
        {"inner ignores a non-interactable outer", true, false, true, true, true, "top"},
        {"inner ignores a non-blocking outer", false, true, true, true, true, "top"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        canvas = MakeCanvas("canvas");
        clicked.clear();
        MakeButton("bottom", canvas, 0, 0, 300, 300);
        RectTransform* outer = MakeRect("outer", canvas, 0, 0, 300, 300);
        RectTransform* inner = MakeRect("inner", outer, 0, 0, 300, 300);
        Button* top = MakeButton("top", inner, 0, 0, 300, 300);
        auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
        outerGroup->SetBlocksRaycasts(c.outerBlocks);
        outerGroup->SetInteractable(c.outerInteractable);
        auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
        innerGroup->SetBlocksRaycasts(c.innerBlocks);
        innerGroup->SetInteractable(c.innerInteractable);
        innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
        ClickCanvas(150, 150);
        if (c.expected) {
            EXPECT_THAT(clicked, ElementsAre(c.expected));
        } else {
            EXPECT_THAT(clicked, IsEmpty());
            // A swallowed click and a control that shows itself as disabled go together: the
            // groups change the state of the button, not just the handling of clicks.
            EXPECT_EQ(top->currentState(), SelectionState::Disabled);
        }
    }
}

TEST_F(UiEventSystemTest, HigherSortingOrderCanvasesAreOnTop) {
    Canvas* high = MakeCanvas("high", 5);  // made first: order is not creation order
    Canvas* low = MakeCanvas("low", 0);
    // Both buttons cover the same area, so only the order of their canvases can decide between
    // them.
    MakeButton("on high", high, 0, 0, 200, 200);
    MakeButton("on low", low, 0, 0, 200, 200);
    ClickCanvas(100, 100);
    // Order 10 now beats 5 without anything being rebuilt by the test. Disabling the canvas
    // afterwards takes its button out of the search, and the click reaches the high one again.
    low->SetSortingOrder(10);
    ClickCanvas(100, 100);
    low->SetEnabled(false);
    ClickCanvas(100, 100);
    EXPECT_THAT(clicked, ElementsAre("on high", "on low", "on high"));
}

TEST_F(UiEventSystemTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    Button* a = MakeButton("a", canvas, 0, 0, 100, 100);
    MakeButton("b", canvas, 200, 0, 100, 100);
    // The press starts on a and is released over b. Neither is clicked: a was left, and b was
    // never pressed.
    EventSystem::PointerDown(ScreenPoint(canvas, 50, 50));
    EventSystem::PointerMove(ScreenPoint(canvas, 250, 50));
    EventSystem::PointerUp(ScreenPoint(canvas, 250, 50));
    EXPECT_THAT(clicked, IsEmpty());
    // The release ends the press even when no click results, so the next press starts from a clean
    // state.
    EXPECT_EQ(EventSystem::pressed(), nullptr);

    // Leaving and coming back before the release still clicks.
    EventSystem::PointerDown(ScreenPoint(canvas, 50, 50));
    // The release point (60, 60) differs from the press point (50, 50); what counts is that both
    // lie on the same control.
    EventSystem::PointerMove(ScreenPoint(canvas, 500, 500));
    EventSystem::PointerUp(ScreenPoint(canvas, 60, 60));
    EXPECT_THAT(clicked, ElementsAre("a"));

    // A control hidden while pressed forgets the press.
    EventSystem::PointerDown(ScreenPoint(canvas, 50, 50));
    // Showing the button again before the release makes it a valid target once more, so only the
    // forgotten press can explain why no second "a" is recorded.
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EventSystem::PointerUp(ScreenPoint(canvas, 50, 50));
    EXPECT_THAT(clicked, ElementsAre("a"));
}

TEST_F(UiEventSystemTest, ButtonsShowHoverPressAndDisabledStates) {
    Button* button = MakeButton("b", canvas, 0, 0, 100, 100);
    glm::vec2 inside = ScreenPoint(canvas, 50, 50);
    glm::vec2 outside = ScreenPoint(canvas, 500, 500);
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    EventSystem::PointerMove(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EventSystem::PointerDown(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    // The pointer is still over the button after the release, so it returns to Highlighted and not
    // to Normal.
    EventSystem::PointerUp(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EventSystem::PointerMove(outside);
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    EXPECT_EQ(EventSystem::hovered(), nullptr);

    // Presses first, so that hiding has both a press and a hover to forget.
    EventSystem::PointerDown(inside);
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->currentState(), SelectionState::Normal) << "hiding forgets the pointer";
    // Disabled takes precedence over the pointer: moving onto the button neither highlights it nor
    // makes it the hovered control.
    button->SetInteractable(false);
    EventSystem::PointerMove(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    EXPECT_EQ(EventSystem::hovered(), nullptr) << "only interactable controls hover";
}

TEST_F(UiEventSystemTest, SlidersFollowThePointerWhilePressed) {
    RectTransform* track = MakeRect("volume", canvas, 100, 100, 200, 20);
    // The track runs from x = 100 to 300 and the range from 0 to 10, so 150 gives 50 / 200 * 10 =
    // 2.5 and 250 gives 7.5. The height of the pointer does not matter for a horizontal slider.
    track->gameObject()->AddComponent<Image>();
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetRange(0, 10);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });

    EventSystem::PointerDown(ScreenPoint(canvas, 150, 110));
    EventSystem::PointerMove(ScreenPoint(canvas, 250, 500));  // off the track, still dragging
    // Far beyond the end, the value is clamped to 10. The release at the same point changes
    // nothing, so the listener is not called a fourth time.
    EventSystem::PointerMove(ScreenPoint(canvas, 900, 110));
    EventSystem::PointerUp(ScreenPoint(canvas, 900, 110));
    EventSystem::PointerMove(ScreenPoint(canvas, 120, 110));  // released: no longer follows
    EXPECT_THAT(values, ElementsAre(2.5f, 7.5f, 10.0f));

    slider->SetDirection(SliderDirection::BottomToTop);
    // Now the height counts: the track reaches from y = 100 to 120, measured upwards, and 115 is
    // 15 / 20 of the way, hence 7.5.
    EventSystem::PointerDown(ScreenPoint(canvas, 200, 115));
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

}  // namespace
}  // namespace platform::test
