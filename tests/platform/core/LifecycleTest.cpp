/*
 * Checks the order in which components get their callbacks and in which a frame runs its phases.
 * Recorder and the local components append names to a shared journal, which the tests compare with
 * an exact sequence. The journal is cleared between stages, so each comparison covers just the
 * calls since the last clear. Creating or activating an object can call back at once, while Start,
 * the updates, queued destruction and scene changes need a Step.
 */
#include <gmock/gmock.h>

#include "platform/app/Frame.h"
#include "platform/core/SceneManager.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public WorldTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CallbacksThroughActivationDeactivationDestroyAndSceneChange) {
    SceneManager::RegisterScene("Next", [this](Scene) {
        // With false as the second argument the recorder leaves Update and LateUpdate out of the
        // journal, which keeps the scene change sequence short.
        GameObject::Create("n")->AddComponent<Recorder>(&journal, false);
    });
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>(&journal);
    GameObject* b = GameObject::Create("b", a->transform());
    b->AddComponent<Recorder>(&journal);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

    journal.clear();
    // Each phase finishes for both objects before the next begins, so b.Start comes before
    // a.Update.
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                     "b.LateUpdate"));

    journal.clear();
    a->SetActive(false);
    Step();
    // Coming back gives OnEnable again but no second Awake, and the Step in between added no
    // updates for the inactive pair.
    a->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"));

    journal.clear();
    Object::Destroy(a);
    EXPECT_THAT(journal, IsEmpty()) << "Destroy waits for the end of the frame";
    // The objects still get a full frame of updates first. Disabling then runs from parent to
    // child and OnDestroy from child to parent.
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                     "a.OnDisable", "b.OnDisable", "b.OnDestroy", "a.OnDestroy"));

    journal.clear();
    GameObject::Create("old")->AddComponent<Recorder>(&journal, false);
    Step();
    journal.clear();
    SceneManager::LoadScene("Next");
    // The old scene is torn down before the new one is built. The new object wakes within this
    // Step but has to wait for the next one to get its Start.
    Step();
    EXPECT_THAT(journal, ElementsAre("old.OnDisable", "old.OnDestroy", "n.Awake", "n.OnEnable"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("n.Start"));
    // The registered function holds a pointer to this fixture, so it must not stay registered
    // after the test ends.
    SceneManager::UnregisterScene("Next");
}

TEST_F(LifecycleTest, FrameRunsItsStepsInOrder) {
    class Probe : public Component {
    public:
        explicit Probe(std::vector<std::string>* j) : j_(j) {}
        void Start() override {
            j_->push_back("Start");
            StartRoutine(Loop());
            // The rate equals one default frame, so the call comes due once in the measured frame.
            InvokeRepeating(
                "tick", [this] { j_->push_back("Invoke"); }, 0.0f, 1.0f / 60.0f);
        }
        void Update() override { j_->push_back("Update"); }
        void LateUpdate() override { j_->push_back("LateUpdate"); }
        void OnDestroy() override { j_->push_back("OnDestroy"); }

    private:
        Routine Loop() {
            for (;;) {
                co_await NextFrame();
                j_->push_back("Routine");
            }
        }
        std::vector<std::string>* j_;
    };
    const char* names[] = {"Input", "Physics", "Animation", "Tweens", "Render"};
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        // The names are indexed by phase, so they must follow the enum's order with one entry for
        // each phase.
        Frame::AddStep(static_cast<FramePhase>(p), [this, n = names[p]] { journal.push_back(n); });
    }
    GameObject* o = GameObject::Create("probe");
    o->AddComponent<Probe>(&journal);
    Step();
    // The first frame also contains Start, so it is discarded and the second one is compared.
    journal.clear();
    Step();
    Object::Destroy(o);
    EXPECT_THAT(journal, ElementsAre("Input", "Physics", "Update", "Routine", "Invoke", "Animation",
                                     "Tweens", "LateUpdate", "Render"));
    journal.clear();
    Step();
    EXPECT_EQ(journal.back(), "OnDestroy") << "the destroy queue runs after rendering";
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotEnableOrUpdate) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    GameObject* o = GameObject::Create("o", holder->transform());
    auto* r = o->AddComponent<Recorder>(&journal);
    // Disabled before it could ever wake. Once the holder is active, Awake comes regardless of the
    // enabled flag, while OnEnable, Start and the updates wait for SetEnabled(true).
    r->SetEnabled(false);
    EXPECT_THAT(journal, IsEmpty()) << "nothing wakes on an inactive object";
    holder->SetActive(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("o.Awake"));
    journal.clear();
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentDestroyedBeforeItsObjectWasEverActiveGetsNoOnDestroy) {
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&journal);
    // The recorder never had its Awake, so it gets no OnDestroy to match.
    Object::DestroyImmediate(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>* j) : j_(j) {}
        void Update() override {
            if (!spawned_) GameObject::Create("late")->AddComponent<Recorder>(j_);
            spawned_ = true;
        }

    private:
        std::vector<std::string>* j_;
        bool spawned_ = false;
    };
    GameObject::Create("spawner")->AddComponent<Spawner>(&journal);
    // The new object wakes in the middle of the update phase but gets neither Update nor
    // LateUpdate in that frame, since its Start has not run yet.
    Step();
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

}  // namespace
}  // namespace platform::test
