/*
 * Runs an attendance task from activation to clean-up in a small hall and checks what the player
 * would see at each stage. Load() has BuildHall() fill the game controller and the Walkers list,
 * from which the task takes its prisoners, and returns the live task. The tests then call the
 * task's methods in place of the level's content and read panels, timer, routes and doors back
 * through GC(). Checks after a task's end come only after some simulated time, since the result is
 * delayed and the cell doors need time to slide.
 */
#include <gtest/gtest.h>

#include "gameplay/AttandanceTaskController.h"
#include "gameplay/CellDoorController.h"
#include "gameplay/PlayerIK.h"
#include "gameplay/PrisonerTaskFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gameplay_test {
namespace {

using platform::GameObject;
using platform::Ref;

// The hall around an attendance task: idle prisoners, closed-door stand-ins, two cells, the
// counters, the tablet and the guard's hands; the walking prisoners stand in the hall and the
// task template lists them.
class AttendanceTaskTest : public PrisonerTaskTest {
protected:
    // Shared by the hall and the task: BuildHall() fills it, the template copies it into AIList,
    // and the tests use it to see who is left.
    std::vector<Ref<GameObject>> Walkers;

    // Sets up the hall and places the task in it. The previous type is written to CrnTask
    // beforehand, as if another task had just ended, so a test can tell whether activation
    // replaces it. Zero seconds gives a task without a countdown.
    AttandanceTaskController& Load(int prisoners, int seconds,
                                   TaskTypes previous = TaskTypes::PrisonerAttandanceTask) {
        GameObject& task =
            PlaceTask(TaskTemplate(seconds), [this, prisoners, previous](TMB_GameController& gc) {
                BuildHall(gc, prisoners);
                gc.CrnTask = previous;
            });
        return Must(task.GetComponent<AttandanceTaskController>());
    }

    platform::Template TaskTemplate(int seconds) {
        // The builder reads Walkers when it runs, so BuildHall() must have filled the list by
        // then; otherwise the task would start with no prisoners.
        return platform::Template("AttendanceTask", [this, seconds](GameObject& root) {
            auto* task = root.AddComponent<AttandanceTaskController>();
            task->TaskStatement = "Take the attendance.";
            task->Seconds = seconds;
            task->AIList = Walkers;
        });
    }

    void BuildHall(TMB_GameController& gc, int prisoners) {
        gc.DummyPrisonersHandle = GameObject::Create("IdlePrisoners");
        gc.FakeDoors = GameObject::Create("FakeDoors");
        gc.AttandanceUI = GameObject::Create("AttandanceUI");
        gc.AttandanceUI->SetActive(false);
        platform::Transform* canvas = gc.Interface.BriefingText->transform()->parent();
        gc.TotalPrisoners = GameObject::CreateUI("Total", canvas)->AddComponent<platform::Text>();
        gc.CountedPrisoners =
            GameObject::CreateUI("Counted", canvas)->AddComponent<platform::Text>();
        gc.PlayerTablet = GameObject::Create("Tablet");
        gc.PlayerTablet->SetActive(false);
        gc.DoorsToOpenAuto = GameObject::Create("Cells")->transform();
        // The cells are children of one transform, and Cell() and CellsOpen() find them by their
        // position among those children.
        for (int i = 0; i < 2; ++i)
            GameObject::Create("Cell door", gc.DoorsToOpenAuto.Get())
                ->AddComponent<CellDoorController>();
        // The counting pose is switched on this component, which CountingPose() reads back.
        gc.Players.front().PlayerObject->AddComponent<PlayerIK>();
        // Some tests load several tasks in a row, and references from the round before must not be
        // counted again.
        Walkers.clear();
        for (int i = 0; i < prisoners; ++i) {
            // Prisoners stand 3 units apart: number 2 starts at x 6, walks from z 20 to z 10 and
            // returns along the same x. Path 0 leads to the counter and path 1 back.
            const float x = 3.0f * static_cast<float>(i);
            AI_behvCntrl& walker = MakeWalker("Prisoner " + std::to_string(i), {x, 0, 20});
            walker.AIWaypoints = {MakePath("ToCounter", {{x, 0, 10}}),
                                  MakePath("Back", {{x, 0, 20}})};
            Walkers.emplace_back(walker.gameObject());
        }
    }

