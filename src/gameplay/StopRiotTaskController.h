#pragma once
// The stop-riot task: the riot group is moved to one of the riot places, the guard follows the
// on-screen marker, and every rioter knocked down counts as stopped; the last one completes
// the task. Running out of time with rioters left fails it (the controller's countdown rule).
//
// A rioter is stopped when its AI raises OnDeath (the guard's melee emptied its health): the
// task connects to the AI of every PrisonersList entry when it starts, and counts each rioter
// once, even one brought back and knocked down again.
//
// The chosen riot place's box trigger is watched by the task itself: trigger events reach only
// the components on the collider's own object, and the riot places are scene objects of their
// own. A "Player" trigger on the task's own object counts as reaching the riot too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/AI_behvCntrl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class TMB_GameController;

class StopRiotTaskController : public platform::Component {
public:
    static constexpr float kResultDelay = 2.0f;

    std::string TaskStatement;
    platform::Ref<platform::GameObject> HudPoint;
    // Possible riot places, each with a BoxCollider trigger left disabled until chosen.
    std::vector<platform::Ref<platform::GameObject>> TaskSpawner;
    // The riot group, moved to the chosen place.
    platform::Ref<platform::GameObject> Task;
    // Only the prisoners are counted; the guards are the scene's.
    std::vector<platform::Ref<AI_behvCntrl>> GuardsList;
    std::vector<platform::Ref<AI_behvCntrl>> PrisonersList;
    // Kept with the task's set-up; the task keeps its own record of the guard's arrival.
    bool PlayerEntered = false;
    std::int32_t StpdPrsnrs = 0;
    std::int32_t TotalPrsners = 0;
    // The riot's countdown; 0:00 leaves whatever countdown runs (the level's) alone.
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    // Briefs the task and shows its panel and marker.
    void OnEnable() override;
    // Counts the rioters, arms the countdown, places the riot and connects to the rioters.
    void Start() override;
    // Watches the chosen riot place for the guard.
    void Update() override;
    // Hides the marker and disables the chosen trigger when the task object goes.
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Enables a riot place drawn at random and moves the riot group there.
    void SpawnTask();
    // The guard reached the riot: the marker goes and the objective changes, once.
    void PlayerReachedRiot();
    // One rioter stopped. Ignored once the riot is over, by success or by time-out.
    void UpdatePrsnrCount();

private:
    void ConnectRioters();
    void RioterStopped(std::size_t index);
    bool GuardInsideRiotPlace() const;
    bool RiotOver(TMB_GameController& gc) const;

    platform::Ref<TMB_GameController> controller_;
    platform::Ref<platform::BoxCollider> riotPlace_;
    std::vector<platform::Connection> rioterLinks_;
    std::vector<bool> rioterStopped_;
    bool reached_ = false;
    bool finished_ = false;
    bool timed_ = false;
};
