/*
 * Sets how many random tasks a day has and places its task objects after short delays.
 * StartRoutine leads to the sign-in task; after that, each StartRandmTask call leads to one random
 * task until the count is used up, and the next call brings the sign-out. TaskRunning blocks new
 * requests from the moment a random task is placed until the controller's StartNextTask clears it.
 */
#include "gameplay/TaskScheduler.h"

#include <string>

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::SaveData;

namespace {
platform::GameObject* Place(const std::vector<platform::Template>& list, std::size_t index,
                            const char* what) {
    // A missing or empty template is logged and gives null, which the callers store as the current
    // task.
    if (index >= list.size() || !list[index]) {
        platform::Log::Error(std::string("No ") + what + " task template at index " +
                             std::to_string(index) + " !");
        return nullptr;
    }
    platform::Log::Info(std::string("Task placed: ") + list[index].name());
    return platform::Instantiate(list[index]);
}
}  // namespace

void TaskScheduler::StartRoutine() {
    SetRandomTasksCount();
    Invoke(&TaskScheduler::SetScheduledTask, 3.0f);
}

// Levels below 3 get one task and levels 3 to 5 get two. From 6 on the number is random, with the
// upper bound excluded: five templates give 2 to 5.
void TaskScheduler::SetRandomTasksCount() {
    const std::int32_t level = SaveData::Instance ? SaveData::Instance->Level : 1;
    if (level < 3)
        TotalTaskCount = 1;
    else if (level < 6)
        TotalTaskCount = 2;
    else
        TotalTaskCount = platform::Random::Range(2, static_cast<int>(RandomTasksList.size()) + 1);
    // The controller keeps the full count as the divisor for its percentage, since TotalTaskCount
    // shrinks with each task placed.
    if (TMB_GameController* gc = TMB_GameController::Current())
        gc->TtlTaskCount = static_cast<float>(TotalTaskCount);
}

void TaskScheduler::SetScheduledTask() {
    GameManager& session = GameManager::Instance();
    std::size_t entry = 1;
    if (session.Gamestart) {
        // Cleared on first use, so every later call places the sign-out until Gamestart is set
        // again.
        session.Gamestart = false;
        entry = 0;
    }
    CrntSchdTaskRef = Place(ScheduledTasksList, entry, "scheduled");
}

void TaskScheduler::StartRandmTask() {
    if (GameManager::Instance().TaskRunning) return;
    Invoke(&TaskScheduler::SetRandomTask, static_cast<float>(platform::Random::Range(3, 7)));
}

void TaskScheduler::SetRandomTask() {
    const std::int32_t index = TotalTaskCount < 1 ? -1 : RandomTaskIndexGenerator();
    if (index < 0) {
        // Out of random tasks (or none to draw from): the day ends with the sign-out.
        TotalTaskCount = 0;
        SetScheduledTask();
        return;
    }
    CrntRandmTaskRef = Place(RandomTasksList, static_cast<std::size_t>(index), "random");
    GameManager::Instance().TaskRunning = true;
    --TotalTaskCount;
}

std::int32_t TaskScheduler::RandomTaskIndexGenerator() {
    const int count = static_cast<int>(RandomTasksList.size());
    if (count == 0) return -1;
    // Redrawing until the index changes needs a second template to change to.
    if (count == 1) return CrntTaskIndex = 0;
    const std::int32_t last = CrntTaskIndex;
    // Draws again until the index differs: after 2 out of four templates, the result is 0, 1 or 3.
    do {
        CrntTaskIndex = platform::Random::Range(0, count);
    } while (CrntTaskIndex == last);
    return CrntTaskIndex;
}