    static std::string Counted() { return GC().CountedPrisoners->text(); }
    static std::string Total() { return GC().TotalPrisoners->text(); }
    static bool CountingPose() {
        return Must(GC().Players.front().PlayerObject->GetComponent<PlayerIK>()).CounterIkActive;
    }
    static CellDoorController& Cell(std::size_t i) {
        return Must(GC().DoorsToOpenAuto->GetChild(i)->GetComponent<CellDoorController>());
    }
    // Gives one flag per cell in child order, so a single comparison covers them all.
    static std::vector<bool> CellsOpen() {
        std::vector<bool> open;
        for (std::size_t i = 0; i < GC().DoorsToOpenAuto->childCount(); ++i)
            open.push_back(Cell(i).Cellopened);
        return open;
    }
    std::size_t WalkersLeft() const {
        std::size_t left = 0;
        // A reference to a destroyed walker tests as false, so only those still alive are counted.
        for (const auto& walker : Walkers) left += walker ? 1 : 0;
        return left;
    }
    // The area the walker's AI follows now. Comparing this pointer with Path() tells which way the
    // walker has been sent.
    platform::WaypointArea* RouteOf(std::size_t walker) const {
        return Must(Walkers[walker]->GetComponent<platform::AIController>()).waypointArea();
    }
    platform::WaypointArea* Path(std::size_t walker, std::size_t path) const {
        return Must(Walkers[walker]->GetComponent<AI_behvCntrl>())
            .AIWaypoints[path]
            ->GetComponent<platform::WaypointArea>();
    }
    // What the task's content does once the guard reaches the area and the counter.
    void WalkPrisonersToCounter(AttandanceTaskController& task) {
        task.SetTaskUIActive();
        task.OpenCells();
        task.AssignAiWaypoints(true);
        task.SePlayerTablet(true);
        task.SetCounterIKActive(true);
        RunSeconds(1.0f);  // the cell doors slide open
    }
    // The clean-up's visible results, once the task object went.
    void ExpectHallRestored() {
        // Call this only after the doors have had time to slide. It expects both cells shut, so it
        // does not suit a cell that the guard left open by hand.
        EXPECT_EQ(Total(), "0");
        EXPECT_EQ(Counted(), "0");
        EXPECT_TRUE(Shown(GC().DummyPrisonersHandle)) << "idle prisoners back";
        EXPECT_FALSE(Shown(GC().AttandanceUI));
        EXPECT_FALSE(Shown(GC().PlayerTablet));
        EXPECT_FALSE(CountingPose());
        EXPECT_EQ(WalkersLeft(), 0u);
        EXPECT_EQ(CellsOpen(), (std::vector<bool>{false, false}));
    }
};

TEST_F(AttendanceTaskTest, ActivationBriefsAndSwapsInTheWalkingPrisoners) {
    AttandanceTaskController& task = Load(4, 60, TaskTypes::BoxCheckingTask);
    EXPECT_EQ(GC().Interface.BriefingText->text(), "Take the attendance.");
    EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Reach Prisoners Attandance Area.");
    EXPECT_EQ(task.TotalPrisoners, 4);
    EXPECT_EQ(Total(), "4");
    EXPECT_EQ(Counted(), "0");
    EXPECT_FALSE(Shown(GC().DummyPrisonersHandle));
    EXPECT_FALSE(Shown(GC().FakeDoors));
    EXPECT_FALSE(Shown(GC().AttandanceUI)) << "the panel waits for the guard to arrive";
    EXPECT_EQ(GC().CrnTask, TaskTypes::PrisonerAttandanceTask)
        << "the countdown must not judge by the previous task";
    EXPECT_TRUE(Shown(GC().Interface.GameTimer));
    // The task has 60 seconds and one is taken off straight away, so the display never starts at a
    // full minute.
    EXPECT_EQ(GC().Interface.TimerText->text(), "00:59") << "the first tick comes at once";
}

TEST_F(AttendanceTaskTest, FourPrisonersCountedCompleteTheTask) {
    AttandanceTaskController& task = Load(4, 60);
    // Taken while the task is alive, because the finished task destroys its object and the plain
    // reference must not be used after that.
    Ref<GameObject> taskObject = task.gameObject();
    Play();
    WalkPrisonersToCounter(task);
    EXPECT_TRUE(Shown(GC().AttandanceUI));
    EXPECT_TRUE(Shown(GC().PlayerTablet));
    EXPECT_TRUE(CountingPose());
    EXPECT_EQ(CellsOpen(), (std::vector<bool>{true, true}));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(RouteOf(i), Path(i, 0));

    for (int counted = 1; counted <= 3; ++counted) {
        task.SetPrisonerCounter();
        EXPECT_EQ(Counted(), std::to_string(counted));
        EXPECT_FALSE(Shown(GC().FakeDoors)) << counted;
        EXPECT_TRUE(TimerRunning()) << counted;
        EXPECT_EQ(RouteOf(0), Path(0, 0)) << "still on the way to the counter";
    }
    task.SetPrisonerCounter();
    EXPECT_EQ(Counted(), "4");
    EXPECT_TRUE(Shown(GC().FakeDoors));
    EXPECT_FALSE(TimerRunning());
    EXPECT_FALSE(Shown(GC().Interface.GameTimer));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(RouteOf(i), Path(i, 1)) << "walking back";
    task.SetPrisonerCounter();  // a prisoner passing the counter twice
    EXPECT_EQ(task.CountedPrisoners, 4);

    RunSeconds(3.9f);
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete)) << "the result follows four seconds later";
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(GC().Interface.TaskComplete));
    // One success, although the counter was called a fifth time.
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
    EXPECT_FALSE(taskObject);
    RunSeconds(1.0f);  // the cells slide shut
    ExpectHallRestored();
}

