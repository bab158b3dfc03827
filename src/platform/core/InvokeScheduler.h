#pragma once
// Delayed and repeating calls of components, in scaled time.
//
// A call is named by the member function it calls (or by a text name for lambdas), so it can be
// cancelled or asked about by that name. A repeating call keeps its own schedule: it fires at
// delay, delay + rate, delay + 2·rate, … of scaled time, several times in one frame if a long
// frame covered several of those instants. Calls keep firing while their component is disabled
// or its object inactive, as in the engines this imitates; destroying the component cancels
// them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Component;

// What names a delayed call: a member function pointer of Component (derived members are
// converted to it) or a text name.
struct InvokeKey {
    void (Component::*method)() = nullptr;
    std::string name;
    bool operator==(const InvokeKey&) const = default;
};

class InvokeScheduler {
public:
    void Add(Component* owner, InvokeKey key, std::function<void()> call, float delay, float rate);
    void Cancel(Component* owner);
    void Cancel(Component* owner, const InvokeKey& key);
    bool IsInvoking(const Component* owner) const;
    bool IsInvoking(const Component* owner, const InvokeKey& key) const;

    // The frame's delayed-call step.
    void Step();
    void Clear() { calls_.clear(); }

private:
    struct Call {
        std::uint64_t order;
        Component* owner;
        InvokeKey key;
        std::function<void()> call;
        double due;
        double rate;  // <= 0: fires once
        bool cancelled = false;
    };
    bool FireDue(std::size_t index, double now);

    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    bool stepping_ = false;
};

}  // namespace platform
