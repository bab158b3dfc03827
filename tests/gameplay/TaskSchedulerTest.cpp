/*
 * Runs the task scheduler inside a loaded prison scene: how many random tasks a day gets, which
 * template is drawn, the path from sign-in through random tasks to sign-out, and what a task's
 * result shows and which placement it asks for. The fixture fills the controller's template lists
 * through a configure hook set before the scene loads. The tests then call the controller or the
 * scheduler directly and step frames where a delay matters. Timing is counted at 60 frames to the
 * second.
 */
#include <gtest/gtest.h>

#include <set>

#include "gameplay/GameplayFixture.h"
#include "gameplay/SignInnOutTaskController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/services/AdNetwork.h"
#include "support/StartedAdwright.h"

namespace gameplay_test {
namespace {

// Marks a placed task object with the template it came from.
class TaskTag : public platform::Component {
public:
    explicit TaskTag(int index) : Index(index) {}
    int Index;
};

// The index is captured by value because the lambda runs later, when the template is made into an
// object and this call has long returned.
platform::Template RandomTask(int index) {
    return platform::Template(
        "Random" + std::to_string(index),
        [index](platform::GameObject& root) { root.AddComponent<TaskTag>(index); });
}

platform::Template SignTask(const std::string& name) {
    return platform::Template(name, [name](platform::GameObject& root) {
        root.AddComponent<SignInnOutTaskController>()->TaskStatement = name + " statement";
    });
}

class TaskSchedulerTest : public GameplayTest {
protected:
    void LoadWithTasks(int randomTemplates) {
        // The hook has to be in place before LoadPrison(), and it captures the count by value
        // since it outlives this expression.
        Configure = [randomTemplates](TMB_GameController& gc) {
            for (int i = 0; i < randomTemplates; ++i)
                gc.SchedulerInstance->RandomTasksList.push_back(RandomTask(i));
            // The order matters: the first entry is the one expected at the start of the day, the
            // second the one that ends it.
            gc.SchedulerInstance->ScheduledTasksList = {SignTask("SignIn"), SignTask("SignOut")};
        };
        LoadPrison();
        Resume();
    }
    static TaskScheduler& Scheduler() { return *GC().SchedulerInstance; }
    // Places random tasks until one appears; at most ten seconds of frames.
    int NextRandomTask() {
        GC().StartNextTask();
        for (int i = 0; i < 600 && !Session().TaskRunning; ++i) Step();
        // Returns -1 both when no task appeared in time and when the placed object carries no tag,
        // so a caller can tell either from template 0.
        if (!Session().TaskRunning || !Scheduler().CrntRandmTaskRef) return -1;
        const TaskTag* tag = Scheduler().CrntRandmTaskRef->GetComponent<TaskTag>();
        return tag ? tag->Index : -1;
    }
};

TEST_F(TaskSchedulerTest, RandomTaskCountGrowsWithTheSavedLevel) {
    LoadWithTasks(4);
    // The levels sit at the edges of the bands: 1 and 2 give one task, 3 and 5 give two, and from
    // 6 on the count is drawn between 2 and the 4 templates loaded.
    for (auto [level, low, high] :
         {std::tuple{1, 1, 1}, std::tuple{2, 1, 1}, std::tuple{3, 2, 2}, std::tuple{5, 2, 2},
          std::tuple{6, 2, 4}, std::tuple{9, 2, 4}}) {
        SetSavedLevel(level);
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw) {
            Scheduler().SetRandomTasksCount();
            seen.insert(Scheduler().TotalTaskCount);
            EXPECT_FLOAT_EQ(GC().TtlTaskCount, static_cast<float>(Scheduler().TotalTaskCount));
        }
        // The set is ordered, so its first and last elements are the smallest and largest count
        // drawn. Where low equals high, the two checks together prove that the count did not vary
        // over the 200 draws.
        EXPECT_EQ(*seen.begin(), low) << level;
        EXPECT_EQ(*seen.rbegin(), high) << level;
        if (level >= 6) {
            EXPECT_EQ(seen.size(), 3u) << "every count from 2 to the list's length";
        }
    }
}

TEST_F(TaskSchedulerTest, DrawsNeverStartWithTemplateZeroNorRepeat) {
    LoadWithTasks(3);
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        platform::Random::InitState(seed);
        // A draw must differ from the current index, so starting at 0 is what rules out template
        // 0. Without this line the last index of the previous seed would carry over and 0 could be
        // a valid first draw.
        Scheduler().CrntTaskIndex = 0;
        int last = Scheduler().RandomTaskIndexGenerator();
        EXPECT_NE(last, 0) << "seed " << seed;
        for (int i = 0; i < 20; ++i) {
            const int next = Scheduler().RandomTaskIndexGenerator();
            EXPECT_NE(next, last);
            EXPECT_GE(next, 0);
            EXPECT_LT(next, 3);
            last = next;
        }
    }
}

