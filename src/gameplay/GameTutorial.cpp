#include "gameplay/GameTutorial.h"

#include <string>

#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/ui/Button.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"

using VantorInteractive::Tamber::Settings::TMBSettings;

namespace {
// A UI control keeps its place on screen only when moved as a RectTransform.
void MoveUnder(platform::Transform& target, platform::Transform* parent) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(&target))
        rect->SetParent(parent, true);
    else
        target.SetParent(parent, true);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GameTutorial::SpecifyIndex() {
    for (std::size_t i = 0; i < Instructions.size(); ++i)
        Instructions[i].QueueID = static_cast<int>(i) + 1;
}

void GameTutorial::PlayTutorial() {
    // A second start would hook every button twice and take a lifted control's place for
    // its home.
    if (initialized_) {
        platform::Log::Warning("Tutorial: already started in this scene");
        return;
    }
    InitializeTutorial();
    QueueInstruction();
}

void GameTutorial::InitializeTutorial() {
    SetShown(TutorialPanel, false);
    Delay = platform::WaitForSeconds(InstructionDelay);
    for (std::size_t i = 0; i < Instructions.size(); ++i) {
        Tutorial& tutorial = Instructions[i];
        if (tutorial.QueueID != static_cast<int>(i) + 1)
            platform::Log::Warning("Tutorial: instruction " + std::to_string(i + 1) +
                                   " is numbered " + std::to_string(tutorial.QueueID));
        HookButton(tutorial);
        SetShown(tutorial.Instruction, false);
        if (tutorial.TargetObject) {
            tutorial.ParentCache = tutorial.TargetObject->parent();
            tutorial.SiblingCache = tutorial.TargetObject->GetSiblingIndex();
        }
    }
    initialized_ = true;
}

void GameTutorial::HookButton(const Tutorial& tutorial) {
    if (!tutorial.Instruction) {
        platform::Log::Warning("Tutorial: an instruction has no panel");
        return;
    }
    auto* button = tutorial.Instruction->GetComponentInChildren<platform::Button>(true);
    if (!button) {
        platform::Log::Error("Tutorial: instruction '" + tutorial.Instruction->name() +
                             "' has no button to move on with");
        return;
    }
    button->onClick().AddListener(this, &GameTutorial::QueueInstruction);
}

void GameTutorial::QueueInstruction() {
    // A second tap while the next instruction waits would skip one.
    if (pending_) return;
    platform::Time::SetTimeScale(TMBSettings::GetDefaultTimeScale());
    ResetParents();
    SetShown(TutorialPanel, false);
    // The instruction may sit outside the overlay: it goes with it.
    HideInstructions();
    showing_ = false;
    if (Remaining() <= 0) return;  // the tutorial is over
    ++count;
    pending_ = true;
    if (!StartRoutine(ShowNextInstruction())) {
        pending_ = false;
        platform::Log::Warning("Tutorial: its object is inactive; the instructions stop");
    }
}

void GameTutorial::ResetParents() {
    for (Tutorial& tutorial : Instructions) {
        if (!tutorial.TargetObject) continue;
        platform::Transform& target = *tutorial.TargetObject;
        // Only lifted controls move: re-parenting the others would reorder their siblings.
        if (target.parent() == tutorial.ParentCache.Get()) continue;
        MoveUnder(target, tutorial.ParentCache.Get());
        target.SetSiblingIndex(tutorial.SiblingCache);
    }
}

platform::Routine GameTutorial::ShowNextInstruction() {
    co_await Delay;
    pending_ = false;
    ShowInstruction(count);
}

void GameTutorial::ShowInstruction(int queueId) {
    SetShown(TutorialPanel, true);
    bool found = false;
    for (Tutorial& tutorial : Instructions) {
        const bool current = tutorial.QueueID == queueId;
        SetShown(tutorial.Instruction, current);
        if (!current) continue;
        found = true;
        if (tutorial.TargetObject && TutorialPanel) {
            MoveUnder(*tutorial.TargetObject, TutorialPanel->transform());
            tutorial.TargetObject->SetAsLastSibling();  // drawn above the overlay's own parts
        }
    }
    showing_ = found;
    // A gap in the numbering would leave the overlay up with nothing to press: move on.
    if (!found) QueueInstruction();
}

void GameTutorial::HideInstructions() {
    for (const Tutorial& tutorial : Instructions) SetShown(tutorial.Instruction, false);
}
