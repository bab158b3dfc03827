#pragma once
// Door test helpers: a door object with its trigger zone, a guard or prisoner body to walk in
// and out of it, and presses of the action key.

#include <glm/glm.hpp>

#include "platform/app/Frame.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace gameplay_test {

// A door object at `at` whose trigger zone reaches 3 units each way.
inline platform::GameObject* MakeDoorObject(const char* name, glm::vec3 at) {
    platform::GameObject* door = platform::GameObject::Create(name);
    door->transform()->SetPosition(at);
    auto* zone = door->AddComponent<platform::BoxCollider>();
    zone->SetTrigger(true);
    zone->SetSize({6.0f, 2.0f, 6.0f});
    return door;
}

// A body with a small collider, parked far from every zone until moved.
inline platform::GameObject* MakeBody(const char* tag) {
    platform::GameObject* body = platform::GameObject::Create(tag);
    body->SetTag(tag);
    body->AddComponent<platform::SphereCollider>();
    body->transform()->SetPosition({100.0f, 0.0f, 100.0f});
    return body;
}

inline void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) platform::Frame::Run(1.0f / 60.0f);
}

// One frame with E pressed, one with it released.
inline void PressAction() {
    platform::Input::SetKey(platform::Key::E, true);
    StepFrames(1);
    platform::Input::SetKey(platform::Key::E, false);
    StepFrames(1);
}

}  // namespace gameplay_test
