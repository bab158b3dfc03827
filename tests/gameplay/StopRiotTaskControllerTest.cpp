/*
 * Runs a riot task from its briefing to success or failure. Load prepares the panel and three
 * places with their triggers off, then places a task that picks a place, turns its trigger on and
 * moves the group of four rioters there. Tests reach the place with a guard or knock rioters down
 * through their health, and read the effect from the counter texts, the timer and the panels. An
 * enabled trigger is how they learn which place was picked.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/PrisonerTaskFixture.h"
#include "gameplay/StopRiotTaskController.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gameplay_test {
namespace {

using platform::GameObject;
using platform::Ref;

// Differs from the identity, so a move that reset the group's rotation would show.
const glm::quat kGroupTurn = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));

// Three riot places in the hall, the riot panel's counters, and a riot of four prisoners
// fighting in a group the task moves to the chosen place.
class RiotTaskTest : public PrisonerTaskTest {
protected:
    // Filled by the scene set-up in Load and read by the task template when it is built, so the
    // set-up has to run first.
    std::vector<Ref<GameObject>> Places;

    // Sets up the panel and places before the task is built from its template, and returns the
    // controller of the placed task. The texts share the briefing text's parent as their canvas.
    StopRiotTaskController& Load(int seconds) {
        GameObject& task = PlaceTask(TaskTemplate(seconds), [this](TMB_GameController& gc) {
            gc.StopRiotUI = GameObject::Create("StopRiotUI");
            gc.StopRiotUI->SetActive(false);
            platform::Transform* canvas = gc.Interface.BriefingText->transform()->parent();
            gc.StpdPrsrns = GameObject::CreateUI("Stopped", canvas)->AddComponent<platform::Text>();
            gc.TotalPrsnrs = GameObject::CreateUI("Total", canvas)->AddComponent<platform::Text>();
            // Drops places left from an earlier load, so the indices 0 to 2 refer to this scene.
            Places.clear();
            for (int i = 0; i < 3; ++i) {
                GameObject* place = MakeZone("RiotPlace " + std::to_string(i),
                                             {20.0f * static_cast<float>(i + 1), 0, 30}, {4, 2, 4});
                // Starts with the trigger off; the task turns on the one it picks, which is what
                // EnabledPlaces looks for.
                place->GetComponent<platform::BoxCollider>()->SetEnabled(false);
                Places.emplace_back(place);
            }
        });
        return Must(task.GetComponent<StopRiotTaskController>());
    }

    // The builder reads Places when it runs, not when the template is made. That lets Load create
    // the template before the places exist, and lets PlaceAgain build a further riot on the same
    // places.
    platform::Template TaskTemplate(int seconds) {
        return platform::Template("RiotTask", [this, seconds](GameObject& root) {
            auto* task = root.AddComponent<StopRiotTaskController>();
            task->TaskStatement = "Stop the riot.";
            task->Seconds = seconds;
            task->HudPoint = GameObject::Create("HudPoint", root.transform());
            task->TaskSpawner = Places;
            task->Task = GameObject::Create("RiotGroup", root.transform());
            task->Task->transform()->SetRotation(kGroupTurn);
            for (int i = 0; i < 4; ++i)
                task->PrisonersList.emplace_back(&MakeWalker("Rioter " + std::to_string(i),
                                                             {static_cast<float>(i), 0, 0},
                                                             task->Task->transform()));
        });
    }

    // Damage equal to the maximum health brings a rioter down whatever health he has left. The
    // stop is counted within this call, so tests check the counter without stepping.
    static void KnockDown(const StopRiotTaskController& task, std::size_t rioter) {
        platform::Health& health = Must(task.PrisonersList[rioter]->AICntrlRef->health());
        health.TakeDamage(health.maxHealth());
    }
    // Stopped and total as the panel shows them, such as "3/4"; "0/0" is the panel after a reset.
    static std::string Counter() {
        return GC().StpdPrsrns->text() + "/" + GC().TotalPrsnrs->text();
    }
    // The places whose trigger is on.
    std::vector<std::size_t> EnabledPlaces() const {
        std::vector<std::size_t> enabled;
        for (std::size_t i = 0; i < Places.size(); ++i)
            if (Must(Places[i]->GetComponent<platform::BoxCollider>()).enabled())
                enabled.push_back(i);
        return enabled;
    }
};

TEST_F(RiotTaskTest, StartBriefsCountsAndPlacesTheRiot) {
    StopRiotTaskController& task = Load(60);
    EXPECT_EQ(GC().Interface.BriefingText->text(), "Stop the riot.");
    EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Reach Controversial Area, Stop Riot");
    EXPECT_TRUE(Shown(GC().StopRiotUI));
    EXPECT_EQ(GC().CrnTask, TaskTypes::StopRiotTask);
    EXPECT_EQ(task.TotalPrsners, 4);
    EXPECT_EQ(Counter(), "0/4");
    EXPECT_TRUE(TimerRunning());
    EXPECT_TRUE(Shown(task.HudPoint));
}

TEST_F(RiotTaskTest, EachRiotTakesOneOfThePlaces) {
    // A pointer, not a reference, because each round destroys the task and points this at the next
    // one.
    StopRiotTaskController* task = &Load(60);
    std::set<std::size_t> used;
    // Twelve riots run one after another in the same scene, and between them they are expected to
    // use all three places.
    for (int riot = 0; riot < 12; ++riot) {
        const std::vector<std::size_t> enabled = EnabledPlaces();
        ASSERT_EQ(enabled.size(), 1u) << "riot " << riot;
        used.insert(enabled[0]);
        const platform::Transform& group = *task->Task->transform();
        EXPECT_EQ(group.position(), Places[enabled[0]]->transform()->position());
        // For unit quaternions a dot product of 1 means the same rotation: the group is moved to
        // the place but not turned.
        EXPECT_NEAR(glm::dot(group.rotation(), kGroupTurn), 1.0f, 1e-5f) << "rotation kept";
        // The step after Destroy lets the destruction go through; then the place's trigger must be
        // off again before the next task picks.
        platform::Object::Destroy(task->gameObject());
        Step();
        EXPECT_TRUE(EnabledPlaces().empty()) << "the place is free for the next riot";
        task = &Must(PlaceAgain().GetComponent<StopRiotTaskController>());
    }
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(RiotTaskTest, TheGuardReachingTheChosenPlaceSwitchesTheObjective) {
    StopRiotTaskController& task = Load(60);
    Play();
    const std::size_t chosen = EnabledPlaces().at(0);
    // The next place, wrapping at the end: if place 2 was chosen, the other is place 0. With three
    // places it always differs from the chosen one.
    const std::size_t other = (chosen + 1) % Places.size();
    GameObject* guard = MakeBody("Guard", "Player", {0, 0, -30});
    guard->transform()->SetPosition(Places[other]->transform()->position());
    Step(2);
    // Standing in a place the task did not pick leaves both the marker and the first objective as
    // they were.
    EXPECT_TRUE(Shown(task.HudPoint)) << "another place is no riot";
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Reach Controversial Area, Stop Riot");
    guard->transform()->SetPosition(Places[chosen]->transform()->position());
    Step(2);
    EXPECT_FALSE(Shown(task.HudPoint));
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Stop Fighting Prisoners");
}

TEST_F(RiotTaskTest, FourRiotersStoppedCompleteTheTask) {
    StopRiotTaskController& task = Load(60);
    Play();
    for (std::size_t rioter = 0; rioter < 3; ++rioter) {
        KnockDown(task, rioter);
        EXPECT_EQ(Counter(), std::to_string(rioter + 1) + "/4");
        EXPECT_TRUE(TimerRunning());
    }
    // Brought back and knocked down again: still one rioter.
    task.PrisonersList[2]->ResetHealth();
    // The stopped count goes up once per rioter, not once per knock-down; otherwise this would
    // read 4 and finish the task early.
    KnockDown(task, 2);
    EXPECT_EQ(task.StpdPrsnrs, 3);

    // The fourth stop ends the riot at once: timer, counter and panel are checked without a step
    // in between. Only the completion panel is delayed.
    KnockDown(task, 3);
    EXPECT_EQ(task.StpdPrsnrs, 4);
    EXPECT_FALSE(TimerRunning());
    EXPECT_FALSE(Shown(GC().Interface.GameTimer));
    EXPECT_EQ(Counter(), "0/0") << "the riot panel is reset";
    EXPECT_FALSE(Shown(GC().StopRiotUI));
    // Brackets the delay before completion: nothing after 1.9 s, the panel shown after 2.1 s.
    RunSeconds(1.9f);
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(GC().Interface.TaskComplete));
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
}

TEST_F(RiotTaskTest, RunningOutOfTimeAtThreeOfFourFailsTheTask) {
    StopRiotTaskController& task = Load(3);
    Ref<GameObject> taskObject = task.gameObject();
    Play();
    for (std::size_t rioter = 0; rioter < 3; ++rioter) KnockDown(task, rioter);
    EXPECT_EQ(Counter(), "3/4");
    // Bounded at 4 s of frames for a 3 s countdown, so a timer that never stops fails the
    // assertion below instead of hanging.
    for (int i = 0; i < 4 * kFramesPerSecond && TimerRunning(); ++i) Step();
    ASSERT_FALSE(TimerRunning()) << "the countdown ran out";
    EXPECT_EQ(Counter(), "0/0");
    EXPECT_FALSE(Shown(GC().StopRiotUI));
    // The task object still exists here, since its failure is delayed. A late stop must neither
    // refill the reset counter nor turn the failure into a success.
    KnockDown(task, 3);  // the last rioter, stopped after the time-out
    EXPECT_EQ(Counter(), "0/0");
    RunSeconds(1.0f);
    EXPECT_TRUE(Shown(GC().Interface.TaskFailed));
    EXPECT_FALSE(taskObject);
    // Longer than the 2 s completion delay, so a success wrongly started by the last knock-down
    // would have shown by now.
    RunSeconds(3.0f);
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete));
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 0.0f);
}

}  // namespace
}  // namespace gameplay_test
