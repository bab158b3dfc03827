#include "content/HidingPrisoner.h"

#include <algorithm>

#include "gameplay/SubTaskHandler.h"
#include "platform/GameObject.h"
#include "platform/WorldShape.h"

namespace content {

void HidingPrisoner::OnEnable() {
    ShowBody(Found());
}

void HidingPrisoner::Update() {
    ShowBody(Found());
}

bool HidingPrisoner::Found() const {
    return std::any_of(rooms.begin(), rooms.end(), [](const platform::Ref<SubTaskHandler>& room) {
        return room && room->PrisonerDetected && room->PlayerDetected;
    });
}

void HidingPrisoner::ShowBody(bool shown) {
    if (auto* body = GetComponent<platform::WorldShape>()) body->SetEnabled(shown);
}

}  // namespace content
