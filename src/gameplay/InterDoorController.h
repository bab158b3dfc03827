#pragma once
// A swing door between corridors: two leaves (the door object's first two children) that turn
// open for the guard's action button inside the door's trigger zone.
//
// With AutoClose the door returns to its rest state (shut, or open with InverDoor) 3 s of
// game time after the zone empties. Prisoners (colliders tagged "Enemy") walking into the zone
// have a shut door opened for them, so the walking prisoners of the attendance and riot tasks
// never pass through closed leaves; OpensForPrisoners turns that off for a door.
//
// The leaves' angles are those of the door model, whose leaves are imported turned -90° about
// X: shut is (-90, 0, 0), open turns leaf 0 to -90° and leaf 1 to +90° about their hinges. A
// door with a single leaf swings it as leaf 0; a door without leaves stays as it is.

#include <vector>

#include <glm/glm.hpp>

#include "gameplay/DoorZone.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/animation/Tween.h"

class InterDoorController : public platform::Component {
public:
    static constexpr float kSwingSeconds = 1.0f;
    static constexpr float kAutoReturnSeconds = 3.0f;
    static constexpr glm::vec3 kShutAngles{-90.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kOpenAngles[2] = {{-90.0f, 0.0f, -90.0f}, {-90.0f, 0.0f, 90.0f}};

    // A door that never moves (open and close do nothing).
    bool CellDoor = false;
    // Every child of the door object, in order, collected when it starts.
    std::vector<platform::Ref<platform::Transform>> DoorsObj;
    bool Dooropened = false;
    // Action hint shown while the guard stands in the zone; may be absent.
    platform::Ref<platform::GameObject> HintObj;
    bool AutoClose = false;
    // The rest state is open instead of shut.
    bool InverDoor = false;
    bool InProgres = false;
    bool OpensForPrisoners = true;

    void Start() override;
    void OpenCellDoor();
    void CloseCellDoor();
    // Toggles the door unless it is swinging.
    void SetCellDoorState();
    // Ends a swing: the door now stands at the other end.
    void SetCellBool();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void Swing(bool open);
    void FinishSwing();
    void KillSwing();
    void PlayDoorSound();
    void ShowHint(bool shown);
    void ScheduleReturn();
    platform::Routine ReturnToRest();

    DoorZone guards_;
    DoorZone prisoners_;
    std::vector<platform::TweenHandle> swing_;
    platform::RoutineHandle return_;
    // The end the running swing heads for.
    bool openingTo_ = false;
};
