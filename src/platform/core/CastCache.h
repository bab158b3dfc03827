#pragma once
// "Is this component a T?" answered once per dynamic type and T, then remembered.
//
// dynamic_cast walks the class hierarchy and compares type names with strcmp on every call;
// for a given dynamic type and target the answer never changes, so each target type keeps a
// small table from the component's exact type (its type_info's address) to yes or no. A type
// seen under two type_info addresses (one per shared library) only costs a second entry.
//
// The tables are constant-initialized and never freed, so they work during static
// initialization and destruction alike. Main thread only, like the object model.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace platform {

class CastCache {
public:
    constexpr CastCache() = default;

    // The same answer as dynamic_cast<T*>(component); null stays null. `From` is Component
    // (taken as a parameter so this header needs no Component, which includes GameObject).
    template <class T, class From>
    static T* Cast(From* component);
    // A component already known to be a T, as a T.
    template <class T, class From>
    static T* Known(From* component);
    // A key naming T alone, for tables that remember answers per type.
    template <class T>
    static const void* KeyOf();

private:
    struct Slot {
        const std::type_info* type = nullptr;
        bool isA = false;
    };
    template <class T>
    static CastCache& For();

    // 1 yes, 0 no, -1 not seen yet.
    int Find(const std::type_info* type) const {
        if (capacity_ == 0) return -1;
        for (std::size_t i = SlotOf(type);; i = (i + 1) & (capacity_ - 1)) {
            const Slot& slot = slots_[i];
            if (slot.type == type) return slot.isA ? 1 : 0;
            if (!slot.type) return -1;
        }
    }
    void Remember(const std::type_info* type, bool isA);
    void Grow();
    // type_info objects sit apart in read-only data; mixing spreads their aligned addresses.
    std::size_t SlotOf(const std::type_info* type) const {
        auto bits = reinterpret_cast<std::uintptr_t>(type);
        bits ^= bits >> 17;
        bits *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(bits >> 32) & (capacity_ - 1);
    }

    Slot* slots_ = nullptr;  // open addressing, a power of two long; never freed
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// One table per target type; its address is also the type's key.
template <class T>
constinit inline CastCache castCacheFor{};

template <class T>
CastCache& CastCache::For() {
    return castCacheFor<std::remove_cv_t<T>>;
}

template <class T>
const void* CastCache::KeyOf() {
    return &For<T>();
}

template <class T, class From>
T* CastCache::Cast(From* component) {
    static_assert(std::is_polymorphic_v<From>, "casts start from a component");
    if (!component) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
        return component;
    } else {
        const std::type_info* type = &typeid(*component);
        CastCache& table = For<T>();
        int known = table.Find(type);
        if (known < 0) {
            T* answer = dynamic_cast<T*>(component);
            table.Remember(type, answer != nullptr);
            return answer;
        }
        return known ? Known<T>(component) : nullptr;
    }
}

template <class T, class From>
T* CastCache::Known(From* component) {
    // A component has one Component base, so a T it is has that base inside it and the
    // static downcast lands where dynamic_cast would. Targets outside Component's line (an
    // interface a component also implements) still need the full cast, on hits only.
    if constexpr (requires(From * c) { static_cast<T*>(c); })
        return static_cast<T*>(component);
    else
        return dynamic_cast<T*>(component);
}

}  // namespace platform
