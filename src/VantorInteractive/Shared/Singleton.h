#pragma once
// A base for a scene component of which one instance is expected. Instance() answers the
// cached one, or finds the first live one in the loaded scenes; it never creates one.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace VantorInteractive::Shared {

template <class T>
class Singleton : public platform::Component {
public:
    static T* Instance() {
        if (T* cached = cached_.Get()) return cached;
        cached_ = platform::GameObject::FindObjectOfType<T>();
        return cached_.Get();
    }

private:
    static inline platform::Ref<T> cached_;
};

}  // namespace VantorInteractive::Shared
