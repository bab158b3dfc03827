/*
 * Checks delayed and repeating calls on a component: when they fire, how they are cancelled and
 * what a long frame or stopped time does to them. Step moves time on and fires what has come due,
 * while Caller records the moments or counts the calls.
 */
#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class Caller : public Component {
public:
    std::vector<double> firedAt;
    int other = 0;
    void Fire() { firedAt.push_back(Time::TimeAsDouble()); }
    void Other() { ++other; }
};

class InvokeTest : public WorldTest {
protected:
    Caller* MakeCaller() { return GameObject::Create("caller")->AddComponent<Caller>(); }
};

TEST_F(InvokeTest, RepeatingFiresAtDelayThenEveryRate) {
    Caller* c = MakeCaller();
    c->InvokeRepeating(&Caller::Fire, 0.5f, 0.25f);
    Step(60, 0.05f);  // three seconds of 50 ms frames
    ASSERT_GE(c->firedAt.size(), 4u);
    // From 0.5 to 3.0 in steps of 0.25 gives 2.5 / 0.25 + 1 = 11 calls.
    EXPECT_EQ(c->firedAt.size(), 11u);  // 0.5, 0.75, …, 3.0
    for (std::size_t i = 0; i < c->firedAt.size(); ++i) {
        double due = 0.5 + 0.25 * static_cast<double>(i);
        // Each call fires in the first frame whose time reaches its instant.
        EXPECT_GE(c->firedAt[i] + 1e-6, due);
        // A call may be late by up to one 50 ms frame; the 1e-6 absorbs rounding in the added
        // frame times.
        EXPECT_LT(c->firedAt[i], due + 0.05 + 1e-6);
    }
}

TEST_F(InvokeTest, LongFramesCatchUpAndScaledTimeRules) {
    Caller* c = MakeCaller();
    c->InvokeRepeating(&Caller::Fire, 0.1f, 0.1f);
    Step(1, 0.3f);
    EXPECT_EQ(c->firedAt.size(), 3u) << "one long frame covers three instants";
    Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_EQ(c->firedAt.size(), 3u) << "paused time fires nothing";
}

TEST_F(InvokeTest, CancelOneOrAllAndAskWhatIsPending) {
    Caller* c = MakeCaller();
    int named = 0;
    c->Invoke(&Caller::Fire, 1.0f);
    c->InvokeRepeating(&Caller::Other, 0.0f, 0.5f);
    c->Invoke(
        "named", [&] { ++named; }, 0.2f);
    EXPECT_TRUE(c->IsInvoking(&Caller::Fire));
    EXPECT_TRUE(c->IsInvoking("named"));
    c->CancelInvoke(&Caller::Fire);
    EXPECT_FALSE(c->IsInvoking(&Caller::Fire));
    // Cancelling Fire leaves the named call and the repeating Other in place, so the question
    // without an argument still answers yes.
    EXPECT_TRUE(c->IsInvoking());
    Step(60);
    EXPECT_TRUE(c->firedAt.empty());
    EXPECT_EQ(named, 1);
    EXPECT_FALSE(c->IsInvoking("named")) << "a single call is done once fired";
    EXPECT_EQ(c->other, 3);  // at 0, 0.5 and 1.0
    // Without an argument this ends whatever is pending, here the repeating Other, so its count
    // stays at 3 for the next second.
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    Step(60);
    EXPECT_EQ(c->other, 3);
}

TEST_F(InvokeTest, DestroyCancelsAndTinyRatesAreRaised) {
    Caller* c = MakeCaller();
    c->InvokeRepeating(&Caller::Other, 0.0f, 0.1f);
    Object::Destroy(c);
    Step(30);  // would crash or fire on a freed component if not cancelled
    ScopedLogCapture log;
    Caller* d = MakeCaller();
    // With a rate of zero the next instant would never move past the current time, and catching up
    // within one frame could not end. The bound of 20 leaves the exact minimum open.
    d->InvokeRepeating(&Caller::Other, 0.0f, 0.0f);
    Step();
    EXPECT_TRUE(log->Contains("raised to the minimum"));
    EXPECT_LE(d->other, 20);
}

}  // namespace
}  // namespace platform::test
