// The real "GamePlay" scene played headless on the virtual clock, through the operations its
// buttons and triggers call: a whole day won, and a day lost.

#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "content/AttendanceMachine.h"
#include "content/GamePlayScene.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiQuery.h"

namespace {

using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameState;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::TaskTypes;

class GamePlayDayTest : public GamePlayTest {
protected:
    // The first play's tutorial cards come up over the day: answer them as a player would.
    // The sign-in's briefing may come up between cards; it is answered first.
    void SkipTheTutorial() {
        for (int card = 1; card <= 3; ++card) {
            const std::string button = "TutorialGotIt" + std::to_string(card);
            ASSERT_TRUE(StepUntil(
                [&] {
                    if (OnScreen(GC().Interface.LevelBrief)) {
                        signInBriefed_ = true;
                        platform::UiQuery::Click("BriefOkButton");
                        return false;
                    }
                    auto* b = platform::UiQuery::FindButton(button);
                    return b && OnScreen(b->gameObject());
                },
                5.0f))
                << button;
            ASSERT_TRUE(platform::UiQuery::Click(button));
        }
    }

    // The sign-in's briefing was answered while the tutorial was up.
    bool signInBriefed_ = false;

    content::AttendanceMachine* Station() {
        auto& scheduled = GC().SchedulerInstance->CrntSchdTaskRef;
        return scheduled ? scheduled->GetComponent<content::AttendanceMachine>() : nullptr;
    }

    // Walks the guard into the station's zone and presses the action.
    void ClockAtTheMachine() {
        ASSERT_TRUE(StepUntil([&] { return Station() != nullptr; }, 10.0f)) << "no station placed";
        if (!signInBriefed_) {
            ASSERT_TRUE(StepUntil([&] { return OnScreen(GC().Interface.LevelBrief); }, 1.0f))
                << "each station briefs first";
            ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
        }
        signInBriefed_ = false;
        platform::Transform* guard = GC().MainPlayer->transform();
        content::AttendanceMachine* target = Station();
        ASSERT_NE(target, nullptr);
        glm::vec3 to = target->transform()->position();
        // Walk there with the movement axes, as the keyboard does.
        ASSERT_TRUE(StepUntil(
            [&] {
                glm::vec3 d = to - guard->position();
                d.y = 0;
                if (glm::length(d) < 0.3f) return true;
                glm::vec3 dir = glm::normalize(d);
                platform::Input::SetAnalog(platform::Axis::Horizontal, dir.x);
                platform::Input::SetAnalog(platform::Axis::Vertical, dir.z);
                return false;
            },
            15.0f));
        platform::Input::SetAnalog(platform::Axis::Horizontal, 0);
        platform::Input::SetAnalog(platform::Axis::Vertical, 0);
        Step();
        content::AttendanceMachine* station = Station();
        ASSERT_NE(station, nullptr);
        ASSERT_TRUE(station->GuardInside());
        platform::Input::SetButton("A", true);
        Step();
        platform::Input::SetButton("A", false);
        Step();
    }
};

TEST_F(GamePlayDayTest, AWholeDayIsWonAndSaved) {
    ASSERT_TRUE(Up(GC().Interface.LevelBrief));
    EXPECT_EQ(GC().Interface.BriefingText->text(), TMB_GameController::kWelcomeBrief);
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
    const int coinsBefore = SaveData::Instance->Coins;
    const int levelBefore = SaveData::Instance->Level;

    // A day without random tasks: the sign-out follows the sign-in.
    GC().SchedulerInstance->RandomTasksList.clear();
    ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
    SkipTheTutorial();
    ClockAtTheMachine();  // sign in
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Wait For Further Instructions");
    ClockAtTheMachine();  // sign out
    ASSERT_TRUE(StepUntil([&] { return Up(GC().Interface.LevelComplete); }, 10.0f));
    EXPECT_EQ(SaveData::Instance->Level, levelBefore + 1);
    EXPECT_GT(SaveData::Instance->Coins, coinsBefore);
    EXPECT_FALSE(Up(GC().Interface.LevelFailed));

    // The file on disk holds the same.
    SaveData reloaded;
    std::string text = *platform::Storage::ReadText(
        VantorInteractive::Tamber::Generic::TMB_SaveSystem::GetSavePath());
    ASSERT_TRUE(platform::FromJsonOverwrite(text, reloaded));
    EXPECT_EQ(reloaded.Level, levelBefore + 1);
    EXPECT_EQ(reloaded.Coins, SaveData::Instance->Coins);
}

TEST_F(GamePlayDayTest, TimeRunningOutInAParcelTaskLosesTheDayWithReasonZero) {
    GC().SchedulerInstance->RandomTasksList.clear();
    ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
    SkipTheTutorial();
    ClockAtTheMachine();  // sign in; the parcel task's countdown stands in for a task
    std::string before = *platform::Storage::ReadText(
        VantorInteractive::Tamber::Generic::TMB_SaveSystem::GetSavePath());
    // A parcel task's own countdown, as its controller arms it.
    GC().CrnTask = TaskTypes::BoxCheckingTask;
    // Two seconds: the day's next placement is at least three seconds away.
    GC().EnableTimer(0, 2);
    ASSERT_TRUE(StepUntil([&] { return Up(GC().Interface.LevelFailed); }, 10.0f));
    EXPECT_TRUE(Up(GC().Interface.ReasonPanel));
    // Between tasks there is no task to name, only what happened.
    EXPECT_EQ(GC().Interface.ReasonText->text(), "Time ran out\n" + GC().Reasons[0].Reason);
    EXPECT_FALSE(Up(GC().Interface.LevelComplete));
    EXPECT_EQ(*platform::Storage::ReadText(
                  VantorInteractive::Tamber::Generic::TMB_SaveSystem::GetSavePath()),
              before)
        << "a loss writes nothing";
}

}  // namespace
