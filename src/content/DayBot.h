#pragma once
// A bot that plays a day of the gameplay scene through the same controls a player uses: it
// closes briefings and result panels with their buttons, walks the guard with the movement
// axes to the task waiting for it, and presses the action there. When the day is won or lost
// it logs the outcome and asks the program to quit. Used by `--autoplay` and by headless runs.

#include "platform/Component.h"

namespace content {

class DayBot : public platform::Component {
public:
    // A day that has not ended by then is given up, so an unattended run always ends.
    static constexpr float kGiveUpSeconds = 600.0f;

    void Update() override;

private:
    bool ClickWhenShown(const char* panel, const char* button);
    void WalkToTheTask();
    void Finish(const char* outcome);

    float waited_ = 0.0f;
    bool pressing_ = false;
    bool finished_ = false;
};

}  // namespace content
