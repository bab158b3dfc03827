/*
 * Tests the animator on small controllers and clips built in memory. A controller holds
 * parameters, states and transitions; the animator plays the current state's clip, whose tracks
 * write to components and whose events call them, and the tests read those components back after
 * stepping frames. Within a frame, sampling comes before the events and before the hand-goal hook.
 * A state entered by a transition starts at time 0 and gains time only from the next frame, while
 * a state entered through Play() or as the first state already advances in its first frame. Many
 * expected numbers below rest on that difference.
 */
#include "platform/animation/Animator.h"
#include "platform/app/Engine.h"
#include "platform/app/Frame.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using State = const char*;

// Stands in for a UI group: an alpha with a float setter, and the fade's completion hook.
class Fader : public Component {
public:
    // Starts at -1, outside the 0 to 1 range that the clips write, so a value nobody has driven
    // can be told from a sampled one.
    float alpha = -1.0f;
    int completed = 0;
    // Copied inside the event, so it shows whether the track had already written its value when
    // the event was called.
    float alphaAtCompletion = -1.0f;
    void SetAlpha(float a) { alpha = a; }
    void OnFadeCompleted() {
        ++completed;
        alphaAtCompletion = alpha;
    }
};

// Half a second long, so 0.1 seconds of play is 0.2 of normalized time. The empty path addresses
// the animator's own object.
std::shared_ptr<AnimationClip> Ramp(const char* name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name, 0.5f);
    clip->AddTrack("", Bind::Property(&Fader::SetAlpha, "alpha"),
                   AnimationCurve::Linear(0.0f, from, 0.5f, to));
    return clip;
}

// Idle → (FadeOut) → FadeOut → at its end → Covered → (FadeIn) → FadeIn → at its end → Idle.
std::shared_ptr<AnimatorController> FadeController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("FadeOut");
    c->AddTrigger("FadeIn");
    auto fadeOut = Ramp("FadeOut", 0.0f, 1.0f);
    // The event sits at the very end of the clip, the same moment at which the exit time below
    // leaves the state, so it has to fire before the state is gone.
    fadeOut->AddEvent(AnimationEvent::Call(0.5f, &Fader::OnFadeCompleted, "OnFadeCompleted"));
    c->AddState("Idle");
    c->AddState("FadeOut", fadeOut);
    c->AddState("Covered");
    c->AddState("FadeIn", Ramp("FadeIn", 1.0f, 0.0f));
    c->AddTransition("Idle", "FadeOut").If("FadeOut");
    // An exit time without a condition: the transition is taken as soon as the clip has played
    // through once.
    c->AddTransition("FadeOut", "Covered").ExitTime(1.0f);
    c->AddTransition("Covered", "FadeIn").If("FadeIn");
    c->AddTransition("FadeIn", "Idle").ExitTime(1.0f);
    return c;
}

class AnimatorTest : public WorldTest {
protected:
    // Plain pointers into the world. They are of no use once the object is destroyed or
    // Engine::Reset() has run, so loops that reset build a new rig.
    struct Rig {
        GameObject* object;
        Fader* fader;
        Animator* animator;
    };

    // Each rig gets a controller of its own. The start state is Idle, the first one added.
    Rig MakeFader(std::string name = "Fader", Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(std::move(name), parent);
        Fader* f = o->AddComponent<Fader>();
        Animator* a = o->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(FadeController());
        return {o, f, a};
    }

    // Steps until the animator is in `state`, at most `limit` frames; returns the frames taken.
    int StepUntil(const Animator& a, State state, float step = kStep, int limit = 600) {
        // The step comes before the check, so at least one frame is run even when the animator is
        // already in the state.
        for (int frames = 1; frames <= limit; ++frames) {
            Step(1, step);
            if (a.IsInState(state)) return frames;
        }
        ADD_FAILURE() << "never reached " << state << ", stuck in " << a.currentStateName();
        return -1;
    }
};

