/*
 * Starts tweens on real objects, steps whole frames and checks the values they write, their
 * handles and their callbacks. A tween is created with a target and a duration, shaped by chained
 * setters on its handle, and moved in the frame's tween step until it completes, is killed or
 * loses its target. Tweens live in one shared list, stepped in creation order, so several tests
 * count the active ones or depend on who comes first. Engine::Reset empties that list between the
 * rounds of a table.
 */
#include "platform/animation/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

// One second of frames at the fixture's step.
constexpr int kSecond = 60;

class TweenTest : public WorldTest {
protected:
    Transform* MakeBox(const char* name = "Box") { return GameObject::Create(name)->transform(); }
};

// Fetches a component that a case's start function should have added. Callers use the result at
// once, so a missing one throws, which gtest reports as a failure, and no null pointer is
// followed.
template <class T>
T& The(GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) throw std::logic_error("the case did not add its component");
    return *component;
}

// Each kind of tween, on a fresh object: how to start it and which number it moves.
struct Kind {
    const char* name;
    // The start value is not passed to start: it is what the fresh object already holds, or what
    // the case fixes itself, and it serves to work out the halfway value.
    float from, to;
    std::function<TweenHandle(GameObject&, float to)> start;
    std::function<float(GameObject&)> read;
};

std::vector<Kind> Kinds() {
    return {
        {"LocalMove", 1.0f, 5.0f,
         [](GameObject& o, float to) {
             // The y and z targets equal the position given by the test, so x alone moves.
             return Tweens::LocalMove(o.transform(), {to, 2.0f, 3.0f}, 1.0f);
         },
         [](GameObject& o) { return o.transform()->localPosition().x; }},
        {"Scale", 1.0f, 3.0f,
         [](GameObject& o, float to) { return Tweens::Scale(o.transform(), glm::vec3(to), 1.0f); },
         [](GameObject& o) { return o.transform()->localScale().y; }},
        {"Fade group", 1.0f, 0.0f,
         [](GameObject& o, float to) {
             return UiTweens::Fade(o.AddComponent<CanvasGroup>(), to, 1.0f);
         },
         [](GameObject& o) { return The<CanvasGroup>(o).alpha(); }},
        {"Fade graphic", 1.0f, 0.25f,
         [](GameObject& o, float to) { return UiTweens::Fade(o.AddComponent<Image>(), to, 1.0f); },
         [](GameObject& o) { return The<Image>(o).color().a; }},
        {"Float", 2.0f, 10.0f,
         [](GameObject& o, float to) {
             // The object's name serves as storage for the number. Six decimals from to_string are
             // finer than the 1e-4 tolerance, and a whole end value such as 10 reads back exactly.
             return Tweens::Float(&o, 2.0f, to, 1.0f,
                                  [&o](float v) { o.SetName(std::to_string(v)); });
         },
         [](GameObject& o) { return std::stof(o.name()); }},
    };
}

