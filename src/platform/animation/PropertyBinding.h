#pragma once
// What an animation track drives: a named float setter on a target object.
//
// The setter receives the target object and the sampled value. A binding may also say whether
// a target can take it at all (a component it needs is missing), so the animator can warn once
// instead of failing silently every frame. The helpers in Bind cover the usual properties.
//
// A binding on a component of the target (Bind::Property) says how to find the component and
// how to set it, so the animator can keep the component it found until the target's
// components change instead of looking for it every frame.

#include <functional>
#include <string>

#include "platform/core/GameObject.h"

namespace platform {

class PropertyBinding {
public:
    using Setter = std::function<void(GameObject&, float)>;
    using Probe = std::function<bool(const GameObject&)>;
    // One function per component type, so equal finders find the same type.
    using Finder = Component* (*)(const GameObject&);
    using ComponentSetter = std::function<void(Component&, float)>;

    PropertyBinding() = default;
    PropertyBinding(std::string name, Setter set, Probe accepts = {})
        : name_(std::move(name)), set_(std::move(set)), accepts_(std::move(accepts)) {}
    PropertyBinding(std::string name, Finder find, ComponentSetter set)
        : name_(std::move(name)), find_(find), setComponent_(std::move(set)) {}

    const std::string& name() const { return name_; }
    bool Accepts(const GameObject& target) const {
        if (find_) return find_(target) != nullptr;
        return !accepts_ || accepts_(target);
    }
    void Apply(GameObject& target, float value) const {
        if (find_) {
            if (Component* component = find_(target)) setComponent_(*component, value);
        } else if (set_) {
            set_(target, value);
        }
    }

    // For a binding on a component; null otherwise.
    Finder finder() const { return find_; }
    void ApplyTo(Component& component, float value) const { setComponent_(component, value); }

private:
    std::string name_;
    Setter set_;
    Probe accepts_;
    Finder find_ = nullptr;
    ComponentSetter setComponent_;
};

namespace Bind {

PropertyBinding LocalPositionX();
PropertyBinding LocalPositionY();
PropertyBinding LocalPositionZ();
// Uniform scale on all three axes.
PropertyBinding LocalScale();
PropertyBinding LocalScaleX();
PropertyBinding LocalScaleY();
PropertyBinding LocalScaleZ();
// One Euler angle in degrees; the other two are read back from the current rotation, which is
// exact away from ±90° pitch.
PropertyBinding LocalEulerX();
PropertyBinding LocalEulerY();
PropertyBinding LocalEulerZ();
// A value of 0.5 or more shows the target, below hides it.
PropertyBinding Active();

// A float setter on a component of the target, e.g. Bind::Property(&CanvasGroup::SetAlpha).
// The first component of type T on the target receives the value.
template <class T>
Component* FirstComponent(const GameObject& target) {
    return target.GetComponent<T>();
}

template <class T>
PropertyBinding Property(void (T::*setter)(float), std::string name = "component property") {
    static_assert(std::is_base_of_v<Component, T>, "Bind::Property drives a component");
    return PropertyBinding(std::move(name), &FirstComponent<T>,
                           [setter](Component& component, float value) {
                               (static_cast<T&>(component).*setter)(value);
                           });
}

}  // namespace Bind

}  // namespace platform
