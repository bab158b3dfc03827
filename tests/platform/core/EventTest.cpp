/*
 * Checks who gets called when an event is raised while listeners are added twice, removed,
 * disconnected or destroyed. Listeners write to a shared log or a counter, so the tests can
 * compare both the calls and their order. Handlers are registered either as an object with a
 * member function or as a lambda that is held through a Connection.
 */
#include <gmock/gmock.h>

#include "platform/core/Event.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Needed by RemoveSelf alone, so it may stay null for a listener that uses OnValue.
    Event<int>* event = nullptr;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void RemoveSelf(int v) {
        log->push_back(name + " removes itself at " + std::to_string(v));
        event->RemoveListener(this, &Listener::RemoveSelf);
    }
};

struct Watcher : Component {
    int calls = 0;
    void OnPing() { ++calls; }
};

class EventTest : public WorldTest {
protected:
    std::vector<std::string> log;
};

TEST_F(EventTest, MemberPairsAddTwiceAndRemoveOneRegistrationAtATime) {
    Event<int> event;
    Listener a{&log, "a"};
    event.AddListener(&a, &Listener::OnValue);
    event.AddListener(&a, &Listener::OnValue);
    event.Invoke(1);
    // Takes away one of the two equal registrations, so the raise with 2 logs a single line.
    EXPECT_TRUE(event.RemoveListener(&a, &Listener::OnValue));
    event.Invoke(2);
    EXPECT_TRUE(event.RemoveListener(&a, &Listener::OnValue));
    EXPECT_FALSE(event.RemoveListener(&a, &Listener::OnValue)) << "nothing left to remove";
    event.Invoke(3);
    EXPECT_THAT(log, ElementsAre("a:1", "a:1", "a:2"));
}

TEST_F(EventTest, AHandlerMayRemoveItselfWhileTheEventIsRaised) {
    Event<int> event;
    Listener self{&log, "self", &event};
    Listener after{&log, "after"};
    event.AddListener(&self, &Listener::RemoveSelf);
    event.AddListener(&after, &Listener::OnValue);
    // The first listener drops out in the middle of this raise. The one behind it must still get
    // the value 1, which a loop over a list that shifts under it could skip.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre("self removes itself at 1", "after:1", "after:2"));
}

TEST_F(EventTest, LambdaConnectionsAndDestroyedComponents) {
    Event<> event;
    int lambdaCalls = 0;
    Connection c = event.Connect([&] { ++lambdaCalls; });
    Watcher* w = GameObject::Create("w")->AddComponent<Watcher>();
    event.AddListener(w, &Watcher::OnPing);
    event.Invoke();
    c.Disconnect();
    c.Disconnect();  // idempotent
    // The event still holds the registration at this point; the raise that follows finds the
    // target gone and drops it.
    Object::DestroyImmediate(w->gameObject());
    event.Invoke();  // the destroyed watcher is skipped, not called
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u) << "destroyed targets are dropped after a raise";

    Connection outlives;
    {
        Event<> shortLived;
        // The Connection survives the event it came from, so it must be able to tell that the
        // event has ended instead of reaching into it.
        outlives = shortLived.Connect([] {});
    }
    outlives.Disconnect();  // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(outlives.IsConnected());
}

}  // namespace
}  // namespace platform::test
