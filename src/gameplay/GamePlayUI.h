#pragma once
// The gameplay screen's panels and texts, as the controller reaches them.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct GamePlayUI {
    platform::Ref<platform::GameObject> PauseScreen;
    platform::Ref<platform::GameObject> LevelBrief;
    platform::Ref<platform::GameObject> SettingsScreen;
    platform::Ref<platform::GameObject> LevelComplete;
    platform::Ref<platform::GameObject> LevelFailed;
    platform::Ref<platform::GameObject> TaskComplete;
    platform::Ref<platform::GameObject> TaskFailed;
    platform::Ref<platform::Text> ProgressText;
    // Only ever hidden.
    platform::Ref<platform::GameObject> GameComplete;
    platform::Ref<platform::GameObject> RewardsPanel;
    // One per reward entry of a level.
    std::vector<platform::Ref<platform::Text>> RewardsText;
    platform::Ref<platform::GameObject> ReasonPanel;
    platform::Ref<platform::Image> ReasonIcon;
    platform::Ref<platform::Text> ReasonText;
    platform::Ref<platform::GameObject> DayCounter;
    platform::Ref<platform::Text> DayCounterText;
    platform::Ref<platform::GameObject> GameTimer;
    platform::Ref<platform::Text> TimerText;
    platform::Ref<platform::Text> BriefingText;
    platform::Ref<platform::Text> ObjectiveText;
    // What made the last task fail, on the task-failed card.
    platform::Ref<platform::Text> TaskFailedReason;
    // The day's tasks with their results, and the coins the day added, on each result card.
    std::vector<platform::Ref<platform::Text>> DayTasksTexts;
    std::vector<platform::Ref<platform::Text>> CoinsAddedTexts;
};