TEST_F(AnimatorTest, FadeOutPlaysAndFiresItsEventOnceAtTheEndWhateverTheFrameStep) {
    // 0.1 lands on the clip's end after five frames, while 0.3 reaches 0.6 and a third reaches
    // about 0.67, both past the 0.5 seconds the clip lasts. The end value and the event must not
    // depend on hitting the end exactly.
    for (float step : {1.0f / 60.0f, 0.1f, 0.3f, 1.0f / 3.0f}) {
        SCOPED_TRACE(step);
        Engine::Reset();
        Rig r = MakeFader();
        Step(3, step);
        EXPECT_TRUE(r.animator->IsInState("Idle"));
        EXPECT_EQ(r.fader->alpha, -1.0f) << "Idle drives nothing";

        r.animator->SetTrigger("FadeOut");
        Step(1, step);
        ASSERT_TRUE(r.animator->IsInState("FadeOut"));
        // Entering the state has already sampled time 0, so the alpha has gone from -1 to 0 and
        // may only rise from here.
        float last = 0.0f;
        while (r.animator->IsInState("FadeOut")) {
            Step(1, step);
            EXPECT_GE(r.fader->alpha, last);
            last = r.fader->alpha;
        }
        EXPECT_TRUE(r.animator->IsInState("Covered"));
        EXPECT_EQ(r.fader->alpha, 1.0f) << "the last frame lands the end value, even past it";
        EXPECT_EQ(r.fader->completed, 1);
        EXPECT_EQ(r.fader->alphaAtCompletion, 1.0f) << "events fire after sampling";
        // More frames in Covered would show up an event that fires again once its clip is over.
        Step(60, step);
        EXPECT_EQ(r.fader->completed, 1);
        EXPECT_TRUE(r.animator->IsInState("Covered"));
    }
}

TEST_F(AnimatorTest, TriggersAreConsumedOnceAndSettingTwiceCountsOnce) {
    Rig r = MakeFader();
    r.animator->SetTrigger("FadeOut");
    // A trigger is a flag, not a counter. If the second call were counted, it would start another
    // fade as soon as the animator is back in Idle.
    r.animator->SetTrigger("FadeOut");
    StepUntil(*r.animator, "Covered");
    r.animator->SetTrigger("FadeIn");
    StepUntil(*r.animator, "Idle");
    EXPECT_EQ(r.fader->alpha, 0.0f);
    Step(120);
    EXPECT_TRUE(r.animator->IsInState("Idle")) << "the trigger was used up by the first fade";
    EXPECT_EQ(r.fader->completed, 1);
}

TEST_F(AnimatorTest, AnUnusedTriggerStaysSetUntilATransitionTakesItOrItIsReset) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "left set");
        Engine::Reset();
        Rig r = MakeFader();
        // Play() jumps straight to the state without needing a transition.
        r.animator->Play("Covered");
        r.animator->SetTrigger("FadeOut");  // nothing leaves Covered on FadeOut
        Step(30);
        EXPECT_TRUE(r.animator->IsInState("Covered"));
        if (reset) r.animator->ResetTrigger("FadeOut");
        r.animator->SetTrigger("FadeIn");
        StepUntil(*r.animator, "Idle");
        // One more frame is enough for Idle to act on a trigger still pending. Left set, FadeOut
        // starts the fade here; after the reset there is nothing to take.
        Step(1);
        EXPECT_EQ(r.animator->currentStateName(), reset ? "Idle" : "FadeOut");
    }
}

TEST_F(AnimatorTest, FloatAndBoolConditions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    c->AddBool("Grounded", true);
    c->AddState("Idle");
    c->AddState("Walk");
    c->AddState("Run");
    c->AddState("Fall");
    // This transition can be taken from whatever state is current, so the fall needs no transition
    // of its own from Idle, Walk and Run.
    c->AddAnyStateTransition("Fall").IfNot("Grounded");
    c->AddTransition("Fall", "Idle").If("Grounded");
    // Greater and Less share each threshold, and neither holds at the threshold itself, so a speed
    // of exactly 0.1 or 2.0 keeps the current state instead of flickering between two.
    c->AddTransition("Idle", "Walk").Greater("Speed", 0.1f);
    c->AddTransition("Walk", "Run").Greater("Speed", 2.0f);
    c->AddTransition("Walk", "Idle").Less("Speed", 0.1f);
    c->AddTransition("Run", "Walk").Less("Speed", 2.0f);
    Animator* a = GameObject::Create("legs")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);

    struct Case {
        float speed;
        bool grounded;
        State expected;  // after one frame
    };
    // The rows run in order on one animator, so each starts from the state the row before left.
    // Speed 2.5 gives Run only because the animator is already in Walk; the path from Idle goes
    // through Walk.
    const Case cases[] = {
        {0.1f, true, "Idle"},  // thresholds are strict
        {1.0f, true, "Walk"},  {2.0f, true, "Walk"},  {2.5f, true, "Run"},
        {2.5f, false, "Fall"}, {2.5f, false, "Fall"},  // held, not re-entered
        {0.0f, true, "Idle"},  {0.05f, true, "Idle"},
    };
    for (const Case& k : cases) {
        a->SetFloat("Speed", k.speed);
        a->SetBool("Grounded", k.grounded);
        Step();
        EXPECT_EQ(a->currentStateName(), k.expected)
            << "speed " << k.speed << (k.grounded ? " grounded" : " falling");
    }
    EXPECT_EQ(a->GetFloat("Speed"), 0.05f);
    EXPECT_TRUE(a->GetBool("Grounded"));
}

