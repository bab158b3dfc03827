/*
 * Builds the search and riot tasks and lists them with three templates made elsewhere as the
 * random tasks. A template pairs a name with a build function, which adds the task controller to
 * the root, sets its text and time limit, then creates child objects and hands them to the
 * controller through its public fields. The search build links rooms, hiding places and one
 * inactive prisoner; the riot build asks RiotStrengthNow how many rioters to make and how hard
 * each one hits.
 */
#include "content/TaskTemplates.h"

#include <string>

#include "VantorInteractive/Tamber/GameManager.h"
#include "content/AttendanceTaskSteps.h"
#include "content/Characters.h"
#include "content/HidingPrisoner.h"
#include "content/ParcelTaskSteps.h"
#include "content/PrisonMap.h"
#include "content/ReceiveTaskSteps.h"
#include "content/TaskParts.h"
#include "content/WorldShapes.h"
#include "gameplay/AI_behvCntrl.h"
#include "gameplay/SearchPrisonerTaskController.h"
#include "gameplay/StopRiotTaskController.h"
#include "gameplay/SubTaskHandler.h"
#include "platform/character/AIController.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/MeleeManager.h"
#include "platform/character/WaypointArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/WorldShape.h"

namespace content {
namespace {

using platform::GameObject;
using platform::Transform;

const char* const kSearchStatement =
    "A prisoner did not answer the count and is hiding somewhere in the block. Search the "
    "highlighted rooms one by one and find him before the time runs out.";
const char* const kRiotStatement =
    "A fight has broken out! Follow the red marker to the riot and stop every fighting "
    "prisoner: punch them with {attack} until they go down. They will hit back.";

// Makes the room's floor mark, then turns that same object into a trigger tied to the task. The
// returned handler is a component of the mark, so the caller only borrows the pointer.
SubTaskHandler* SearchRoom(const map::SearchRoom& room, SearchPrisonerTaskController& task,
                           Transform* parent) {
    platform::WorldShape* mark =
        AddShape(std::string("Search ") + room.name, platform::ShapeKind::Box, room.centre,
                 room.size, kSearchZone, 1, "", parent);
    mark->SetHeight(0.0f);
    auto* volume = mark->gameObject()->AddComponent<platform::BoxCollider>();
    volume->SetTrigger(true);
    // The room's size is a floor rectangle, so its y becomes the depth along z; the 2 is the
    // trigger's height, while the drawn mark stays flat.
    volume->SetSize({room.size.x, 2.0f, room.size.y});
    auto* zone = mark->gameObject()->AddComponent<SubTaskHandler>();
    zone->SrchPrsnrTask = true;
    zone->BriefStatement = std::string("Nobody is hiding in the ") + room.name +
                           ". Keep looking in the other highlighted rooms.";
    zone->SrchPrsnrCntrlRef = &task;
    zone->ParentRef = mark->gameObject();
    return zone;
}

// Adds two places per room, a quarter of the width to either side of the centre and a fifth of the
// depth towards negative z. A room of 8 by 5 centred on the origin gets (-2, 0, -1) and (2, 0,
// -1).
void HidingPlaces(const map::SearchRoom& room, Transform* places) {
    for (float side : {-0.25f, 0.25f}) {
        GameObject* place = GameObject::Create(std::string("Hide in ") + room.name, places);
        place->transform()->SetPosition(room.centre +
                                        glm::vec3(side * room.size.x, 0, -0.2f * room.size.y));
    }
}

void BuildSearch(GameObject& root) {
    Transform* t = root.transform();
    auto* task = root.AddComponent<SearchPrisonerTaskController>();
    task->TaskStatement = kSearchStatement;
    task->Minutes = 1;
    task->Seconds = 30;
    GameObject* places = GameObject::Create("Hiding places", t);
    task->EnmyHideSpwnPoints = places->transform();
    GameObject* hider = GameObject::Create("Hiding prisoner", t);
    hider->SetTag("Enemy");
    hider->AddComponent<platform::SphereCollider>()->SetRadius(0.4f);
    auto* body = hider->AddComponent<platform::WorldShape>();
    body->SetKind(platform::ShapeKind::Capsule);
    body->SetSize({0.8f, 0.8f});
    body->SetColor({0.95f, 0.25f, 0.55f, 1});
    body->SetDrawLayer(5);
    body->SetLabel("Found him!");
    AddFacingMark(*hider);
    auto* hiding = hider->AddComponent<HidingPrisoner>();
    hider->SetActive(false);
    task->HiddingPrisoner = hider;
    // Places and handlers are added in the same room order, so room n, counted from 0, has places
    // 2n and 2n+1 and entry n in rooms. Keep both calls in this one loop.
    for (const map::SearchRoom& room : map::kSearchRooms) {
        HidingPlaces(room, places->transform());
        hiding->rooms.push_back(SearchRoom(room, *task, t));
    }
}

// A rioter mills about the middle of the fight and goes for the guard who comes close.
AI_behvCntrl* Rioter(int i, const RiotStrength& strength, Transform* riot) {
    // A quarter turn in radians per rioter, on a ring of radius 1.2: rioter 0 starts at (1.2, 0,
    // 0), rioter 1 at about (0, 0, 1.2). Four fill the ring; a fifth would start on top of the
    // first.
    const float angle = 1.5708f * static_cast<float>(i);
    const glm::vec3 at{std::cos(angle) * 1.2f, 0, std::sin(angle) * 1.2f};
    AI_behvCntrl* hooks = MakePrisoner(
        "Rioter " + std::to_string(i + 1), at,
        {.label = "", .color = {0.85f, 0.22f, 0.18f, 1}, .speed = 2.6f, .health = 40.0f}, riot);
    // Set as a local offset, so the ring is centred on the riot object wherever that stands.
    hooks->transform()->SetLocalPosition(at);
    // Positive distances: a rioter notices the guard even while milling about.
    hooks->DefaultDistToLostTarget = 6.0f;
    hooks->NewDistToLostTarget = 6.0f;
    hooks->NewAttackDistance = 1.2f;
    // Kept below the attack distance of 1.2, so a rioter who stops chasing is already close enough
    // to punch.
    hooks->NewChaseStopDistance = 1.0f;
    hooks->NewStrafeDistance = 0.0f;
    // Three quarter turns of the start point, then the start itself: from (1.2, 0, 0) the route
    // runs (0, 0, 1.2), (-1.2, 0, 0), (0, 0, -1.2) and back. The rioters' routes all turn the same
    // way.
    GameObject* route = MakeLocalRoute(
        "Scuffle", {{-at.z, 0, at.x}, {-at.x, 0, -at.z}, {at.z, 0, -at.x}, at}, riot);
    // Rioters jostle instead of stacking into one body; their circles match the drawn ones.
    if (auto* motor = hooks->gameObject()->GetComponent<platform::CharacterMotor>()) {
        motor->SetRadius(0.4f);
        motor->SetKeepsApart(true);
    }
    if (platform::AIController* ai = hooks->AICntrlRef.Get()) {
        ai->SetDetectionRadius(3.5f);
        ai->SetSeed(static_cast<std::uint64_t>(i + 11));
        ai->SetWaypointArea(route->GetComponent<platform::WaypointArea>());
        ai->SetLoopWaypoints(true);
    }
    if (platform::MeleeManager* melee = hooks->AIMeleeRef.Get()) {
        melee->SetDamage(strength.damage);
        melee->SetCooldown(strength.cooldown);
    }
    return hooks;
}

void BuildRiot(GameObject& root) {
    Transform* t = root.transform();
    auto* task = root.AddComponent<StopRiotTaskController>();
    task->TaskStatement = kRiotStatement;
    task->Minutes = 1;
    task->Seconds = 30;
    int i = 0;
    for (glm::vec3 at : map::kRiotPlaces) {
        GameObject* place = GameObject::Create("Riot place " + std::to_string(++i), t);
        place->transform()->SetPosition(at);
        auto* volume = place->AddComponent<platform::BoxCollider>();
        volume->SetTrigger(true);
        volume->SetSize({5.0f, 2.0f, 5.0f});
        volume->SetEnabled(false);
        task->TaskSpawner.push_back(place);
    }
    GameObject* riot = GameObject::Create("Riot", t);
    task->Task = riot;
    task->HudPoint = AddShape("Riot marker", platform::ShapeKind::Disc, {0, 0, 0}, {5.0f, 5.0f},
                              {0.95f, 0.15f, 0.10f, 0.30f}, 1, "RIOT", riot->transform())
                         ->gameObject();
    // Read when the riot is placed, so it matches the day in play.
    const RiotStrength strength = RiotStrengthNow();
    for (int r = 0; r < strength.rioters; ++r)
        task->PrisonersList.push_back(Rioter(r, strength, riot->transform()));
}

}  // namespace

// A new guard learns to fight on a small scuffle: four rioters at full strength knock out a
// guard of 100 health in about 11 s, before he has learnt the punch. The fight grows with the
// days to the whole riot.
RiotStrength RiotStrengthForDay(int day) {
    // Day 0 or below counts as day 1. Rioters times damage over cooldown gives the damage per
    // second: 2.5 on day 1, 4.3 on day 2, 5.4 on days 3 and 4, 6.9 on day 5, then 9.2. The single
    // punch weakens on day 3, yet the total still rises because a third rioter joins.
    if (day <= 1) return {.rioters = 2, .damage = 2.0f, .cooldown = 1.6f};
    if (day == 2) return {.rioters = 2, .damage = 3.0f, .cooldown = 1.4f};
    if (day <= 4) return {.rioters = 3, .damage = 2.5f, .cooldown = 1.4f};
    if (day < kFullRiotDay) return {.rioters = 3, .damage = 3.0f, .cooldown = 1.3f};
    return {.rioters = 4, .damage = 3.0f, .cooldown = 1.3f};
}

RiotStrength RiotStrengthNow() {
    using VantorInteractive::Tamber::Generic::GameManager;
    using VantorInteractive::Tamber::Generic::GameMode;
    const GameManager& session = GameManager::Instance();
    // Survival ignores the session's level; kFullRiotDay falls through to the last row of the
    // table.
    if (session.CurrentGameMode == GameMode::SurvivalMode) return RiotStrengthForDay(kFullRiotDay);
    return RiotStrengthForDay(session.CurrentLevel);
}

platform::Template SearchTaskTemplate() {
    return platform::Template("SearchPrisonerTask", BuildSearch);
}

platform::Template RiotTaskTemplate() {
    return platform::Template("StopRiotTask", BuildRiot);
}

std::vector<platform::Template> RandomTaskTemplates() {
    return {AttendanceTaskSteps::MakeTemplate(), ReceiveTaskSteps::MakeTemplate(),
            ParcelTaskSteps::MakeTemplate(), SearchTaskTemplate(), RiotTaskTemplate()};
}

}  // namespace content
