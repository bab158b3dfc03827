#pragma once
// A multicast event, raised synchronously.
//
// Handlers run over a snapshot of the list taken when the event is raised: a handler may add or
// remove handlers (itself included) and the change applies from the next raise, the way
// delegate lists behave in the engines this imitates.
//
// A handler bound as (object, member function) is removed by the same pair, one registration
// at a time (the latest first), and the same pair may be added more than once. When the object
// is an engine object (a component), a destroyed target is skipped and dropped. Lambdas get a
// Connection instead; disconnecting is idempotent and safe after the event is gone.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Disconnect(std::uint64_t token) = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> state, std::uint64_t token)
        : state_(std::move(state)), token_(token) {}
    void Disconnect() {
        if (auto state = state_.lock()) state->Disconnect(token_);
        state_.reset();
    }
    bool IsConnected() const { return !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t token_ = 0;
};

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void AddListener(T* object, void (T::*method)(Args...)) {
        Handler handler;
        handler.object = object;
        handler.method = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, T>) handler.engineObject = object->Id();
        handler.call = [object, method](Args... args) { (object->*method)(args...); };
        state_->Mutable().push_back(std::move(handler));
    }

    // Removes the latest registration of the pair; returns whether there was one.
    template <class T>
    bool RemoveListener(T* object, void (T::*method)(Args...)) {
        auto key = KeyOf(method);
        const auto& list = *state_->handlers;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].object == object && list[i].method == key && list[i].token == 0) {
                auto& mutableList = state_->Mutable();
                mutableList.erase(mutableList.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    Connection Connect(Function function) {
        Handler handler;
        const std::uint64_t token = ++state_->lastToken;
        handler.token = token;
        handler.call = std::move(function);
        state_->Mutable().push_back(std::move(handler));
        return Connection(state_, token);
    }

    void RemoveAllListeners() { state_->handlers = std::make_shared<List>(); }
    std::size_t ListenerCount() const { return state_->handlers->size(); }
    bool HasListeners() const { return !state_->handlers->empty(); }

    void Invoke(Args... args) const {
        // Holding the snapshot keeps it alive even if a handler empties or replaces the list.
        std::shared_ptr<const List> snapshot = state_->handlers;
        bool sawDestroyed = false;
        for (const Handler& handler : *snapshot) {
            if (handler.engineObject.generation != 0 &&
                !ObjectRegistry::Get(handler.engineObject)) {
                sawDestroyed = true;
                continue;
            }
            handler.call(args...);
        }
        if (sawDestroyed) state_->DropDestroyed();
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        const void* object = nullptr;
        MethodKey method{};
        ObjectId engineObject;
        std::uint64_t token = 0;  // non-zero: a lambda connection
        Function call;
    };
    using List = std::vector<Handler>;

    // Copy-on-write: a raise in progress keeps its snapshot while the list changes.
    struct State final : detail::EventStateBase {
        std::shared_ptr<const List> handlers = std::make_shared<List>();
        std::uint64_t lastToken = 0;

        List& Mutable() {
            // Nobody raising holds the list: change it in place. The list was made non-const.
            if (handlers.use_count() == 1) return const_cast<List&>(*handlers);
            auto copy = std::make_shared<List>(*handlers);
            List& result = *copy;
            handlers = std::move(copy);
            return result;
        }
        void Disconnect(std::uint64_t token) override {
            const List& list = *handlers;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Handler& h) { return h.token == token; });
            if (it == list.end()) return;
            auto index = it - list.begin();
            List& m = Mutable();
            m.erase(m.begin() + index);
        }
        void DropDestroyed() {
            List& m = Mutable();
            std::erase_if(m, [](const Handler& h) {
                return h.engineObject.generation != 0 && !ObjectRegistry::Get(h.engineObject);
            });
        }
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large for a key");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform
