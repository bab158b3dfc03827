/*
 * Runs a search task in a loaded scene: three zones with a hiding place in each, a prisoner the
 * task puts in one of them, and a guard moved about by the tests. Load builds and activates the
 * task; the tests then move the guard and step frames so that the zones' handlers notice who is
 * inside and the controller reacts. The occupied zone differs with the random state, so tests read
 * it from the handlers after a step instead of assuming it. Results are read from the shared game
 * controller: panels, countdown and success count.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/PrisonerTaskFixture.h"
#include "gameplay/SearchPrisonerTaskController.h"
#include "gameplay/SubTaskHandler.h"
#include "platform/core/Random.h"

namespace gameplay_test {
namespace {

using platform::GameObject;
using platform::Ref;

constexpr int kZones = 3;

// Centres lie 15 apart on x (15, 30 and 45, all at z = 20), more than the zones' size of 6, so a
// body at one centre is outside the other zones.
glm::vec3 ZoneCentre(int zone) {
    return {15.0f * static_cast<float>(zone + 1), 0.0f, 20.0f};
}
// A different turn for each place, 0.5, 1.0 and 1.5 radians about the y axis, shows whether the
// prisoner took the rotation of the very place he stands on.
glm::quat PlaceTurn(int zone) {
    return glm::angleAxis(0.5f * static_cast<float>(zone + 1), glm::vec3(0, 1, 0));
}

// A search task with three highlighted areas, each with its zone and a hiding place inside.
class SearchTaskTest : public PrisonerTaskTest {
protected:
    SearchPrisonerTaskController& Load(int seconds) {
        GameObject& task = PlaceTask(
            platform::Template(
                "SearchTask",
                [seconds](GameObject& root) {
                    auto* search = root.AddComponent<SearchPrisonerTaskController>();
                    search->TaskStatement = "Find the missing prisoner.";
                    search->Seconds = seconds;
                    // Created before the areas, so it is child 0 of the task and area i is child i
                    // + 1. Zone relies on this order.
                    search->EnmyHideSpwnPoints =
                        GameObject::Create("HidingPlaces", root.transform())->transform();
                    for (int i = 0; i < kZones; ++i) {
                        GameObject* area =
                            GameObject::Create("Area " + std::to_string(i), root.transform());
                        GameObject* zone =
                            MakeZone("Zone", ZoneCentre(i), {6, 2, 6}, area->transform());
                        auto* handler = zone->AddComponent<SubTaskHandler>();
                        handler->SrchPrsnrTask = true;
                        handler->BriefStatement = "Nobody in area " + std::to_string(i) + ".";
                        handler->SrchPrsnrCntrlRef = search;
                        handler->ParentRef = area;
                        platform::Transform* place =
                            GameObject::Create("Place", search->EnmyHideSpwnPoints.Get())
                                ->transform();
                        // One unit off the centre on x and z: still inside zone i, so a prisoner
                        // put here is detected by that zone's handler.
                        place->SetPositionAndRotation(ZoneCentre(i) + glm::vec3(1, 0, 1),
                                                      PlaceTurn(i));
                    }
                    search->HiddingPrisoner = MakeBody("HidingPrisoner", "Enemy", {0, 0, -40});
                    search->HiddingPrisoner->transform()->SetParent(root.transform());
                    // Starts hidden, so a test that finds him shown knows the activated task did
                    // it.
                    search->HiddingPrisoner->SetActive(false);
                }),
            [](TMB_GameController& gc) {
                gc.SrchPrisonerUI = GameObject::Create("SrchPrisonerUI");
                gc.SrchPrisonerUI->SetActive(false);
            });
        // The guard waits at z = -60, far from the zones at z = 20, so nothing is searched until a
        // test calls Visit.
        Guard = MakeBody("Guard", "Player", {0, 0, -60});
        return Must(task.GetComponent<SearchPrisonerTaskController>());
    }

    // Skips child 0, the hiding places. The search includes inactive objects, because a searched
    // area is hidden and its handler must still be found.
    static SubTaskHandler& Zone(const SearchPrisonerTaskController& task, int zone) {
        return Must(task.transform()
                        ->GetChild(static_cast<std::size_t>(zone + 1))
                        ->GetComponentInChildren<SubTaskHandler>(true));
    }
    // Gives the index of the zone that has detected the prisoner, or -1 if none has. Detection
    // needs stepped frames, so call it after Step; two occupied zones fail the test.
    static int OccupiedZone(const SearchPrisonerTaskController& task) {
        int occupied = -1;
        for (int i = 0; i < kZones; ++i)
            if (Zone(task, i).PrisonerDetected) {
                EXPECT_EQ(occupied, -1) << "the prisoner is in one zone only";
                occupied = i;
            }
        return occupied;
    }
    // Moving the guard is not enough by itself: the two steps let the zone notice him before the
    // caller checks the result.
    void Visit(int zone) {
        Guard->transform()->SetPosition(ZoneCentre(zone));
        Step(2);
    }
    void Leave() {
        Guard->transform()->SetPosition({0, 0, -60});
        Step(2);
    }

    Ref<GameObject> Guard;
};

TEST_F(SearchTaskTest, ActivationBriefsAndHidesThePrisoner) {
    SearchPrisonerTaskController& task = Load(60);
    EXPECT_EQ(GC().Interface.BriefingText->text(), "Find the missing prisoner.");
    EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Search For Prisoner In Highlighted Areas.");
    EXPECT_EQ(GC().CrnTask, TaskTypes::SearchPrisonerTask);
    EXPECT_TRUE(Shown(GC().SrchPrisonerUI));
    EXPECT_TRUE(TimerRunning());
    EXPECT_TRUE(Shown(task.HiddingPrisoner));
    // The prisoner is already in place, but his zone reports him only after frames have run.
    Step(2);
    EXPECT_NE(OccupiedZone(task), -1);
}

TEST_F(SearchTaskTest, ThePrisonerHidesInEveryPlaceInTurn) {
    std::set<int> used;
    // Fixed seeds make the picks repeatable. The seed is set before Load because the place is
    // chosen during activation: the position is read below without a step.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        platform::Random::InitState(seed);
        SearchPrisonerTaskController& task = Load(0);
        const platform::Transform& prisoner = *task.HiddingPrisoner->transform();
        int place = -1;
        for (int i = 0; i < kZones; ++i)
            if (glm::distance(prisoner.position(), ZoneCentre(i) + glm::vec3(1, 0, 1)) < 1e-4f)
                place = i;
        ASSERT_NE(place, -1) << "placed on a hiding place, seed " << seed;
        // A quaternion and its negative are the same turn, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(prisoner.rotation(), PlaceTurn(place))), 1.0f, 1e-5f)
            << "turned as the hiding place";
        used.insert(place);
    }
    EXPECT_EQ(used.size(), static_cast<std::size_t>(kZones));
}

TEST_F(SearchTaskTest, EmptyZonesShowTheirMessageAndTheOccupiedOneCompletes) {
    SearchPrisonerTaskController& task = Load(60);
    // The finished task is destroyed, after which the reference above must not be used; this Ref
    // then reads as false and can be checked.
    Ref<GameObject> taskObject = task.gameObject();
    Play();
    Step(2);
    const int occupied = OccupiedZone(task);
    ASSERT_NE(occupied, -1);
    for (int zone = 0; zone < kZones; ++zone) {
        if (zone == occupied) continue;
        Visit(zone);
        EXPECT_EQ(GC().Interface.BriefingText->text(),
                  "Nobody in area " + std::to_string(zone) + ".");
        EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
        EXPECT_FALSE(Shown(Zone(task, zone).ParentRef)) << "a searched area goes";
        EXPECT_TRUE(TimerRunning());
        Leave();
        // The miss has opened the briefing panel, so play is resumed before the next zone is
        // visited.
        Play();
    }
    Visit(occupied);
    EXPECT_FALSE(TimerRunning()) << "found: the countdown stops at once";
    EXPECT_FALSE(Shown(GC().Interface.GameTimer));
    // The two waits bracket the delay before completion: no panel after 2.9 s, the panel shown
    // after 3.1 s.
    RunSeconds(2.9f);
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(GC().Interface.TaskComplete));
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
    EXPECT_FALSE(taskObject);
    EXPECT_FALSE(Shown(GC().SrchPrisonerUI));
}

TEST_F(SearchTaskTest, APrisonerNeverFoundFailsTheSearchAtTheTimeOut) {
    SearchPrisonerTaskController& task = Load(2);
    Ref<GameObject> taskObject = task.gameObject();
    Play();
    Step(2);
    // Read now, while the task still exists; the index is needed after the time-out.
    const int occupied = OccupiedZone(task);
    // Waits for the 2 s countdown but gives up after 3 s of frames, so a timer that never stops
    // fails the assertion below instead of looping for ever.
    for (int i = 0; i < 3 * kFramesPerSecond && TimerRunning(); ++i) Step();
    ASSERT_FALSE(TimerRunning()) << "the countdown ran out";
    Visit(occupied);  // found during the failure's delay: too late
    RunSeconds(1.0f);
    EXPECT_TRUE(Shown(GC().Interface.TaskFailed));
    EXPECT_FALSE(taskObject);
    // A completion started by the late visit would show its panel about 3 s later, so the wait
    // goes past that point before checking that none came.
    RunSeconds(3.0f);
    EXPECT_FALSE(Shown(GC().Interface.TaskComplete));
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 0.0f);
    // A failed task is not a lost day: the session must not enter the loose state.
    EXPECT_NE(Session().CurrentGameState, GameState::GameLoose);
}

TEST_F(SearchTaskTest, AGivenUpSearchFailsInsteadOfHanging) {
    SearchPrisonerTaskController& task = Load(60);
    Play();
    // Ends the search from outside, with neither a found prisoner nor a time-out. The countdown
    // must stop in the same call, while the failure panel may take up to 1.1 s.
    task.CompleteTask(false);
    EXPECT_FALSE(TimerRunning());
    RunSeconds(1.1f);
    EXPECT_TRUE(Shown(GC().Interface.TaskFailed));
}

}  // namespace
}  // namespace gameplay_test
