#pragma once
// The scheduled task that opens and closes the day at the attendance machine: the same
// controller serves the sign-in and the sign-out. The machine's interaction that ends it is
// wired in the task's scene content.

#include <string>

#include "platform/core/Component.h"

class SignInnOutTaskController : public platform::Component {
public:
    std::string TaskStatement;

    // Briefs the task and pauses the game behind the briefing.
    void OnEnable() override;
    void SetObjectiveText(const std::string& text);
};
