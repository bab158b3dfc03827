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

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Autoplay.h"
#include "content/BotWalker.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AI_behvCntrl;
class SearchPrisonerTaskController;
class StopRiotTaskController;
class SubTaskHandler;
class TMB_GameController;

namespace platform {
class Health;
}

namespace content {

class AttendanceMachine;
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
    // What the running task is, kept while the task and its set of components stay the same.
    struct KnownTask {
        platform::ObjectId id;
        std::uint32_t components = 0;
        platform::Ref<AttendanceMachine> station;
        platform::Ref<AttendanceTaskSteps> attendance;
        platform::Ref<ReceiveTaskSteps> receive;
        platform::Ref<ParcelTaskSteps> parcels;
        platform::Ref<SearchPrisonerTaskController> search;
        platform::Ref<StopRiotTaskController> riot;
        // A search's rooms, as of the hierarchy and live versions they were found at.
        std::uint64_t roomsHierarchy = 0, roomsLive = 0;
        std::vector<platform::Ref<SubTaskHandler>> rooms;
    };
    const KnownTask& Know(platform::GameObject& task);
    const std::vector<platform::Ref<SubTaskHandler>>& SearchRooms(platform::GameObject& task);
    bool RiotTargetAlive() const;

    bool HandlePanels(TMB_GameController& gc);
    bool ClickWhenShown(const platform::Ref<platform::GameObject>& panel, const char* button);
    void PlayTask(TMB_GameController& gc, platform::GameObject& guard);
    void PlayStation(platform::GameObject& guard, platform::GameObject& task,
                     AttendanceMachine& station);
    void PlayAttendance(platform::GameObject& guard, AttendanceTaskSteps& steps);
    void PlayReceive(TMB_GameController& gc, platform::GameObject& guard, ReceiveTaskSteps& steps);
    void PlayParcels(TMB_GameController& gc, platform::GameObject& guard, ParcelTaskSteps& steps);
    void PlaySearch(platform::GameObject& guard, platform::GameObject& task);
    void PlayRiot(platform::GameObject& guard, StopRiotTaskController& riot);
    // Takes the forbidden items out of an open parcel view one click at a time, then checks it.
    void CleanParcel(platform::GameObject& view, const std::string& removeButton,
                     const std::string& checkButton);
    bool Walk(platform::GameObject& guard, glm::vec3 goal, float within);
    bool Press(const char* button);
    void Finish(TMB_GameController& gc, const char* outcome);

    Autoplay mode_;
    std::unique_ptr<BotWalker> walker_;
    KnownTask known_;
    platform::Ref<AI_behvCntrl> riotTarget_;
    platform::Ref<platform::Health> riotTargetHealth_;
    float waited_ = 0.0f;
    float sincePress_ = 0.0f;
    bool signedIn_ = false;
    bool finished_ = false;
};

}  // namespace content
