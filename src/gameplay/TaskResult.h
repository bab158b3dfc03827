#pragma once
// How one task of the day ended, and the short line the cards show for it.
//
// Every way a task controller can fail has its own cause, so the task-failed card and the
// day's result card can say what happened instead of a catch-all.

#include <cstdint>
#include <string>

#include "VantorInteractive/Tamber/GenericEnums.h"

enum class TaskFailCause : std::int32_t {
    None,              // the task was won
    TimeRanOut,        // its countdown reached 0
    ContrabandPassed,  // a verdict let a forbidden item through
    KnockedOut,        // the guard went down
    SearchCalledOff,   // the search ended without the prisoner found
    Unfinished,        // ended some other way
};

struct TaskResult {
    using TaskTypes = VantorInteractive::Tamber::Generic::TaskTypes;

    TaskTypes task = TaskTypes::PrisonerAttandanceTask;
    TaskFailCause cause = TaskFailCause::None;
    // The contraband item let through, when the cause is ContrabandPassed and it is known.
    std::string item;

    bool won() const { return cause == TaskFailCause::None; }
    // "Time ran out", "Contraband passed: Knife", ...; empty for a won task.
    std::string Reason() const;
    // "Parcel check: failed, time ran out" for the day's list.
    std::string ListLine() const;

    static std::string TaskName(TaskTypes task);
};