TEST_F(AnimatorTest, AnyStateConditionThatKeepsHoldingDoesNotRestartItsTarget) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Dead");
    c->AddState("Alive");
    c->AddState("Dying", std::make_shared<AnimationClip>("Dying", 1.0f));
    c->AddAnyStateTransition("Dying").If("Dead");
    Animator* a = GameObject::Create("prisoner")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    a->SetBool("Dead", true);
    // The first frame only enters Dying at time 0. The five after it add 0.5 seconds, half of the
    // one-second clip, although the condition holds in every one of them.
    Step(1, 0.1f);
    Step(5, 0.1f);
    EXPECT_TRUE(a->IsInState("Dying"));
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);

    // The controller is shared with the animator, not copied, so a transition added now takes part
    // in the next frame.
    c->AddAnyStateTransition("Dying").If("Dead").CanTransitionToSelf(true);
    Step(1, 0.1f);
    EXPECT_NEAR(a->normalizedTime(), 0.0f, 1e-5f) << "asked for: restarted";
}

TEST_F(AnimatorTest, ExitTimeBelowOneInALoopWaitsForTheNextPass) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddState("Loop", std::make_shared<AnimationClip>("Loop", 1.0f, true));
    c->AddState("Done");
    // Both must hold: the trigger is set and playback reaches the halfway point of a pass. With a
    // one-second clip those points are at 0.5, 1.5 and so on.
    c->AddTransition("Loop", "Done").If("Go").ExitTime(0.5f);
    Animator* a = GameObject::Create("looper")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    Step(7, 0.1f);  // 0.7: past this pass's exit point
    a->SetTrigger("Go");
    Step(7, 0.1f);  // 1.4
    EXPECT_TRUE(a->IsInState("Loop"));
    Step(1, 0.1f);  // 1.5
    EXPECT_TRUE(a->IsInState("Done"));
}

// Names each callback into a journal so the order of events can be checked.
class Journal : public Component {
public:
    std::vector<std::string> calls;
    void OnStart() { calls.push_back("start"); }
    void OnMid() { calls.push_back("mid"); }
    void OnEnd() { calls.push_back("end"); }
};

TEST_F(AnimatorTest, LoopingClipFiresEveryEventOncePerPassEvenAcrossLongFrames) {
    // The events are added latest first, so the calls can only come out in order of time if the
    // clip sorts them out itself.
    auto clip = std::make_shared<AnimationClip>("Pace", 0.25f, true);
    clip->AddEvent(AnimationEvent::Call(0.25f, &Journal::OnEnd, "OnEnd"));
    clip->AddEvent(AnimationEvent::Call(0.1f, &Journal::OnMid, "OnMid"));
    clip->AddEvent(AnimationEvent::Call(0.0f, &Journal::OnStart, "OnStart"));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pace", clip);

    // Each run starts from an empty world with a new journal. The controller is shared between
    // runs because it holds no playback position. The calls are returned as a copy, since the next
    // reset takes the journal away.
    auto run = [&](float step, int frames) {
        Engine::Reset();
        GameObject* o = GameObject::Create("pacer");
        Journal* j = o->AddComponent<Journal>();
        o->AddComponent<Animator>()->SetRuntimeAnimatorController(c);
        Step(frames, step);
        return j->calls;
    };
    // 0.3 s: the first pass, then the start of the second.
    EXPECT_THAT(run(0.3f, 1), ElementsAre("start", "mid", "end", "start"));
    const std::vector<std::string> fine = run(0.05f, 20);         // 1 s in 20 frames
    EXPECT_EQ(std::count(fine.begin(), fine.end(), "start"), 5);  // 0, .25, .5, .75, 1
    // At 0.1, 0.35, 0.6 and 0.85 seconds.
    EXPECT_EQ(std::count(fine.begin(), fine.end(), "mid"), 4);
    // At 0.25, 0.5, 0.75 and 1 second. The end of a pass and the start of the next fall on the
    // same instant and both fire.
    EXPECT_EQ(std::count(fine.begin(), fine.end(), "end"), 4);
    EXPECT_EQ(run(0.25f, 4), fine) << "the same second in long frames fires the same calls";
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTimeIsPaused) {
    Rig scaled = MakeFader("scaled");
    Rig unscaled = MakeFader("unscaled");
    unscaled.animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    Time::SetTimeScale(0.0f);
    scaled.animator->SetTrigger("FadeOut");
    unscaled.animator->SetTrigger("FadeOut");
    Step(60);
    EXPECT_TRUE(unscaled.animator->IsInState("Covered"));
    EXPECT_EQ(unscaled.fader->completed, 1);
    // Transitions are still taken while time stands still, so the scaled animator enters FadeOut
    // and samples its first value, but it gets no further than time 0.
    EXPECT_TRUE(scaled.animator->IsInState("FadeOut"));
    EXPECT_EQ(scaled.animator->normalizedTime(), 0.0f);
    EXPECT_EQ(scaled.fader->alpha, 0.0f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    auto c = std::make_shared<AnimatorController>();
    // The last argument is the state's own speed. With the animator at 0.5 the product is 2 × 0.5
    // = 1, so 0.3 seconds of frames move a one-second clip by 0.3.
    c->AddState("Run", std::make_shared<AnimationClip>("Run", 1.0f), 2.0f);
    Animator* a = GameObject::Create("runner")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    a->SetSpeed(0.5f);
    Step(3, 0.1f);
    EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-5f);
    a->SetSpeed(-1.0f);
    Step(3, 0.1f);
    EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-5f) << "negative speed stops, never rewinds";
}

