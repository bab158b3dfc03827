/*
 * Runs coroutine routines on components, steps the world's frames and reads a journal or a counter
 * to see how far each routine came. StartRoutine runs the body at once up to its first suspension,
 * and Step then resumes it frame by frame. An awaited routine belongs to its parent's chain, so an
 * exception in the child ends the parent too. FrameGuard counts live coroutine frames, to show
 * that they are freed with their component or object.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// A component whose routines write into a journal; each test picks the routine to run.
class Runner : public Component {
public:
    std::vector<std::string> journal;
    int ticks = 0;
    bool flag = false;

    // The count goes up after a wait and not before the first one, so ticks is the number of whole
    // waits that have passed.
    Routine Ticking(float seconds, bool realtime) {
        for (;;) {
            if (realtime) {
                co_await WaitForSecondsRealtime(seconds);
            } else {
                co_await WaitForSeconds(seconds);
            }
            ++ticks;
        }
    }
    Routine Child(std::string name, int frames) {
        journal.push_back(name + " begins");
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        journal.push_back(name + " ends");
    }
    Routine Parent() {
        journal.push_back("parent begins");
        co_await Child("child", 2);
        co_await Child("instant", 0);
        journal.push_back("parent ends");
    }
    Routine WaitsForFlag() {
        co_await WaitUntil([this] { return flag; });
        journal.push_back("flag seen at frame " + std::to_string(Time::FrameCount()));
    }
    // The wait moves the throw out of StartRoutine and into a later Step, so the exception
    // surfaces while a suspended chain is being resumed.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine ParentOfThrower() {
        co_await Throws();
        journal.push_back("unreachable");
    }
    // Stops the component's routines from inside one of them. Control comes back to the body,
    // which runs on to its next suspension and is not resumed from there, so "after" stays out of
    // the journal.
    Routine StopsItself() {
        journal.push_back("before");
        StopAllRoutines();
        co_await NextFrame();
        journal.push_back("after");
    }
};

// Counts live frames through a local's lifetime, so a leak or a double destroy shows.
struct FrameGuard {
    explicit FrameGuard(int* live) : live_(live) { ++*live_; }
    ~FrameGuard() { --*live_; }
    int* live_;
};

class GuardedRunner : public Component {
public:
    explicit GuardedRunner(int* live) : live_(live) {}
    // Holds one guard here and one in Nested(), so a started Forever() counts as two live frames.
    Routine Forever() {
        FrameGuard guard(live_);
        co_await Nested();
    }
    Routine Nested() {
        FrameGuard guard(live_);
        for (;;) co_await NextFrame();
    }
    // Counts through the caller's pointer, so the number can still be read after the component is
    // destroyed.
    Routine Counting(int* resumes) {
        FrameGuard guard(live_);
        for (;;) {
            co_await NextFrame();
            ++*resumes;
        }
    }

private:
    int* live_;
};

// Awaited directly by a routine below: IsDone() is all it offers, and the routine goes on in a
// frame that finds it true.
struct Completion {
    bool done = false;
    bool IsDone() const { return done; }
};

class RoutineTest : public WorldTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, ScaledWaitsCrawlAtLowTimeScaleWhileRealtimeWaitsKeepPace) {
    Runner* scaled = MakeRunner();
    Runner* realtime = MakeRunner();
    scaled->StartRoutine(scaled->Ticking(0.5f, false));
    realtime->StartRoutine(realtime->Ticking(0.5f, true));
    Time::SetTimeScale(0.01f);
    Step(600);  // ten seconds of frames
    // Ten seconds hold 10 / 0.5 = 20 realtime waits, whatever the time scale.
    EXPECT_EQ(realtime->ticks, 20);
    EXPECT_EQ(scaled->ticks, 0) << "0.1 s of scaled time has passed";
    Time::SetTimeScale(1.0f);
    // One second at full speed adds to the 0.1 s already waited, and 1.1 s holds two waits of 0.5
    // s.
    Step(60);
    EXPECT_EQ(scaled->ticks, 2);
}

TEST_F(RoutineTest, AwaitedRoutinesRunInPlaceAndResumeTheirParent) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Parent());
    EXPECT_THAT(r->journal, ElementsAre("parent begins", "child begins"));
    // The second frame ends "child". "instant" has no frame to wait for, so it begins and ends in
    // that same frame, and the parent finishes with it.
    Step(2);
    EXPECT_THAT(r->journal, ElementsAre("parent begins", "child begins", "child ends",
                                        "instant begins", "instant ends", "parent ends"));
    EXPECT_EQ(World::Instance().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndCompletableObjects) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->WaitsForFlag());
    Step(3);
    r->flag = true;
    Step();
    // The flag is set after frame 3, so the check made in frame 4 is the first to see it.
    EXPECT_THAT(r->journal, ElementsAre("flag seen at frame 4"));

    Completion completion;
    bool resumed = false;
    // A coroutine copies its parameters into its frame, so both pointers stay valid across
    // suspensions. The captures of a lambda would stay in the lambda object instead and could be
    // gone by the time the routine resumes.
    struct Awaiting {
        static Routine Run(Completion* c, bool* resumed) {
            co_await *c;
            *resumed = true;
        }
    };
    r->StartRoutine(Awaiting::Run(&completion, &resumed));
    Step(5);
    EXPECT_FALSE(resumed);
    completion.done = true;
    Step();
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesAndFreeTheirFrames) {
    int live = 0;
    GameObject* o = GameObject::Create("o");
    auto* g = o->AddComponent<GuardedRunner>(&live);
    g->StartRoutine(g->Forever());
    // Both frames exist before any Step, because starting the routine runs it into Nested() and up
    // to the first NextFrame().
    EXPECT_EQ(live, 2);
    o->SetActive(false);
    EXPECT_EQ(live, 0) << "deactivating the object ends its routines";

    o->SetActive(true);
    // The frames of the first routine are gone for good, so after reactivation a new one has to be
    // started.
    g->StartRoutine(g->Forever());
    g->SetEnabled(false);
    Step();
    EXPECT_EQ(live, 2) << "disabling only the component leaves its routines running";

    Object::Destroy(o);
    Step();
    EXPECT_EQ(live, 0) << "destroying the object frees parent and child frames";
    EXPECT_EQ(World::Instance().Routines().Count(), 0u);

    // Destroying only a component ends its routines; its object and the other components'
    // routines stay.
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        int resumes = 0;
        GameObject* keeper = GameObject::Create("keeper");
        auto* doomed = keeper->AddComponent<GuardedRunner>(&live);
        auto* sibling = keeper->AddComponent<GuardedRunner>(&live);
        doomed->StartRoutine(doomed->Counting(&resumes));
        sibling->StartRoutine(sibling->Forever());
        Step();
        // Starting the routine only took it to its first NextFrame(), so one step makes one
        // resume.
        ASSERT_EQ(resumes, 1);
        if (immediate)
            Object::DestroyImmediate(doomed);
        else
            Object::Destroy(doomed);
        Step();  // a deferred Destroy acts at the end of this frame
        // Read after the step, because with a deferred Destroy the routine may still resume once
        // in that frame.
        const int resumesWhenDestroyed = resumes;
        Step(3);
        EXPECT_EQ(resumes, resumesWhenDestroyed) << "a routine of a destroyed component resumed";
        EXPECT_EQ(live, 2) << "its frame is freed; the sibling's two run on";
        EXPECT_EQ(keeper->ComponentCount(), 2u) << "the transform and the sibling";
        Object::DestroyImmediate(keeper);
        EXPECT_EQ(live, 0);
    }

    ScopedLogCapture log;
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    auto* r = inactive->AddComponent<Runner>();
    // On an inactive object StartRoutine refuses: the handle it returns tests false and the log
    // gives the reason.
    EXPECT_FALSE(r->StartRoutine(r->Parent()));
    EXPECT_TRUE(log->Contains("is inactive"));
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    Runner* r = MakeRunner();
    RoutineHandle a = r->StartRoutine(r->Ticking(0.1f, false));
    RoutineHandle b = r->StartRoutine(r->Ticking(0.1f, false));
    r->StopRoutine(a);
    EXPECT_FALSE(r->IsRoutineRunning(a));
    EXPECT_TRUE(r->IsRoutineRunning(b));
    Step(60);
    // One second holds ten waits of 0.1 s; with both routines running the count would be 20.
    EXPECT_EQ(r->ticks, 10);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndExceptionsEndTheChain) {
    Runner* r = MakeRunner();
    ScopedLogCapture log;
    r->StartRoutine(r->StopsItself());
    r->StartRoutine(r->ParentOfThrower());
    Step(3);
    // One exact list covers both routines: neither "after" nor "unreachable" was written.
    EXPECT_THAT(r->journal, ElementsAre("before"));
    EXPECT_TRUE(log->Contains("Routine stopped by an exception: boom"));
    EXPECT_EQ(World::Instance().Routines().Count(), 0u);
}

}  // namespace
}  // namespace platform::test
