#pragma once
// A weak handle to an engine object: reads as null once the object is destroyed.
//
// "Does it exist", "is it alive" and "was it destroyed" are all `if (ref)`. Keep a Ref where a
// classic engine would keep an object reference; keep raw pointers only within one call.

#include <cstddef>
#include <type_traits>

#include "platform/core/ObjectRegistry.h"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        // The registry stores Object*; every T in a Ref derives from it without virtual bases.
        return static_cast<T*>(ObjectRegistry::Get(id_));
    }
    T* operator->() const {
        T* object = Get();
        // Reaching through a handle of a destroyed object is a programmer error: check first.
        if (!object) NullAccess();
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

private:
    [[noreturn]] static void NullAccess();
    ObjectId id_;
};

[[noreturn]] void ReportNullRefAccess();

template <class T>
void Ref<T>::NullAccess() {
    ReportNullRefAccess();
}

}  // namespace platform