TEST_F(TaskSchedulerTest, FewerThanTwoTemplatesNeverHang) {
    LoadWithTasks(1);
    // With one template there is no different index to move to, so the no-repeat rule gives way
    // and 0 comes back each time.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Scheduler().RandomTaskIndexGenerator(), 0);

    LoadWithTasks(0);
    EXPECT_EQ(Scheduler().RandomTaskIndexGenerator(), -1);
    Session().Gamestart = false;
    // Two tasks are still owed, which shows that the sign-out comes from the empty list and not
    // from a count that ran out.
    Scheduler().TotalTaskCount = 2;
    Scheduler().SetRandomTask();
    ASSERT_TRUE(Scheduler().CrntSchdTaskRef) << "with nothing to draw the day signs out";
    EXPECT_EQ(Scheduler().CrntSchdTaskRef->name(), "SignOut(Clone)");
    EXPECT_FALSE(Session().TaskRunning);
}

TEST_F(TaskSchedulerTest, ADayRunsSignInRandomTasksThenSignOut) {
    // The level is saved before the scene loads because this test never calls
    // SetRandomTasksCount() itself.
    SetSavedLevel(3);  // two random tasks
    LoadWithTasks(3);
    GC().HideLevelBrief();
    EXPECT_EQ(Scheduler().TotalTaskCount, 2);
    // 182 frames, just over three seconds.
    Step(60 * 3 + 2);
    ASSERT_TRUE(Scheduler().CrntSchdTaskRef);
    EXPECT_EQ(Scheduler().CrntSchdTaskRef->name(), "SignIn(Clone)");
    EXPECT_FALSE(Session().Gamestart);
    // The sign-in briefs its statement and pauses behind the briefing.
    EXPECT_EQ(GC().Interface.BriefingText->text(), "SignIn statement");
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Reach Attandance Machine.");
    EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
    EXPECT_EQ(Session().CurrentGameState, GameState::GamePaused);
    GC().HideLevelBrief();

    const int first = NextRandomTask();
    EXPECT_GT(first, 0) << "the first random task is never template 0";
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Wait For Further Instructions");
    GC().StartNextTask();  // a running task is not replaced
    GC().CompleteTask(4.0f);
    Session().TaskRunning = true;
    const int second = NextRandomTask();
    EXPECT_NE(second, first);
    // Both tasks counted at the start of the day have been placed, so the next start has to lead
    // to the sign-out.
    EXPECT_EQ(Scheduler().TotalTaskCount, 0);

    GC().StartNextTask();
    Step(60 * 7);
    EXPECT_FALSE(Session().TaskRunning);
    ASSERT_TRUE(Scheduler().CrntSchdTaskRef);
    EXPECT_EQ(Scheduler().CrntSchdTaskRef->name(), "SignOut(Clone)");
}

TEST_F(TaskSchedulerTest, TaskResultComesAfterItsDelayAndNotAfterALoss) {
    LoadWithTasks(2);
    // Setting the count and calling SetRandomTask() places a task at once, without the wait that
    // follows StartNextTask().
    Scheduler().TotalTaskCount = 1;
    Scheduler().SetRandomTask();
    platform::Ref<platform::GameObject> task = Scheduler().CrntRandmTaskRef;
    ASSERT_TRUE(task);
    platform::ScopedLogCapture log;
    GC().CompleteTask(4.0f);
    EXPECT_TRUE(log->Contains("Task Completed")) << "written at once";
    // 230 frames are about 3.8 seconds, just short of the 4-second delay; the 20 frames below
    // carry it to about 4.2.
    Step(60 * 4 - 10);
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete));
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 0.0f);
    Step(20);
    EXPECT_TRUE(Shown(GC().Interface.TaskComplete));
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
    EXPECT_FALSE(task) << "the finished task object is destroyed";

    GC().StartNextTask();
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete)) << "continuing hides the result panel";
    Scheduler().TotalTaskCount = 1;
    Scheduler().SetRandomTask();
    task = Scheduler().CrntRandmTaskRef;
    GC().FailedTask(2.0f);
    // The loss comes while the failed result is still waiting out its 2 seconds. The 180 frames
    // that follow run well past that moment.
    Session().GameLoose(0);
    Step(60 * 3);
    EXPECT_FALSE(Shown(GC().Interface.TaskFailed)) << "no task panel after the day is lost";
    EXPECT_TRUE(task);
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
}

