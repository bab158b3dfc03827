#pragma once
// A call made when a clip's playback passes a moment.
//
// The receiver is a (component type, member function) pair resolved on the animator's own
// object when the event fires, as in the engines this imitates: every component of that type
// there is called, enabled or not. The name is for messages only.

#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimationEvent {
public:
    // Calls the receivers it finds on `object`; returns how many there were.
    using Dispatch = std::function<int(GameObject& object)>;

    AnimationEvent(float time, std::string name, Dispatch dispatch)
        : time_(time), name_(std::move(name)), dispatch_(std::move(dispatch)) {}

    // AnimationEvent::Call(0.5f, &Fader::OnFadeCompleted, "OnFadeCompleted")
    template <class T>
    static AnimationEvent Call(float time, void (T::*method)(), std::string name = "event");

    float time() const { return time_; }
    const std::string& name() const { return name_; }
    int Fire(GameObject& object) const { return dispatch_ ? dispatch_(object) : 0; }

private:
    float time_;
    std::string name_;
    Dispatch dispatch_;
};

template <class T>
AnimationEvent AnimationEvent::Call(float time, void (T::*method)(), std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "animation events call components");
    return AnimationEvent(time, std::move(name), [method](GameObject& object) {
        // A receiver may destroy others (or itself) at once: hold them by handle.
        std::vector<Ref<T>> receivers;
        for (T* t : object.GetComponents<T>()) receivers.emplace_back(t);
        int called = 0;
        for (const Ref<T>& receiver : receivers) {
            if (T* t = receiver.Get()) {
                (t->*method)();
                ++called;
            }
        }
        return called;
    });
}

}  // namespace platform
