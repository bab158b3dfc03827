#pragma once
// Places the day's task objects one at a time: the sign-in task, a number of random tasks
// drawn from a list, then the sign-out task.
//
// Whether a level has started, a schedule is under way and a random task is running lives in
// the session (GameManager::Gamestart, StartRoutine, TaskRunning), so the controller and the
// task objects see the same state. Delays run in scaled time: a briefing slows them down.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class TaskScheduler : public platform::Component {
public:
    // No operation reads it.
    std::int32_t CurrentTestLevel = 0;
    // Each copy is placed where its template's builder puts it.
    std::vector<platform::Template> RandomTasksList;
    // Entry 0: the sign-in task; entry 1: the sign-out task.
    std::vector<platform::Template> ScheduledTasksList;
    platform::Ref<platform::GameObject> CrntSchdTaskRef;
    platform::Ref<platform::GameObject> CrntRandmTaskRef;
    std::int32_t CrntTaskIndex = 0;
    std::int32_t TotalTaskCount = 0;

    using platform::Component::StartRoutine;
    // Fixes the random task count, then places the sign-in task 3 s later.
    void StartRoutine();
    void SetRandomTasksCount();
    void SetScheduledTask();
    // Asks for a random task 3 to 6 s from now, unless one is running.
    void StartRandmTask();
    void SetRandomTask();
    // An index different from the last one drawn; with one template, that one; with none, -1.
    std::int32_t RandomTaskIndexGenerator();
};
