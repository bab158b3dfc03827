#pragma once
// Names the prison's places on the floor only while the name helps: when the guard is near the
// place, or while the running task has a mark there (a zone to step in, a room to search, the
// riot). Naming every place all the time piles the names up at the busy corners (the intake
// desk with its waiting area, the Laundry beside the cells) and buries the task's own marks.
//
// The component takes over the labels of the shapes it adopts and sets or clears them each
// frame, before the frame is drawn; the guard and the tasks are the gameplay controller's.
// The tasks' shapes are gathered again only when a task changes or the hierarchy or the set
// of live components does; in between only their positions are read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/WorldShape.h"

class TaskScheduler;

namespace content {

class PlaceLabels : public platform::Component {
public:
    // How close (world units, to the place's edge) the guard comes before a name shows.
    static constexpr float kNear = 3.0f;
    // How far outside a place a task's mark may stand and still point at it: the zones stand
    // in front of their desk, not on it.
    static constexpr float kMarkReach = 1.6f;

    // The ground a place covers, x/z.
    struct Footprint {
        glm::vec2 low, high;
    };

    // Takes over the label of every labelled shape under `root`.
    void AdoptUnder(const platform::GameObject& root);
    void LateUpdate() override;

    static bool Shown(const Footprint& place, std::optional<glm::vec2> guard,
                      const std::vector<glm::vec2>& marks);
    static Footprint FootprintOf(const platform::WorldShape& shape);

private:
    struct Place {
        platform::Ref<platform::WorldShape> shape;
        std::string text;
    };
    // The running tasks' shapes, less those on characters, as of the versions it was taken at.
    struct TaskShapes {
        platform::ObjectId randomTask, scheduledTask;
        std::uint64_t hierarchy = 0, live = 0;
        std::vector<platform::Ref<platform::WorldShape>> shapes;
    };
    std::vector<glm::vec2> TaskMarks(const TaskScheduler* scheduler);

    std::vector<Place> places_;
    TaskShapes taskShapes_;
};

}  // namespace content