TEST_F(AnimatorTest, AnimatorsOnInactiveObjectsOrDisabledDoNotAdvance) {
    // Three ways to stop an animator: its own object inactive, an ancestor inactive, or only the
    // component disabled while the object stays active.
    enum class Off { Self, Parent, Component };
    for (Off off : {Off::Self, Off::Parent, Off::Component}) {
        SCOPED_TRACE(static_cast<int>(off));
        Engine::Reset();
        GameObject* parent = GameObject::Create("Canvas");
        Rig r = MakeFader("Fader", parent->transform());
        r.animator->SetTrigger("FadeOut");
        Step(10);  // into FadeOut, a little way along
        ASSERT_TRUE(r.animator->IsInState("FadeOut"));
        // Both values are taken in the middle of the fade, so playing on or snapping back to the
        // start would change them.
        const float before = r.animator->normalizedTime();
        const float alpha = r.fader->alpha;
        auto set = [&](bool on) {
            if (off == Off::Self) r.object->SetActive(on);
            if (off == Off::Parent) parent->SetActive(on);
            if (off == Off::Component) r.animator->SetEnabled(on);
        };
        set(false);
        Step(60);
        EXPECT_EQ(r.animator->normalizedTime(), before);
        EXPECT_EQ(r.fader->alpha, alpha);
        EXPECT_EQ(r.fader->completed, 0);
        set(true);
        Step(1);
        EXPECT_GT(r.animator->normalizedTime(), before) << "resumes where it stopped";
        // The upper bound catches an animator that makes up for the 60 frames it missed instead of
        // continuing from where it stood.
        EXPECT_LT(r.animator->normalizedTime(), before + 0.1f);
    }
}

TEST_F(AnimatorTest, PlayEntersAStateAtANormalizedTime) {
    Rig r = MakeFader();
    r.animator->Play("FadeIn", 0.5f);
    Step(1, 0.1f);
    EXPECT_TRUE(r.animator->IsInState("FadeIn"));
    // 0.1 seconds are 0.2 of the half-second clip, so 0.5 becomes 0.7. The fade runs from 1 to 0,
    // which puts the alpha at 1 - 0.7 = 0.3.
    EXPECT_NEAR(r.animator->normalizedTime(), 0.7f, 1e-5f);
    EXPECT_NEAR(r.fader->alpha, 0.3f, 1e-5f);

    ScopedLogCapture log;
    r.animator->Play("Nowhere");
    EXPECT_TRUE(r.animator->IsInState("FadeIn"));
    EXPECT_TRUE(log->Contains("no such state"));
}

TEST_F(AnimatorTest, ParameterMistakesAreReportedAndChangeNothing) {
    Rig r = MakeFader();
    ScopedLogCapture log;
    // If this call set the trigger in spite of its type, the fade would begin within the 30 frames
    // below and the animator would leave Idle.
    r.animator->SetFloat("FadeOut", 1.0f);  // a trigger
    r.animator->SetTrigger("Fade");         // a typo
    Step(30);
    EXPECT_TRUE(r.animator->IsInState("Idle"));
    EXPECT_TRUE(log->Contains("'FadeOut': it is a trigger, not a float"));
    EXPECT_TRUE(log->Contains("'Fade': no such parameter"));

    // An animator without a controller has no parameters and no state: setting a trigger is
    // reported, stepping does nothing, and the state name stays empty.
    Animator* bare = GameObject::Create("bare")->AddComponent<Animator>();
    bare->SetTrigger("FadeOut");
    Step();
    EXPECT_TRUE(log->Contains("without a controller"));
    EXPECT_EQ(bare->currentStateName(), "");
}

