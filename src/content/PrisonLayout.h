#pragma once
// The prison that every day is played in: floors, walls, cells with sliding doors and their
// idle prisoners, the swing doors across the hall, the furniture of each task's site with its
// label, the rooms searched for hiding prisoners, the camera, the sun and the day clock with
// its wall clock. Task templates bring the moving parts of a task; this is what stays.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace content {

struct Prison {
    platform::GameObject* root = nullptr;
    // Children: the cell doors, toggled together by the attendance task.
    platform::Transform* cellDoors = nullptr;
    // The lock-down marks on the cell doors, hidden while the cells are open for a count.
    platform::GameObject* lockMarks = nullptr;
    // The prisoners idling in their cells.
    platform::GameObject* idlePrisoners = nullptr;
    // Where the guard's left hand rests on the attendance counter.
    platform::Transform* counterHand = nullptr;
};

Prison BuildPrison();

}  // namespace content
