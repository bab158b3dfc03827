#include "content/PlaceLabels.h"

#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/LiveVersion.h"

namespace content {
namespace {

float DistanceTo(const PlaceLabels::Footprint& place, glm::vec2 point) {
    return glm::length(point - glm::clamp(point, place.low, place.high));
}

std::optional<glm::vec2> GuardPosition(const TMB_GameController& gc) {
    const platform::GameObject* guard = gc.MainPlayer.Get();
    if (!guard || !guard->activeInHierarchy()) return std::nullopt;
    const glm::vec3 at = guard->transform()->position();
    return glm::vec2(at.x, at.z);
}

// A character's body and what it wears or carries (its facing mark, a parcel) walk about; they
// point at nothing.
bool IsCharacter(const platform::GameObject& object) {
    for (const platform::WorldShape* part : object.GetComponents<platform::WorldShape>())
        if (part->kind() == platform::ShapeKind::Capsule) return true;
    return false;
}

// One look at each active object under `object`, carrying down whether a character holds it.
void GatherUnder(const platform::GameObject& object, bool onACharacter,
                 std::vector<platform::Ref<platform::WorldShape>>& into) {
    if (!object.activeInHierarchy()) return;
    const std::vector<platform::WorldShape*> shapes = object.GetComponents<platform::WorldShape>();
    for (const platform::WorldShape* part : shapes)
        onACharacter = onACharacter || part->kind() == platform::ShapeKind::Capsule;
    if (!onACharacter) into.insert(into.end(), shapes.begin(), shapes.end());
    for (std::size_t i = 0; i < object.childCount(); ++i)
        GatherUnder(*object.GetChild(i), onACharacter, into);
}

// The shapes a running task shows, less its characters'.
void GatherShapes(const platform::GameObject* root,
                  std::vector<platform::Ref<platform::WorldShape>>& into) {
    if (!root || !root->activeInHierarchy()) return;
    bool onACharacter = false;
    for (const platform::GameObject* o = root->parent(); o && !onACharacter; o = o->parent())
        onACharacter = IsCharacter(*o);
    GatherUnder(*root, onACharacter, into);
}

}  // namespace

void PlaceLabels::AdoptUnder(const platform::GameObject& root) {
    // The scene may still be building under an inactive holder; the hints that come and go
    // (inactive of their own) belong to their doors, not to the places.
    for (platform::WorldShape* shape : root.GetComponentsInChildren<platform::WorldShape>(true))
        if (!shape->label().empty() && shape->gameObject()->activeSelf())
            places_.push_back({shape, shape->label()});
}

void PlaceLabels::LateUpdate() {
    const TMB_GameController* gc = TMB_GameController::Current();
    const std::optional<glm::vec2> guard = gc ? GuardPosition(*gc) : std::nullopt;
    const std::vector<glm::vec2> marks = TaskMarks(gc ? gc->SchedulerInstance.Get() : nullptr);
    for (const Place& place : places_) {
        platform::WorldShape* shape = place.shape.Get();
        if (!shape) continue;
        shape->SetLabel(Shown(FootprintOf(*shape), guard, marks) ? place.text : std::string());
    }
}

// Where the running tasks have their marks: the shapes they show now.
std::vector<glm::vec2> PlaceLabels::TaskMarks(const TaskScheduler* scheduler) {
    const platform::GameObject* random = scheduler ? scheduler->CrntRandmTaskRef.Get() : nullptr;
    const platform::GameObject* scheduled = scheduler ? scheduler->CrntSchdTaskRef.Get() : nullptr;
    const platform::ObjectId randomId = random ? random->Id() : platform::ObjectId{};
    const platform::ObjectId scheduledId = scheduled ? scheduled->Id() : platform::ObjectId{};
    TaskShapes& kept = taskShapes_;
    if (kept.randomTask != randomId || kept.scheduledTask != scheduledId ||
        kept.hierarchy != platform::HierarchyVersion::Current() ||
        kept.live != platform::LiveVersion::Current()) {
        kept = {randomId,
                scheduledId,
                platform::HierarchyVersion::Current(),
                platform::LiveVersion::Current(),
                {}};
        GatherShapes(random, kept.shapes);
        GatherShapes(scheduled, kept.shapes);
    }
    std::vector<glm::vec2> marks;
    for (const auto& ref : kept.shapes)
        if (const platform::WorldShape* shape = ref.Get(); shape && shape->enabled())
            marks.push_back(shape->GroundPosition());
    return marks;
}

bool PlaceLabels::Shown(const Footprint& place, std::optional<glm::vec2> guard,
                        const std::vector<glm::vec2>& marks) {
    if (guard && DistanceTo(place, *guard) <= kNear) return true;
    for (glm::vec2 mark : marks)
        if (DistanceTo(place, mark) <= kMarkReach) return true;
    return false;
}

PlaceLabels::Footprint PlaceLabels::FootprintOf(const platform::WorldShape& shape) {
    // The places stand square to the hall; a turned one would only be named a little early.
    const glm::vec2 centre = shape.GroundPosition();
    const glm::vec2 half =
        shape.size() * 0.5f *
        glm::vec2(shape.transform()->lossyScale().x, shape.transform()->lossyScale().z);
    return {centre - half, centre + half};
}

}  // namespace content
