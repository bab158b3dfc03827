// The canvases and buttons the engine keeps for pointer rays and the bot, checked against a
// sweep of the whole world (what they stand in for) through the changes that can go wrong:
// components disabled, re-enabled and destroyed mid-frame, objects moved between canvases and
// reordered, scenes changed and held half-loaded.

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiQuery.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// What Canvas::AllInDrawOrder answers, worked out by searching every object.
std::vector<Canvas*> CanvasesBySearch() {
    std::vector<Canvas*> result;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) result.push_back(c);
    std::stable_sort(result.begin(), result.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return result;
}

// What UiQuery::FindButton answers, worked out by searching every object.
Button* ButtonBySearch(const std::string& name) {
    Button* inactive = nullptr;
    for (Button* b : GameObject::FindObjectsOfType<Button>(true)) {
        if (b->name() != name) continue;
        if (b->isActiveAndEnabled()) return b;
        if (!inactive) inactive = b;
    }
    return inactive;
}

std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
    std::vector<std::string> names;
    for (const Canvas* c : canvases) names.push_back(c->name());
    return names;
}

class UiRegistryTest : public UiTest {
protected:
    void TearDown() override {
        SceneManager::UnregisterScene("Menu");
        SceneManager::UnregisterScene("Day");
        UiTest::TearDown();
    }
};

TEST_F(UiRegistryTest, CanvasesOfOneOrderKeepHierarchyOrderThroughEveryChange) {
    Canvas* a = MakeCanvas("a");
    Canvas* b = MakeCanvas("b");
    Canvas* c = MakeCanvas("c");
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("a", "b", "c"));
    c->transform()->SetAsFirstSibling();
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("c", "a", "b"));
    a->SetSortingOrder(5);
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("c", "b", "a"))
        << "a new sorting order counts at once";
    b->SetEnabled(false);
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("c", "a"));
    b->SetEnabled(true);
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("c", "b", "a"))
        << "back on, it is back at its place in the hierarchy";
    // Moved under another canvas, it belongs to that canvas's tree and does not sort alone.
    c->transform()->SetParent(b->transform());
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("b", "a"));
    c->transform()->SetParent(nullptr);
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("b", "c", "a"));
    // A canvas that is switched off still makes the canvases below it part of its tree.
    b->SetEnabled(false);
    c->transform()->SetParent(b->transform());
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("a"));
    Object::DestroyImmediate(b->gameObject());
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("a"));
    Object::DestroyImmediate(a);
    EXPECT_TRUE(Canvas::AllInDrawOrder().empty());
}

// Changes made by a component in the middle of a frame are seen by a ray cast later in the
// same frame.
class MidFrame : public Component {
public:
    std::vector<std::string> seen;
    Ref<Canvas> hide, drop;
    Ref<GameObject> show;
    void Update() override {
        seen.push_back(Joined());
        if (hide) hide->SetEnabled(false);
        if (show) show->SetActive(true);
        if (drop) Object::Destroy(drop->gameObject());
        seen.push_back(Joined());
    }

private:
    static std::string Joined() {
        std::string names;
        for (const Canvas* c : Canvas::AllInDrawOrder()) names += c->name() + " ";
        return names;
    }
};

TEST_F(UiRegistryTest, ChangesInTheMiddleOfAFrameAreSeenAtOnce) {
    Canvas* hud = MakeCanvas("hud");
    Canvas* popup = MakeCanvas("popup", 1);
    Canvas* fader = MakeCanvas("fader", 2);
    fader->gameObject()->SetActive(false);
    auto* probe = GameObject::Create("probe")->AddComponent<MidFrame>();
    probe->hide = Ref<Canvas>(hud);
    probe->show = Ref<GameObject>(fader->gameObject());
    probe->drop = Ref<Canvas>(popup);
    Step();
    // A deferred destroy leaves the popup in place until the frame ends.
    EXPECT_THAT(probe->seen, ElementsAre("hud popup ", "popup fader "));
    probe->hide = {};
    probe->show = {};
    probe->drop = {};
    Step();
    EXPECT_THAT(probe->seen, ElementsAre("hud popup ", "popup fader ", "fader ", "fader "));
}

TEST_F(UiRegistryTest, ASceneChangeLeavesOnlyTheNewSceneAndTheSurvivors) {
    SceneManager::RegisterScene("Menu", [](Scene) { MakeCanvas("menu"); });
    SceneManager::RegisterScene("Day", [](Scene) { MakeCanvas("day"); });
    ASSERT_TRUE(World::Instance().LoadSceneNow("Menu"));
    Canvas* fader = MakeCanvas("fader", 9);
    DontDestroyOnLoad(fader->gameObject());
    Step();
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("menu", "fader"));

    auto load = SceneManager::LoadSceneAsync("Day");
    ASSERT_TRUE(load);
    load->SetAllowSceneActivation(false);
    Step(5);
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("menu", "fader"))
        << "a scene held back is not drawn yet";
    load->SetAllowSceneActivation(true);
    Step(2);
    EXPECT_THAT(Names(Canvas::AllInDrawOrder()), ElementsAre("day", "fader"));
    EXPECT_EQ(Names(Canvas::AllInDrawOrder()), Names(CanvasesBySearch()));
}

