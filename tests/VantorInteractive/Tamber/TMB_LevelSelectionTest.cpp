// The level selection on a small stand-in screen: a row of level buttons, a highlight frame
// and an info panel, built as the scene builds them and clicked through the pointer path.

#include "VantorInteractive/Tamber/TMB_LevelSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"
#include "support/StartedAdwright.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::SaveData;
using Generic::Scenes;
using platform::Button;
using platform::GameObject;
using platform::UiBuilder;
using Settings::TMBSettings;

// Runs the level selection in a scene built by the test itself. A test calls Settle for the rules,
// then Open, which loads the scene and so triggers Build, and then reads the result through the
// static helpers. Those look the screen up afresh on each call, so they stay valid when a test
// opens the scene several times.
class LevelSelectionTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Has to precede Settle, which writes through SaveData::Instance.
        GameManager::Instance().InitializeGame();  // the save record, fresh
        // These scenes build nothing. Opening one only leaves its name in scenesOpened_, so a
        // chain of scenes stops at the first one reached.
        for (const char* name : kOtherScenes)
            platform::SceneManager::RegisterScene(name, [](platform::Scene) {});
        platform::SceneManager::RegisterScene("LevelSelection",
                                              [this](platform::Scene) { Build(); });
        platform::SceneManager::activeSceneChanged().Connect(
            [this](platform::Scene, platform::Scene to) { scenesOpened_.push_back(to.name()); });
    }
    // The LevelSelection builder captures this fixture, so it must be unregistered before the
    // fixture is destroyed.
    void TearDown() override {
        for (const char* name : kOtherScenes) platform::SceneManager::UnregisterScene(name);
        platform::SceneManager::UnregisterScene("LevelSelection");
        KitTest::TearDown();
    }

    // Call this before Open: the screen works out its open levels and starting level while it
    // opens, so later changes would come too late for those checks.
    static void Settle(bool lockLevels, int savedLevel, int playableLevels) {
        TMBSettings::Instance().LockLevels = lockLevels;
        TMBSettings::Instance().PlayableLevels = playableLevels;
        SaveData::Instance->Level = savedLevel;
    }

    // Opens the screen with `buttons` level buttons; `configure` sets its fields first.
    void Open(int buttons, std::function<void(TMB_LevelSelection&)> configure = {}) {
        // Both members are set before the load because Build reads them while the scene is being
        // made.
        buttons_ = buttons;
        configure_ = std::move(configure);
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow("LevelSelection"));
        // Drops the entry for LevelSelection itself, so a test's expected list names only the
        // scenes opened afterwards.
        scenesOpened_.clear();
        // One frame lets the screen set itself up; tests read LevelButtons and the highlight
        // straight after Open.
        Step();
    }

    // Two rows of six, as a grid would place them, each with its label.
    void Build() {
        GameObject* canvas = GameObject::Create("Canvas");
        UiBuilder::MakeCanvas(*canvas, platform::Canvas::kLandscape, 0);
        UiBuilder ui(canvas->transform());
        GameObject* panel = ui.AddNode("LevelsPanel", {.size = {1200, 400}});
        UiBuilder grid(panel->transform());
        // The remainder gives the column and the integer division the row. For i = 7, the eighth
        // button, that is column 1 and row 1, so x = -500 + 180 = -320 and y = 100 - 200 = -100.
        // All buttons get the same name and the label "?", so any numbers found later were put
        // there by the screen.
        for (int i = 0; i < buttons_; ++i)
            grid.AddButton("Level",
                           {.position = {-500.0f + 180.0f * (i % 6), 100.0f - 200.0f * (i / 6)},
                            .size = {120, 120}},
                           "?");
        GameObject* frame = ui.AddNode("Highlight", {});
        GameObject* info = ui.AddNode("InfoPanel", {.position = {0, -300}, .size = {800, 80}});
        platform::Text* text = UiBuilder(info->transform()).AddLabel("InfoText", {}, "none");
        auto* screen = GameObject::Create("Screen")->AddComponent<TMB_LevelSelection>();
        screen->LevelsPanel = panel;
        screen->HighlightState = frame;
        screen->InfoPanel = info;
        screen->InfoText = text;
        screen->HighlightOffset = 6.0f;
        // Runs last so that a test can override the fields set above, before the screen's first
        // frame.
        if (configure_) configure_(*screen);
    }

    static TMB_LevelSelection& Screen() {
        return *GameObject::FindObjectOfType<TMB_LevelSelection>();
    }
    static Button& LevelButton(int level) {
        // Levels count from 1 and the list from 0, so level 3 is index 2. A level without a button
        // makes at() throw instead of reading past the end.
        return *Screen().LevelButtons.at(static_cast<std::size_t>(level - 1));
    }
    static platform::Text& LabelOf(int level) {
        // The argument includes inactive children; without it the hidden label of a locked level
        // would not be found.
        return *LevelButton(level).GetComponentInChildren<platform::Text>(true);
    }
    static GameObject& Highlight() { return *Screen().HighlightState; }
    // The level whose button holds the highlight, or 0.
    static int Highlighted() {
        GameObject* holder = Highlight().parent();
        // Build puts the frame under the canvas, so before any choice its parent matches no button
        // and the result is 0 as well.
        if (!Highlight().activeSelf() || !holder) return 0;
        for (std::size_t i = 0; i < Screen().LevelButtons.size(); ++i)
            if (Screen().LevelButtons[i]->gameObject() == holder) return static_cast<int>(i) + 1;
        return 0;
    }
    // 300 frames give the fade ample time to finish, so the scene list is complete when a test
    // compares it.
    void StepThroughFade() { Step(300); }

    static constexpr const char* kOtherScenes[] = {"MainMenu", "PlayerSelection", "LoadingScreen"};
    int buttons_ = 12;
    std::function<void(TMB_LevelSelection&)> configure_;
    std::vector<std::string> scenesOpened_;
};