TEST_F(AnimatorTest, CommonBindingsDriveTheirPropertyOnChildrenByPath) {
    GameObject* root = GameObject::Create("Door");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* overlay = GameObject::Create("Overlay", panel->transform());
    Transform* t = overlay->transform();

    struct Case {
        PropertyBinding binding;
        float value;
        std::function<float()> read;
    };
    // The readers look at the overlay only when called, after the step. The scale reader
    // multiplies x by z, so a value of 2 gives 4 only when both axes were written. The row for
    // Active comes last because it leaves the overlay inactive for the check after the loop.
    const Case cases[] = {
        {Bind::LocalPositionX(), 1.5f, [&] { return t->localPosition().x; }},
        {Bind::LocalPositionY(), -2.0f, [&] { return t->localPosition().y; }},
        {Bind::LocalPositionZ(), 3.0f, [&] { return t->localPosition().z; }},
        {Bind::LocalScale(), 2.0f, [&] { return t->localScale().x * t->localScale().z; }},
        {Bind::LocalScaleY(), 0.5f, [&] { return t->localScale().y; }},
        {Bind::LocalEulerY(), 90.0f, [&] { return t->localEulerAngles().y; }},
        {Bind::Active(), 0.4f, [&] { return overlay->activeSelf() ? 1.0f : 0.0f; }},
    };
    const float expected[] = {1.5f, -2.0f, 3.0f, 4.0f, 0.5f, 90.0f, 0.0f};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.binding.name());
        // A clip of length zero is a still pose, and one frame is enough to apply it.
        auto clip = std::make_shared<AnimationClip>("Pose", 0.0f);
        clip->AddTrack("Panel/Overlay", k.binding, AnimationCurve::Constant(k.value));
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Pose", clip);
        auto* a = root->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(c);
        Step();
        EXPECT_NEAR(k.read(), expected[i], 1e-4f);
        // The animator is removed at once so that the next case has only its own clip acting on
        // the overlay.
        Object::DestroyImmediate(a);
    }
    // An inactive child is still found, and shown again.
    auto show = std::make_shared<AnimationClip>("Show", 0.0f);
    // 0.5 counts as active, while the 0.4 used above does not. The overlay is inactive at this
    // point, so its path must be resolved without regard to whether the object is active.
    show->AddTrack("Panel/Overlay", Bind::Active(), AnimationCurve::Constant(0.5f));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", show);
    root->AddComponent<Animator>()->SetRuntimeAnimatorController(c);
    Step();
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(AnimatorTest, TracksWhoseTargetsAreGoneAreSkippedWithOneWarning) {
    Rig r = MakeFader("Door");
    GameObject* panel = GameObject::Create("Panel", r.object->transform());
    GameObject* knob = GameObject::Create("Knob", r.object->transform());
    Fader* knobFader = knob->AddComponent<Fader>();
    auto clip = std::make_shared<AnimationClip>("Swing", 1.0f, true);
    clip->AddTrack("Panel", Bind::LocalPositionX(), AnimationCurve::Linear(0, 0, 1, 1));
    clip->AddTrack("Knob", Bind::Property(&Fader::SetAlpha, "Fader.alpha"),
                   AnimationCurve::Constant(1.0f));
    clip->AddTrack("", Bind::Property(&Fader::SetAlpha, "Fader.alpha"),
                   AnimationCurve::Linear(0, 0, 1, 1));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Swing", clip);
    r.animator->SetRuntimeAnimatorController(c);

    ScopedLogCapture log;
    Step(3, 0.1f);
    // From here the path leads nowhere. Ten more frames follow, so a warning given on every frame
    // would spoil the count.
    Object::Destroy(panel);
    Step(10, 0.1f);
    // Here the object stays and only its component goes, which is a different message from the
    // missing Panel.
    Object::DestroyImmediate(knobFader);
    Step(10, 0.1f);
    EXPECT_EQ(log->Count(LogLevel::Warning), 2) << "one for Panel, one for Knob";
    EXPECT_TRUE(log->Contains("drives localPosition.x of 'Panel', which does not exist"));
    EXPECT_TRUE(log->Contains("drives Fader.alpha of 'Knob', which does not have it"));
    // 3 + 10 + 10 frames of 0.1 make 2.3 seconds, so the looping clip is 0.3 into its third pass.
    EXPECT_NEAR(r.fader->alpha, 0.3f, 1e-4f) << "the other tracks keep playing";
}

