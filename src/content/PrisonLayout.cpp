/*
 * Builds the prison from code: floors, walls, doors, cells, furniture, clock, camera and daylight.
 * BuildPrison runs the builders in turn under one root object, and those that make something the
 * game needs later record it in the Prison it returns. Positions come mostly from PrisonMap.h, so
 * walls, doorways and doors line up because they share the same constants. What is drawn (a
 * WorldShape) and what blocks or senses characters (a BoxCollider) are set up separately and have
 * to be kept in step. Label adoption comes last, since it covers just the shapes that exist by
 * then.
 */
#include "content/PrisonLayout.h"

#include <memory>
#include <string>

#include "content/CameraFollow.h"
#include "content/Characters.h"
#include "content/ControlPrompt.h"
#include "content/PlaceLabels.h"
#include "content/PrisonMap.h"
#include "content/SwingDoorBlocker.h"
#include "content/WorldShapes.h"
#include "gameplay/CellDoorController.h"
#include "gameplay/DayAndNightControl.h"
#include "gameplay/DummyPrisonerHandle.h"
#include "gameplay/InterDoorController.h"
#include "gameplay/VisualClockController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldShape.h"

namespace content {
namespace {

using platform::GameObject;
using platform::ShapeKind;
using platform::Transform;
using platform::WorldShape;

const glm::vec4 kWallColor{0.25f, 0.26f, 0.30f, 1};
const glm::vec4 kFurniture{0.45f, 0.33f, 0.22f, 1};
const glm::vec4 kPrisonerColor{0.93f, 0.52f, 0.15f, 1};
// Also the height of the boxes that bar the swing doorways and the cells, so a shut door blocks as
// high as the wall beside it.
constexpr float kWallHeight = 1.4f;
constexpr float kWallThickness = 0.4f;

// A solid wall box from (x0, z0) to (x1, z1).
void Wall(const std::string& name, glm::vec2 from, glm::vec2 to, Transform* parent) {
    // The vec2 holds x and z, so its y is a depth on the floor. A wall from (0, 0) to (4, 0) gets
    // centre (2, 0) and size (4, 0.4): the thickness fills in the axis along which the ends agree.
    // The ends may come in either order, because the difference is taken as an absolute value.
    glm::vec2 centre = (from + to) * 0.5f;
    glm::vec2 size = glm::max(glm::abs(to - from), glm::vec2(kWallThickness));
    WorldShape* shape =
        AddShape(name, ShapeKind::Box, {centre.x, 0, centre.y}, size, kWallColor, 6, "", parent);
    shape->SetHeight(kWallHeight);
    shape->SetArt("wall");
    // One tile is as wide as the wall is thick, so a wall 4 long repeats its art ten times along
    // its length and once across.
    shape->SetArtTile(kWallThickness);
    shape->gameObject()->AddComponent<platform::BoxCollider>()->SetSize(
        {size.x, kWallHeight, size.y});
}

// Furniture that characters walk round.
WorldShape* Furniture(const std::string& name, glm::vec3 at, glm::vec2 size, const char* label,
                      Transform* parent, glm::vec4 color = kFurniture) {
    WorldShape* shape = AddShape(name, ShapeKind::Box, at, size, color, 3, label, parent);
    // Callers may change the height or art on the returned shape; the collider below keeps its own
    // height of 1.
    shape->SetHeight(1.0f);
    shape->gameObject()->AddComponent<platform::BoxCollider>()->SetSize({size.x, 1.0f, size.y});
    return shape;
}

// A floor's tiles repeat every this many world units.
constexpr float kFloorTile = 1.6f;

// Height 0 keeps the floor flat, and no collider is added, so characters walk over it. The tile
// size is in world units, so floors of different sizes show the same scale: one 12 wide repeats
// 7.5 times across.
void FloorArt(WorldShape* floor, const char* art) {
    floor->SetHeight(0);
    floor->SetArt(art);
    floor->SetArtTile(kFloorTile);
}

void Floors(Transform* p) {
    FloorArt(
        AddShape("Floor", ShapeKind::Box, {0, 0, 0}, {2 * map::kHalfWidth, 2 * map::kHalfDepth},
                 {0.55f, 0.56f, 0.53f, 1}, 0, "", p),
        "floor_hall");
    // Covers x from -15 to -3 and z from 6.6 to 10. These numbers are written out here, not taken
    // from the map constants, so they need changing by hand if the cells move.
    FloorArt(AddShape("Cell block floor", ShapeKind::Box, {-9.0f, 0, 8.3f}, {12.0f, 3.4f},
                      {0.47f, 0.47f, 0.50f, 1}, 0, "", p),
             "floor_cells");
    // Colours and art are matched to kSearchRooms by position. Both arrays hold three entries, so
    // a further room needs one added to each, or the loop would read past their ends.
    const glm::vec4 roomColors[] = {
        {0.42f, 0.52f, 0.62f, 1}, {0.40f, 0.58f, 0.60f, 1}, {0.56f, 0.50f, 0.40f, 1}};
    const char* roomArt[] = {"floor_laundry", "floor_showers", "floor_store"};
    int i = 0;
    for (const map::SearchRoom& room : map::kSearchRooms) {
        // The room's name serves as both object name and label; the label is what PlaceLabels
        // later takes over.
        FloorArt(AddShape(room.name, ShapeKind::Box, room.centre, room.size, roomColors[i], 0,
                          room.name, p),
                 roomArt[i]);
        ++i;
    }
    FloorArt(AddShape("Waiting area", ShapeKind::Box, map::kWaitingArea, {4.0f, 2.4f},
                      {0.50f, 0.55f, 0.45f, 1}, 0, "Waiting area", p),
             "floor_waiting");
    FloorArt(AddShape("Parcel room", ShapeKind::Box, {9.5f, 0, -6.0f}, {11.0f, 7.8f},
                      {0.52f, 0.50f, 0.46f, 1}, 0, "", p),
             "floor_parcel");
}

void OuterWalls(Transform* p) {
    const float w = map::kHalfWidth, d = map::kHalfDepth;
    Wall("North wall", {-w, d}, {w, d}, p);
    Wall("West wall", {-w, -d}, {-w, d}, p);
    Wall("East wall", {w, -d}, {w, d}, p);
    // The south wall leaves the gate open; the gate itself bars it.
    Wall("South wall west", {-w, -d}, {map::kGate.x - 2.0f, -d}, p);
    Wall("South wall east", {map::kGate.x + 2.0f, -d}, {w, -d}, p);
    Furniture("Gate", map::kGate, {4.0f, 0.5f}, "Gate", p, {0.45f, 0.32f, 0.18f, 1})
        ->SetArt("gate");
}

// The wall across the hall, open at its two swing doors.
void MiddleWall(Transform* p) {
    const float z = map::kMidWallZ, half = map::kDoorwayWidth * 0.5f;
    Wall("Middle wall west", {-map::kHalfWidth, z}, {map::kWestDoor.x - half, z}, p);
    Wall("Middle wall centre", {map::kWestDoor.x + half, z}, {map::kEastDoor.x - half, z}, p);
    Wall("Middle wall east", {map::kEastDoor.x + half, z}, {map::kHalfWidth, z}, p);
}

// One leaf: turned like the door model's (see InterDoorController), with its board on a child
// that undoes the model's tilt so the renderer sees it lying on the floor.
void Leaf(Transform* door, float hingeX, float reach) {
    GameObject* leaf = GameObject::Create("Leaf", door);
    leaf->transform()->SetLocalPosition({hingeX, 0, 0});
    leaf->transform()->SetLocalEulerAngles(InterDoorController::kShutAngles);
    GameObject* board = GameObject::Create("Board", leaf->transform());
    board->transform()->SetLocalPosition({reach * 0.5f, 0, 0});
    board->transform()->SetLocalEulerAngles({90.0f, 0, 0});
    auto* shape = board->AddComponent<WorldShape>();
    shape->SetSize({std::abs(reach), 0.16f});
    shape->SetColor({0.62f, 0.42f, 0.22f, 1});
    shape->SetDrawLayer(5);
    shape->SetArt("door_swing");
}

void SwingDoor(const std::string& name, glm::vec3 at, Transform* p) {
    GameObject* door = GameObject::Create(name, p);
    door->transform()->SetPosition(at);
    const float half = map::kDoorwayWidth * 0.5f;
    Leaf(door->transform(), -half, half);
    Leaf(door->transform(), half, -half);
    auto* zone = door->AddComponent<platform::BoxCollider>();
    zone->SetTrigger(true);
    // The zone is 3.6 deep, 1.8 to each side of the doorway, so the door can be worked from both
    // halves of the hall.
    zone->SetSize({map::kDoorwayWidth, 2.0f, 3.6f});
    // The disc is tiny and fully transparent, so the label is all that shows.
    GameObject* hint = AddShape("Hint", ShapeKind::Disc, at, {0.1f, 0.1f}, {0, 0, 0, 0}, 7,
                                "Door: press {act}", door->transform())
                           ->gameObject();
    hint->AddComponent<ControlPrompt>();
    // Must be inactive before BuildPrison adopts the labels: PlaceLabels skips shapes that are
    // inactive of their own, and would otherwise set and clear this text by the guard's distance.
    hint->SetActive(false);
    auto* controller = door->AddComponent<InterDoorController>();
    controller->AutoClose = true;
    controller->HintObj = hint;
    // The wall box sits on a child so the trigger zone on the door object stays a trigger.
    GameObject* blocker = GameObject::Create("Blocker", door->transform());
    auto* wall = blocker->AddComponent<platform::BoxCollider>();
    wall->SetSize({map::kDoorwayWidth, kWallHeight, 0.3f});
    auto* block = door->AddComponent<SwingDoorBlocker>();
    block->door = controller;
    block->wall = wall;
}

// There is one state and no transition, so a change of the ChangeState value leads to no other
// state. The caller hands this one controller to all the idle prisoners' animators.
std::shared_ptr<platform::AnimatorController> IdlePoses() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddFloat("ChangeState", 0.0f);
    controller->AddState("Idle");
    return controller;
}

GameObject* IdlePrisoners(Transform* p) {
    GameObject* group = GameObject::Create("Idle prisoners", p);
    auto poses = IdlePoses();
    for (int i = 0; i < map::kCells; ++i) {
        WorldShape* body = AddShape("Idle prisoner " + std::to_string(i + 1), ShapeKind::Capsule,
                                    map::CellCentre(i) + glm::vec3(0.3f, 0, 0.5f), {0.8f, 0.8f},
                                    kPrisonerColor, 5, "", group->transform());
        auto* animator = body->gameObject()->AddComponent<platform::Animator>();
        animator->SetRuntimeAnimatorController(poses);
        body->gameObject()->AddComponent<DummyPrisonerHandle>()->AnimtrRef = animator;
        UsePersonArt(*body->gameObject(), *body, "prisoner");
    }
    // With all of them under one group, a single SetActive on it shows or hides the lot.
    return group;
}

// A cell door: the door object slides, carrying its board, its wall box and the trigger zone
// in front of it where the guard can work it.
GameObject* CellDoor(int i, Transform* doors) {
    GameObject* door = GameObject::Create("Cell door " + std::to_string(i + 1), doors);
    door->transform()->SetPosition(map::CellDoor(i));
    auto* board = door->AddComponent<WorldShape>();
    board->SetSize({map::kCellDoorWidth, 0.22f});
    board->SetColor({0.35f, 0.45f, 0.55f, 1});
    board->SetDrawLayer(5);
    board->SetArt("bars");
    // The solid box sits on a child, apart from the trigger on the door object, and moves with the
    // door as it slides, so opening the door clears the way.
    GameObject* solid = GameObject::Create("Bars", door->transform());
    solid->AddComponent<platform::BoxCollider>()->SetSize(
        {map::kCellDoorWidth, kWallHeight, 0.25f});
    auto* zone = door->AddComponent<platform::BoxCollider>();
    zone->SetTrigger(true);
    zone->SetSize({map::kCellDoorWidth, 2.0f, 1.6f});
    // With a depth of 1.6, a centre at -0.8 makes the zone run from the door line to 1.6 out on
    // the hall side. The cells lie towards greater z, so nothing of the zone reaches into them.
    zone->SetCenter({0, 0, -0.8f});
    GameObject* hint = AddShape("Hint", ShapeKind::Disc, map::CellFront(i), {0.1f, 0.1f},
                                {0, 0, 0, 0}, 7, "Cell: press {act}", door->transform())
                           ->gameObject();
    hint->AddComponent<ControlPrompt>();
    hint->SetActive(false);
    auto* controller = door->AddComponent<CellDoorController>();
    controller->SecondCellDoor = true;
    controller->HintObj = hint;
    return door;
}

void CellBlock(Prison& prison, Transform* p) {
    const float front = map::kCellFrontZ, half = map::kCellDoorWidth * 0.5f;
    // Partition i stands at the right edge of cell i - 1, so the last pass closes off the last
    // cell. Pass 0 is skipped because the west wall already stands at that x.
    for (int i = 0; i <= map::kCells; ++i) {
        const float x = -map::kHalfWidth + map::kCellWidth * static_cast<float>(i);
        if (i > 0) Wall("Cell wall " + std::to_string(i), {x, front}, {x, map::kHalfDepth}, p);
    }
    GameObject* doors = GameObject::Create("Cell doors", p);
    GameObject* marks = GameObject::Create("Lock-down marks", p);
    for (int i = 0; i < map::kCells; ++i) {
        const float x = map::CellDoor(i).x;
        // This takes the door to be in the middle of its cell; the two front pieces then run from
        // the partitions to the door's edges and leave a gap of kCellDoorWidth.
        const float left = x - map::kCellWidth * 0.5f, right = x + map::kCellWidth * 0.5f;
        Wall("Cell front " + std::to_string(i + 1) + "a", {left, front}, {x - half, front}, p);
        Wall("Cell front " + std::to_string(i + 1) + "b", {x + half, front}, {right, front}, p);
        CellDoor(i, doors->transform());
        // Doors and marks are added in the same pass, so child i of either group belongs to cell
        // i.
        AddShape("Lock " + std::to_string(i + 1), ShapeKind::Box, map::CellDoor(i), {0.4f, 0.4f},
                 {0.85f, 0.15f, 0.12f, 1}, 7, "", marks->transform());
    }
    prison.cellDoors = doors->transform();
    prison.lockMarks = marks;
    prison.idlePrisoners = IdlePrisoners(p);
}

void Sites(Prison& prison, Transform* p) {
    Furniture("Attendance counter", map::kCounter, map::kCounterSize, "Attendance counter", p)
        ->SetArt("counter");
    GameObject* hand = GameObject::Create("Counter hand", p);
    // An empty object that marks a spot on the counter: it is raised by 1, the height Furniture
    // gives the counter.
    hand->transform()->SetPosition(map::kCounter + glm::vec3(-0.6f, 1.0f, -0.2f));
    prison.counterHand = hand->transform();
    WorldShape* machine = Furniture("Attendance machine", map::kMachine, {1.6f, 0.7f},
                                    "Attendance machine", p, {0.20f, 0.45f, 0.75f, 1});
    machine->SetHeight(1.5f);
    machine->SetArt("attendance_machine");
    Furniture("Intake desk", map::kIntakeDesk, {3.0f, 0.7f}, "Intake desk", p)->SetArt("desk");
    Furniture("Bench", map::kWaitingArea + glm::vec3(0, 0, -1.2f), {3.2f, 0.5f}, "", p,
              {0.35f, 0.28f, 0.2f, 1})
        ->SetArt("bench");
    Furniture("Parcel table", map::kParcelTable, {2.2f, 1.2f}, "Table", p)->SetArt("table");
    Furniture("Parcel shelf", map::kParcelShelf, {3.6f, 0.6f}, "Shelf", p, {0.38f, 0.30f, 0.24f, 1})
        ->SetArt("shelf");
    // Made with AddShape, not Furniture, so it has no collider and the guard can walk over it.
    AddShape("Parcel pile mark", ShapeKind::Box, map::kParcelPile, {2.0f, 2.0f},
             {0.40f, 0.36f, 0.30f, 1}, 1, "Parcel pile", p)
        ->SetHeight(0);
    // Rooms are picked by index here, in the same order Floors uses for its art: 0 has the laundry
    // floor and 2 the store floor. Reordering kSearchRooms would move the furniture to the wrong
    // rooms.
    Furniture("Washing machines", map::kSearchRooms[0].centre + glm::vec3(0, 0, 1.5f), {3.5f, 0.7f},
              "", p, {0.75f, 0.78f, 0.8f, 1})
        ->SetArt("washers");
    Furniture("Shelving", map::kSearchRooms[2].centre + glm::vec3(-1.4f, 0, 0), {0.6f, 3.0f}, "", p,
              {0.38f, 0.30f, 0.24f, 1})
        ->SetArt("shelf_tall");
}

// A clock on the hall floor in front of the north wall: its face turned up to the camera, so
// the hands turn clockwise on screen about the face's own z axis.
void WallClock(Transform* p) {
    GameObject* clock = GameObject::Create("Wall clock", p);
    clock->transform()->SetPosition({1.5f, 0.1f, 7.6f});
    clock->transform()->SetEulerAngles({90.0f, 0, 0});
    auto* face = GameObject::Create("Face", clock->transform());
    // Undoes the clock's own 90 degree tilt, so the disc lies like the other floor shapes; the
    // needles below do the same.
    face->transform()->SetLocalEulerAngles({-90.0f, 0, 0});
    auto* disc = face->AddComponent<WorldShape>();
    disc->SetKind(ShapeKind::Disc);
    disc->SetSize({1.6f, 1.6f});
    disc->SetColor({0.95f, 0.93f, 0.86f, 1});
    disc->SetDrawLayer(4);
    auto hand = [&](const char* name, float length, float width, glm::vec4 color) {
        GameObject* pivot = GameObject::Create(name, clock->transform());
        GameObject* needle = GameObject::Create("Needle", pivot->transform());
        // Shifted by half its length, the needle starts at the pivot and points to twelve when the
        // pivot is unturned. The minute hand reaches 0.7, inside the face's radius of 0.8.
        needle->transform()->SetLocalPosition({0, length * 0.5f, 0});
        needle->transform()->SetLocalEulerAngles({-90.0f, 0, 0});
        auto* shape = needle->AddComponent<WorldShape>();
        shape->SetSize({width, length});
        shape->SetColor(color);
        shape->SetDrawLayer(5);
        return pivot->transform();
    };
    auto* controller = clock->AddComponent<VisualClockController>();
    controller->hourHand = hand("Hour hand", 0.45f, 0.12f, {0.1f, 0.1f, 0.12f, 1});
    controller->minuteHand = hand("Minute hand", 0.7f, 0.07f, {0.2f, 0.2f, 0.25f, 1});
}

// Half the height of the view: centred on z 1.3, it shows z from -10.1 to 12.7.
constexpr float kViewHalfHeight = 11.4f;
constexpr float kViewCentreZ = 1.3f;
constexpr float kViewDrift = 1.0f;

void SkyAndCamera() {
    GameObject* view = GameObject::Create("Camera");
    view->transform()->SetPosition({map::kGuardStart.x, 20.0f, kViewCentreZ});
    auto* camera = view->AddComponent<platform::Camera>();
    // The whole hall fits on screen with room left for the HUD: a bar along the top (the view
    // is centred north of the hall's middle, so the hall sits low) and a column down each side.
    // The camera drifts a little with the guard, sideways only, within those columns.
    camera->SetOrthographicSize(kViewHalfHeight);
    camera->SetBackgroundColor({0.08f, 0.09f, 0.10f, 1.0f});
    auto* follow = view->AddComponent<CameraFollow>();
    // Both limits share one z, which leaves the camera just the drift from -1 to 1 in x.
    follow->minimum = {-kViewDrift, kViewCentreZ};
    follow->maximum = {kViewDrift, kViewCentreZ};

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, 150.0f, 0.0f});
    auto* light = sun->AddComponent<platform::DirectionalLight>();
    light->SetIntensity(1.3f);
    platform::RenderSettings::SetAmbientSkyColor({0.5f, 0.5f, 0.55f});

    // Stars outside the walls, under everything.
    GameObject* dome = GameObject::Create("Star dome");
    auto* stars = AddShape("Stars", ShapeKind::Disc, {0, 0, 0}, {80.0f, 80.0f},
                           {0.75f, 0.8f, 1.0f, 0.0f}, -10, "", dome->transform());
    // The name comes from VisualClockController's constant, so both sides agree on it; change it
    // there, not here.
    GameObject* clock = GameObject::Create(VisualClockController::kControllerName);
    auto* day = clock->AddComponent<DayAndNightControl>();
    day->StartDay = true;
    day->directionalLight = light;
    day->StarDome = dome;
    day->starMat = stars;
    day->targetCam = camera;
    // A shift from morning to night in five minutes of play.
    day->SecondsInAFullDay = 600.0f;
}

}  // namespace

Prison BuildPrison() {
    Prison prison;
    prison.root = GameObject::Create("Prison");
    Transform* p = prison.root->transform();
    Floors(p);
    OuterWalls(p);
    MiddleWall(p);
    SwingDoor("West door", map::kWestDoor, p);
    SwingDoor("East door", map::kEastDoor, p);
    CellBlock(prison, p);
    Sites(prison, p);
    WallClock(p);
    SkyAndCamera();
    // A labelled shape added under the root after this call is not adopted and keeps its label as
    // it was set.
    prison.root->AddComponent<PlaceLabels>()->AdoptUnder(*prison.root);
    return prison;
}

}  // namespace content
