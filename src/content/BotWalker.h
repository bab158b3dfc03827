#pragma once
// The bot's legs: walks the guard to a point through the movement axes, along a way found on
// the prison's walk grid, opening the swing doors on the way with the action button as a
// player would. It only ever sets input; the guard's controller does the walking.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "content/NavGrid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class InterDoorController;

namespace content {

class BotWalker {
public:
    enum class Progress { Walking, Arrived, Blocked };

    // `probe` is a motor of the guard's size used to read the walls.
    explicit BotWalker(platform::Ref<platform::GameObject> probe);

    // One frame of walking toward `goal`; Arrived once within `within` of it (flat distance).
    Progress WalkTo(platform::GameObject& guard, glm::vec3 goal, float within, float deltaTime);
    // Lets go of the axes.
    static void Stand();
    // Presses the on-screen "A" through its button, as a click.
    static bool PressAction();
    // Faces and nudges toward `point` without walking there: for the swing at a rioter.
    static void Face(platform::GameObject& guard, glm::vec3 point);

private:
    // A new way to `to`; `regrid` reads the walls and doors again first.
    void Plan(glm::vec2 from, glm::vec2 to, bool regrid);
    bool OpenDoorOnTheWay(glm::vec2 at, glm::vec2 next, float deltaTime);

    platform::Ref<platform::GameObject> probe_;
    NavGrid grid_;
    std::vector<glm::vec2> path_;
    std::optional<glm::vec2> plannedGoal_;
    std::vector<platform::Ref<InterDoorController>> doors_;
    bool gridBuilt_ = false;
    float sincePlan_ = 0.0f;
    float sinceGrid_ = 0.0f;
    float doorWait_ = 0.0f;
    glm::vec2 lastPosition_{0.0f};
    float stuckFor_ = 0.0f;
};

}  // namespace content