// A button that is held back with its scene is not found before the scene shows, not even as
// an inactive one.
TEST_F(UiRegistryTest, AButtonInAHeldSceneIsNotFound) {
    SceneManager::RegisterScene("Menu",
                                [this](Scene) { MakeButton("Go", MakeCanvas("m"), 0, 0, 9, 9); });
    SceneManager::RegisterScene("Day",
                                [this](Scene) { MakeButton("Next", MakeCanvas("d"), 0, 0, 9, 9); });
    ASSERT_TRUE(World::Instance().LoadSceneNow("Menu"));
    auto load = SceneManager::LoadSceneAsync("Day");
    ASSERT_TRUE(load);
    load->SetAllowSceneActivation(false);
    Step(5);
    EXPECT_NE(UiQuery::FindButton("Go"), nullptr);
    EXPECT_EQ(UiQuery::FindButton("Next"), nullptr);
    load->SetAllowSceneActivation(true);
    Step(2);
    EXPECT_EQ(UiQuery::FindButton("Go"), nullptr);
    EXPECT_NE(UiQuery::FindButton("Next"), nullptr);
}

// Random edits of a small UI, each followed by the questions the bot and the pointer ask; the
// kept answers must match a search of the whole world every time.
TEST_F(UiRegistryTest, KeptAnswersMatchAWorldSearchThroughRandomEdits) {
    std::mt19937 random(11);
    std::vector<Canvas*> canvases;
    std::vector<Button*> buttons;
    const std::string names[] = {"Play", "Close", "Back"};
    for (int i = 0; i < 5; ++i) canvases.push_back(MakeCanvas("canvas" + std::to_string(i), i % 2));
    for (int i = 0; i < 12; ++i)
        buttons.push_back(
            MakeButton(names[i % 3], canvases[static_cast<std::size_t>(i % 5)], 0, 0, 10, 10));
    auto pick = [&](auto& list) -> auto& {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
    };
    for (int edit = 0; edit < 400; ++edit) {
        const int what = std::uniform_int_distribution<int>(0, 8)(random);
        Canvas*& canvas = pick(canvases);
        Button*& button = pick(buttons);
        switch (what) {
            case 0:
                canvas->SetEnabled(!canvas->enabled());
                break;
            case 1:
                canvas->gameObject()->SetActive(!canvas->gameObject()->activeSelf());
                break;
            case 2: {
                // Under another canvas, or back to the root.
                Canvas* other = pick(canvases);
                const bool loop =
                    other == canvas || other->transform()->IsChildOf(canvas->transform());
                canvas->transform()->SetParent(loop ? nullptr : other->transform());
                break;
            }
            case 3:
                canvas->SetSortingOrder(std::uniform_int_distribution<int>(0, 2)(random));
                break;
            case 4:
                canvas->transform()->SetAsFirstSibling();
                break;
            case 5:
                button->gameObject()->SetActive(!button->gameObject()->activeSelf());
                break;
            case 6:
                button->SetEnabled(!button->enabled());
                break;
            case 7:
                // Moved to another canvas.
                button->transform()->SetParent(pick(canvases)->transform());
                break;
            case 8:
                // Destroyed and made again somewhere else, under the same name.
                if (edit % 2 == 0) {
                    const std::string name = button->name();
                    Object::DestroyImmediate(button->gameObject());
                    button = MakeButton(name, pick(canvases), 0, 0, 10, 10);
                } else {
                    // Whatever lies under it goes with it; new ones stand in for them.
                    const Transform* gone = canvas->transform();
                    auto under = [&](const Component* c) {
                        return c->transform() == gone || c->transform()->IsChildOf(gone);
                    };
                    std::vector<bool> lostCanvas, lostButton;
                    for (const Canvas* c : canvases) lostCanvas.push_back(under(c));
                    for (const Button* b : buttons) lostButton.push_back(under(b));
                    Object::DestroyImmediate(canvas->gameObject());
                    for (std::size_t i = 0; i < canvases.size(); ++i)
                        if (lostCanvas[i])
                            canvases[i] = MakeCanvas("canvas" + std::to_string(100 + edit + i));
                    for (std::size_t i = 0; i < buttons.size(); ++i)
                        if (lostButton[i])
                            buttons[i] = MakeButton(names[i % 3], canvases[i % 5], 0, 0, 10, 10);
                }
                break;
        }
        if (edit % 7 == 0) Step();
        ASSERT_EQ(Canvas::AllInDrawOrder(), CanvasesBySearch()) << "after edit " << edit;
        for (const std::string& name : names)
            ASSERT_EQ(UiQuery::FindButton(name), ButtonBySearch(name))
                << name << " after edit " << edit;
    }
}

}  // namespace
}  // namespace platform::test
