#pragma once
// A component of the holder's own object, kept between frames: looked up once, and again only
// when that object's set of components changes (a Text added after the holder, a shape
// removed), so a component that reads its neighbour every frame does not search for it.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

template <class T>
class SiblingComponent {
public:
    T* Get(const Component& holder) {
        const GameObject& object = *holder.gameObject();
        if (version_ != object.componentsVersion()) {
            version_ = object.componentsVersion();
            found_ = object.GetComponent<T>();
        }
        return found_.Get();
    }

private:
    Ref<T> found_;
    std::uint32_t version_ = 0;  // an object's version starts at 1: the first Get looks
};

}  // namespace platform
