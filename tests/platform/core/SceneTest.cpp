/*
 * Tests scene changes and the building of objects from templates. A scene is a registered name
 * with a function that creates its objects; loading it destroys the objects of the old scene
 * except those marked to survive. LoadScene waits for the end of the frame, LoadSceneAsync can be
 * held back until it is allowed to finish, and LoadSceneNow acts at once. Recorder components
 * write their lifecycle calls into a shared journal, which shows the order of the steps.
 */
#include <gmock/gmock.h>

#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The builder notes the scene's name and places one Recorder, whose journal lines begin
        // with the object's name, so "MenuRoot.Awake" can only come from this scene.
        SceneManager::RegisterScene("Menu", [this](Scene s) {
            built.push_back(s.name());
            GameObject::Create("MenuRoot")->AddComponent<Recorder>(&journal, false);
        });
        SceneManager::RegisterScene("Prison", [this](Scene s) {
            built.push_back(s.name());
            GameObject::Create("PrisonRoot")->AddComponent<Recorder>(&journal, false);
        });
    }
    // The builders capture this fixture and are held by a static registry, so they have to be
    // unregistered before the fixture is gone.
    void TearDown() override {
        SceneManager::UnregisterScene("Menu");
        SceneManager::UnregisterScene("Prison");
        WorldTest::TearDown();
    }
    std::vector<std::string> built;
    std::vector<std::string> journal;
};

TEST_F(SceneTest, ASceneChangeKeepsSurvivorsAndDestroysTheRest) {
    ASSERT_TRUE(World::Instance().LoadSceneNow("Menu"));
    Ref<GameObject> survivor = GameObject::Create("Session");
    GameObject::Create("SessionChild", survivor->transform());
    // Only the root is marked; SessionChild must survive because it hangs below it.
    DontDestroyOnLoad(survivor.Get());
    // A Ref tests false once its object is destroyed, so it can be checked after the change, when
    // a raw pointer would dangle.
    Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
    ASSERT_TRUE(menuRoot);
    std::vector<std::string> changes;
    SceneManager::activeSceneChanged().Connect(
        [&](Scene from, Scene to) { changes.push_back(from.name() + "->" + to.name()); });

    SceneManager::LoadScene("Prison");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << "the change waits for frame end";
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Prison");
    EXPECT_FALSE(menuRoot);
    ASSERT_TRUE(survivor);
    // Survivors are moved out of the scene that ends and into one of their own.
    EXPECT_EQ(survivor->scene().name(), "DontDestroyOnLoad");
    EXPECT_NE(GameObject::Find("SessionChild"), nullptr);
    // The handler was connected after Menu had been loaded, so it sees this one change only.
    EXPECT_THAT(changes, ElementsAre("Menu->Prison"));
    EXPECT_EQ(GameObject::Find("PrisonRoot")->scene(), SceneManager::GetActiveScene());
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    World::Instance().LoadSceneNow("Menu");
    Step();
    // Drops what MenuRoot wrote while it woke, so the list at the end holds the change alone.
    journal.clear();
    auto load = SceneManager::LoadSceneAsync("Prison");
    ASSERT_TRUE(load);
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(journal.empty()) << "the held scene's objects have not woken";
    EXPECT_EQ(GameObject::Find("PrisonRoot"), nullptr);

    load->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Prison");
    // The old root is torn down before the new one wakes. There is no "PrisonRoot.Start" yet: it
    // belongs to a later frame.
    EXPECT_THAT(journal, ElementsAre("MenuRoot.OnDisable", "MenuRoot.OnDestroy", "PrisonRoot.Awake",
                                     "PrisonRoot.OnEnable"));
}

TEST_F(SceneTest, ARoutineCanAwaitABackgroundLoad) {
    struct Loader : Component {
        bool finished = false;
        Routine Load() {
            // The shared pointer lives in the coroutine frame and so keeps the operation alive
            // while the routine is suspended on it.
            std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Prison");
            co_await op;
            finished = true;
        }
    };
    World::Instance().LoadSceneNow("Menu");
    GameObject* session = GameObject::Create("Session");
    // Without this the session would be destroyed together with Menu, which would end the routine
    // before it could set finished.
    DontDestroyOnLoad(session);
    auto* loader = session->AddComponent<Loader>();
    loader->StartRoutine(loader->Load());
    Step(4);
    EXPECT_TRUE(loader->finished);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Prison");
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingChanges) {
    World::Instance().LoadSceneNow("Menu");
    ScopedLogCapture log;
    SceneManager::LoadScene("Nowhere");
    // The background form reports an unknown name by returning null, so a caller has to check the
    // pointer before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(log->Contains("Scene 'Nowhere' couldn't be loaded"));
}

