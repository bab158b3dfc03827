// The countdown, the decision that a level is won or lost, the result sequence and rewards.

#include <cmath>
#include <cstdlib>
#include <string>

#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/NativeReview.h"

using namespace VantorInteractive::Tamber::Generic;
using VantorInteractive::Adwright::AdsManager;
using VantorInteractive::Shared::PlacementNames;
using VantorInteractive::Tamber::Controllers::TMB_SFXController;
using VantorInteractive::Tamber::Settings::TMBSettings;

namespace {
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

TMB_SFXController* Audio() {
    return GameManager::Instance().IsSFXControllerAvailable() ? TMB_SFXController::Instance.Get()
                                                              : nullptr;
}

// At least two digits, the sign in front, as the usual "00" number format writes it.
std::string TwoDigits(int value) {
    std::string digits = std::to_string(std::abs(value));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

// Falls back to 1 without save data, so the event calls and the review check below still get a
// usable number.
int SavedLevel() {
    return SaveData::Instance ? SaveData::Instance->Level : 1;
}

// Asked by both the tick and the time-up decision. Once the day is lost or no objective is left
// the clock stands still, so ticks no longer eat into the LevelTime that CalculateRewardAmount
// reads.
bool TimerMayRun() {
    const GameManager& session = GameManager::Instance();
    return session.CurrentGameState != GameState::GameLoose && session.Objectives >= 1;
}
}  // namespace

std::string TMB_GameController::FormatTime(int minutesPart, int secondsPart) {
    return TwoDigits(minutesPart) + ":" + TwoDigits(secondsPart);
}

void TMB_GameController::EnableTimer(int min, int sec) {
    SetShown(Interface.GameTimer, true);
    minutes = min;
    seconds = sec;
    currentTime = FormatTime(minutes, seconds);
    // LevelTime, in seconds, is the value that counts down; ShowTime derives minutes, seconds and
    // currentTime from it again. EnableTimer(1, 30) gives 90.
    LevelTime = min * 60 + sec;
    if (Interface.TimerText) Interface.TimerText->SetText(currentTime);
    StartTick();
}

// One tick at a time. The day's countdown is armed at set-up and each timed task arms its own
// on top: a second repeating call would count every second twice, and the task's StopTimmer
// would then cancel both.
void TMB_GameController::StartTick() {
    CancelInvoke(&TMB_GameController::GameTimer);
    InvokeRepeating(&TMB_GameController::GameTimer, 0.0f, 1.0f);
}

void TMB_GameController::ShowTime() {
    minutes = LevelTime / 60;
    seconds = LevelTime % 60;
    currentTime = FormatTime(minutes, seconds);
    if (Interface.TimerText) Interface.TimerText->SetText(currentTime);
}

void TMB_GameController::GameTimer() {
    // The count rests at -1, not 0, because a tick at 0 still decrements. LevelTime is therefore 0
    // for a single running tick, which makes the time-up code below fire once per countdown
    // instead of every second.
    if (LevelTime >= 0 && TimerMayRun()) --LevelTime;
    ShowTime();
    if (LevelTime >= 1 && LevelTime <= 15) {
        if (Interface.TimerText) Interface.TimerText->SetColor(kRed);
        if (TMB_SFXController* audio = Audio()) audio->PlaySingleSFX(SoundType::CountDown);
        return;
    }
    if (LevelTime != 0 || !TimerMayRun()) return;
    if (IsSurvivalMode()) {
        // Outlasting the clock is the survival objective.
        GameManager::Instance().ObjectiveComplete();
        return;
    }
    // Running out costs different amounts: a riot, search or roll call fails as a task and its
    // clock stops, while a new prisoner or parcel check loses the whole day through LoseDay.
    switch (CrnTask) {
        case TaskTypes::StopRiotTask:
            // A riot already put down cannot fail by the clock. The flag has to be read before
            // ResetStpRiotUI, which clears it for the next riot.
            if (StpdAllPrsnrs) break;
            FailedTask(1.0f, TaskFailCause::TimeRanOut);
            ResetStpRiotUI();
            StopTimmer();
            break;
        case TaskTypes::SearchPrisonerTask:
        case TaskTypes::PrisonerAttandanceTask:
            FailedTask(1.0f, TaskFailCause::TimeRanOut);
            StopTimmer();
            break;
        case TaskTypes::ReceiveNewPrisonerTask:
        case TaskTypes::BoxCheckingTask:
            LoseDay(TaskFailCause::TimeRanOut);
            break;
    }
}

// Ends the tick and hides the display but leaves LevelTime as it stands. White is restored here
// because GameTimer only ever sets red, and the next countdown would otherwise open in red.
void TMB_GameController::StopTimmer() {
    CancelInvoke(&TMB_GameController::GameTimer);
    SetShown(Interface.GameTimer, false);
    if (Interface.TimerText) Interface.TimerText->SetColor(kWhite);
}

void TMB_GameController::IncreaseTime() {
    LevelTime += 30;
}

void TMB_GameController::SetKilledAllState() {
    // Counts only while the clock could still fail the riot: once it is below 0, or the day is
    // lost, a late call changes nothing.
    if (LevelTime >= 0 && TimerMayRun()) StpdAllPrsnrs = true;
}

void TMB_GameController::ResetStpRiotUI() {
    SetStpdPrsnrsCount(0, 0);
    SetShown(StopRiotUI, false);
    StpdAllPrsnrs = false;
}

void TMB_GameController::OnPlayerDead() {
    LoseDay(TaskFailCause::KnockedOut);
}

// Settles the wording of the loss before telling the session, because CheckLevelStatus reads
// lossLine_ when it fills the reason text. The loss is charged to the current task only if one is
// running and not yet judged.
void TMB_GameController::LoseDay(TaskFailCause cause) {
    GameManager& session = GameManager::Instance();
    // The first loss stands; the session warns about the second.
    if (session.CurrentGameState != GameState::GameLoose) {
        TaskResult result{CrnTask, cause, {}};
        // Between tasks there is no task to blame, only what happened.
        const bool taskOpen = session.TaskRunning && !taskJudged_;
        // Time running out in an open parcel check gives "Parcel check: failed, Time ran out";
        // with no open task it is just "Time ran out".
        lossLine_ = taskOpen ? result.ListLine() : result.Reason();
        // CrnTask can still name a riot that is over, for which Reason says "Knocked out in the
        // riot"; outside an open task the plain wording replaces it.
        if (cause == TaskFailCause::KnockedOut && !taskOpen) lossLine_ = "Knocked out";
        // The judged mark keeps this task from being entered again by a later loss. The move must
        // stay after the ListLine and Reason calls, which read result.
        if (taskOpen) {
            taskJudged_ = true;
            DayResults.push_back(std::move(result));
        }
    }
    session.GameLoose(0);
}

// Scores the day as a whole percent, rounded down: 2 successes out of 3 tasks give 66. The score
// is set before the objective completes because ShowLevelResult prints it.
void TMB_GameController::DayComplete() {
    // A day with no tasks counted (the sign-out reached without a schedule) scores 0 rather
    // than the NaN of 0 / 0.
    DayProgress = TtlTaskCount > 0.0f ? std::floor(SucsTaskCount / TtlTaskCount * 100.0f) : 0.0f;
    GameManager::Instance().ObjectiveComplete();
}

// Every mode other than LevelMode counts as survival, so a newly added mode takes the survival
// branches.
bool TMB_GameController::IsSurvivalMode() const {
    return GameManager::Instance().CurrentGameMode != GameMode::LevelMode;
}

// A loss is handled first and returns. Otherwise session.Objectives decides: a negative count is
// ignored, a positive one leaves the level running, and exactly 0 wins it.
void TMB_GameController::CheckLevelStatus(int ReasonIndex) {
    GameManager& session = GameManager::Instance();
    LevelData* level = CurrentLevelData();
    // Until the increment below, CompletedObjectives is the zero-based index of the objective
    // whose callbacks run.
    if (CompletedObjectives != TotalObjectives) {
        if (level && CompletedObjectives >= 0 &&
            static_cast<std::size_t>(CompletedObjectives) < level->Objectives.size()) {
            // Copied: a callback may change the level data it came from.
            auto callbacks = level->Objectives[static_cast<std::size_t>(CompletedObjectives)]
                                 .OnObjectiveComplete;
            for (const auto& callback : callbacks)
                if (callback) callback();
        }
        ++CompletedObjectives;
    }
    if (session.CurrentGameState == GameState::GameLoose) {
        if (EnableReason) {
            // Has to come first: it overwrites ReasonText, and the loss line is then put in front
            // of what it wrote.
            SetGameOverReason(ReasonIndex);
            // The configured reason is general; what actually happened goes first.
            if (!lossLine_.empty() && Interface.ReasonText)
                Interface.ReasonText->SetText(lossLine_ + "\n" + Interface.ReasonText->text());
        }
        if (TMB_SFXController* audio = Audio()) {
            audio->StopMusicLoop();
            audio->PlaySingleSFX(SoundType::LevelFailed);
        }
        StartRoutine(LevelStatusVerified());
        return;
    }
    if (session.Objectives < 0) return;
    RemainingObjectives = session.Objectives;
    if (level && !level->Objectives.empty())
        ActivateObjective();
    else
        platform::Log::Warning("No Objectives have been defined in the inspector !");
    if (session.Objectives >= 1) return;
    // Rewards come before the result routine, whose day report prints the CoinsAddedToday that
    // they raise.
    if (level && level->EnableRewards) GiveRewards();
    if (TMB_SFXController* audio = Audio()) {
        audio->StopMusicLoop();
        audio->PlaySingleSFX(SoundType::LevelComplete);
    }
    StartRoutine(LevelStatusVerified());
}

void TMB_GameController::SetGameOverReason(int reasonIndex) {
    if (reasonIndex < 0 || static_cast<std::size_t>(reasonIndex) >= Reasons.size()) {
        platform::Log::Error("Game over reason for index " + std::to_string(reasonIndex) +
                             " does not exist !");
        return;
    }
    const GameOverReason& reason = Reasons[static_cast<std::size_t>(reasonIndex)];
    if (Interface.ReasonIcon) Interface.ReasonIcon->SetSprite(reason.Icon);
    if (Interface.ReasonText) Interface.ReasonText->SetText(reason.Reason);
    SetShown(Interface.ReasonPanel, true);
}

void TMB_GameController::GiveRewards() {
    const LevelData* level = RewardLevelData();
    if (!level || level->LevelRewards.empty()) {
        platform::Log::Error(IsSurvivalMode()
                                 ? std::string("No rewards have been defined in the inspector "
                                               "for Survival Level !")
                                 : "No rewards have been defined in the inspector for Level: " +
                                       std::to_string(currentLevel) + " !");
        return;
    }
    for (std::size_t i = 0; i < level->LevelRewards.size(); ++i) {
        const CurrencyTypes type = level->LevelRewards[i].RewardType;
        Rewardamount = CalculateRewardAmount(static_cast<int>(i));
        // A reward without a text slot is still saved and logged.
        if (i < Interface.RewardsText.size() && Interface.RewardsText[i])
            Interface.RewardsText[i]->SetText(std::to_string(Rewardamount));
        SaveRewards(type, Rewardamount);
        platform::Log::Info("Reward # " + std::to_string(i) + "-> " + std::to_string(Rewardamount) +
                            " " + std::string(VantorInteractive::Shared::NameOf(type)));
    }
}

// Maps the share of time left to an amount. A 2:00 level with 45 s left is at 37.5 %, cut to 37,
// so rows 0 to 37 and 38 to 100 leave no gap. Both ends are inclusive, and as the loop does not
// stop at a match, the last matching row wins.
std::int32_t TMB_GameController::CalculateRewardAmount(int index) {
    const LevelData* level = RewardLevelData();
    if (!level || index < 0 || static_cast<std::size_t>(index) >= level->LevelRewards.size())
        return reward;
    const int total = level->Minutes * 60 + level->Seconds;
    // A level without a countdown has no share of time left; 0 % keeps the lookup defined.
    TimePerct =
        total > 0 ? static_cast<float>(LevelTime) / static_cast<float>(total) * 100.0f : 0.0f;
    const int percent = static_cast<int>(TimePerct);
    for (const RewardInfo& row :
         level->LevelRewards[static_cast<std::size_t>(index)].RewardConditions)
        if (row.MinMaxTime.x <= static_cast<float>(percent) &&
            static_cast<float>(percent) <= row.MinMaxTime.y)
            reward = row.RewardAmount;
    return reward;
}

void TMB_GameController::SaveRewards(CurrencyTypes RewardType, int rewardAmount) {
    // Coins are the one currency credited here. CoinsAddedToday rises only together with AddCoins,
    // so the day report leaves out coins that had no save data to go to.
    if (RewardType == CurrencyTypes::Coins && SaveData::Instance) {
        SaveData::Instance->AddCoins(rewardAmount);
        CoinsAddedToday += rewardAmount;
    }
}

void TMB_GameController::UpdateLevel() {
    if (!SaveData::Instance) return;
    SaveData::Instance->RaiseLevel();
    TMB_SaveSystem::SaveProgress();
}

platform::Routine TMB_GameController::LevelStatusVerified() {
    // Also stops the countdown before the first wait.
    CancelInvoke();
    // Read once before the first wait, so a later change of session state cannot switch the
    // sequence between its loss and win paths.
    const bool lost = GameManager::Instance().CurrentGameState == GameState::GameLoose;
    co_await ShowLevelResult(lost);
    LevelData* level = CurrentLevelData();
    if (!IsSurvivalMode()) {
        SetShown(Interface.RewardsPanel, level && level->EnableRewards && !lost);
    } else {
        SetShown(Interface.GameComplete, false);
        SetShown(Interface.LevelComplete, true);
        co_await platform::WaitForSeconds(1.0f);
        AdsManager::ShowAds(PlacementNames::LevelComplete);
        SetShown(Interface.RewardsPanel, SurvivalLevel.EnableRewards);
    }
    const int saved = SavedLevel();
    // With a RateCounter of 5 this asks at levels 1, 5, 10 and so on. The zero test must come
    // first, since % 0 is undefined. After a win, ShowLevelResult has already called UpdateLevel.
    if (saved == 1 || (RateCounter != 0 && saved % RateCounter == 0))
        platform::NativeReview::RequestReview();
    ResetTaskScheduler();
    co_await platform::WaitForSeconds(0.5f);
    // Set after the last wait, so this change of scale slows none of the sequence's own delays.
    platform::Time::SetTimeScale(TMBSettings::GetPauseTimeScale());
}

void TMB_GameController::ShowDayReport() {
    const std::string report = DayReport();
    for (const platform::Ref<platform::Text>& text : Interface.DayTasksTexts)
        if (text) text->SetText(report);
    const std::string coins = "Coins +" + std::to_string(CoinsAddedToday);
    for (const platform::Ref<platform::Text>& text : Interface.CoinsAddedTexts)
        if (text) text->SetText(coins);
}

// The loss path returns before UpdateLevel, so the saved level stays as it was.
platform::Routine TMB_GameController::ShowLevelResult(bool lost) {
    ShowDayReport();
    if (lost) {
        co_await platform::WaitForSeconds(GameLooseDelay);
        SetShown(Interface.LevelFailed, true);
        AdsManager::LevelFailedEvent(SavedLevel());
        co_await platform::WaitForSeconds(1.0f);
        AdsManager::ShowAds(PlacementNames::LevelFailed);
        co_return;
    }
    // Saved before the win delay, so quitting during the wait does not lose the progress.
    UpdateLevel();
    if (Interface.ProgressText) {
        // DayComplete has already floored the value, so the cast drops nothing. Exactly 40 stays
        // white.
        Interface.ProgressText->SetText(std::to_string(static_cast<int>(DayProgress)));
        Interface.ProgressText->SetColor(DayProgress < 40.0f ? kRed : kWhite);
    }
    co_await platform::WaitForSeconds(GameWinDelay);
    SetShown(Interface.LevelComplete, true);
    // Reported with the level just unlocked: the analytics count days by the saved level.
    AdsManager::LevelCompletedEvent(SavedLevel());
    co_await platform::WaitForSeconds(1.0f);
    AdsManager::ShowAds(PlacementNames::LevelComplete);
}
