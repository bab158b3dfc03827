/*
 * Checks the tutorial that teaches on-screen controls one at a time. Starting it hides the
 * overlay; a second later the overlay and one instruction appear, and the taught control is moved
 * under the overlay so that it can still be used. Pressing that panel's button hides both, returns
 * the control to its old place and starts the wait for the next instruction, until none is left.
 * The first fixture builds a small canvas and drives the tutorial directly, while the last test
 * starts it through the gameplay controller.
 */
#include "gameplay/GameTutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/GameplayFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/UiBuilder.h"
#include "support/KitFixture.h"

namespace {

using platform::Button;
using platform::GameObject;
using platform::Ref;
using platform::Transform;

// Builds one entry of the tutorial's list. Queue numbers start at 1, so the entry at index 0
// carries number 1.
GameTutorial::Tutorial Teach(int queueId, Ref<GameObject> panel, Ref<Transform> control) {
    GameTutorial::Tutorial tutorial;
    tutorial.QueueID = queueId;
    tutorial.Instruction = panel;
    tutorial.TargetObject = control;
    return tutorial;
}

using platform::GameObject;
using platform::Ref;
using platform::Transform;

// A HUD of three controls under one holder, a dimming overlay above it with one instruction
// panel (and its "Got it" button) per control, and the tutorial that joins them.
class GameTutorialTest : public support::KitTest {
protected:
    static constexpr int kStepsPerSecond = 60;

    void SetUp() override {
        KitTest::SetUp();
        GameObject* root = GameObject::Create("Canvas");
        canvas = platform::UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 0);
        platform::UiBuilder ui(root->transform());
        hud = ui.AddNode("HUD", {.size = {1280, 720}})->transform();
        platform::UiBuilder hudUi(hud.Get());
        const char* names[] = {"Move", "Punch", "Pause"};
        const glm::vec2 places[] = {{-450, -250}, {0, -250}, {550, 300}};
        for (int i = 0; i < 3; ++i) {
            Button* control = hudUi.AddButton(names[i], {.position = places[i]}, names[i]);
            control->onClick().AddListener([this, i] { ++presses[i]; });
            controls.push_back(control->transform());
        }
        // Added after the HUD and stretched over the canvas, so it lies above the controls and
        // takes the clicks meant for them.
        platform::Image* dim = ui.AddPanel("Overlay", {}, {0, 0, 0, 0.6f});
        platform::UiBuilder::Stretch(*dim->rectTransform());
        overlay = dim->gameObject();
        tutorial = GameObject::Create("Tutorial")->AddComponent<GameTutorial>();
        tutorial->TutorialPanel = overlay;
        platform::UiBuilder overlayUi(overlay->transform());
        for (int i = 0; i < 3; ++i) {
            GameObject* panel =
                overlayUi.AddNode(std::string("Teach ") + names[i], {.size = {400, 200}});
            // No listener is added to this button, so whatever a press does in these tests comes
            // from the tutorial's own wiring.
            Button* ok = platform::UiBuilder(panel->transform()).AddButton("OK", {}, "Got it");
            okButtons.push_back(ok);
            tutorial->Instructions.push_back(Teach(i + 1, panel, controls[i]));
        }
        // One frame with the finished scene before a test starts the tutorial; the overlay is
        // still up at this point.
        Step();
    }

    // Gives the point on the screen where a control is drawn, whichever parent it has at the
    // moment. The transform must be a RectTransform, otherwise the cast throws.
    glm::vec2 ScreenCentre(const Transform& t) const {
        auto& rect = dynamic_cast<const platform::RectTransform&>(t);
        return canvas->CanvasToScreen(rect.CanvasRect().center());
    }
    // Sends the click through the event system, so the topmost element at the point gets it and
    // the overlay can block it.
    void ClickAt(glm::vec2 point) {
        platform::EventSystem::PointerDown(point);
        platform::EventSystem::PointerUp(point);
    }
    // Presses the "Got it" of instruction k (0-based) where the player sees it.
    void PressOk(int k) { ClickAt(ScreenCentre(*okButtons[k]->transform())); }