TEST_F(LevelSelectionTest, TwelveButtonsWithThreeLevelsUnlocked) {
    Settle(true, 3, 10);
    Open(12);
    ASSERT_EQ(Screen().LevelButtons.size(), 12u);
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        // The save has reached level 3 and ten levels are playable, so the lower number, 3, is the
        // last open level.
        const bool open = level <= 3;
        EXPECT_EQ(LevelButton(level).gameObject()->name(), std::to_string(level));
        EXPECT_EQ(LevelButton(level).interactable(), open);
        EXPECT_EQ(LabelOf(level).gameObject()->activeSelf(), open) << "locked labels are hidden";
        EXPECT_EQ(LabelOf(level).text(), std::to_string(level));
    }
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
    EXPECT_EQ(Highlighted(), 3);
    auto* frame = Highlight().GetComponent<platform::RectTransform>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(frame->anchorMax(), glm::vec2(1, 1));
    // With the anchors stretched over the whole button, an offset of 6 pushes every edge out by 6
    // units, so a 120 unit button gets a 132 unit frame.
    EXPECT_EQ(frame->offsetMin(), glm::vec2(-6, -6));
    EXPECT_EQ(frame->offsetMax(), glm::vec2(6, 6));
}

// With locking on, the open levels end at the lowest of saved level, playable levels and button
// count, and the start is the last open one: saved 15 with 10 playable gives 10 and 10. With
// locking off the saved level is ignored and the start is 1: saved 7, playable 4 and six buttons
// gives levels 1 to 4 open.
TEST_F(LevelSelectionTest, TheLockRuleAndTheStartingLevel) {
    const struct {
        bool lockLevels;
        int savedLevel;
        int playableLevels;
        int buttons;
        int open;  // levels 1..open can be chosen
        int start;
    } cases[] = {
        {true, 3, 10, 12, 3, 3},   {true, 15, 10, 12, 10, 10},  // a save past the playable levels
        {false, 1, 10, 12, 10, 1}, {false, 7, 4, 6, 4, 1},     {true, 1, 10, 5, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lock " << c.lockLevels << ", saved " << c.savedLevel
                                          << ", playable " << c.playableLevels);
        Settle(c.lockLevels, c.savedLevel, c.playableLevels);
        Open(c.buttons);
        for (int level = 1; level <= c.buttons; ++level)
            EXPECT_EQ(LevelButton(level).interactable(), level <= c.open) << "level " << level;
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.start);
        EXPECT_EQ(Highlighted(), c.start);
    }
}

