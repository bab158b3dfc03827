/*
 * Turns a task's outcome into display text: ListLine puts the task's name in front of "done" or of
 * "failed, " and the phrase that Reason picks for the cause.
 */
#include "gameplay/TaskResult.h"

std::string TaskResult::Reason() const {
    switch (cause) {
        case TaskFailCause::None:
            return "";
        case TaskFailCause::TimeRanOut:
            return "Time ran out";
        case TaskFailCause::ContrabandPassed:
            return item.empty() ? "Contraband passed" : "Contraband passed: " + item;
        case TaskFailCause::KnockedOut:
            return task == TaskTypes::StopRiotTask ? "Knocked out in the riot" : "Knocked out";
        case TaskFailCause::SearchCalledOff:
            return "The search was called off";
        case TaskFailCause::Unfinished:
            return "Left unfinished";
    }
    // Reached only by a value outside the listed causes, which a cast can produce; each enumerator
    // returns above.
    return "Left unfinished";
}

std::string TaskResult::ListLine() const {
    return TaskName(task) + ": " + (won() ? std::string("done") : "failed, " + Reason());
}

std::string TaskResult::TaskName(TaskTypes task) {
    switch (task) {
        case TaskTypes::PrisonerAttandanceTask:
            return "Roll call";
        case TaskTypes::ReceiveNewPrisonerTask:
            return "New prisoner";
        case TaskTypes::BoxCheckingTask:
            return "Parcel check";
        case TaskTypes::SearchPrisonerTask:
            return "Search";
        case TaskTypes::StopRiotTask:
            return "Riot";
    }
    // Covers a task type without a case above, so ListLine still has a name to print.
    return "Task";
}