    bool Shown(const Ref<GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    // Returns the 0-based index of the visible instruction, or -1 if there is none. It looks
    // through the whole list, so that a second visible panel fails the test.
    int ShownInstruction() const {
        int shown = -1;
        for (std::size_t i = 0; i < tutorial->Instructions.size(); ++i)
            if (Shown(tutorial->Instructions[i].Instruction)) {
                EXPECT_EQ(shown, -1) << "two instructions shown at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    // The parent alone is not enough: a control put back at the end of the HUD would have the
    // right parent but a different place among its siblings. For Move, returning home means index
    // 0 again.
    void ExpectHome(int k, std::size_t sibling) {
        ASSERT_TRUE(controls[k]);
        EXPECT_EQ(controls[k]->parent(), hud.Get()) << "control " << k;
        EXPECT_EQ(controls[k]->GetSiblingIndex(), sibling) << "control " << k;
    }

    platform::Canvas* canvas = nullptr;
    Ref<Transform> hud;
    std::vector<Ref<Transform>> controls;
    std::vector<Button*> okButtons;
    Ref<GameObject> overlay;
    Ref<GameTutorial> tutorial;
    int presses[3] = {0, 0, 0};
};

TEST_F(GameTutorialTest, EachInstructionFollowsThePreviousOneASecondAfterItsButton) {
    tutorial->PlayTutorial();
    EXPECT_FALSE(Shown(overlay));
    EXPECT_EQ(ShownInstruction(), -1);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("instruction " + std::to_string(k + 1));
        // 58 frames are just short of the one-second wait, and the 3 after them reach frame 61,
        // just past it.
        Step(kStepsPerSecond - 2);
        EXPECT_FALSE(Shown(overlay)) << "too early";
        EXPECT_EQ(ShownInstruction(), -1);
        Step(3);
        EXPECT_TRUE(Shown(overlay));
        EXPECT_EQ(ShownInstruction(), k);
        EXPECT_EQ(controls[k]->parent(), overlay->transform()) << "lifted above the overlay";
        for (int other = 0; other < 3; ++other)
            if (other != k) {
                EXPECT_EQ(controls[other]->parent(), hud.Get()) << "control " << other;
            }
        // The checks after the press run without a frame between, so hiding and putting back must
        // happen within the press itself.
        PressOk(k);
        EXPECT_FALSE(Shown(overlay));
        EXPECT_EQ(ShownInstruction(), -1);
        ExpectHome(k, static_cast<std::size_t>(k));
    }
    EXPECT_TRUE(tutorial->Finished());
    Step(3 * kStepsPerSecond);
    EXPECT_FALSE(Shown(overlay)) << "no fourth instruction";
    for (int k = 0; k < 3; ++k) ExpectHome(k, static_cast<std::size_t>(k));
}

TEST_F(GameTutorialTest, ALiftedControlStaysInPlaceAndWorksWhileTheOthersAreDimmed) {
    // Both points are taken before any control is lifted, as the reference for staying in place.
    const glm::vec2 punchAt = ScreenCentre(*controls[1]);
    const glm::vec2 moveAt = ScreenCentre(*controls[0]);
    tutorial->PlayTutorial();
    Step(kStepsPerSecond + 1);
    PressOk(0);
    Step(kStepsPerSecond + 1);
    ASSERT_EQ(ShownInstruction(), 1);
    EXPECT_NEAR(glm::distance(ScreenCentre(*controls[1]), punchAt), 0.0f, 1e-3f);

    // The same two clicks are made during the instruction and after it. Punch counts both, while
    // Move counts just the second, once the overlay is gone.
    ClickAt(punchAt);
    EXPECT_EQ(presses[1], 1) << "the taught control answers above the overlay";
    ClickAt(moveAt);
    EXPECT_EQ(presses[0], 0) << "the overlay keeps the other controls out of reach";

    PressOk(1);
    EXPECT_NEAR(glm::distance(ScreenCentre(*controls[1]), punchAt), 0.0f, 1e-3f);
    ClickAt(punchAt);
    ClickAt(moveAt);
    EXPECT_EQ(presses[1], 2);
    EXPECT_EQ(presses[0], 1);
}

TEST_F(GameTutorialTest, AnInstructionEndsAtNormalSpeedEvenFromAPause) {
    tutorial->PlayTutorial();
    Step(kStepsPerSecond + 1);
    // Stands in for a paused game, which the press has to bring back to a scale of 1.
    platform::Time::SetTimeScale(0.01f);
    PressOk(0);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(GameTutorialTest, WithoutInstructionsStartingOnlyHidesTheOverlay) {
    tutorial->Instructions.clear();
    // The overlay is up before the start, so finding it hidden afterwards is the tutorial's doing.
    ASSERT_TRUE(Shown(overlay));
    tutorial->PlayTutorial();
    EXPECT_FALSE(Shown(overlay));
    EXPECT_TRUE(tutorial->Finished());
    Step(2 * kStepsPerSecond);
    EXPECT_FALSE(Shown(overlay));
    for (int k = 0; k < 3; ++k) ExpectHome(k, static_cast<std::size_t>(k));
}

TEST_F(GameTutorialTest, ASecondTapWhileTheNextInstructionWaitsSkipsNothing) {
    tutorial->PlayTutorial();
    Step(kStepsPerSecond + 1);
    okButtons[0]->Press();
    okButtons[0]->Press();  // the button's own handler, as a double tap would reach it
    // A third request within the same wait. If each one counted, the tutorial would run past
    // instruction 2; instead one step is taken, which leaves index 1 visible and count at 2.
    tutorial->QueueInstruction();
    Step(kStepsPerSecond + 1);
    EXPECT_EQ(ShownInstruction(), 1);
    EXPECT_EQ(tutorial->count, 2);
}

TEST_F(GameTutorialTest, StartingTwiceKeepsOneStepPerPress) {
    platform::ScopedLogCapture log;
    tutorial->PlayTutorial();
    Step(kStepsPerSecond + 1);
    // Called while the first instruction is up. Were the buttons wired a second time, one press
    // would advance two steps, and the checks below would miss instruction 2.
    tutorial->PlayTutorial();
    EXPECT_TRUE(log->Contains("already started"));
    EXPECT_EQ(ShownInstruction(), 0);
    PressOk(0);
    Step(kStepsPerSecond + 1);
    EXPECT_EQ(ShownInstruction(), 1);
    PressOk(1);
    Step(kStepsPerSecond + 1);
    EXPECT_EQ(ShownInstruction(), 2);
    ExpectHome(0, 0);
}

TEST_F(GameTutorialTest, AGapInTheNumberingEndsTheTutorialInsteadOfLeavingTheOverlayUp) {
    platform::ScopedLogCapture log;
    // The numbers are now 1 and 7 once the third entry is gone. After instruction 1 the tutorial
    // looks for number 2, finds none and has to finish.
    tutorial->Instructions[1].QueueID = 7;
    // Hidden before it leaves the list, since removing the entry does not touch the panel and the
    // tutorial no longer knows about it.
    tutorial->Instructions.back().Instruction->SetActive(false);  // not part of this tutorial
    tutorial->Instructions.pop_back();
    tutorial->PlayTutorial();
    EXPECT_TRUE(log->Contains("numbered 7"));
    Step(kStepsPerSecond + 1);
    PressOk(0);
    Step(3 * kStepsPerSecond);
    EXPECT_FALSE(Shown(overlay));
    EXPECT_EQ(ShownInstruction(), -1);
    EXPECT_TRUE(tutorial->Finished());
    ExpectHome(1, 1);
}

TEST_F(GameTutorialTest, NumberingFollowsTheListOrder) {
    // Wipes the numbers from set-up, so 1, 2, 3 can only come from SpecifyIndex.
    for (auto& instruction : tutorial->Instructions) instruction.QueueID = 0;
    tutorial->SpecifyIndex();
    for (std::size_t i = 0; i < tutorial->Instructions.size(); ++i)
        EXPECT_EQ(tutorial->Instructions[i].QueueID, static_cast<int>(i) + 1);
}

// Through the gameplay controller: closing the first briefing starts it.
class GameTutorialInPrisonTest : public gameplay_test::GameplayTest {
protected:
    static constexpr int kStepsPerSecond = 60;
};

TEST_F(GameTutorialInPrisonTest, TheFirstInstructionFollowsTheBriefingBySecond) {
    // Has to come first, because it creates the save record that the next line writes to.
    SetSavedLevel(1);
    gameplay_test::SaveData::Instance->PlayTutorial = true;
    Ref<GameObject> overlay;
    Ref<GameObject> panel;
    // Set before LoadPrison, which runs it while the scene is being built, before the controller
    // wakes with the tutorial attached.
    Configure = [&](TMB_GameController& gc) {
        // The briefing sits right under the scene's canvas.
        platform::UiBuilder ui(gc.Interface.LevelBrief->transform()->parent());
        overlay = ui.AddPanel("TutorialOverlay", {}, {0, 0, 0, 0.5f})->gameObject();
        panel = platform::UiBuilder(overlay->transform()).AddNode("TeachControls", {});
        platform::UiBuilder(panel->transform()).AddButton("OK", {}, "Got it");
        auto* tutorial = GameObject::Create("Tutorial")->AddComponent<GameTutorial>();
        tutorial->TutorialPanel = overlay;
        tutorial->Instructions.push_back(
            Teach(1, panel, gc.Players[0].PlayerControls->transform()));
        gc.TutrlRef = tutorial;
    };
    LoadPrison();
    Step();
    // Closing the briefing starts the tutorial, whose first act is to hide the overlay; the
    // one-second wait begins here.
    GC().HideLevelBrief();
    EXPECT_FALSE(Shown(overlay));
    Step(kStepsPerSecond + 2);
    EXPECT_TRUE(Shown(overlay));
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(GC().Players[0].PlayerControls->transform()->parent(), overlay->transform());
}

}  // namespace
