#pragma once
// The prison's walking people, put together the same way wherever a task needs one: a body
// the renderer shows, the AI package's parts, the game's AI hooks, tagged "Enemy" so the
// trigger zones and the guard's swing know them.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class AI_behvCntrl;

namespace platform {
class WorldShape;
}

namespace content {

struct GuardProfile;

struct PrisonerLook {
    std::string label;
    glm::vec4 color{0.93f, 0.52f, 0.15f, 1.0f};
    float speed = 2.4f;
    float health = 40.0f;
};

// A dark dot at the front of a character's body, so the player sees which way it faces.
void AddFacingMark(platform::GameObject& body);

// Gives a person's body shape the art of `kind` ("prisoner", "guard2", …), walking as it moves
// (WalkCycle).
void UsePersonArt(platform::GameObject& body, platform::WorldShape& shape, const std::string& kind);

// A guard's body as the prison shows it: the art of its place in the roster (its own uniform,
// hat and build); without the art, the uniform's colour, its trim as a ring round the body and
// its badge on the chest; the "You" label and the facing mark. Drawn at `layer` and just above,
// so the prison's floor marks stay under it.
void DressGuard(platform::GameObject& body, const GuardProfile& guard, int layer = 6);

// A prisoner with an AI, standing at `at` (world) until given a route.
AI_behvCntrl* MakePrisoner(const std::string& name, glm::vec3 at, const PrisonerLook& look,
                           platform::Transform* parent);

// A route for an AI, as a child object of `parent` carrying the waypoint positions.
platform::GameObject* MakeRoute(const std::string& name, std::vector<glm::vec3> points,
                                platform::Transform* parent);

// The same, with the waypoints as child objects at `offsets` from the route's own object, so
// the route moves when its parent does.
platform::GameObject* MakeLocalRoute(const std::string& name, const std::vector<glm::vec3>& offsets,
                                     platform::Transform* parent);

}  // namespace content