// Puts the log's lines into the lifecycle journal, so the two can be read in one order.
class JournalSink : public LogSink {
public:
    explicit JournalSink(std::vector<std::string>* journal) : journal_(journal) {}
    void Write(LogLevel, std::string_view line) override {
        // Other log lines would break the exact list below. The test is on the start of the line,
        // since the level comes as a separate argument.
        if (line.starts_with("Scene ")) journal_->push_back(std::string(line));
    }

private:
    std::vector<std::string>* journal_;
};

TEST_F(SceneTest, EverySwitchLogsTheSceneBetweenTheOldScenesEndAndTheNewOnesStart) {
    auto sink = std::make_shared<JournalSink>(&journal);
    Log::AddSink(sink);
    World::Instance().LoadSceneNow("Menu");
    SceneManager::LoadScene("Prison");
    // MenuRoot starts during this frame and is torn down at its end, which is why its Start stands
    // before its OnDisable in the list. PrisonRoot wakes at the end too, and starts in the next
    // step.
    Step();
    auto load = SceneManager::LoadSceneAsync("Menu");
    Step(3);
    ASSERT_TRUE(load && load->isDone());
    SceneManager::LoadScene("Nowhere");
    Step();
    // The sink writes into the fixture's journal, so it must not stay registered beyond this test.
    Log::RemoveSink(sink);
    EXPECT_THAT(
        journal,
        ElementsAre("Scene loaded: Menu", "MenuRoot.Awake", "MenuRoot.OnEnable", "MenuRoot.Start",
                    "MenuRoot.OnDisable", "MenuRoot.OnDestroy", "Scene loaded: Prison",
                    "PrisonRoot.Awake", "PrisonRoot.OnEnable", "PrisonRoot.Start",
                    "PrisonRoot.OnDisable", "PrisonRoot.OnDestroy", "Scene loaded: Menu",
                    "MenuRoot.Awake", "MenuRoot.OnEnable", "MenuRoot.Start",
                    "Scene 'Nowhere' couldn't be loaded because it has not been "
                    "registered"));
}

TEST_F(SceneTest, InstantiateBuildsTheWholeCopyBeforeAnythingWakes) {
    // Each part's Awake sees every other part of the copy already there.
    struct Part : Component {
        explicit Part(std::vector<std::string>* j) : journal(j) {}
        void Awake() override {
            journal->push_back(
                gameObject()->name() + " sees " +
                std::to_string(transform()->root()->GetComponentsInChildren<Part>().size()));
        }
        std::vector<std::string>* journal;
    };
    std::vector<std::string> wakes;
    Template::Register(
        "Prisoners/Inmate", Template("Inmate", [&](GameObject& root) {
            root.AddComponent<Part>(&wakes);
            GameObject::Create("Hands", root.transform())->AddComponent<Part>(&wakes);
        }));
    const Template* inmate = Template::Find("Prisoners/Inmate");
    ASSERT_NE(inmate, nullptr);
    Transform* cell = GameObject::Create("Cell")->transform();
    cell->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*inmate, {12, 0, 3}, Transform::FromEuler({0, 90, 0}), cell);
    // The root wakes first and already counts Hands; had it woken as soon as its Part was added,
    // it would see 1. The copy's root gets "(Clone)" added to its name, the child keeps its own.
    EXPECT_THAT(wakes, ElementsAre("Inmate(Clone) sees 2", "Hands sees 2"));
    EXPECT_EQ(copy->transform()->parent(), cell);
    EXPECT_NEAR(copy->transform()->position().x, 12.0f, 1e-4f);
    // The position passed to Instantiate is in world space: x = 12 under a parent at x = 10 leaves
    // a local x of 2.
    EXPECT_NEAR(copy->transform()->localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(Template::Find("Prisoners/Nobody"), nullptr);
    EXPECT_EQ(Instantiate(Template()), nullptr);
    // The registered builder refers to wakes, a local of this test, so it has to go before the
    // test returns.
    Template::Unregister("Prisoners/Inmate");
}

}  // namespace
}  // namespace platform::test
