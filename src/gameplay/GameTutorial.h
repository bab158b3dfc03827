#pragma once
// The first-play tutorial of the gameplay scene: instruction panels shown one at a time over a
// dimming overlay, each pointing at one on-screen control. While an instruction is up, its
// control is lifted above the overlay (moved into the overlay's hierarchy) so it stays visible
// and usable; the instruction's button puts the control back and brings the next instruction
// after InstructionDelay seconds. Play does not pause meanwhile.
//
// The gameplay controller starts it once per install, when the first briefing closes.
// A scene teaches the controls a new guard needs first, one panel each, in the order they are
// used: the movement pad, the action (punch) button, then pause. Each panel is a child of the
// overlay, with a short sentence and a "Got it" button placed clear of the control it points at.

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

class GameTutorial : public platform::Component {
public:
    struct Tutorial {
        int QueueID = 0;  // 1-based order
        // The panel with the text and the one button that moves on.
        platform::Ref<platform::GameObject> Instruction;
        // The control the instruction points at.
        platform::Ref<platform::Transform> TargetObject;
        // The control's own parent and place among its siblings, remembered at set-up.
        platform::Ref<platform::Transform> ParentCache;
        std::size_t SiblingCache = 0;
    };

    float InstructionDelay = 1.0f;
    float TimeScale = 1.0f;  // kept for the scene's editor; the tutorial runs at normal speed
    std::vector<Tutorial> Instructions;
    // The dimming overlay; it should block the pointer so only the lifted control is usable.
    platform::Ref<platform::GameObject> TutorialPanel;
    int count = 0;                                   // instructions started so far
    platform::Ref<platform::Transform> CacheParent;  // kept for the scene's editor
    platform::WaitForSeconds Delay{1.0f};

    // Numbers the instructions in list order.
    void SpecifyIndex();
    void PlayTutorial();
    void InitializeTutorial();
    // The instructions' buttons call this: puts the controls back and queues the next one.
    void QueueInstruction();
    void ResetParents();

    bool Started() const { return initialized_; }
    bool Showing() const { return showing_; }
    bool Finished() const { return initialized_ && !showing_ && !pending_ && Remaining() == 0; }

private:
    platform::Routine ShowNextInstruction();
    void ShowInstruction(int queueId);
    void HideInstructions();
    void HookButton(const Tutorial& tutorial);
    int Remaining() const { return static_cast<int>(Instructions.size()) - count; }

    bool initialized_ = false;
    bool showing_ = false;  // an instruction is up
    bool pending_ = false;  // the next instruction is waiting out its delay
};