TEST_F(AttendanceTaskTest, RunningOutOfTimeFailsTheTaskAndRestoresTheHall) {
    // The previous task's type must not decide the time-out: a parcel task's would lose the day.
    AttandanceTaskController& task = Load(4, 3, TaskTypes::BoxCheckingTask);
    Ref<GameObject> taskObject = task.gameObject();
    Play();
    WalkPrisonersToCounter(task);
    task.SetPrisonerCounter();
    task.SetPrisonerCounter();
    // The loop is bounded by four seconds of frames, more than the three-second countdown needs,
    // so a clock that never stops fails the next check instead of hanging the test.
    for (int i = 0; i < 4 * kFramesPerSecond && TimerRunning(); ++i) Step();
    ASSERT_FALSE(TimerRunning()) << "the countdown ran out";
    task.SetPrisonerCounter();  // counted after the time-out: the task has already failed
    task.SetPrisonerCounter();
    // Two counts before the time-out and two after would make the full four and complete the task,
    // so the late ones must not be added.
    EXPECT_EQ(task.CountedPrisoners, 2);
    RunSeconds(1.0f);
    EXPECT_NE(Session().CurrentGameState, GameState::GameLoose);
    EXPECT_TRUE(Shown(GC().Interface.TaskFailed));
    EXPECT_FALSE(taskObject);
    // Together with the second above this makes the four seconds a success takes to show, long
    // enough for a wrongly started one to appear.
    RunSeconds(3.0f);
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete));
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 0.0f);
    ExpectHallRestored();
}

