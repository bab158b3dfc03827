#pragma once
// A sliding cell door. The guard toggles it with the action button inside its trigger zone
// (the zone is a trigger collider on the door's own object, so it slides with the door); the
// attendance task opens and shuts them door by door (OpenCellDoor, CloseCellDoor), by where
// each one is headed (OpenOrOpening).
//
// Opening slides the door 1.492 units toward the negative end of its axis (X with
// SecondCellDoor, Z otherwise) over one second of game time; closing slides it back. Both ends
// are taken from where the door rests when a slide starts, never from where a running slide
// has got to, so a reversed slide cannot carry the door past its frame, and a door placed at
// positive coordinates slides the same way as one at negative ones.

#include <glm/glm.hpp>

#include "gameplay/DoorZone.h"
#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CellDoorController : public platform::Component {
public:
    static constexpr float kSlideDistance = 1.492f;
    static constexpr float kSlideSeconds = 1.0f;

    // The guard may toggle this door; such a door also ignores toggles while it slides.
    bool CanOverride = true;
    // Slides along X when true, along Z otherwise.
    bool SecondCellDoor = false;
    bool Cellopened = false;
    bool InProgres = false;
    // Action hint shown while the guard stands in the zone; may be absent.
    platform::Ref<platform::GameObject> HintObj;

    // Toggles the door; see the class comment for a toggle during a slide.
    void AutoCellOpenClose();
    // Open, or sliding open: the end a running slide heads for counts, not where it stands.
    bool OpenOrOpening() const { return InProgres ? openingTo_ : Cellopened; }
    void OpenCellDoor();
    void CloseCellDoor();
    // Ends a slide: the door now stands at the other end.
    void SetCellBool();
    void SetCellDoorState();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void Slide(bool open);
    void FinishSlide();
    glm::vec3 Axis() const;
    void ShowHint(bool shown);

    DoorZone guards_;
    platform::TweenHandle slide_;
    // Where the door stands shut; taken whenever a slide starts from rest.
    glm::vec3 closedPosition_{0.0f};
    // The end the running slide heads for.
    bool openingTo_ = false;
};
