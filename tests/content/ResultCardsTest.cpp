// The task-failed card and the day's result cards of the real "GamePlay" scene: each way a task
// can fail reaches its card as one line, and the result card lists the day's tasks and coins.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/GamePlayScene.h"
#include "content/TaskTemplates.h"
#include "gameplay/BoxCheckingTaskController.h"
#include "gameplay/BoxITemsController.h"
#include "gameplay/RecvNewPrsnrTaskController.h"
#include "gameplay/SearchPrisonerTaskController.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/character/Health.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace {

using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::SaveData;

// Indexes into RandomTaskTemplates().
enum Task { kAttendance, kReceive, kParcels, kSearch, kRiot };

// Each test starts on a loaded day with the welcome closed. Place puts one chosen task in play, a
// failing action or a direct call ends it, and StepUntil runs frames until the card to be read is
// up.
class ResultCardsTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        content::RegisterGamePlayScene();
        StartDay();
    }
    // Also called again within a test, to replace the running day by loading the scene anew.
    // References to a task or controller of the old day must not be kept across it.
    void StartDay() {
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
        Step();
        SaveData::Instance->PlayTutorial = false;
        // The schedule is placed by hand: closing the welcome must not start it.
        GameManager::Instance().StartRoutine = true;
        ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
    }
    static TMB_GameController& GC() { return *TMB_GameController::Current(); }
    // A card that is active but fully faded out counts as off screen, and so does an empty
    // reference, so a wait goes on until something can be seen.
    static bool OnScreen(const platform::Ref<platform::GameObject>& o) {
        return o && o->activeInHierarchy() && platform::CanvasGroup::EffectiveAlpha(*o) > 0.0f;
    }
    static std::string Text(const platform::Ref<platform::Text>& text) {
        return text ? text->text() : "<no text>";
    }

    // Counts time in frames of a sixtieth of a second: 10 seconds allow at most 600 steps. The
    // condition is tested before each step, so one that already holds costs no frame, and once
    // more at the end for the result, so it must have no side effects.
    template <class F>
    bool StepUntil(F condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) Step();
        return condition();
    }

    // Places the task as the scheduler does and answers its briefing.
    platform::GameObject& Place(Task task) {
        TaskScheduler& scheduler = *GC().SchedulerInstance;
        // The placement a continue button asked for is this one.
        scheduler.CancelInvoke();
        scheduler.RandomTasksList = {content::RandomTaskTemplates()[task]};
        scheduler.TotalTaskCount = 1;
        scheduler.SetRandomTask();
        // These are EXPECT checks because a fatal ASSERT returns without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(OnScreen(GC().Interface.LevelBrief));
        EXPECT_TRUE(platform::UiQuery::Click("BriefOkButton"));
        Step();
        return *scheduler.CrntRandmTaskRef;
    }
};

struct FailCase {
    const char* name;
    Task task;
    std::function<void(platform::GameObject& task, ResultCardsTest& test)> fail;
    // The line on the task-failed card, or on the day-failed card when the day is lost.
    std::string reason;
    // Picks the card to wait for: LevelFailed when true, TaskFailed when false. For a lost day the
    // expected line also has the task's name before the reason.
    bool dayLost;
};

void RunOut(platform::GameObject&, ResultCardsTest&) {
    // The task's own countdown, down to its last second.
    TMB_GameController::Current()->LevelTime = 1;
}

// Passes parcel 0 with known contents. They are written after the view opens, so they replace
// whatever it held; of 0, 7 and 2 only 7 is odd, and the expected line names one item.
// CheckforDrugs is then called directly, which spares the test the other parcels.
void PassParcel(platform::GameObject& task, ResultCardsTest&) {
    TMB_GameController& gc = *TMB_GameController::Current();
    gc.SetBoxUIActive(0);
    auto* view = gc.BoxItemsObj[0]->GetComponent<BoxITemsController>();
    view->CrntBoxItems = {0, 7, 2};
    ASSERT_TRUE(platform::UiQuery::Click("ParcelCheckButton0"));
    task.GetComponent<BoxCheckingTaskController>()->CheckforDrugs();
}

// Opens the file and then the belongings, since a click by name needs its control on screen, and
// completes the task without stamping the file.
void PassBelongings(platform::GameObject& task, ResultCardsTest&) {
    TMB_GameController& gc = *TMB_GameController::Current();
    gc.ActivateTaskUI(0);
    gc.ActivateTaskUI(1);
    gc.PresonerBoxObj->GetComponent<BoxITemsController>()->CrntBoxItems = {4, 5};
    ASSERT_TRUE(platform::UiQuery::Click("BelongingsCheckButton"));
    task.GetComponent<RecvNewPrsnrTaskController>()->CompleteTask();
}

