#pragma once
// The floor side of the roll call: the guard walks up behind the attendance counter, which
// opens the cells and sends the prisoners out to line up in front of it; standing there the
// guard holds the tablet with a hand on the counter, and each press of the action counts the
// next prisoner who has reached the line and shows a mark over his head. Once all are
// counted the task controller sends them back.

#include <vector>

#include "content/TaskZone.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class AI_behvCntrl;
class AttandanceTaskController;

namespace content {

class AttendanceTaskSteps : public platform::Component {
public:
    static platform::Template MakeTemplate();

    struct Walker {
        platform::Ref<platform::GameObject> prisoner;
        // The spot in the line where he is counted.
        glm::vec3 spot{0.0f};
        bool counted = false;
        // His hooks, kept from the build: asked about every frame while the line forms.
        platform::Ref<AI_behvCntrl> hooks;
    };

    platform::Ref<AttandanceTaskController> task;
    platform::Ref<TaskZone> counter;
    std::vector<Walker> walkers;

    void Start() override;
    // The walker the next press counts: in the line, his mark up, not counted yet; or null.
    Walker* NextToCount();

private:
    void GuardArrived();
    void GuardLeft();
    void Count();

    bool called_ = false;
};

}  // namespace content