// Stands in for a second kind of component driven by a track.
class Dimmer : public Component {
public:
    float level = -1.0f;
    void SetLevel(float l) { level = l; }
};

// The animator keeps the component a track drives; it must let go of it and find the new one
// whenever the target's components change, and never drive a kept one of another type.
TEST_F(AnimatorTest, TheComponentATrackDrivesIsFoundAgainWhenItsObjectChanges) {
    GameObject* lamp = GameObject::Create("Lamp");
    GameObject* knob = GameObject::Create("Knob", lamp->transform());
    auto glow = std::make_shared<AnimationClip>("Glow", 1.0f, true);
    glow->AddTrack("", Bind::Property(&Fader::SetAlpha, "Fader.alpha"),
                   AnimationCurve::Linear(0, 0, 1, 1));
    glow->AddTrack("Knob", Bind::Property(&Fader::SetAlpha, "Fader.alpha"),
                   AnimationCurve::Constant(0.25f));
    auto dim = std::make_shared<AnimationClip>("Dim", 1.0f, true);
    // This track has the same position and path as the first one of Glow but drives another type.
    // A component remembered by track position alone would be the wrong one after the change of
    // state.
    dim->AddTrack("", Bind::Property(&Dimmer::SetLevel, "Dimmer.level"),
                  AnimationCurve::Constant(0.75f));
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Dim");
    c->AddState("Glow", glow);
    c->AddState("Dim", dim);
    c->AddTransition("Glow", "Dim").If("Dim");
    Fader* first = lamp->AddComponent<Fader>();
    Dimmer* dimmer = lamp->AddComponent<Dimmer>();
    Animator* animator = lamp->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(c);

    ScopedLogCapture log;
    // Knob has no Fader yet, so its track is skipped during these frames and gives the first of
    // the two warnings.
    Step(3, 0.1f);
    EXPECT_NEAR(first->alpha, 0.3f, 1e-4f);

    Fader* late = knob->AddComponent<Fader>();
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(late->alpha, 0.25f) << "a component added after the clip started";

    Object::DestroyImmediate(first);
    Step(1, 0.1f);  // the removed one is let go of, not reached through
    // The frame just before ran without a Fader on the lamp, which gives the second warning. The
    // clip kept its time meanwhile: 0.3, 0.4, 0.5, and then 0.6 when the replacement is first
    // driven.
    Fader* second = lamp->AddComponent<Fader>();
    Step(1, 0.1f);
    EXPECT_NEAR(second->alpha, 0.6f, 1e-4f) << "its replacement";

    animator->SetTrigger("Dim");
    // The first of these frames still moves Glow on to 0.7; after that only the Dimmer is driven.
    Step(2, 0.1f);
    ASSERT_TRUE(animator->IsInState("Dim"));
    EXPECT_FLOAT_EQ(dimmer->level, 0.75f) << "the same track of another clip, another type";
    EXPECT_NEAR(second->alpha, 0.7f, 1e-4f) << "left where the last Glow frame put it";
    EXPECT_EQ(log->Count(LogLevel::Warning), 2) << "one for each gap, said once";
    EXPECT_TRUE(log->Contains("drives Fader.alpha of 'Knob', which does not have it"));
    EXPECT_TRUE(log->Contains("drives Fader.alpha of 'Lamp', which does not have it"));
}

// Destroys its own object from an animation event.
class SelfDestruct : public Component {
public:
    // Static, because the component is gone by the time the test reads the count. The test has to
    // set it to 0 first.
    static inline int calls = 0;
    void Boom() {
        ++calls;
        // Must stay the last statement: the call destroys this component along with its object, so
        // no member may be touched afterwards.
        Object::DestroyImmediate(gameObject());
    }
};

TEST_F(AnimatorTest, AReceiverMayDestroyTheAnimatedObjectAtOnce) {
    SelfDestruct::calls = 0;
    auto clip = std::make_shared<AnimationClip>("Fuse", 0.2f);
    clip->AddEvent(AnimationEvent::Call(0.1f, &SelfDestruct::Boom, "Boom"));
    // Two events at the same time and two receivers on the object could make four calls. The first
    // one destroys the object, so the other three must not happen, neither for the second receiver
    // nor for the second event.
    clip->AddEvent(AnimationEvent::Call(0.1f, &SelfDestruct::Boom, "Boom again"));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fuse", clip);
    GameObject* bomb = GameObject::Create("bomb");
    bomb->AddComponent<SelfDestruct>();
    bomb->AddComponent<SelfDestruct>();
    bomb->AddComponent<Animator>()->SetRuntimeAnimatorController(c);
    Rig after = MakeFader("after");  // created later: stepped after the bomb in the same frame
    after.animator->Play("FadeIn");
    // The reference turns empty when the object is destroyed, which the plain pointer cannot show.
    Ref<GameObject> ref(bomb);

    Step(1, 0.15f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SelfDestruct::calls, 1) << "the second receiver and event died with the object";
    // The fade-in has played 0.15 of its 0.5 seconds, which is 0.3, so the alpha is 0.7. Losing an
    // animator in the middle of the frame did not make the next one miss its step.
    EXPECT_NEAR(after.fader->alpha, 0.7f, 1e-5f);
}