TEST_F(TaskSchedulerTest, TaskPanelsFollowTheTaskType) {
    Configure = [](TMB_GameController& gc) {
        gc.AttandanceUI = platform::GameObject::Create("AttandanceUI");
        gc.StopRiotUI = platform::GameObject::Create("StopRiotUI");
    };
    LoadPrison();
    GC().SetCurrentTaskUI(TaskTypes::StopRiotTask, true);
    EXPECT_TRUE(Shown(GC().StopRiotUI));
    EXPECT_EQ(GC().CrnTask, TaskTypes::StopRiotTask);
    GC().SetCurrentTaskUI(TaskTypes::SearchPrisonerTask, true);  // no panel in this scene
    EXPECT_EQ(GC().CrnTask, TaskTypes::SearchPrisonerTask);
    // Hiding a panel also makes its type the current one, which is why StopRiotTask is expected
    // after the unknown type below.
    GC().SetCurrentTaskUI(TaskTypes::StopRiotTask, false);
    EXPECT_FALSE(Shown(GC().StopRiotUI));
    GC().SetCurrentTaskUI(static_cast<TaskTypes>(7), true);
    EXPECT_EQ(GC().CrnTask, TaskTypes::StopRiotTask) << "unknown types change nothing";
}

// A task's result asks for the level-complete or level-failed placement twice when it is
// defined, and only once (the gate's warning) when it is not; a result after the day was
// lost still asks.
TEST_F(TaskSchedulerTest, ATasksResultAsksItsPlacementTwiceWhenDefined) {
    using VantorInteractive::Shared::PlacementNames;
    LoadWithTasks(2);
    support::StartAdwright();
    struct Case {
        bool status;
        bool defined;
        int shown, warnings;
    };
    for (const Case& c : {Case{true, true, 2, 0}, Case{false, true, 2, 0}, Case{true, false, 0, 1},
                          Case{false, false, 0, 1}}) {
        const PlacementNames placement =
            c.status ? PlacementNames::LevelComplete : PlacementNames::LevelFailed;
        const std::string name(VantorInteractive::Shared::NameOf(placement));
        SCOPED_TRACE(name + (c.defined ? " defined" : " missing"));
        // The missing case defines only the opposite placement, so the settings are not empty and
        // the warning must be about the one asked for.
        if (c.defined)
            support::StartAdwright();
        else
            VantorInteractive::Tamber::Settings::TMBSettings::OverridePlacements(
                {{true, c.status ? PlacementNames::LevelFailed : PlacementNames::LevelComplete,
                  VantorInteractive::Shared::PlacementTypes::Network}});
        // Capturing starts after the set-up, so only lines logged by the call under test are
        // counted.
        platform::ScopedLogCapture log;
        GC().TaskStatusAdCall(c.status);
        EXPECT_EQ(support::LogLines(log, support::ShowAdvertisementLine(placement)), c.shown);
        EXPECT_EQ(support::LogLines(
                      log, "Tamber: Placement not defined for " + name + " in TMBSettings !"),
                  c.warnings);
        EXPECT_EQ(support::LogLines(log, "Tamber: Show Advertisement Called"), c.shown)
            << "no other placement is asked";
    }

    // A parcel check failed after the day was lost: the level's own result comes much later.
    support::StartAdwright();
    // The level's own result is put off by 30 seconds, far beyond the 130 frames stepped here, so
    // the two lines counted can only come from the failed task.
    GC().GameLooseDelay = 30.0f;
    Scheduler().TotalTaskCount = 1;
    Scheduler().SetRandomTask();
    Session().GameLoose(0);
    platform::ScopedLogCapture log;
    GC().FailedTask(2.0f);
    Step(60 * 2 + 10);
    EXPECT_FALSE(Shown(GC().Interface.TaskFailed));
    EXPECT_EQ(support::LogLines(log, support::ShowAdvertisementLine(PlacementNames::LevelFailed)),
              2);
}

}  // namespace
}  // namespace gameplay_test
