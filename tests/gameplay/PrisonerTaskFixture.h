#pragma once
// The prison with one random task placed by the scheduler, and the walking characters the
// prisoner tasks use: an AI with its health and melee, and the game's behaviour on top.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/AI_behvCntrl.h"
#include "gameplay/GameplayFixture.h"
#include "platform/character/AIController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/character/Health.h"
#include "platform/character/WaypointArea.h"

namespace gameplay_test {

// The scene pieces these tests reach are all built by them: a missing one ends the test.
template <class T>
T& Must(T* object) {
    if (!object) throw std::logic_error("missing scene piece");
    return *object;
}

class PrisonerTaskTest : public GameplayTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    // Loads the prison (shape adjusts the controller while the scene is built), places the
    // template as the day's random task and runs the task's first frame.
    platform::GameObject& PlaceTask(platform::Template task,
                                    std::function<void(TMB_GameController&)> shape = {}) {
        Configure = [task, shape](TMB_GameController& gc) {
            if (shape) shape(gc);
            gc.SchedulerInstance->RandomTasksList.push_back(task);
        };
        LoadPrison();
        Resume();
        return PlaceAgain();
    }
    // Places the (first) random task once more in the loaded prison.
    platform::GameObject& PlaceAgain() {
        Scheduler().TotalTaskCount = 1;
        Scheduler().SetRandomTask();
        platform::GameObject& placed = Must(Scheduler().CrntRandmTaskRef.Get());
        Step();  // the task starts
        return placed;
    }

    static TaskScheduler& Scheduler() { return *GC().SchedulerInstance; }

    // Closes the task's briefing, so game time runs at full speed.
    static void Play() { GC().HideLevelBrief(); }
    // Runs frames covering the given seconds of game time (and two frames more).
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds * kFramesPerSecond) + 2); }
    bool TimerRunning() const { return GC().IsInvoking(&TMB_GameController::GameTimer); }

    // A walking character at a position: AI (its motor, melee and health come with it) and
    // the game's behaviour.
    static AI_behvCntrl& MakeWalker(const std::string& name, glm::vec3 position,
                                    platform::Transform* parent = nullptr) {
        platform::GameObject* body = platform::GameObject::Create(name, parent);
        body->SetTag("Enemy");
        body->transform()->SetPosition(position);
        body->AddComponent<platform::AIController>();
        return Must(body->AddComponent<AI_behvCntrl>());
    }
    // A route object for AIWaypoints: a waypoint area with the given positions.
    static platform::GameObject* MakePath(const std::string& name, std::vector<glm::vec3> positions,
                                          platform::Transform* parent = nullptr) {
        platform::GameObject* path = platform::GameObject::Create(name, parent);
        path->AddComponent<platform::WaypointArea>()->SetPositions(std::move(positions));
        return path;
    }
    // A tagged body with a box collider, for trigger zones to notice.
    static platform::GameObject* MakeBody(const std::string& name, const std::string& tag,
                                          glm::vec3 position) {
        platform::GameObject* body = platform::GameObject::Create(name);
        body->SetTag(tag);
        body->transform()->SetPosition(position);
        body->AddComponent<platform::BoxCollider>()->SetSize({0.5f, 1.8f, 0.5f});
        return body;
    }
    // A trigger box of the given size at a position.
    static platform::GameObject* MakeZone(const std::string& name, glm::vec3 position,
                                          glm::vec3 size, platform::Transform* parent = nullptr) {
        platform::GameObject* zone = platform::GameObject::Create(name, parent);
        zone->transform()->SetPosition(position);
        auto* box = zone->AddComponent<platform::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(true);
        return zone;
    }
};

}  // namespace gameplay_test