// Sets a trigger on another animator from an event at the start of its clip.
class Nudger : public Component {
public:
    Ref<Animator> other;
    void Nudge() {
        if (other) other->SetTrigger("FadeOut");
    }
};

TEST_F(AnimatorTest, AnimatorsStepInCreationOrder) {
    auto clip = std::make_shared<AnimationClip>("Nudge", 1.0f);
    // An event at time 0 fires in the very first frame, so the trigger is set during the frame
    // whose order is being tested.
    clip->AddEvent(AnimationEvent::Call(0.0f, &Nudger::Nudge, "Nudge"));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Nudge", clip);
    auto makeNudger = [&] {
        GameObject* n = GameObject::Create("nudger");
        Nudger* nudger = n->AddComponent<Nudger>();
        n->AddComponent<Animator>()->SetRuntimeAnimatorController(c);
        return nudger;
    };
    for (bool nudgerFirst : {true, false}) {
        SCOPED_TRACE(nudgerFirst ? "nudger first" : "nudged first");
        Engine::Reset();
        Nudger* nudger = nudgerFirst ? makeNudger() : nullptr;
        Rig target = MakeFader("nudged");
        // Creating the nudger only now puts it after its target in the step order.
        if (!nudger) nudger = makeNudger();
        nudger->other = target.animator;
        Step();
        // Stepped earlier in the frame, the nudger's trigger is seen by the target's step.
        EXPECT_EQ(target.animator->currentStateName(), nudgerFirst ? "FadeOut" : "Idle");
        // A trigger set too late for the first frame is taken in this one, so both orders end in
        // the same state.
        Step();
        EXPECT_TRUE(target.animator->IsInState("FadeOut"));
    }
}

// Journals where in the frame its callbacks run.
class FrameProbe : public Component {
public:
    // Must be set before the first frame, as the callbacks use it without a check.
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void Delayed() { journal->push_back("delayed call"); }
    void OnTick() { journal->push_back("animation event"); }
};

TEST_F(AnimatorTest, AnimationRunsAfterDelayedCallsAndBeforeTweens) {
    auto clip = std::make_shared<AnimationClip>("Tick", 1.0f);
    clip->AddEvent(AnimationEvent::Call(0.0f, &FrameProbe::OnTick, "OnTick"));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Tick", clip);
    std::vector<std::string> journal;
    GameObject* o = GameObject::Create("probe");
    FrameProbe* probe = o->AddComponent<FrameProbe>();
    probe->journal = &journal;
    o->AddComponent<Animator>()->SetRuntimeAnimatorController(c);
    probe->Invoke(&FrameProbe::Delayed, 0.0f);
    // The step captures the local journal by reference, so it has to be removed again before the
    // test returns.
    const int tweens = Frame::AddStep(FramePhase::Tweens, [&] { journal.push_back("tweens"); });
    Step();
    Frame::RemoveStep(tweens);
    EXPECT_THAT(journal,
                ElementsAre("Update", "delayed call", "animation event", "tweens", "LateUpdate"));
}

// Reaches for the point the clip has just moved the object to.
class Hands : public Component, public AnimatorIKReceiver {
public:
    int calls = 0;
    void OnAnimatorIK(Animator& animator) override {
        ++calls;
        // Read inside the hook, so the goal shows whether the clip's new position had already been
        // applied.
        const glm::vec3 p = transform()->localPosition();
        animator.SetIKPosition(Animator::IKGoal::LeftHand, p);
        // The weight of 2 is out of range on purpose, to see it brought down to 1.
        animator.SetIKPositionWeight(Animator::IKGoal::LeftHand, 2.0f);
        // The arguments are w, x, y, z, so this is a quaternion of length 2 along y, which
        // normalizes to y = 1.
        animator.SetIKRotation(Animator::IKGoal::RightHand, glm::quat(0.0f, 0.0f, 2.0f, 0.0f));
        animator.SetIKRotationWeight(Animator::IKGoal::RightHand, 0.25f);
    }
};

