#pragma once
// A bot that plays a day of the gameplay scene through the same controls a player uses: it
// closes briefings, tutorial cards and result panels with their buttons, walks the guard with
// the movement axes (BotWalker), presses the on-screen "A" and "Punch" buttons, and works the
// task panels by clicking their buttons. It never calls a task's operations itself, so what it
// manages a player can manage. When the day is won or lost it logs a one-line summary and asks
// the program to quit. Used by `--autoplay` and by headless runs. A full-screen test ad is
// waited out or closed first (BotAdBreak), and the consent question accepted (BotConsent), so
// nothing of the day is pressed under them.
//
// Modes: Play does every task; Idle signs in and then only closes panels, so each task ends by
// its time-out; Passive plays but never punches, so a riot beats the guard.

#include <memory>
#include <string>

#include "content/Autoplay.h"
#include "content/BotWalker.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AI_behvCntrl;
class TMB_GameController;

namespace content {

class AttendanceTaskSteps;
class ParcelTaskSteps;
class ReceiveTaskSteps;

class DayBot : public platform::Component {
public:
    // A day that has not ended by then is given up, so an unattended run always ends.
    static constexpr float kGiveUpSeconds = 900.0f;
    // Presses come no faster than a quick player's.
    static constexpr float kPressEvery = 0.25f;

    explicit DayBot(Autoplay mode = Autoplay::Play) : mode_(mode) {}

    void Start() override;
    void Update() override;

private:
    bool HandlePanels(TMB_GameController& gc);
    bool ClickWhenShown(const platform::Ref<platform::GameObject>& panel, const char* button);
    void PlayTask(TMB_GameController& gc, platform::GameObject& guard);
    void PlayStation(platform::GameObject& guard, platform::GameObject& task);
    void PlayAttendance(platform::GameObject& guard, AttendanceTaskSteps& steps);
    void PlayReceive(TMB_GameController& gc, platform::GameObject& guard, ReceiveTaskSteps& steps);
    void PlayParcels(TMB_GameController& gc, platform::GameObject& guard, ParcelTaskSteps& steps);
    void PlaySearch(platform::GameObject& guard, platform::GameObject& task);
    void PlayRiot(platform::GameObject& guard, platform::GameObject& task);
    // Takes the forbidden items out of an open parcel view one click at a time, then checks it.
    void CleanParcel(platform::GameObject& view, const std::string& removeButton,
                     const std::string& checkButton);
    bool Walk(platform::GameObject& guard, glm::vec3 goal, float within);
    bool Press(const char* button);
    void Finish(TMB_GameController& gc, const char* outcome);

    Autoplay mode_;
    std::unique_ptr<BotWalker> walker_;
    platform::Ref<AI_behvCntrl> riotTarget_;
    float waited_ = 0.0f;
    float sincePress_ = 0.0f;
    bool signedIn_ = false;
    bool finished_ = false;
};

}  // namespace content
