#pragma once
// The event type of UI controls: an Event whose lambdas are added with AddListener too, the
// name the kit's UI code uses for both kinds of handler.
//
// AddListener(object, &T::f) is removed by RemoveListener(object, &T::f), one registration at
// a time; AddListener(lambda) returns a Connection, removed by RemoveListener(connection) or
// the connection's Disconnect. RemoveAllListeners drops both kinds.

#include <utility>

#include "platform/core/Event.h"

namespace platform {

template <class... Args>
class UiEvent : public Event<Args...> {
public:
    using Base = Event<Args...>;
    using Base::AddListener;
    using Base::RemoveListener;

    Connection AddListener(typename Base::Function function) {
        return this->Connect(std::move(function));
    }
    void RemoveListener(Connection& connection) { connection.Disconnect(); }
};

}  // namespace platform