TEST_F(TweenTest, EveryKindPassesHalfwayAndLandsExactlyOnItsTarget) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Engine::Reset();
        GameObject* object = GameObject::CreateUI("1");
        object->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        // Linear is needed for the halfway check. The default ease would put LocalMove at 4 after
        // half the time, not at the mean of 3.
        TweenHandle tween = kind.start(*object, kind.to).SetEase(Ease::Linear);
        Step(kSecond / 2);
        EXPECT_NEAR(kind.read(*object), (kind.from + kind.to) / 2, 1e-4f);
        EXPECT_TRUE(tween.IsActive());
        Step(kSecond / 2);
        // Compared exactly: the last step has to write the target itself and not a sum that comes
        // close to it.
        EXPECT_EQ(kind.read(*object), kind.to);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, MoveWorksInWorldSpaceUnderAParent) {
    Transform* parent = MakeBox("Parent");
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    parent->SetLocalScale(glm::vec3(2.0f));
    parent->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Transform* child = MakeBox("Child");
    child->SetParent(parent, false);
    // The parent is shifted, scaled and turned, so writing these numbers as a local position would
    // put the child somewhere else.
    Tweens::Move(child, {4.0f, 1.0f, -3.0f}, 0.5f);
    Step(kSecond / 2);
    glm::vec3 at = child->position();
    EXPECT_NEAR(at.x, 4.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, -3.0f, 1e-4f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EaseShapesTheProgressAndDefaultsToOutQuad) {
    Transform* plain = MakeBox();
    Transform* eased = MakeBox();
    Tweens::LocalMove(plain, {1.0f, 0.0f, 0.0f}, 1.0f);
    Tweens::LocalMove(eased, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::InCubic);
    // At half time OutQuad gives 1 - 0.5² = 0.75 and InCubic gives 0.5³ = 0.125.
    Step(kSecond / 2);
    EXPECT_NEAR(plain->localPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(eased->localPosition().x, 0.125f, 1e-4f);
}

TEST_F(TweenTest, LoopsCountWholePasses) {
    // At 60 frames to a pass, 105 frames are 1.75 passes. Yoyo is then on its way back at 1 - 0.75
    // = 0.25, and Restart is at 0.75. For the endless ones, 705 frames are 11.75 passes: eleven
    // are complete, so the twelfth runs backwards and gives 0.25.
    const struct {
        const char* name;
        int loops;
        LoopType type;
        // On the way back the progress is mirrored before the ease is applied. At 75 frames the
        // second pass is at 0.25, so InQuad is read at 0.75 and gives 0.5625; easing the return
        // pass afresh would give 0.9375.
        Ease ease;
        int frames;
        float expected;
        bool active;
    } cases[] = {
        {"yoyo on its way back", 2, LoopType::Yoyo, Ease::Linear, 105, 0.25f, true},
        {"yoyo back home", 2, LoopType::Yoyo, Ease::Linear, 120, 0.0f, false},
        {"yoyo plays its ease backwards", 2, LoopType::Yoyo, Ease::InQuad, 75, 0.5625f, true},
        {"three yoyo passes end out", 3, LoopType::Yoyo, Ease::Linear, 180, 1.0f, false},
        {"restart jumps back", 2, LoopType::Restart, Ease::Linear, 105, 0.75f, true},
        {"restart ends out", 2, LoopType::Restart, Ease::Linear, 120, 1.0f, false},
        {"yoyo for ever", -1, LoopType::Yoyo, Ease::Linear, 705, 0.25f, true},
        {"restart for ever", -1, LoopType::Restart, Ease::Linear, 645, 0.75f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Transform* box = MakeBox();
        box->SetLocalPosition({0.0f, 0.0f, 0.0f});
        TweenHandle tween = Tweens::LocalMove(box, {1.0f, 0.0f, 0.0f}, 1.0f)
                                .SetEase(c.ease)
                                .SetLoops(c.loops, c.type);
        Step(c.frames);
        if (c.active) {
            EXPECT_NEAR(box->localPosition().x, c.expected, 1e-4f);
        } else {
            EXPECT_EQ(box->localPosition().x, c.expected) << "the last pass ends exactly";
        }
        EXPECT_EQ(tween.IsActive(), c.active);
    }
}

TEST_F(TweenTest, OnCompleteRunsOnceAfterTheLastLoop) {
    Transform* box = MakeBox();
    int completed = 0;
    // Starts at a value the tween does not produce, so the 0 expected later can only come from the
    // callback.
    float xAtCompletion = -1.0f;
    Tweens::LocalMove(box, {1.0f, 0.0f, 0.0f}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completed;
        xAtCompletion = box->localPosition().x;
    });
    Step(kSecond / 2);
    EXPECT_EQ(completed, 0) << "not after the first pass";
    Step(kSecond / 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(xAtCompletion, 0.0f) << "the end value is set before the callback";
    // Another second shows that a finished tween does not call back again.
    Step(kSecond);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsAndSkipsTheCallback) {
    Transform* box = MakeBox();
    int completed = 0;
    TweenHandle tween =
        Tweens::LocalMove(box, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completed;
        });
    Step(kSecond / 2);
    tween.Kill();
    float x = box->localPosition().x;
    Step(kSecond);
    EXPECT_EQ(box->localPosition().x, x);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsActive());
    // A handle of an ended tween does nothing.
    tween.SetEase(Ease::OutBack).SetLoops(3).SetDelay(1.0f).OnComplete([&] { ++completed; });
    tween.Kill(true);
    Step(kSecond);
    EXPECT_EQ(completed, 0);
    // A handle that was not given a tween counts as ended.
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, KillWithCompleteSetsTheEndValueAndCallsBack) {
    const struct {
        const char* name;
        int loops;
        LoopType type;
        float expected;
    } cases[] = {
        {"one pass", 1, LoopType::Restart, 4.0f},
        {"an even yoyo ends where it began", 2, LoopType::Yoyo, 0.0f},
        {"an odd yoyo ends at the target", 3, LoopType::Yoyo, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Transform* box = MakeBox();
        int completed = 0;
        // Still in its delay: the start values are read at the kill.
        TweenHandle tween = Tweens::LocalMove(box, {4.0f, 0.0f, 0.0f}, 1.0f)
                                .SetLoops(c.loops, c.type)
                                .SetDelay(1.0f)
                                .OnComplete([&] { ++completed; });
        // Ten frames are a sixth of the one-second delay, so no pass has begun. The end value must
        // come from the loop count and type: an even number of yoyo passes leads back to the start
        // at 0, an odd number to 4.
        Step(10);
        tween.Kill(true);
        EXPECT_EQ(box->localPosition().x, c.expected);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenTheTweenStarts) {
    Transform* box = MakeBox();
    Tweens::LocalMove(box, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(kSecond / 4);
    EXPECT_EQ(box->localPosition().x, 0.0f);
    box->SetLocalPosition({6.0f, 0.0f, 0.0f});  // moved by something else during the delay
    // The first quarter second finishes the delay and the remaining half second is half the move,
    // from 6 towards 10, so 8. Start values read at creation would give 5.
    Step(kSecond / 4 + kSecond / 2);
    EXPECT_NEAR(box->localPosition().x, 8.0f, 1e-3f);
    Step(kSecond / 2);
    EXPECT_EQ(box->localPosition().x, 10.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    Transform* scaled = MakeBox("Scaled");
    Transform* unscaled = MakeBox("Unscaled");
    Tweens::LocalMove(scaled, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMove(unscaled, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Step(kSecond);
    EXPECT_EQ(scaled->localPosition().x, 0.0f);
    EXPECT_EQ(unscaled->localPosition().x, 1.0f);
    Time::SetTimeScale(2.0f);
    // Fifteen frames at double speed are half a second of scaled time. The frozen tween goes on
    // from zero without making up the paused second.
    Step(kSecond / 4);
    EXPECT_NEAR(scaled->localPosition().x, 0.5f, 1e-4f);
}

// Signed difference a − b in degrees, in −180..180.
float AngleBetween(float a, float b) {
    return std::remainder(a - b, 360.0f);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360TheEulerWay) {
    // From 350 to 10 degrees the short way is 20 degrees through 0, so half time is at yaw 0.
    // Interpolating the angles as numbers runs down through 340 degrees and is at 180 at half
    // time.
    const struct {
        RotateMode mode;
        float yawAtHalf;
        bool staysNearAhead;
    } cases[] = {{RotateMode::Fast, 0.0f, true}, {RotateMode::FastBeyond360, 180.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Engine::Reset();
        Transform* box = MakeBox();
        box->SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
        Tweens::LocalRotate(box, {0.0f, 10.0f, 0.0f}, 1.0f, c.mode).SetEase(Ease::Linear);
        float leastAhead = 1.0f;  // smallest forward.z seen: cos of the widest turn from +z
        for (int frame = 1; frame <= kSecond; ++frame) {
            Step();
            leastAhead = std::min(leastAhead, box->forward().z);
            if (frame == kSecond / 2) {
                EXPECT_NEAR(AngleBetween(box->localEulerAngles().y, c.yawAtHalf), 0.0f, 0.05f);
            }
        }
        if (c.staysNearAhead) {
            // The short way turns at most 10 degrees away from +z; the extra half degree is
            // tolerance.
            EXPECT_GT(leastAhead, std::cos(glm::radians(10.5f)));
        } else {
            EXPECT_LT(leastAhead, -0.99f) << "passes behind";
        }
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped before comparing with 1.
        float landed = glm::dot(box->localRotation(), Transform::FromEuler({0.0f, 10.0f, 0.0f}));
        EXPECT_NEAR(std::abs(landed), 1.0f, 1e-6f);
    }
}

TEST_F(TweenTest, Beyond360SpinsWholeTurns) {
    Transform* box = MakeBox();
    Tweens::LocalRotate(box, {0.0f, 720.0f, 0.0f}, 2.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // The speed is 360 degrees per second: 90 after a quarter second, 360 after one second, and
    // 450, which reads as 90 again, after a quarter more.
    Step(kSecond / 4);
    EXPECT_NEAR(AngleBetween(box->localEulerAngles().y, 90.0f), 0.0f, 0.05f);
    Step(kSecond / 4 * 3);  // a full turn: a slerp to the same orientation would not move
    EXPECT_NEAR(AngleBetween(box->localEulerAngles().y, 0.0f), 0.0f, 0.05f);
    Step(kSecond / 4);
    EXPECT_NEAR(AngleBetween(box->localEulerAngles().y, 90.0f), 0.0f, 0.05f);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Transform* a = MakeBox("A");
    Transform* b = MakeBox("B");
    int completed = 0;
    TweenHandle move =
        Tweens::LocalMove(a, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completed; });
    TweenHandle scale = Tweens::Scale(a, glm::vec3(2.0f), 1.0f).OnComplete([&] { ++completed; });
    TweenHandle other = Tweens::LocalMove(b, {1.0f, 0.0f, 0.0f}, 1.0f);
    Step(5);
    // Kill by target returns how many tweens it ended. With true it also writes their end values
    // and runs their callbacks, and the tween on B is left alone.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(a->localPosition().x, 1.0f);
    EXPECT_EQ(a->localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    EXPECT_EQ(Tweens::Kill(a), 0) << "nothing left on A";
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, TweensOfADestroyedTargetDieSilently) {
    GameObject* panel = GameObject::CreateUI("Panel");
    Image* image = panel->AddComponent<Image>();
    int completed = 0;
    // One tween is bound to a component and the other to the transform, so both kinds of target
    // are seen to end with the object.
    TweenHandle fade = UiTweens::Fade(image, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    TweenHandle move = Tweens::LocalMove(panel->transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    Step(5);
    Object::Destroy(panel);
    // Destroy does not have to act at once, so the handles are checked after a frame has passed.
    Step();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    Step(kSecond);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(completed, 0);
    fade.Kill(true);  // the target is gone: nothing to complete
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ATargetDestroyedByAnEarlierCallbackInTheSameStepIsNotTouched) {
    Transform* trigger = MakeBox("Trigger");
    GameObject* victim = GameObject::Create("Victim");
    // This tween is made first and so is stepped first. On its last frame the callback destroys
    // the victim just before the second tween's turn, and that tween must notice before it writes
    // a scale.
    Tweens::LocalMove(trigger, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete([victim] {
        Object::DestroyImmediate(victim);
    });
    TweenHandle doomed = Tweens::Scale(victim->transform(), glm::vec3(3.0f), 1.0f);
    Step(kSecond);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ACompletionCallbackMayStartAndKillTweens) {
    Transform* box = MakeBox();
    Transform* other = MakeBox("Other");
    // Declared ahead of the first tween because its callback refers to both handles. The victim is
    // assigned only after the callback is registered, which works because the callback runs frames
    // later.
    TweenHandle back;
    TweenHandle victim;
    Tweens::LocalMove(box, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        back = Tweens::LocalMove(box, {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
        victim.Kill();
    });
    // Made after the first tween, so it is stepped after the callback in the same frame.
    victim = Tweens::LocalMove(other, {1.0f, 0.0f, 0.0f}, 2.0f).SetEase(Ease::Linear);
    // Stops one frame short of completion, so the next single step contains the callback and both
    // of its effects.
    Step(kSecond / 2 - 1);
    float otherBefore = other->localPosition().x;
    Step();
    EXPECT_EQ(box->localPosition().x, 1.0f) << "the new tween starts on the next frame";
    EXPECT_EQ(other->localPosition().x, otherBefore) << "killed before its turn in the step";
    EXPECT_TRUE(back.IsActive());
    // The finished tween and the killed one are both gone from the count, leaving the one started
    // in the callback.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    Step(kSecond / 4);
    EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-4f);
    Step(kSecond / 4);
    EXPECT_EQ(box->localPosition().x, 0.0f);
}

// The final setter runs while its own tween is being completed; what it kills must not take
// that tween out from under it (the sanitizer build sees the use after free).
TEST_F(TweenTest, AFinalSetterMayKillOtherTweens) {
    GameObject* owner = GameObject::Create("Owner");
    Transform* other = MakeBox("Other");
    TweenHandle otherTween = Tweens::LocalMove(other, {1.0f, 0.0f, 0.0f}, 1.0f);
    std::vector<float> values;
    int completed = 0;
    TweenHandle tween = Tweens::Float(owner, 0.0f, 1.0f, 1.0f, [&](float v) {
                            values.push_back(v);
                            Tweens::Kill(other);
                        }).OnComplete([&] { ++completed; });
    // Completing before any frame has run calls the setter once, with the end value; no start
    // value is sent first.
    tween.Kill(true);
    EXPECT_EQ(values, std::vector<float>{1.0f});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(otherTween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStep) {
    Transform* box = MakeBox();
    int completed = 0;
    // With no duration there is no progress to divide out, so the tween goes straight to its end.
    // It still waits for the tween step and does not act on creation.
    Tweens::Scale(box, glm::vec3(0.5f), 0.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(box->localScale(), glm::vec3(1.0f)) << "nothing happens before the tween step";
    Step();
    EXPECT_EQ(box->localScale(), glm::vec3(0.5f));
    EXPECT_EQ(completed, 1);
}

// Samples a value in Update and LateUpdate of each frame.
class Watcher : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    void Note(const char* when) {
        // Writes the scale with six decimals, which is the exact text the test compares.
        journal->push_back(std::string(when) + " " + std::to_string(transform()->localScale().x));
    }
};

TEST_F(TweenTest, TweensApplyAfterUpdateAndBeforeLateUpdate) {
    Transform* box = MakeBox();
    std::vector<std::string> journal;
    box->gameObject()->AddComponent<Watcher>()->journal = &journal;
    Step();  // Start
    journal.clear();
    // A zero duration puts the entire change into one frame, so Update still sees 1 and LateUpdate
    // already sees 2.
    Tweens::Scale(box, glm::vec3(2.0f), 0.0f);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Update 1.000000", "LateUpdate 2.000000"}));
}

TEST_F(TweenTest, ResetDropsEveryTweenAndOldHandles) {
    Transform* box = MakeBox();
    TweenHandle tween = Tweens::LocalMove(box, {1.0f, 0.0f, 0.0f}, 1.0f);
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(tween.IsActive());
    Transform* fresh = MakeBox();
    TweenHandle next = Tweens::LocalMove(fresh, {1.0f, 0.0f, 0.0f}, 1.0f);
    // The new tween is the first one after the reset. If handles were plain positions in the list,
    // the old handle would match it and this call would end it.
    tween.Kill();
    EXPECT_TRUE(next.IsActive()) << "an old handle never names a new tween";
}

}  // namespace
}  // namespace platform::test
