/*
 * Draws or hides the prisoner each frame from his rooms' flags; nothing is remembered, so he
 * vanishes again once no room has both set.
 */
#include "content/HidingPrisoner.h"

#include <algorithm>

#include "gameplay/SubTaskHandler.h"
#include "platform/core/GameObject.h"
#include "platform/render/WorldShape.h"

namespace content {

void HidingPrisoner::OnEnable() {
    ShowBody(Found());
}

void HidingPrisoner::Update() {
    ShowBody(Found());
}

bool HidingPrisoner::Found() const {
    // Both flags must be set in the same room; null rooms are skipped, and an empty list keeps him
    // hidden.
    return std::any_of(rooms.begin(), rooms.end(), [](const platform::Ref<SubTaskHandler>& room) {
        return room && room->PrisonerDetected && room->PlayerDetected;
    });
}

void HidingPrisoner::ShowBody(bool shown) {
    // The body and everything drawn with it (the facing mark).
    for (platform::WorldShape* shape : GetComponentsInChildren<platform::WorldShape>(true))
        if (shape->enabled() != shown) shape->SetEnabled(shown);
}

}  // namespace content
