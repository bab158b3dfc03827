/*
 * Drives the focus with key intents and pointer events and checks which control holds it, what
 * gets pressed and which intents are left to the game. Tests place buttons by their centres, send
 * intents through Navigate, then read the focused control's name and the names noted in the
 * fixture's clicked list. The first intent after a reset or a mouse press just makes the focus
 * visible, so tests that start from a given control go through FocusOn. Most positions are chosen
 * so that a wrong rule would pick a different neighbour, which makes the coordinates part of each
 * test.
 */
#include <gmock/gmock.h>

#include <map>

#include "UiFixture.h"
#include "platform/app/Engine.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DefaultFocus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiNavigation.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Intent = NavigationIntent;

class UiNavigationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Not the reference size, so every centre goes through the canvas mapping.
        Canvas::SetScreenSize(1920, 1080);
        canvas = MakeCanvas("canvas");
    }

    // A 200 × 100 button centred on (x, y) in canvas units.
    Button* At(const std::string& name, float x, float y, Component* parent = nullptr) {
        // Placement is by the lower-left corner, so half the size is taken off: a centre of (640,
        // 380) gives a corner at (540, 330).
        return MakeButton(name, parent ? parent : canvas, x - 100, y - 50, 200, 100);
    }
    static std::string FocusedName() {
        Selectable* focused = UiNavigation::Focused();
        return focused ? focused->name() : "(none)";
    }
    // Shows the focus (the first intent only does that), then puts it on `control`.
    static void FocusOn(Selectable* control) {
        // If the focus already shows, this Up may move it, which does no harm because Focus then
        // sets it outright.
        UiNavigation::Navigate(Intent::Up);
        // A failed assertion here leaves this helper, not the calling test, which goes on with the
        // wrong focus.
        ASSERT_TRUE(UiNavigation::Focus(control)) << control->name() << " cannot take the focus";
    }

    Canvas* canvas = nullptr;
};

TEST_F(UiNavigationTest, ADirectionGoesToTheNearestControlAheadAndNeverWraps) {
    //   top                farRight
    //   left     middle    right
    //       bottomLeft  bottomRight
    std::map<std::string, Button*> b;
    // The rows are 240 apart and the bottom pair sits 200 to either side of the middle column,
    // which sets up the tie and the near diagonals tested below.
    for (auto [name, x, y] : {std::tuple{"top", 640, 620},
                              {"farRight", 1080, 620},
                              {"left", 200, 380},
                              {"middle", 640, 380},
                              {"right", 1080, 380},
                              {"bottomLeft", 440, 140},
                              {"bottomRight", 840, 140}})
        b[name] = At(name, static_cast<float>(x), static_cast<float>(y));
    struct Case {
        const char* from;
        Intent press;
        const char* expected;
    };
    // From "middle", "left" is 440 away and "bottomLeft" about 312, yet Left picks "left" because
    // it is level. From "bottomRight", Up picks "middle", 200 across, over "right", 240 across.
    const Case cases[] = {
        {"middle", Intent::Up, "top"},            // straight ahead beats a diagonal as near
        {"middle", Intent::Right, "right"},       //
        {"middle", Intent::Left, "left"},         // a straight neighbour beats a nearer diagonal
        {"middle", Intent::Down, "bottomLeft"},   // a tie goes to the more left
        {"bottomRight", Intent::Up, "middle"},    // the smaller step across wins
        {"bottomRight", Intent::Right, "right"},  // nothing level: the nearest ahead at all
        {"left", Intent::Up, "top"},              //
        {"left", Intent::Down, "bottomLeft"},     //
        {"top", Intent::Right, "farRight"},       //
        {"farRight", Intent::Down, "right"},      //
        {"right", Intent::Right, "right"},        // nothing ahead: the focus stays
        {"top", Intent::Up, "top"},               //
        {"left", Intent::Left, "left"},           //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(static_cast<int>(c.press)));
        FocusOn(b[c.from]);
        // Navigate reports the intent as used even when nothing lies ahead and the focus stays
        // put.
        EXPECT_TRUE(UiNavigation::Navigate(c.press));
        EXPECT_EQ(FocusedName(), c.expected);
    }
    EXPECT_THAT(clicked, IsEmpty()) << "moving presses nothing";
}

