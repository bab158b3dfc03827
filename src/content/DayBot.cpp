/*
 * Plays a working day by itself and logs a summary of how it ended. Each Update makes one
 * decision: end of the day first, then ad breaks and consent, then open panels, and only then the
 * current task, which PlayTask hands to the method for its kind. Those methods keep no plan; they
 * read the game's state afresh and walk, press or stand accordingly, so a step that did not work
 * is tried again on a later frame. Presses share one timer, sincePress_, which keeps them at least
 * kPressEvery apart.
 */
#include "content/DayBot.h"

#include <cstdio>
#include <limits>
#include <string>

#include "VantorInteractive/Tamber/SaveData.h"
#include "content/AttendanceMachine.h"
#include "content/AttendanceTaskSteps.h"
#include "content/BotAdBreak.h"
#include "content/BotConsent.h"
#include "content/ParcelTaskSteps.h"
#include "content/ReceiveTaskSteps.h"
#include "gameplay/AI_behvCntrl.h"
#include "gameplay/BoxCheckingTaskController.h"
#include "gameplay/BoxITemsController.h"
#include "gameplay/SearchPrisonerTaskController.h"
#include "gameplay/StopRiotTaskController.h"
#include "gameplay/SubTaskHandler.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/app/Application.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/Health.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/LiveVersion.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