void CallOffSearch(platform::GameObject& task, ResultCardsTest&) {
    task.GetComponent<SearchPrisonerTaskController>()->CompleteTask(false);
}

void KnockOut(platform::GameObject&, ResultCardsTest&) {
    auto* health = TMB_GameController::Current()->MainPlayer->GetComponent<platform::Health>();
    ASSERT_NE(health, nullptr);
    if (health) health->TakeDamage(health->maxHealth() * 2.0f);
}

TEST_F(ResultCardsTest, EachWayATaskFailsSaysWhatHappenedOnItsCard) {
    const FailCase cases[] = {
        {"roll call runs out", kAttendance, RunOut, "Time ran out", false},
        {"search runs out", kSearch, RunOut, "Time ran out", false},
        {"riot runs out", kRiot, RunOut, "Time ran out", false},
        {"search called off", kSearch, CallOffSearch, "The search was called off", false},
        {"powder let through", kParcels, PassParcel, "Contraband passed: Powder bag", false},
        {"knife let through", kReceive, PassBelongings, "Contraband passed: Knife", false},
        {"parcels run out", kParcels, RunOut, "Parcel check: failed, Time ran out", true},
        {"new prisoner runs out", kReceive, RunOut, "New prisoner: failed, Time ran out", true},
        {"knocked out", kRiot, KnockOut, "Riot: failed, Knocked out in the riot", true},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh day for each case.
        StartDay();
        platform::GameObject& task = Place(c.task);
        c.fail(task, *this);
        // An ASSERT inside a helper returns only from that helper, so its failure has to be looked
        // for here. The return ends the whole table, not just this case.
        if (HasFatalFailure()) return;
        const GamePlayUI& face = GC().Interface;
        if (!c.dayLost) {
            ASSERT_TRUE(StepUntil([&] { return OnScreen(face.TaskFailed); }, 10.0f));
            EXPECT_EQ(Text(face.TaskFailedReason), c.reason);
            // The day is fresh and one task was placed, so there is exactly one result, and it
            // must give the same words as the card.
            ASSERT_EQ(GC().DayResults.size(), 1u);
            EXPECT_EQ(GC().DayResults[0].Reason(), c.reason);
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return OnScreen(face.LevelFailed); }, 10.0f));
        EXPECT_FALSE(OnScreen(face.TaskFailed));
        const std::string reason = Text(face.ReasonText);
        // Only the first line is compared. Without a line break find gives npos, and substr then
        // returns the whole text.
        EXPECT_EQ(reason.substr(0, reason.find('\n')), c.reason);
        ASSERT_FALSE(face.DayTasksTexts.empty());
        // The day-failed card's list is read from the back of DayTasksTexts, the won day's from
        // the front.
        EXPECT_EQ(Text(face.DayTasksTexts.back()), c.reason) << "the lost task is on the list";
        ASSERT_FALSE(face.CoinsAddedTexts.empty());
        EXPECT_EQ(Text(face.CoinsAddedTexts.back()), "Coins +0");
    }
}

// Plays the search twice, once failed and once done, so the list must keep both results of the
// same kind of task in the order they happened.
TEST_F(ResultCardsTest, TheWonDayListsEachTaskWithItsResultAndTheCoinsItAdded) {
    const int coinsBefore = SaveData::Instance->Coins;
    platform::GameObject& search = Place(kSearch);
    RunOut(search, *this);
    ASSERT_TRUE(StepUntil([&] { return OnScreen(GC().Interface.TaskFailed); }, 10.0f));
    ASSERT_TRUE(platform::UiQuery::Click("TaskFailedContinue"));
    platform::GameObject& again = Place(kSearch);
    again.GetComponent<SearchPrisonerTaskController>()->CompleteTask(true);
    ASSERT_TRUE(StepUntil([&] { return OnScreen(GC().Interface.TaskComplete); }, 10.0f));
    ASSERT_TRUE(platform::UiQuery::Click("TaskCompleteContinue"));
    GC().DayComplete();
    ASSERT_TRUE(StepUntil([&] { return OnScreen(GC().Interface.LevelComplete); }, 10.0f));

    ASSERT_FALSE(GC().Interface.DayTasksTexts.empty());
    EXPECT_EQ(Text(GC().Interface.DayTasksTexts.front()),
              "Search: failed, Time ran out\nSearch: done");
    const int added = SaveData::Instance->Coins - coinsBefore;
    // Without this the equalities below would also hold for a day that paid nothing.
    EXPECT_GT(added, 0);
    EXPECT_EQ(GC().CoinsAddedToday, added);
    ASSERT_FALSE(GC().Interface.RewardsText.empty());
    EXPECT_EQ(Text(GC().Interface.RewardsText.front()), std::to_string(added));
}

}  // namespace