TEST_F(UiNavigationTest, TheFirstIntentOnlyShowsTheFocusOnTheScreensFirstControl) {
    // Furthest left of the three but on a lower row, so it shows that rows are compared before
    // columns.
    At("lower", 100, 300);
    At("right", 700, 600);
    At("left", 300, 598);  // within the row tolerance of "right": one row, and further left
    EXPECT_EQ(FocusedName(), "(none)") << "no focus shows before the keys are used";
    EXPECT_TRUE(UiNavigation::Navigate(Intent::Submit));
    EXPECT_EQ(FocusedName(), "left");
    EXPECT_THAT(clicked, IsEmpty()) << "the first press only shows where the focus is";
    // The focus is visible by now, so the same intent presses the control.
    UiNavigation::Navigate(Intent::Submit);
    EXPECT_THAT(clicked, ElementsAre("left"));
}

TEST_F(UiNavigationTest, AScreenCanMarkTheControlThatTakesTheFocusFirst) {
    At("first", 200, 600);
    // By position "first" would win, being higher and further left; the marker outranks that
    // order.
    At("safe", 800, 200)->gameObject()->AddComponent<DefaultFocus>();
    UiNavigation::Navigate(Intent::Down);
    EXPECT_EQ(FocusedName(), "safe");
}

TEST_F(UiNavigationTest, OnlyControlsAPlayerCouldClickTakeTheFocus) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and must reach whatever they
        // need through the button.
        void (*change)(Button* middle);
        const char* expected;  // the focus after "Right" from "left"
    };
    const Case cases[] = {
        {"a plain button takes it", [](Button*) {}, "middle"},
        {"not interactable", [](Button* m) { m->SetInteractable(false); }, "right"},
        {"inactive", [](Button* m) { m->gameObject()->SetActive(false); }, "right"},
        {"its button disabled", [](Button* m) { m->SetEnabled(false); }, "right"},
        {"not navigable", [](Button* m) { m->SetNavigable(false); }, "right"},
        {"in a group that is not interactable",
         [](Button* m) { m->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
         "right"},
        {"covered by a later panel",
         [](Button* m) {
             Component* root = m->transform()->parent()->GetComponent<Canvas>();
             // The cover spans 440 to 840 across, hiding "middle" (540 to 740) but neither
             // neighbour. Being added last, it is drawn above the button.
             MakeImage("cover", root, 440, 300, 400, 200);
         },
         "right"},
        {"off screen",
         [](Button* m) {
             // The button's lower edge is then at 900, above the 720 high canvas.
             m->rectTransform()->SetAnchoredPosition({540, 900});
         },
         "right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases must not affect each other, so the world is reset and the screen size and canvas
        // from SetUp are set up again.
        Engine::Reset();
        Canvas::SetScreenSize(1920, 1080);
        canvas = MakeCanvas("canvas");
        Button* left = At("left", 200, 400);
        Button* middle = At("middle", 640, 400);
        At("right", 1080, 400);
        // The change comes before any focus exists, so a skipped "middle" means Right carries on
        // to "right" rather than stopping at "left".
        c.change(middle);
        FocusOn(left);
        UiNavigation::Navigate(Intent::Right);
        EXPECT_EQ(FocusedName(), c.expected);
    }
}

TEST_F(UiNavigationTest, SubmitPressesTheFocusedControlAndCancelTheTopmostBackButton) {
    Button* ok = At("ok", 300, 400);
    Button* back = At("back", 700, 400);
    Button* close = At("close", 1000, 400);
    back->gameObject()->AddComponent<BackButton>();
    // Both buttons answer cancel; "close" was made later, so it is drawn on top and is tried
    // first.
    close->gameObject()->AddComponent<BackButton>();
    FocusOn(ok);
    EXPECT_TRUE(UiNavigation::Navigate(Intent::Submit));
    EXPECT_TRUE(UiNavigation::Navigate(Intent::Cancel));
    EXPECT_THAT(clicked, ElementsAre("ok", "close")) << "the back button drawn last is on top";
    EXPECT_EQ(FocusedName(), "ok") << "cancel does not move the focus";

    clicked.clear();
    // A back button that cannot be pressed is passed over, so this cancel reaches "back"
    // underneath.
    close->SetInteractable(false);
    UiNavigation::Navigate(Intent::Cancel);
    back->gameObject()->SetActive(false);
    EXPECT_FALSE(UiNavigation::Navigate(Intent::Cancel))
        << "with no back button left, cancel is the game's";
    EXPECT_THAT(clicked, ElementsAre("back"));
}

TEST_F(UiNavigationTest, WithNothingToFocusEveryIntentIsLeftToTheGame) {
    At("hud", 200, 600)->SetNavigable(false);
    At("hidden", 600, 600)->gameObject()->SetActive(false);
    for (Intent intent :
         {Intent::Up, Intent::Down, Intent::Left, Intent::Right, Intent::Submit, Intent::Cancel})
        EXPECT_FALSE(UiNavigation::Navigate(intent)) << static_cast<int>(intent);
    // A canvas does exist, but without a control that can take the focus it does not count as the
    // screen.
    EXPECT_EQ(UiNavigation::ScreenCanvas(), nullptr);
    EXPECT_EQ(FocusedName(), "(none)");
    EXPECT_THAT(clicked, IsEmpty());
}

TEST_F(UiNavigationTest, TheTopmostCanvasWithControlsIsTheScreenAndAModalCardHidesWhatItCovers) {
    // Lies to the left of "yes" and has a back button, so both the Left and the Cancel below would
    // reach it if lower canvases were searched.
    At("game", 300, 400)->gameObject()->AddComponent<BackButton>();
    Canvas* alert = MakeCanvas("alert", 2000);
    At("yes", 500, 300, alert);
    At("no", 800, 300, alert);
    UiNavigation::Navigate(Intent::Left);
    EXPECT_EQ(UiNavigation::ScreenCanvas(), alert);
    EXPECT_EQ(FocusedName(), "yes");
    UiNavigation::Navigate(Intent::Left);
    EXPECT_EQ(FocusedName(), "yes") << "the game's button below is not on the alert's screen";
    EXPECT_FALSE(UiNavigation::Navigate(Intent::Cancel)) << "nor is its back button";

    alert->gameObject()->SetActive(false);
    // No intent or frame step comes in between: the focus is found again when asked for.
    EXPECT_EQ(FocusedName(), "game") << "the focus comes back down with the alert gone";

    // A card on the same canvas over a full-screen dim: only the card's controls are in reach.
    Image* dim = MakeImage("dim", canvas, 0, 0, 1280, 720);
    // As a child of the dim it is drawn over it, while "game", an earlier sibling of the dim, is
    // covered.
    Selectable* cardButton = At("cardButton", 900, 500, dim);
    EXPECT_THAT(UiNavigation::Candidates(), ElementsAre(cardButton));
}

TEST_F(UiNavigationTest, OnceTheKeysAreUsedTheNextScreenShowsItsFocusUntilTheMouseIsPressed) {
    Canvas* pause = MakeCanvas("pause", 10);
    At("resume", 640, 500, pause);
    At("leave", 640, 300, pause);
    UiNavigation::Navigate(Intent::Down);
    EXPECT_EQ(FocusedName(), "resume");
    UiNavigation::Navigate(Intent::Submit);  // the card closes
    pause->gameObject()->SetActive(false);
    Canvas* result = MakeCanvas("result", 10);
    At("next", 640, 400, result);
    // No key was pressed on the new canvas; having used the keys on the last screen is enough.
    EXPECT_EQ(FocusedName(), "next") << "the keys are in use: the new screen shows its focus";

    result->gameObject()->SetActive(false);
    pause->gameObject()->SetActive(true);
    // Pressing the mouse ends key use, so the result screen shown next starts without a visible
    // focus.
    ClickAt(ScreenPoint(pause, 640, 300));  // the mouse clicks "leave"
    pause->gameObject()->SetActive(false);
    result->gameObject()->SetActive(true);
    EXPECT_EQ(FocusedName(), "(none)") << "after a click the focus waits for a key again";
    EXPECT_THAT(clicked, ElementsAre("resume", "leave"));
}

TEST_F(UiNavigationTest, ThePointerMovesTheFocusOntoNavigableControls) {
    At("a", 300, 400);
    At("b", 900, 400);
    At("stand-in", 600, 150)->SetNavigable(false);
    // No key has been used yet, so hovering alone is enough to show the focus.
    EventSystem::PointerMove(ScreenPoint(canvas, 900, 400));
    EXPECT_EQ(FocusedName(), "b");
    EventSystem::PointerMove(ScreenPoint(canvas, 600, 150));
    EXPECT_EQ(FocusedName(), "b") << "a stand-in for a key never takes the focus";
    UiNavigation::Navigate(Intent::Left);
    EXPECT_EQ(FocusedName(), "a") << "the keys go on from where the pointer left the focus";
}

TEST_F(UiNavigationTest, AFocusedSliderTakesTheKeysAlongItsAxis) {
    struct Case {
        SliderDirection direction;
        // The two intents along the slider's axis change its value; the third, at right angles,
        // has to leave it.
        Intent raise, lower, across;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, Intent::Right, Intent::Left, Intent::Down},
        {SliderDirection::RightToLeft, Intent::Left, Intent::Right, Intent::Down},
        {SliderDirection::BottomToTop, Intent::Up, Intent::Down, Intent::Right},
        {SliderDirection::TopToBottom, Intent::Down, Intent::Up, Intent::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Engine::Reset();
        canvas = MakeCanvas("canvas");
        Slider* slider =
            MakeImage("slider", canvas, 440, 350, 300, 60)->gameObject()->AddComponent<Slider>();
        slider->SetRange(0, 1);
        slider->SetValue(0.5f);
        slider->SetDirection(c.direction);
        // One button straight below and one level to the right, so each across intent has
        // somewhere to go.
        At("below", 590, 100);
        At("beside", 1100, 380);
        // The Up sent inside FocusOn must not reach the slider, or the BottomToTop case would
        // start from 0.6.
        FocusOn(slider);
        UiNavigation::Navigate(c.raise);
        EXPECT_NEAR(slider->value(), 0.6f, 1e-5f) << "a tenth of the range";
        UiNavigation::Navigate(c.lower);
        // Two steps down from 0.6 give 0.4, which shows both directions use the same step.
        UiNavigation::Navigate(c.lower);
        EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
        EXPECT_EQ(FocusedName(), "slider");
        UiNavigation::Navigate(c.across);
        EXPECT_NE(FocusedName(), "slider") << "across its axis the focus moves on";
    }

    Engine::Reset();
    canvas = MakeCanvas("canvas");
    Slider* whole =
        MakeImage("whole", canvas, 440, 350, 300, 60)->gameObject()->AddComponent<Slider>();
    whole->SetRange(0, 3);
    whole->SetWholeNumbers(true);
    FocusOn(whole);
    // A tenth of 0 to 3 is 0.3, which would round back to 0 and leave the slider stuck.
    UiNavigation::Navigate(Intent::Right);
    EXPECT_EQ(whole->value(), 1.0f) << "whole numbers step by one at least";
}

}  // namespace
}  // namespace platform::test
