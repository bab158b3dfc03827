/*
 * Puts together the guard's look, whole prisoners and the routes they walk. DressGuard only adds
 * shapes to a body that already exists, while MakePrisoner creates the object with its collider,
 * motor, health, melee and AI and returns the hooks through which a task steers him. Both give the
 * body a plain shape first and then pass it to UsePersonArt, which lays the walking art on it; the
 * facing dot, trim and badge are set not to show with that art.
 */
#include "content/Characters.h"

#include "content/DownedLook.h"
#include "content/GuardRoster.h"
#include "content/WalkCycle.h"
#include "gameplay/AI_behvCntrl.h"
#include "platform/character/AIController.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/character/WaypointArea.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/WorldShape.h"

namespace content {

void AddFacingMark(platform::GameObject& body) {
    platform::GameObject* mark = platform::GameObject::Create("Facing", body.transform());
    // A child set forward along local z, so it turns with the body. Its far edge is at 0.28 + 0.12
    // = 0.4, just at the rim of a prisoner's 0.8 wide shape.
    mark->transform()->SetLocalPosition({0, 0, 0.28f});
    auto* dot = mark->AddComponent<platform::WorldShape>();
    dot->SetKind(platform::ShapeKind::Disc);
    dot->SetSize({0.24f, 0.24f});
    dot->SetColor({0.12f, 0.10f, 0.10f, 0.85f});
    dot->SetDrawLayer(6);
    // The art's head and arms show the facing.
    dot->SetShownWithArt(false);
}

namespace {

constexpr float kGuardBody = 0.9f;
// The art's shoulders span about half its piece: this makes them as wide as the body shape.
constexpr float kPersonArtScale = 1.9f;

// Each roster guard has art of its own, by its place in the roster.
std::string GuardArt(const GuardProfile& guard) {
    // Matched by name, and the number counts from 1: the third entry gives "guard3". If two
    // entries share a name the first wins, and a name not in the roster falls back to "guard1".
    const std::vector<GuardProfile>& roster = GuardRoster();
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (roster[i].name == guard.name) return "guard" + std::to_string(i + 1);
    return "guard1";
}

// The people the tasks make, told apart by what they are called there.
std::string PrisonerArt(const std::string& name) {
    // The object's name decides the art, so renaming a prisoner in a task can change his look.
    // "Prisoner 4" matches neither prefix and gets "prisoner".
    if (name.starts_with("Rioter")) return "rioter";
    if (name.starts_with("New prisoner")) return "newcomer";
    return "prisoner";
}

platform::WorldShape* AddDisc(platform::GameObject& parent, const char* name, glm::vec3 at,
                              float size, glm::vec4 color, int layer) {
    platform::GameObject* part = platform::GameObject::Create(name, parent.transform());
    part->transform()->SetLocalPosition(at);
    auto* disc = part->AddComponent<platform::WorldShape>();
    disc->SetKind(platform::ShapeKind::Disc);
    disc->SetSize({size, size});
    disc->SetColor(color);
    disc->SetDrawLayer(layer);
    return disc;
}

}  // namespace

void UsePersonArt(platform::GameObject& body, platform::WorldShape& shape,
                  const std::string& kind) {
    // The first frame is set here and the same kind goes to WalkCycle, so the art must be named
    // after the kind, as in "guard2_walk0".
    shape.SetArt(kind + "_walk0");
    shape.SetArtScale(kPersonArtScale);
    body.AddComponent<WalkCycle>(kind);
}

// A trim or badge with alpha 0 means the guard has none. The trim is 0.9 + 0.2 = 1.1 wide, which
// leaves a ring of 0.1 on each side, and it goes one layer below the body.
void DressGuard(platform::GameObject& body, const GuardProfile& guard, int layer) {
    // The trim is a wider disc under the body, so it shows as a ring round the uniform.
    if (guard.trim.a > 0.0f)
        AddDisc(body, "Trim", {}, kGuardBody + 0.2f, guard.trim, layer - 1)->SetShownWithArt(false);
    auto* shape = body.AddComponent<platform::WorldShape>();
    shape->SetKind(platform::ShapeKind::Capsule);
    shape->SetSize({kGuardBody, kGuardBody});
    shape->SetColor(guard.uniform);
    shape->SetDrawLayer(layer);
    shape->SetLabel("You");
    // On the left of the chest, clear of the label in the middle.
    if (guard.badge.a > 0.0f)
        AddDisc(body, "Badge", {-0.24f, 0, 0.12f}, 0.24f, guard.badge, layer)
            ->SetShownWithArt(false);
    AddFacingMark(body);
    UsePersonArt(body, *shape, GuardArt(guard));
}

// The position is in world space even under a parent. The returned hooks have no routes or count
// mark yet; the caller sets those, as the roll call does.
AI_behvCntrl* MakePrisoner(const std::string& name, glm::vec3 at, const PrisonerLook& look,
                           platform::Transform* parent) {
    platform::GameObject* body = platform::GameObject::Create(name, parent);
    body->SetTag("Enemy");
    body->transform()->SetPosition(at);
    body->AddComponent<platform::SphereCollider>()->SetRadius(0.4f);
    auto* motor = body->AddComponent<platform::CharacterMotor>();
    motor->SetSpeed(look.speed);
    body->AddComponent<platform::Health>(look.health);
    body->AddComponent<platform::MeleeManager>();
    auto* ai = body->AddComponent<platform::AIController>();
    // Prisoners carry the tag "Enemy" and target only "Player", so the guard's object needs that
    // tag to be sought out.
    ai->SetTargetTags({"Player"});
    auto* shape = body->AddComponent<platform::WorldShape>();
    shape->SetKind(platform::ShapeKind::Capsule);
    shape->SetSize({0.8f, 0.8f});
    shape->SetColor(look.color);
    shape->SetDrawLayer(5);
    shape->SetLabel(look.label);
    AddFacingMark(*body);
    UsePersonArt(*body, *shape, PrisonerArt(name));
    body->AddComponent<DownedLook>();
    auto* hooks = body->AddComponent<AI_behvCntrl>();
    // The AI and melee components must already be on the body, as the hooks only refer to them.
    hooks->AICntrlRef = ai;
    hooks->AIMeleeRef = body->GetComponent<platform::MeleeManager>();
    return hooks;
}

platform::GameObject* MakeRoute(const std::string& name, std::vector<glm::vec3> points,
                                platform::Transform* parent) {
    // The points go over as one list, with no object for each, unlike in MakeLocalRoute.
    platform::GameObject* route = platform::GameObject::Create(name, parent);
    route->AddComponent<platform::WaypointArea>()->SetPositions(std::move(points));
    return route;
}

platform::GameObject* MakeLocalRoute(const std::string& name, const std::vector<glm::vec3>& offsets,
                                     platform::Transform* parent) {
    // Each offset becomes a child object of the route, so the waypoints move along with the
    // parent.
    platform::GameObject* route = platform::GameObject::Create(name, parent);
    for (glm::vec3 offset : offsets)
        platform::GameObject::Create("Waypoint", route->transform())
            ->transform()
            ->SetLocalPosition(offset);
    // Added last, so its waypoints are already in place beneath it when the component comes up.
    route->AddComponent<platform::WaypointArea>();
    return route;
}

}  // namespace content