TEST_F(LevelSelectionTest, ClickingALevelChoosesItMovesTheFrameAndClicksOnce) {
    TMB_SFXController::RegisterTemplate();
    platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
    TMB_SFXController& audio = *TMB_SFXController::Instance;
    Settle(true, 3, 10);
    Open(12);
    EXPECT_FALSE(audio.SFXAudioSource->isPlaying()) << "setting the screen up is silent";

    // The click finds the button by name, which works only because the screen has renamed the
    // buttons to their level numbers.
    ASSERT_TRUE(platform::UiQuery::Click("2"));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_EQ(Highlighted(), 2);
    EXPECT_TRUE(LevelButton(3).interactable()) << "the level left is open to choose again";
    EXPECT_EQ(audio.SFXAudioSource->clip(), audio.ButtonPress);
    EXPECT_TRUE(audio.SFXAudioSource->isPlaying());

    EXPECT_FALSE(platform::UiQuery::Click("4")) << "a locked level cannot be chosen";
    // Still 2 from the earlier click, so the refused click changed nothing.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
}

TEST_F(LevelSelectionTest, LevelTextsFollowTheChoiceOrWarnWhenTooFew) {
    // The test looks for a warning in the log, so logging is switched on first.
    Shared::SharedUtils::EnableLogs = true;
    Settle(false, 1, 3);
    Open(3, [](TMB_LevelSelection& s) {
        s.EnableLevelInfo = true;
        s.LevelInfo = {"first", "second", "third"};
    });
    EXPECT_TRUE(Screen().InfoPanel->activeSelf());
    EXPECT_EQ(Screen().InfoText->text(), "first");
    ASSERT_TRUE(platform::UiQuery::Click("3"));
    EXPECT_EQ(Screen().InfoText->text(), "third");

    // The capture starts before the second Open, because the first warning is expected while the
    // screen sets itself up.
    platform::ScopedLogCapture log;
    Open(3, [](TMB_LevelSelection& s) {
        s.EnableLevelInfo = true;
        s.LevelInfo = {"first", "second"};
    });
    // "none" is the text Build gave the label. Two texts for three levels are rejected as a whole,
    // so even level 1, which has a text, does not show it.
    EXPECT_EQ(Screen().InfoText->text(), "none") << "no text is shown";
    EXPECT_TRUE(log->Contains(std::string("Tamber: ") + TMB_LevelSelection::kTooFewTexts));
    // Cleared so that the next match can only come from the click, not from the warning at
    // opening.
    log->Clear();
    ASSERT_TRUE(platform::UiQuery::Click("2"));
    EXPECT_TRUE(log->Contains(TMB_LevelSelection::kTooFewTexts)) << "on every selection";

    // The default argument is an empty function, which also replaces the configure_ left from the
    // previous Open, so the screen keeps its own defaults.
    Open(3);
    EXPECT_FALSE(Screen().InfoPanel->activeSelf()) << "texts are off unless asked for";
}

