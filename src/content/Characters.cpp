#include "content/Characters.h"

#include "content/DownedLook.h"
#include "gameplay/AI_behvCntrl.h"
#include "platform/character/AIController.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeManager.h"
#include "platform/physics/SphereCollider.h"
#include "platform/character/WaypointArea.h"
#include "platform/render/WorldShape.h"

namespace content {

void AddFacingMark(platform::GameObject& body) {
    platform::GameObject* mark = platform::GameObject::Create("Facing", body.transform());
    mark->transform()->SetLocalPosition({0, 0, 0.28f});
    auto* dot = mark->AddComponent<platform::WorldShape>();
    dot->SetKind(platform::ShapeKind::Disc);
    dot->SetSize({0.24f, 0.24f});
    dot->SetColor({0.12f, 0.10f, 0.10f, 0.85f});
    dot->SetDrawLayer(6);
}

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
    ai->SetTargetTags({"Player"});
    auto* shape = body->AddComponent<platform::WorldShape>();
    shape->SetKind(platform::ShapeKind::Capsule);
    shape->SetSize({0.8f, 0.8f});
    shape->SetColor(look.color);
    shape->SetDrawLayer(5);
    shape->SetLabel(look.label);
    AddFacingMark(*body);
    body->AddComponent<DownedLook>();
    auto* hooks = body->AddComponent<AI_behvCntrl>();
    hooks->AICntrlRef = ai;
    hooks->AIMeleeRef = body->GetComponent<platform::MeleeManager>();
    return hooks;
}

platform::GameObject* MakeRoute(const std::string& name, std::vector<glm::vec3> points,
                                platform::Transform* parent) {
    platform::GameObject* route = platform::GameObject::Create(name, parent);
    route->AddComponent<platform::WaypointArea>()->SetPositions(std::move(points));
    return route;
}

platform::GameObject* MakeLocalRoute(const std::string& name, const std::vector<glm::vec3>& offsets,
                                     platform::Transform* parent) {
    platform::GameObject* route = platform::GameObject::Create(name, parent);
    for (glm::vec3 offset : offsets)
        platform::GameObject::Create("Waypoint", route->transform())
            ->transform()
            ->SetLocalPosition(offset);
    route->AddComponent<platform::WaypointArea>();
    return route;
}

}  // namespace content