TEST_F(AttendanceTaskTest, CleanUpRunsOnceAndLeavesTheCellsClosed) {
    // Whether the task opened the cells, whether its content closed them again, and whether
    // the task object was deactivated before it was destroyed.
    struct Case {
        bool opened;
        bool closedByContent;
        bool deactivatedFirst;
    };
    // In the case where everything is true, the content has closed the cells and the object is
    // first deactivated and then destroyed. A clean-up that ran at both points, or worked doors
    // already shut, could leave them open again.
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{true, true, true},
                          Case{false, false, true}, Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.opened << c.closedByContent << c.deactivatedFirst);
        // Without a time limit nothing but the steps below can end the task.
        AttandanceTaskController& task = Load(2, 0);
        Play();
        if (c.opened) task.OpenCells();
        RunSeconds(1.0f);
        if (c.closedByContent) task.CloseCells();
        RunSeconds(1.0f);
        Ref<GameObject> taskObject = task.gameObject();
        if (c.deactivatedFirst) {
            // Deactivating already counts as an end, and the second that follows lets its door
            // movements finish before the object is destroyed.
            taskObject->SetActive(false);
            RunSeconds(1.0f);
        }
        platform::Object::Destroy(taskObject.Get());
        RunSeconds(1.0f);
        ASSERT_FALSE(taskObject);
        ExpectHallRestored();
    }
}

// The guard works cell 0 by hand, the roll call works the cells as the content drives it,
// then the task ends; each cell must end where the guard, not a blind toggle, left it.
TEST_F(AttendanceTaskTest, TheRollCallWorksOnlyTheCellsItOpened) {
    struct Case {
        const char* what;
        bool openedBefore;     // cell 0 opened by hand before the roll call
        bool slidingBefore;    // ... and still sliding when the cells open
        bool closedDuring;     // cell 0 shut by hand during the roll call
        bool closedByContent;  // the content's CloseCells before the clean-up
        // Expected open state of cells 0 and 1, first while the roll call is on and then after the
        // task object has gone.
        std::vector<bool> during, after;
    };
    // In the first row the guard has opened cell 0, so the roll call opens only cell 1 and later
    // shuts only that one, which gives open and closed. In the fourth row the guard shuts cell 0
    // himself, and the clean-up must not open it again.
    const Case cases[] = {
        {"opened by hand", true, false, false, false, {true, true}, {true, false}},
        {"opened by hand, content closes", true, false, false, true, {true, true}, {true, false}},
        {"still sliding open by hand", true, true, false, false, {true, true}, {true, false}},
        {"opened by the roll call, shut by hand",
         false,
         false,
         true,
         false,
         {false, true},
         {false, false}},
        {"left alone", false, false, false, false, {true, true}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttandanceTaskController& task = Load(2, 0);
        Play();
        if (c.openedBefore) {
            // The same call opens a closed cell and shuts an open one, which is why a door worked
            // once too often ends in the wrong state.
            Cell(0).SetCellDoorState();
            // Leaving this wait out makes OpenCells() meet a door that is still moving.
            if (!c.slidingBefore) RunSeconds(1.0f);
        }
        task.OpenCells();
        RunSeconds(1.0f);
        if (c.closedDuring) {
            Cell(0).SetCellDoorState();
            RunSeconds(1.0f);
        }
        EXPECT_EQ(CellsOpen(), c.during);
        // The flag does not tell how far a door has moved, so the position confirms that one
        // opened by hand went the whole way and was not sent back.
        if (c.openedBefore) {
            // The cells stand at the origin and open toward -z.
            EXPECT_NEAR(Cell(0).transform()->position().z, -CellDoorController::kSlideDistance,
                        1e-4f);
        }
        // After this the clean-up finds the roll call's cells already shut and has to leave them
        // so.
        if (c.closedByContent) {
            task.CloseCells();
            RunSeconds(1.0f);
        }
        Ref<GameObject> taskObject = task.gameObject();
        platform::Object::Destroy(taskObject.Get());
        RunSeconds(1.0f);
        ASSERT_FALSE(taskObject);
        EXPECT_EQ(CellsOpen(), c.after);
        // No door may still be moving, or the states just compared would not be final.
        EXPECT_FALSE(Cell(0).InProgres || Cell(1).InProgres);
    }
}

// Zero seconds means no time limit: the task neither starts the countdown nor shows the timer
// panel.
TEST_F(AttendanceTaskTest, AnUntimedTaskLeavesTheLevelCountdownAlone) {
    Load(2, 0);
    EXPECT_FALSE(TimerRunning());
    EXPECT_FALSE(Shown(GC().Interface.GameTimer));
}

}  // namespace
}  // namespace gameplay_test
