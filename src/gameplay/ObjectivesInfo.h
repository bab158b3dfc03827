#pragma once
// One objective of a level: its instruction, the marker lit while it is current, and what runs
// when it is completed.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct ObjectivesInfo {
    std::string Instruction;
    // May be absent.
    platform::Ref<platform::GameObject> ObjectiveMarker;
    // Raised in order when the objective is completed; may be empty. A list of plain callbacks
    // rather than an Event so that level records stay copyable scene data.
    std::vector<std::function<void()>> OnObjectiveComplete;
};