TEST_F(LevelSelectionTest, WithoutDynamicLabelsEveryLabelIsHiddenAndKeepsItsText) {
    Settle(false, 1, 10);
    Open(4, [](TMB_LevelSelection& s) { s.EnableDynamicLabels = false; });
    for (int level = 1; level <= 4; ++level) {
        EXPECT_FALSE(LabelOf(level).gameObject()->activeSelf());
        // The label Build gave is untouched, so the numbering is skipped, not just hidden.
        EXPECT_EQ(LabelOf(level).text(), "?");
        EXPECT_TRUE(LevelButton(level).interactable());
    }
}

// The starting level comes from the save and the playable limit, here the lower of 4 and 10, and
// does not need a button to exist. Only the highlight does, so it stays off.
TEST_F(LevelSelectionTest, WithNoButtonsTheStartingLevelIsStillChosen) {
    Settle(true, 4, 10);
    Open(0);
    EXPECT_TRUE(Screen().LevelButtons.empty());
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
    EXPECT_FALSE(Highlight().activeSelf());
}

TEST_F(LevelSelectionTest, NextGoesThroughTheLoadingScreenOnceHoweverOftenPressed) {
    Settle(true, 2, 10);
    Open(12);
    // Called directly because the test scene has no button for it. The second call five frames
    // later falls into the running transition and must not open a second scene.
    Screen().NextButton();
    Step(5);
    Screen().NextButton();
    StepThroughFade();
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::LevelSelection);
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::PlayerSelection);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    // The registered LoadingScreen is empty and loads nothing further, so PlayerSelection is only
    // noted in NextSceneToLoad and never appears in this list.
    EXPECT_EQ(scenesOpened_, std::vector<std::string>{"LoadingScreen"});
}

TEST_F(LevelSelectionTest, NextWithoutTheLoadingScreenOpensTheNextSceneItself) {
    Settle(true, 2, 10);
    Open(12, [](TMB_LevelSelection& s) { s.EnableLoadingScreen = false; });
    // A marker that differs from the scene about to open. Finding it unchanged at the end shows
    // that the direct route does not write this field.
    GameManager::Instance().NextSceneToLoad = Scenes::SplashScreen;
    Screen().NextButton();
    StepThroughFade();
    EXPECT_EQ(scenesOpened_, std::vector<std::string>{"PlayerSelection"});
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::SplashScreen);
}

TEST_F(LevelSelectionTest, BackLeavesForThePreviousSceneAndBlocksNext) {
    Settle(true, 2, 10);
    Open(12);
    Screen().BackButton();
    // Next comes while the way back is already under way. Had it been accepted, SessionStartScene
    // would be LevelSelection, which the last check rules out.
    Screen().NextButton();
    StepThroughFade();
    EXPECT_EQ(scenesOpened_, std::vector<std::string>{"MainMenu"});
    EXPECT_NE(GameManager::Instance().SessionStartScene, Scenes::LevelSelection);
}

// The screen asks for its placement as soon as it is made, so a ready interstitial covers it
// from its first frame, and reports itself to the analytics once it starts.
TEST_F(LevelSelectionTest, CreationAsksItsPlacementAndTheStartReportsTheScene) {
    VantorInteractive::Adwright::Adwright* wrapper = support::StartAdwright();
    wrapper->RequestInterstitial();
    const double ready = platform::Time::UnscaledTimeAsDouble() + 1.0;
    while (platform::Time::UnscaledTimeAsDouble() < ready) Step();
    ASSERT_TRUE(platform::AdNetwork::IsInterstitialReady());
    platform::ScopedLogCapture log;

    buttons_ = 12;
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow("LevelSelection"));
    EXPECT_TRUE(
        log->Contains(support::ShowAdvertisementLine(Shared::PlacementNames::LevelSelection)));
    ASSERT_NE(platform::AdNetwork::ShownAd(), nullptr);
    EXPECT_TRUE(support::QueuedProgressions().empty()) << "not started yet";
    Step();
    EXPECT_EQ(support::QueuedProgressions(), std::vector<std::string>{"Start:LevelSelection"});
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
