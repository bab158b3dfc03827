#include "content/TaskParts.h"

#include "content/ControlPrompt.h"
#include "content/WorldShapes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/WorldShape.h"

namespace content {

TaskZone* AddZone(const std::string& name, glm::vec3 at, glm::vec2 size, glm::vec4 color,
                  const std::string& label, platform::Transform* parent) {
    platform::WorldShape* mark =
        AddShape(name, platform::ShapeKind::Box, at, size, color, 1, label, parent);
    mark->SetHeight(0.0f);
    auto* volume = mark->gameObject()->AddComponent<platform::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({size.x, 2.0f, size.y});
    // A zone's mark names the action's control for the device in use.
    mark->gameObject()->AddComponent<ControlPrompt>();
    return mark->gameObject()->AddComponent<TaskZone>();
}

platform::GameObject* AddProp(const std::string& name, glm::vec3 at, glm::vec2 size,
                              glm::vec4 color, const std::string& label,
                              platform::Transform* parent) {
    platform::WorldShape* shape =
        AddShape(name, platform::ShapeKind::Box, at, size, color, 4, label, parent);
    shape->SetHeight(0.4f);
    // Cardboard props are parcels; props of other colours keep their colour.
    if (color == kParcelColor) shape->SetArt("parcel");
    return shape->gameObject();
}

}  // namespace content
