/*
 * Builds the roll-call task as a template and runs the guard's side of it. Build makes the
 * prisoners with their routes, hands the same ones to the task controller's AIList and to this
 * component's walkers, and adds the counter zone. Start ties the zone's events to the handlers:
 * the first arrival opens the cells, and each action counts one prisoner. A prisoner's
 * CounterTrigger mark links the two sides, since he can be counted only while it is active.
 */
#include "content/AttendanceTaskSteps.h"

#include <string>

#include "content/Characters.h"
#include "content/PrisonMap.h"
#include "content/TaskParts.h"
#include "content/WorldShapes.h"
#include "gameplay/AI_behvCntrl.h"
#include "gameplay/AttandanceTaskController.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/Transform.h"

namespace content {
namespace {

// One prisoner per cell, because the same index picks his cell, his front and his spot.
constexpr int kWalkers = map::kCells;
// How close to his spot a prisoner must stand to be counted.
constexpr float kInLine = 0.6f;

const char* const kStatement =
    "Roll call! Stand behind the attendance counter: the cells will open and the prisoners "
    "will line up in front of you. Count every one of them before the time runs out.";

// Spots are 1.2 apart from x = -6.4, so i = 3 stands at x = -2.8. All share the z of the first
// line-up spot.
glm::vec3 Spot(int i) {
    return {-6.4f + 1.2f * static_cast<float>(i), 0.0f, map::LineUpSpot(0).z};
}

AI_behvCntrl* Walker(int i, platform::Transform* parent) {
    AI_behvCntrl* hooks = MakePrisoner("Prisoner " + std::to_string(i + 1), map::CellCentre(i),
                                       {.label = "", .speed = 2.2f}, parent);
    // The corridor point has the x of his own spot, so the last leg runs straight along z and the
    // prisoners fan out before they reach the line.
    const glm::vec3 corridor{Spot(i).x, 0.0f, 4.8f};
    hooks->AIWaypoints = {
        MakeRoute("To counter", {map::CellFront(i), corridor, Spot(i)}, hooks->transform()),
        MakeRoute("Back to cell", {corridor, map::CellFront(i), map::CellCentre(i)},
                  hooks->transform())};
    // The mark over his head: shown when he sets out, taken off once he is counted.
    platform::GameObject* mark =
        AddShape("Count mark", platform::ShapeKind::Disc, {0, 0, 0}, {0.45f, 0.45f},
                 {1.0f, 0.85f, 0.2f, 0.9f}, 7, "?", hooks->transform())
            ->gameObject();
    // Relative to the prisoner, so the mark moves with him.
    mark->transform()->SetLocalPosition({0, 2.0f, 0.6f});
    mark->SetActive(false);
    hooks->CounterTrigger = mark;
    return hooks;
}

void Build(platform::GameObject& root) {
    platform::Transform* t = root.transform();
    auto* task = root.AddComponent<AttandanceTaskController>();
    task->TaskStatement = kStatement;
    task->Minutes = 1;
    task->Seconds = 30;
    auto* steps = root.AddComponent<AttendanceTaskSteps>();
    steps->task = task;
    for (int i = 0; i < kWalkers; ++i) {
        AI_behvCntrl* walker = Walker(i, t);
        task->AIList.push_back(walker->gameObject());
        steps->walkers.push_back({walker->gameObject(), Spot(i), false, walker});
    }
    steps->counter = AddZone("Counter zone", map::kCounterSpot, {3.0f, 1.4f}, kActZone,
                             "Roll call: stand here", t);
}

}  // namespace

platform::Template AttendanceTaskSteps::MakeTemplate() {
    return platform::Template("AttendanceTask", Build);
}

void AttendanceTaskSteps::Start() {
    if (!counter) return;
    counter->OnGuardEnter().AddListener(this, &AttendanceTaskSteps::GuardArrived);
    counter->OnGuardExit().AddListener(this, &AttendanceTaskSteps::GuardLeft);
    counter->OnAction().AddListener(this, &AttendanceTaskSteps::Count);
}

void AttendanceTaskSteps::GuardArrived() {
    if (!task) return;
    // Latched, so a guard who leaves the counter and comes back does not send the prisoners out
    // again; only the tablet and the hand follow each visit.
    if (!called_) {
        called_ = true;
        task->SetTaskUIActive();
        task->OpenCells();
        task->AssignAiWaypoints(true);
        task->SetObjectiveText("Count Each Prisoner In The Line: Press {act}.");
    }
    task->SePlayerTablet(true);
    task->SetCounterIKActive(true);
}

void AttendanceTaskSteps::GuardLeft() {
    if (!task) return;
    task->SePlayerTablet(false);
    task->SetCounterIKActive(false);
}

AttendanceTaskSteps::Walker* AttendanceTaskSteps::NextToCount() {
    // Takes the first match in build order, not the one nearest the guard.
    for (Walker& walker : walkers) {
        if (walker.counted || !walker.prisoner) continue;
        const AI_behvCntrl* hooks = walker.hooks.Get();
        const bool marked = hooks && hooks->CounterTrigger && hooks->CounterTrigger->activeSelf();
        glm::vec3 offset = walker.prisoner->transform()->position() - walker.spot;
        // Height is ignored. On the ground, 0.5 off in x and 0.3 in z is about 0.58 and counts;
        // 0.5 and 0.4 is about 0.64 and does not.
        offset.y = 0.0f;
        if (marked && glm::length(offset) <= kInLine) return &walker;
    }
    return nullptr;
}

void AttendanceTaskSteps::Count() {
    Walker* walker = NextToCount();
    // A press while nobody is ready changes nothing, so it cannot raise the controller's count.
    if (!walker || !task) return;
    walker->counted = true;
    if (AI_behvCntrl* hooks = walker->hooks.Get())
        if (hooks->CounterTrigger) hooks->CounterTrigger->SetActive(false);
    task->SetPrisonerCounter();
}

}  // namespace content
