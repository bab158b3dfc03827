// The real "GamePlay" scene's cards taking turns on a first day: the sign-in's briefing comes
// up while a tutorial card still waits for "Got it".

#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "content/GamePlayScene.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiQuery.h"

namespace {

using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameState;
using VantorInteractive::Tamber::Generic::SaveData;

class ModalCardsTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        SaveData::Instance->PlayTutorial = true;
        ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
        // The sign-in is placed 3 s later and briefs while the first tutorial card is up.
        for (int i = 0; i < 6 * 60 && !Up(Brief()); ++i) Step();
        ASSERT_TRUE(Up(Brief())) << "the sign-in asked for its briefing";
    }
    static platform::GameObject* Brief() { return GC().Interface.LevelBrief.Get(); }
    static platform::GameObject* Tutorial() {
        return GC().TutrlRef ? GC().TutrlRef->TutorialPanel.Get() : nullptr;
    }
};

TEST_F(ModalCardsTest, TheBriefingWaitsForTheTutorialCardAndTheNextCardWaitsForIt) {
    EXPECT_TRUE(OnScreen(Tutorial())) << "the card asked first stays up";
    EXPECT_FALSE(OnScreen(Brief()));
    EXPECT_FALSE(platform::UiQuery::Click("BriefOkButton")) << "a waiting card takes no clicks";

    ASSERT_TRUE(platform::UiQuery::Click("TutorialGotIt1"));
    EXPECT_TRUE(OnScreen(Brief()));
    // "Got it" resumes the day, but the briefing now up holds it still again: the guard cannot
    // walk off and do the task while its briefing is read.
    EXPECT_LT(platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
    // The next tutorial card waits on the day's clock, so it follows the briefing.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_TRUE(OnScreen(Brief()));
    EXPECT_FALSE(OnScreen(Tutorial()));
    ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
    for (int i = 0; i < 3 * 60 && !Up(Tutorial()); ++i) Step();
    EXPECT_TRUE(OnScreen(Tutorial()));
    EXPECT_FALSE(OnScreen(Brief()));
}

TEST_F(ModalCardsTest, ABriefingWhoseTaskIsDoneWhileItWaitsIsDroppedNotShownLate) {
    ASSERT_FALSE(OnScreen(Brief()));
    // The guard signs in meanwhile, as the attendance machine does it.
    platform::GameObject* signIn = GC().SchedulerInstance->CrntSchdTaskRef.Get();
    ASSERT_NE(signIn, nullptr);
    GC().StartNextTask();
    platform::Object::Destroy(signIn);
    Step();
    platform::ScopedLogCapture log;
    ASSERT_TRUE(platform::UiQuery::Click("TutorialGotIt1"));
    EXPECT_FALSE(Up(Brief())) << "\"go and sign in\" after signing in is not shown";
    EXPECT_TRUE(log->Contains("Briefing dropped"));
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    // The tutorial goes on.
    for (int i = 0; i < 3 * 60 && !OnScreen(Tutorial()); ++i) Step();
    EXPECT_TRUE(OnScreen(Tutorial()));
}

TEST_F(ModalCardsTest, ABriefingWhoseTaskMovedOnWhileItWaitedIsDropped) {
    // The task is still running, but past the objective its briefing talks about (the guard
    // signed in; the sign-in task stays until the sign-out).
    Step();
    GC().SetObjectiveText("Wait For Further Instructions");
    platform::ScopedLogCapture log;
    ASSERT_TRUE(platform::UiQuery::Click("TutorialGotIt1"));
    EXPECT_FALSE(Up(Brief()));
    EXPECT_TRUE(log->Contains("Briefing dropped"));
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

}  // namespace
