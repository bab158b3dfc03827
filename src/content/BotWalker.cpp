/*
 * Steers the guard by setting the two movement axes. WalkTo is meant to run once per frame: it
 * replans when needed, drops the turns already reached, lets a shut door take over the frame, and
 * otherwise pushes toward the next turn. The path, the known doors and the timers carry over
 * between calls, so deltaTime must be the time since the last one.
 */
#include "content/BotWalker.h"

#include "content/PrisonMap.h"
#include "gameplay/InterDoorController.h"
#include "platform/character/CharacterMotor.h"
#include "platform/input/Input.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiQuery.h"

namespace content {
namespace {

constexpr float kCell = 0.4f;
constexpr float kReplanSeconds = 1.0f;
// The walls hardly change: the grid is read again only this often (or when stuck).
constexpr float kRegridSeconds = 15.0f;
constexpr float kTurnReached = 0.3f;
constexpr float kDoorReach = 1.6f;
constexpr float kDoorPressEvery = 1.5f;
constexpr float kStuckSeconds = 1.5f;

// World z becomes the y of the flat point, so every y in the path and door tests below is a depth,
// not a height.
glm::vec2 Flat(glm::vec3 p) {
    return {p.x, p.z};
}

void SetAxes(glm::vec2 direction) {
    platform::Input::SetAnalog(platform::Axis::Horizontal, direction.x);
    platform::Input::SetAnalog(platform::Axis::Vertical, direction.y);
}

std::vector<platform::Ref<InterDoorController>> FindDoors() {
    std::vector<platform::Ref<InterDoorController>> doors;
    for (InterDoorController* door : platform::GameObject::FindObjectsOfType<InterDoorController>())
        doors.emplace_back(door);
    return doors;
}

}  // namespace

// The grid spans the whole map around the origin, but walls are read only at the first Plan.
BotWalker::BotWalker(platform::Ref<platform::GameObject> probe)
    : probe_(std::move(probe)),
      grid_({-map::kHalfWidth, -map::kHalfDepth}, {map::kHalfWidth, map::kHalfDepth}, kCell) {}

void BotWalker::Stand() {
    SetAxes({0.0f, 0.0f});
}

bool BotWalker::PressAction() {
    // The on-screen "A" shows only on touch (see DayBot::Press).
    if (platform::Input::Device() != platform::InputDevice::Touch) {
        // Only switches the device on this call. The false tells the caller that nothing was
        // pressed, so a door's wait is not started and the press is tried again next frame.
        platform::Input::SetDevice(platform::InputDevice::Touch);
        return false;
    }
    return platform::UiQuery::Click("A");
}

void BotWalker::Face(platform::GameObject& guard, glm::vec3 point) {
    glm::vec2 toward = Flat(point) - Flat(guard.transform()->position());
    // Normalizing a zero-length vector would put NaN on the axes.
    if (glm::length(toward) < 1e-3f) return Stand();
    // A small push turns the guard without closing much distance.
    SetAxes(glm::normalize(toward) * 0.15f);
}

void BotWalker::Plan(glm::vec2 from, glm::vec2 to, bool regrid) {
    if (regrid || !gridBuilt_) {
        // Doors are looked up together with the walls, so both stay as they were until the next
        // regrid.
        doors_ = FindDoors();
        std::vector<glm::vec2> doorways;
        for (const auto& door : doors_)
            if (door) doorways.push_back(Flat(door->transform()->position()));
        if (probe_)
            if (auto* motor = probe_->GetComponent<platform::CharacterMotor>())
                grid_.Build(*motor, doorways, map::kDoorwayWidth * 0.5f);
        gridBuilt_ = true;
        sinceGrid_ = 0.0f;
    }
    path_ = grid_.FindPath(from, to);
    plannedGoal_ = to;
    sincePlan_ = 0.0f;
}

BotWalker::Progress BotWalker::WalkTo(platform::GameObject& guard, glm::vec3 goal, float within,
                                      float deltaTime) {
    const glm::vec2 at = Flat(guard.transform()->position()), to = Flat(goal);
    if (glm::distance(at, to) <= within) {
        Stand();
        path_.clear();
        return Progress::Arrived;
    }
    sincePlan_ += deltaTime;
    sinceGrid_ += deltaTime;
    // Slower than 0.5 units per second counts as stuck: at 0.02 s a frame, less than 0.01 units
    // moved. One faster frame clears the timer. Waiting at a door adds to it too, so a long wait
    // brings a regrid.
    stuckFor_ = glm::distance(at, lastPosition_) < 0.5f * deltaTime ? stuckFor_ + deltaTime : 0.0f;
    lastPosition_ = at;
    const bool goalMoved = !plannedGoal_ || glm::distance(*plannedGoal_, to) > 0.5f;
    if (goalMoved || path_.empty() || sincePlan_ > kReplanSeconds || stuckFor_ > kStuckSeconds) {
        Plan(at, to, stuckFor_ > kStuckSeconds || sinceGrid_ > kRegridSeconds);
        stuckFor_ = 0.0f;
    }
    // The last point is never dropped here, so after this loop an empty path means that no way was
    // found. The guard then heads straight for the goal while the result says Blocked.
    while (path_.size() > 1 && glm::distance(at, path_.front()) < kTurnReached)
        path_.erase(path_.begin());
    const glm::vec2 next = path_.empty() ? to : path_.front();
    if (OpenDoorOnTheWay(at, next, deltaTime)) return Progress::Walking;
    const glm::vec2 offset = next - at;
    if (glm::length(offset) < 1e-3f) return path_.empty() ? Progress::Blocked : Progress::Walking;
    SetAxes(glm::normalize(offset));
    return path_.empty() ? Progress::Blocked : Progress::Walking;
}

// A shut door between the guard and the next turn: stop at it and press the action until it
// stands open.
bool BotWalker::OpenDoorOnTheWay(glm::vec2 at, glm::vec2 next, float deltaTime) {
    doorWait_ = std::max(0.0f, doorWait_ - deltaTime);
    for (const auto& ref : doors_) {
        InterDoorController* door = ref.Get();
        if (!door || door->Dooropened) continue;
        const glm::vec2 d = Flat(door->transform()->position());
        // The door lies on the way if its z is between the guard and the next turn, or if that
        // turn is in the doorway. With the door at z = 2, going from 1 to 3 gives -1 * 1, below
        // zero. The test ignores x, so the reach check that follows rules out doors further along
        // the wall.
        const bool crossing = (at.y - d.y) * (next.y - d.y) < 0.0f ||
                              glm::distance(next, d) < map::kDoorwayWidth * 0.5f;
        if (!crossing || glm::distance(at, d) > kDoorReach) continue;
        Stand();
        // Pressing again while the door moves is avoided, and the wait starts only after a click
        // that went through.
        if (!door->InProgres && doorWait_ <= 0.0f && PressAction()) doorWait_ = kDoorPressEvery;
        return true;
    }
    return false;
}

}  // namespace content