namespace content {
namespace {

using platform::GameObject;

// An unset reference counts as not shown, so callers may dereference the object after a true
// result.
bool Shown(const platform::Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// The random task if one runs, else the scheduled one (sign-in or sign-out).
GameObject* CurrentTask(TMB_GameController& gc) {
    if (!gc.SchedulerInstance) return nullptr;
    if (gc.SchedulerInstance->CrntRandmTaskRef) return gc.SchedulerInstance->CrntRandmTaskRef.Get();
    return gc.SchedulerInstance->CrntSchdTaskRef.Get();
}

// Height is ignored: (0, 5, 0) and (3, 1, 4) are 5 apart.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Takes the Health from the caller so that a cached one can be used. A rioter that is gone,
// inactive or without Health counts as not alive, and so is never a target.
bool Alive(const platform::Ref<AI_behvCntrl>& rioter, const platform::Health* health) {
    if (!rioter || !rioter->gameObject()->activeInHierarchy()) return false;
    return health && !health->isDead();
}

bool Alive(const platform::Ref<AI_behvCntrl>& rioter) {
    return rioter && Alive(rioter, rioter->GetComponent<platform::Health>());
}

}  // namespace

void DayBot::Start() {
    // The bot plays the way a touch player does, through the on-screen buttons, which show
    // only while a touch screen is in use.
    platform::Input::SetDevice(platform::InputDevice::Touch);
    // A motor of the guard's size that reads the walls for the walk grid; it never moves.
    GameObject* probe = GameObject::Create("Bot probe", transform());
    probe->AddComponent<platform::CharacterMotor>()->SetRadius(0.5f);
    walker_ = std::make_unique<BotWalker>(probe);
}

// The order of the checks matters: a finished day wins over everything, and whatever covers the
// screen is dealt with before the guard moves.
void DayBot::Update() {
    TMB_GameController* gc = TMB_GameController::Current();
    if (!gc || finished_ || !walker_) return;
    const float dt = platform::Time::UnscaledDeltaTime();
    // None of the methods here set this back, so the limit covers the whole day and not a single
    // task.
    waited_ += dt;
    sincePress_ += dt;
    if (Shown(gc->Interface.LevelComplete)) return Finish(*gc, "won");
    if (Shown(gc->Interface.LevelFailed)) return Finish(*gc, "lost");
    if (waited_ > kGiveUpSeconds) return Finish(*gc, "given up");
    if (BotAdBreak::Handle(sincePress_)) return;
    if (BotConsent::Handle(sincePress_)) return;
    if (HandlePanels(*gc)) return;
    GameObject* guard = gc->MainPlayer.Get();
    if (!guard) return;
    // Tested after the panels, so an idle bot still presses them away; it only stops working once
    // it has signed in.
    if (mode_ == Autoplay::Idle && signedIn_) return BotWalker::Stand();
    PlayTask(*gc, *guard);
}

// Panels first: a player reads, then presses.
bool DayBot::HandlePanels(TMB_GameController& gc) {
    if (ClickWhenShown(gc.Interface.LevelBrief, "BriefOkButton")) return true;
    if (ClickWhenShown(gc.Interface.TaskComplete, "TaskCompleteContinue")) return true;
    if (ClickWhenShown(gc.Interface.TaskFailed, "TaskFailedContinue")) return true;
    if (gc.TutrlRef && gc.TutrlRef->Showing()) {
        BotWalker::Stand();
        // A click that lands resets the timer, which keeps a second shown step from being clicked
        // in the same pass.
        for (const GameTutorial::Tutorial& step : gc.TutrlRef->Instructions)
            if (Shown(step.Instruction) && sincePress_ >= kPressEvery)
                if (auto* button = step.Instruction->GetComponentInChildren<platform::Button>())
                    if (platform::UiQuery::Click(button)) sincePress_ = 0.0f;
        return true;
    }
    return false;
}

bool DayBot::ClickWhenShown(const platform::Ref<GameObject>& panel, const char* button) {
    // The result says that the panel is open, not that the button was pressed.
    if (!Shown(panel)) return false;
    BotWalker::Stand();
    Press(button);
    return true;
}

// A click that did not land (a fade still covering the screen) waits as long as one that did,
// as a player's would.
bool DayBot::Press(const char* button) {
    // Too early a call leaves the timer alone; otherwise frequent calls would keep pushing the
    // next press back.
    if (sincePress_ < kPressEvery) return false;
    sincePress_ = 0.0f;
    // A key or the mouse in the window hid the on-screen buttons: a finger brings them back.
    if (platform::Input::Device() != platform::InputDevice::Touch) {
        platform::Input::SetDevice(platform::InputDevice::Touch);
        // Bringing touch back uses up this press. The button itself is clicked by a later call,
        // once the wait is over.
        return false;
    }
    return platform::UiQuery::Click(button);
}

// Moves the guard by one frame's step, so it has to be called on every frame until it returns
// true.
bool DayBot::Walk(GameObject& guard, glm::vec3 goal, float within) {
    return walker_->WalkTo(guard, goal, within, platform::Time::UnscaledDeltaTime()) ==
           BotWalker::Progress::Arrived;
}

// Caches the component lookups for one task. Another task, or a component added to or removed from
// this one, changes the id or the version and causes a fresh lookup. The returned reference is to
// known_ itself, so the next refill changes what it shows.
const DayBot::KnownTask& DayBot::Know(GameObject& task) {
    if (known_.id == task.Id() && known_.components == task.componentsVersion()) return known_;
    // Clearing the whole record also drops the rooms of the previous task's search.
    known_ = {};
    known_.id = task.Id();
    known_.components = task.componentsVersion();
    known_.station = task.GetComponent<AttendanceMachine>();
    known_.attendance = task.GetComponent<AttendanceTaskSteps>();
    known_.receive = task.GetComponent<ReceiveTaskSteps>();
    known_.parcels = task.GetComponent<ParcelTaskSteps>();
    known_.search = task.GetComponent<SearchPrisonerTaskController>();
    known_.riot = task.GetComponent<StopRiotTaskController>();
    return known_;
}

void DayBot::PlayTask(TMB_GameController& gc, GameObject& guard) {
    GameObject* task = CurrentTask(gc);
    if (!task) return BotWalker::Stand();
    if (mode_ == Autoplay::Idle && signedIn_) return BotWalker::Stand();
    const KnownTask& known = Know(*task);
    // One task object may carry several of these; the first that fits is the one played.
    if (AttendanceMachine* station = known.station.Get())
        return PlayStation(guard, *task, *station);
    if (AttendanceTaskSteps* steps = known.attendance.Get()) return PlayAttendance(guard, *steps);
    if (ReceiveTaskSteps* steps = known.receive.Get()) return PlayReceive(gc, guard, *steps);
    if (ParcelTaskSteps* steps = known.parcels.Get()) return PlayParcels(gc, guard, *steps);
    if (known.search) return PlaySearch(guard, *task);
    if (StopRiotTaskController* riot = known.riot.Get()) return PlayRiot(guard, *riot);
    BotWalker::Stand();
}

void DayBot::PlayStation(GameObject& guard, GameObject& task, AttendanceMachine& station) {
    // Arriving is not enough: the station must also have noticed the guard, or the press would
    // come too early.
    if (!Walk(guard, task.transform()->position(), 0.4f) || !station.GuardInside()) return;
    // Signing in is noted only when the click landed, since signedIn_ is what stops an idle bot.
    if (Press("A") && station.shift() == AttendanceMachine::Shift::SignIn) signedIn_ = true;
}

void DayBot::PlayAttendance(GameObject& guard, AttendanceTaskSteps& steps) {
    if (!steps.counter) return BotWalker::Stand();
    if (!Walk(guard, steps.counter->transform()->position(), 0.3f)) return;
    // The press comes last in the chain of conditions, so no press is spent while there is nobody
    // to count.
    if (steps.counter->GuardInside() && steps.NextToCount()) Press("A");
}

void DayBot::PlayReceive(TMB_GameController& gc, GameObject& guard, ReceiveTaskSteps& steps) {
    // When the box and the file are both shown the box goes first, so the belongings are sorted
    // before any of the file's buttons is pressed.
    if (Shown(gc.PresonerBoxObj)) {
        BotWalker::Stand();
        return CleanParcel(*gc.PresonerBoxObj, "RemoveBelongingButton", "BelongingsCheckButton");
    }
    if (Shown(gc.PresonerFileObj)) {
        BotWalker::Stand();
        if (sincePress_ < kPressEvery) return;  // nothing can be pressed yet: no need to look
        auto* belongings =
            gc.PresonerBoxObj ? gc.PresonerBoxObj->GetComponent<BoxITemsController>() : nullptr;
        // Checked belongings have no forbidden item left; a fresh look is needed otherwise.
        const bool clean = belongings && !BoxITemsController::contain_odd(belongings->CrntBoxItems);
        // The file is worked in a fixed order, one press at a time: belongings, stamp, submit.
        // Belongings that cannot be found count as unchecked, and an empty stamp list skips
        // straight to submitting.
        if (!clean) {
            Press("CheckBelongingsButton");
        } else if (!gc.Stamps.empty() && !Shown(gc.Stamps.front())) {
            Press("StampButton");
        } else {
            Press("SubmitFileButton");
        }
        return;
    }
    if (!steps.desk || !Walk(guard, steps.desk->transform()->position(), 0.3f)) return;
    if (steps.desk->GuardInside() && steps.PrisonerArrived()) Press("A");
}

void DayBot::PlayParcels(TMB_GameController& gc, GameObject& guard, ParcelTaskSteps& steps) {
    using Step = ParcelTaskSteps::Step;
    // Dereferences the zone without a test, so each caller checks it first.
    auto zoneAt = [](const platform::Ref<TaskZone>& zone) { return zone->transform()->position(); };
    switch (steps.step()) {
        case Step::AtPile:
            if (steps.pile && Walk(guard, zoneAt(steps.pile), 0.3f) && steps.pile->GuardInside())
                Press("A");
            return;
        case Step::ToTable:
            if (steps.table) Walk(guard, zoneAt(steps.table), 0.2f);
            return;
        case Step::OnTable: {
            // Without a task the first box is assumed. A negative index would turn into a huge
            // unsigned number and fail the size test below.
            const std::size_t index =
                steps.task ? static_cast<std::size_t>(steps.task->CrnBoxIndex) : 0;
            if (index < gc.BoxItemsObj.size() && Shown(gc.BoxItemsObj[index])) {
                BotWalker::Stand();
                // The button names carry the box index: box 2 uses "RemoveItemButton2" and
                // "ParcelCheckButton2".
                const std::string n = std::to_string(index);
                return CleanParcel(*gc.BoxItemsObj[index], "RemoveItemButton" + n,
                                   "ParcelCheckButton" + n);
            }
            // With no box view open, the pick-up button is the next thing to press; until it
            // shows, the guard keeps to the table.
            if (Shown(gc.PickUpBoxBtn)) {
                BotWalker::Stand();
                Press("PickUpBoxButton");
            } else if (steps.table) {
                Walk(guard, zoneAt(steps.table), 0.2f);
            }
            return;
        }
        case Step::ToShelf:
            if (steps.shelf) Walk(guard, zoneAt(steps.shelf), 0.2f);
            return;
        case Step::Done:
            BotWalker::Stand();
            return;
    }
}

// Makes at most one press per call, so cleaning takes several: select a forbidden item, remove it
// on a later call, repeat, and press the check button once none is left in the grid.
void DayBot::CleanParcel(GameObject& view, const std::string& removeButton,
                         const std::string& checkButton) {
    if (sincePress_ < kPressEvery) return;
    auto* parcel = view.GetComponent<BoxITemsController>();
    if (!parcel) return;
    // The stored selection is one higher than the item number, so 3 means item 2, and 0 gives -1,
    // which the test below treats as nothing selected.
    const int selected = parcel->SlctdItemIndx - 1;
    if (selected >= 0 && BoxITemsController::IsForbidden(selected)) {
        Press(removeButton.c_str());
        return;
    }
    platform::Transform* grid = parcel->BoxItemsBtnHolder.Get();
    for (std::size_t i = 0; grid && i < grid->childCount(); ++i) {
        GameObject* item = grid->GetChild(i)->gameObject();
        auto* number =
            item->childCount() > 1 ? item->GetChild(1)->GetComponent<platform::Text>() : nullptr;
        // The second child's text must begin with a number, as std::stoi throws otherwise. Unlike
        // the selection, it is used without subtracting one.
        if (!number || !BoxITemsController::IsForbidden(std::stoi(number->text()))) continue;
        if (auto* button = item->GetComponent<platform::Button>())
            if (platform::UiQuery::Click(button)) sincePress_ = 0.0f;
        // Leaves even if the click did not land, so the parcel is not checked while a forbidden
        // item remains. A failed click does not reset the timer, and the next call tries again at
        // once.
        return;
    }
    Press(checkButton.c_str());
}

// Heads for the nearest room that still needs a search. The choice is made again on every call, so
// a room drops out as soon as its prisoner is detected.
void DayBot::PlaySearch(GameObject& guard, GameObject& task) {
    const glm::vec3 at = guard.transform()->position();
    GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const platform::Ref<SubTaskHandler>& ref : SearchRooms(task)) {
        const SubTaskHandler* room = ref.Get();
        if (!room || !room->SrchPrsnrTask || room->PlayerDetected) continue;
        const float d = FlatDistance(at, room->transform()->position());
        if (d < best) {
            best = d;
            nearest = room->gameObject();
        }
    }
    if (!nearest) return BotWalker::Stand();
    Walk(guard, nearest->transform()->position(), 0.5f);
}

// The rooms are found again only when something was shown, hidden, made, destroyed or
// switched on or off: they are asked for every step of a search.
const std::vector<platform::Ref<SubTaskHandler>>& DayBot::SearchRooms(GameObject& task) {
    // Relies on Know having run for this same task, which PlayTask does first; the rooms are
    // stored in its record.
    KnownTask& known = known_;
    const std::uint64_t hierarchy = platform::HierarchyVersion::Current();
    const std::uint64_t live = platform::LiveVersion::Current();
    // Either version may change alone, so both must match for the stored list to be reused.
    if (known.roomsHierarchy != hierarchy || known.roomsLive != live) {
        known.roomsHierarchy = hierarchy;
        known.roomsLive = live;
        known.rooms.clear();
        for (SubTaskHandler* room : task.GetComponentsInChildren<SubTaskHandler>())
            known.rooms.emplace_back(room);
    }
    return known.rooms;
}

bool DayBot::RiotTargetAlive() const {
    return Alive(riotTarget_, riotTargetHealth_.Get());
}

void DayBot::PlayRiot(GameObject& guard, StopRiotTaskController& riot) {
    if (!riot.Task) return BotWalker::Stand();
    const glm::vec3 at = guard.transform()->position();
    // A passive bot goes to the riot but picks no target and throws no punch.
    if (mode_ == Autoplay::Passive) {
        Walk(guard, riot.Task->transform()->position(), 0.5f);
        return;
    }
    // One rioter at a time, until he is down: switching targets wastes the swings.
    if (!RiotTargetAlive()) {
        // The old target is dropped first, so that if no rioter is left alive the bot stands
        // still.
        riotTarget_ = {};
        float best = std::numeric_limits<float>::max();
        for (const auto& rioter : riot.PrisonersList) {
            if (!Alive(rioter)) continue;
            const float d = FlatDistance(at, rioter->transform()->position());
            if (d < best) {
                best = d;
                riotTarget_ = rioter;
            }
        }
        // Kept together with the target, so that RiotTargetAlive needs no component lookup on each
        // frame.
        riotTargetHealth_ = riotTarget_ ? riotTarget_->GetComponent<platform::Health>() : nullptr;
    }
    if (!riotTarget_) return BotWalker::Stand();
    const glm::vec3 where = riotTarget_->transform()->position();
    const float distance = FlatDistance(at, where);
    // The walk aims for 1.0, inside the 1.3 punching range, so a guard who arrives is near enough.
    // At 2.0 he walks; at 1.2 he turns and punches.
    if (distance > 1.3f) {
        Walk(guard, where, 1.0f);
        return;
    }
    // Turning comes before the punch so that the swing goes towards the target.
    BotWalker::Face(guard, where);
    Press("Punch");
}

void DayBot::Finish(TMB_GameController& gc, const char* outcome) {
    // Makes Update return early from now on, so the summary is logged once.
    finished_ = true;
    BotWalker::Stand();
    using VantorInteractive::Tamber::Generic::SaveData;
    std::string reason = "-";
    if (std::string(outcome) == "lost") {
        auto* health = gc.MainPlayer ? gc.MainPlayer->GetComponent<platform::Health>() : nullptr;
        // A lost day has two explanations here: a dead guard means he was knocked out, and
        // anything else is put down to time. Other outcomes keep the "-".
        reason = health && health->isDead() ? "0 (the guard was knocked out)"
                                            : "0 (a task ran out of time)";
    }
    char tail[96];
    std::snprintf(tail, sizeof tail, ", %.1f s of game time",
                  platform::Time::UnscaledTimeAsDouble());
    std::string summary = std::string("Bot summary: day ") + outcome + ", reason " + reason +
                          ", DayProgress " + std::to_string(static_cast<int>(gc.DayProgress));
    // Without a loaded save the summary leaves out the level and the coins.
    if (SaveData::Instance)
        summary += ", saved level " + std::to_string(SaveData::Instance->Level) + ", coins " +
                   std::to_string(SaveData::Instance->Coins);
    platform::Log::Info(summary + tail);
    // Leave the result on screen a moment, then end the run.
    Invoke(
        "quit", [] { platform::Application::Quit(); }, 0.0f);
}

}  // namespace content
