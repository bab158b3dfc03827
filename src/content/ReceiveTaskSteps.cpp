/*
 * Builds the template for receiving a new prisoner and moves its objective text along as the task
 * proceeds. The template's build function creates the walking prisoner, the waiting zone, the
 * hidden desk items and the desk zone, then hands the step component references to them. From
 * there control comes from two sides: Update polls for the arrival and the judgement, while the
 * desk zone's events call GuardAtDesk and OpenFile. Both sides write the same objective text on
 * the task controller, so the latches and the Judged checks decide whose message stands.
 */
#include "content/ReceiveTaskSteps.h"

#include "content/Characters.h"
#include "content/PrisonMap.h"
#include "content/TaskParts.h"
#include "content/WorldShapes.h"
#include "gameplay/AI_behvCntrl.h"
#include "gameplay/PlayerIK.h"
#include "gameplay/RecvNewPrsnrTaskController.h"
#include "gameplay/SubTaskHandler.h"
#include "platform/character/AIController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/character/WaypointArea.h"

namespace content {
namespace {

const char* const kStatement =
    "A new prisoner is being brought in. Meet him at the intake desk, read his file, search "
    "his belongings for anything forbidden and stamp the file before the time runs out.";

// The way in from the gate to the waiting area, round the parcel table and the store room.
const std::vector<glm::vec3> kArrival = {map::kGateInside,  {7.5f, 0, -8.2f},
                                         {3.5f, 0, -3.6f},  {-2.2f, 0, -3.6f},
                                         {-2.2f, 0, -5.6f}, {map::kWaitingArea.x, 0, -5.6f}};

// Everything hangs under the prisoner's own body, so the box moves with him. The same box is given
// to both the IK component and the behaviour hooks, which must refer to one object.
AI_behvCntrl* NewPrisoner(platform::Transform* parent) {
    AI_behvCntrl* hooks = MakePrisoner(
        "New prisoner", map::kGateInside,
        {.label = "New prisoner", .color = {0.95f, 0.70f, 0.20f, 1}, .speed = 2.6f}, parent);
    platform::GameObject* body = hooks->gameObject();
    body->AddComponent<platform::Animator>();
    auto* ik = body->AddComponent<PlayerIK>();
    platform::GameObject* box =
        AddProp("Belongings box", {0, 0, 0}, {0.6f, 0.45f}, kParcelColor, "", body->transform());
    // Local to the body: one unit up and half a unit in front, where carried hands would be.
    box->transform()->SetLocalPosition({0, 1.0f, 0.5f});
    ik->TempBox = box;
    ik->BoxPickIkActive = true;
    hooks->IKRef = ik;
    hooks->TempBox = box;
    hooks->AIWaypoints = {MakeRoute("Arrival", kArrival, body->transform())};
    // The controller is pointed at the first route in AIWaypoints, so that list has to be filled
    // before this line.
    body->GetComponent<platform::AIController>()->SetWaypointArea(
        hooks->AIWaypoints[0]->GetComponent<platform::WaypointArea>());
    return hooks;
}

// Where the prisoner puts his box down: the desk takes it from him.
void PlaceBoxSpot(platform::Transform* parent) {
    platform::GameObject* spot = platform::GameObject::Create("Box drop", parent);
    spot->SetTag("PlaceBox");
    spot->transform()->SetPosition({map::kWaitingArea.x, 0, -5.6f});
    auto* volume = spot->AddComponent<platform::BoxCollider>();
    // A trigger reports the overlap without blocking, so the prisoner can walk into the spot.
    volume->SetTrigger(true);
    volume->SetSize({1.2f, 2.0f, 1.2f});
}

void Build(platform::GameObject& root) {
    platform::Transform* t = root.transform();
    auto* task = root.AddComponent<RecvNewPrsnrTaskController>();
    task->TaskStatement = kStatement;
    task->Minutes = 2;
    task->Seconds = 0;
    NewPrisoner(t);
    PlaceBoxSpot(t);

    // Centred on the last arrival waypoint rather than on kWaitingArea itself. With a depth of 1.4
    // around z -5.6 the zone covers z -6.3 to -4.9, so kWaitingArea at z -6.5 lies just outside
    // it.
    platform::WorldShape* waitingMark =
        AddShape("Waiting zone", platform::ShapeKind::Box, {map::kWaitingArea.x, 0, -5.6f},
                 {2.4f, 1.4f}, kGoZone, 1, "", t);
    waitingMark->SetHeight(0.0f);
    auto* volume = waitingMark->gameObject()->AddComponent<platform::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({2.4f, 2.0f, 1.4f});
    auto* waiting = waitingMark->gameObject()->AddComponent<SubTaskHandler>();
    waiting->RcvPrsnrTask = true;
    // Unlabelled: on the desk their labels would sit on top of the desk's own; the paper and
    // the box read by their colours, and the objective names the file.
    for (auto [name, offset, color] :
         {std::tuple{"Prisoner file", glm::vec3(-0.7f, 0, 0), glm::vec4(0.9f, 0.88f, 0.75f, 1)},
          std::tuple{"Belongings", glm::vec3(0.7f, 0, 0), kParcelColor}}) {
        platform::GameObject* item =
            AddProp(name, map::kIntakeDesk + offset, {0.7f, 0.5f}, color, "", t);
        // Both items start hidden and are handed to the waiting zone's handler through ItemsToOn.
        // They sit at x -5.2 and -3.8, and at 0.7 wide they leave a gap between them.
        item->SetActive(false);
        waiting->ItemsToOn.push_back(item);
    }

    auto* steps = root.AddComponent<ReceiveTaskSteps>();
    steps->task = task;
    steps->waiting = waiting;
    steps->desk =
        AddZone("Desk zone", map::kIntakeDeskSpot, {3.0f, 1.4f}, kActZone, "Press {act}", t);
}

}  // namespace

platform::Template ReceiveTaskSteps::MakeTemplate() {
    return platform::Template("ReceivePrisonerTask", Build);
}

void ReceiveTaskSteps::Start() {
    if (!desk) return;
    desk->OnGuardEnter().AddListener(this, &ReceiveTaskSteps::GuardAtDesk);
    desk->OnAction().AddListener(this, &ReceiveTaskSteps::OpenFile);
}

// Each latch lets its message through once; without them the text would be rewritten every frame
// and wipe out what GuardAtDesk and OpenFile set. If both conditions first hold in the same frame,
// the handed-in text is written last and stays.
void ReceiveTaskSteps::Update() {
    if (!task) return;
    if (!announced_ && PrisonerArrived()) {
        announced_ = true;
        task->SetObjectiveText("The Prisoner Is Here: Open His File At The Desk.");
    }
    // Until the verdict comes in, the objective would still ask for the handed-in file.
    if (!handedIn_ && task->Judged()) {
        handedIn_ = true;
        task->SetObjectiveText("File Handed In: Wait For The Verdict.");
    }
}

bool ReceiveTaskSteps::PrisonerArrived() const {
    return waiting && waiting->TurnObjOnn;
}

// Runs on each entry to the desk zone, so the hint fits the moment the guard walks up. Once the
// task is judged it leaves the text alone.
void ReceiveTaskSteps::GuardAtDesk() {
    if (!task || task->Judged()) return;
    task->SetObjectiveText(PrisonerArrived() ? "Open The Prisoner's File: Press {act}."
                                             : "Wait For The New Prisoner At The Desk.");
}

// An action before the arrival does nothing. Until the file is judged the guard may open it again,
// for instance after closing it to check the belongings.
void ReceiveTaskSteps::OpenFile() {
    // A handed-in file is gone from the desk.
    if (!task || !PrisonerArrived() || task->Judged()) return;
    task->OpenPrisonerFile();
    task->SetObjectiveText("Check The Belongings, Then Stamp And Hand In The File.");
}

}  // namespace content
