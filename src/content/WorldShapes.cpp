/*
 * Creates an object carrying one WorldShape set up from the arguments and returns the shape;
 * callers reach the object through gameObject() to add colliders or other components.
 */
#include "content/WorldShapes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace content {

platform::WorldShape* AddShape(const std::string& name, platform::ShapeKind kind,
                               glm::vec3 position, glm::vec2 size, glm::vec4 color, int layer,
                               const std::string& label, platform::Transform* parent) {
    platform::GameObject* object = platform::GameObject::Create(name, parent);
    // A world position: a parent away from the origin doesn't shift it.
    object->transform()->SetPosition(position);
    auto* shape = object->AddComponent<platform::WorldShape>();
    shape->SetKind(kind);
    shape->SetSize(size);
    shape->SetColor(color);
    shape->SetDrawLayer(layer);
    shape->SetLabel(label);
    return shape;
}

}  // namespace content