TEST_F(AnimatorTest, HandGoalsSetInTheHookAfterSamplingAreReadableAfterTheStep) {
    auto clip = std::make_shared<AnimationClip>("Reach", 1.0f);
    clip->AddTrack("", Bind::LocalPositionX(), AnimationCurve::Linear(0, 0, 1, 10));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Reach", clip);
    GameObject* guard = GameObject::Create("guard");
    Hands* hands = guard->AddComponent<Hands>();
    Animator* a = guard->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);

    Step(2, 0.1f);
    const auto& left = a->ikTarget(Animator::IKGoal::LeftHand);
    const auto& right = a->ikTarget(Animator::IKGoal::RightHand);
    EXPECT_EQ(hands->calls, 2);
    // The curve rises from 0 to 10 in one second, so two frames of 0.1 put x at 2. A hook that ran
    // before sampling would still see 1.
    EXPECT_NEAR(left.position.x, 2.0f, 1e-4f) << "this frame's pose, not the last";
    EXPECT_EQ(left.positionWeight, 1.0f) << "weights are clamped to [0, 1]";
    EXPECT_EQ(left.rotationWeight, 0.0f);
    EXPECT_NEAR(right.rotation.y, 1.0f, 1e-6f) << "rotations are kept normalized";
    EXPECT_EQ(right.rotationWeight, 0.25f);

    // With no receiver left to set them, the goals of the frame before must fall back to weight 0.
    hands->SetEnabled(false);
    Step(1, 0.1f);
    EXPECT_EQ(hands->calls, 2);
    EXPECT_EQ(a->ikTarget(Animator::IKGoal::LeftHand).positionWeight, 0.0f)
        << "goals last one frame";
}

TEST_F(AnimatorTest, HandGoalsDoNotOutliveTheControllerThatPosedThem) {
    auto c = std::make_shared<AnimatorController>();
    // The clip moves nothing; it is only there to give the animator a state, because the hand pass
    // runs only with one.
    c->AddState("Hold", std::make_shared<AnimationClip>("Hold", 1.0f));
    GameObject* guard = GameObject::Create("guard");
    guard->AddComponent<Hands>();
    Animator* a = guard->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    Step();
    ASSERT_EQ(a->ikTarget(Animator::IKGoal::LeftHand).positionWeight, 1.0f);

    // Without a state there is no hand pass, so nothing would clear the last one's goals.
    a->SetRuntimeAnimatorController(nullptr);
    Step();
    EXPECT_EQ(a->ikTarget(Animator::IKGoal::LeftHand).positionWeight, 0.0f);
    EXPECT_EQ(a->ikTarget(Animator::IKGoal::RightHand).rotationWeight, 0.0f);
}

// Notes each hand pass it is called in, under its label.
class NamedHands : public Component, public AnimatorIKReceiver {
public:
    NamedHands(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void OnAnimatorIK(Animator&) override { journal_->push_back(label_); }

private:
    // Borrowed from the test, which has to keep the vector alive for as long as frames are
    // stepped.
    std::vector<std::string>* journal_;
    std::string label_;
};

// The pass keeps its list of receivers between frames; it must follow receivers added,
// removed, switched off and on, in the order they sit on the object.
TEST_F(AnimatorTest, TheHandPassFollowsReceiversAddedAndRemovedAfterItFirstRan) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Hold", std::make_shared<AnimationClip>("Hold", 1.0f));
    GameObject* guard = GameObject::Create("guard");
    Animator* a = guard->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    std::vector<std::string> journal;
    // A frame with no receiver at all comes first, so an empty list is what the pass would wrongly
    // hold on to.
    Step();
    auto* left = guard->AddComponent<NamedHands>(&journal, "left");
    Step();
    auto* right = guard->AddComponent<NamedHands>(&journal, "right");
    // A receiver on a child object is not part of the pass, so "child" must never show up in the
    // journal.
    GameObject::Create("child", guard->transform())->AddComponent<NamedHands>(&journal, "child");
    Step();
    right->SetEnabled(false);
    Step();
    right->SetEnabled(true);
    // One receiver returns and the other disappears between the same two frames, so the list has
    // to take in both changes at once.
    Object::DestroyImmediate(left);
    Step();
    // Frame by frame: nothing, then left, then left and right, then left alone while right is
    // disabled, then right alone after left is destroyed.
    EXPECT_THAT(journal, ElementsAre("left", "left", "right", "left", "right"));
}

}  // namespace
}  // namespace platform::test
