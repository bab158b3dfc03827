// The active camera, the light and the shapes in draw order come from the types' registries,
// not a world search; they must still answer what the search would: the first live one in
// hierarchy order (objects in scene order, depth first, then slot order on an object), with
// components on inactive objects, disabled components and other scenes left out.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/WorldShape.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

// The reference answer for main(): takes the search's results in the order they come and returns
// the first that is active and enabled. With no live one it returns nullptr, which main() must
// match too.
template <class T>
T* FirstLiveBySearch() {
    for (T* t : GameObject::FindObjectsOfType<T>())
        if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

// The reference draw order. Dead shapes go first, then a stable sort by layer keeps the search's
// order among equals: Floor 0, Guard1 1, Guard2 1, Wall 1 stay as the hierarchy has them. A plain
// sort could swap the three on layer 1.
std::vector<WorldShape*> ShapesBySearch() {
    std::vector<WorldShape*> shapes = GameObject::FindObjectsOfType<WorldShape>();
    std::erase_if(shapes, [](const WorldShape* s) { return !s->isActiveAndEnabled(); });
    std::stable_sort(shapes.begin(), shapes.end(), [](const WorldShape* a, const WorldShape* b) {
        return a->drawLayer() < b->drawLayer();
    });
    return shapes;
}

// Null becomes "none", so a step can expect no camera at all with the same string comparison.
std::string NameOf(const Component* c) {
    return c ? c->name() : "none";
}

std::vector<std::string> Names(const std::vector<WorldShape*>& shapes) {
    std::vector<std::string> names;
    for (const WorldShape* s : shapes) names.push_back(s->name());
    return names;
}

// Asks for inactive objects too, since steps look up Guards and HiddenWing while they are hidden.
// A missing name records a failure but does not stop the test, and callers use the result
// unchecked, so the name must exist when the step runs.
GameObject* Find(const std::string& name) {
    for (GameObject* o : GameObject::AllObjects(true))
        if (o->name() == name) return o;
    ADD_FAILURE() << "no object named " << name;
    return nullptr;
}

WorldShape* AddShape(GameObject* o, int layer) {
    WorldShape* shape = o->AddComponent<WorldShape>();
    shape->SetDrawLayer(layer);
    return shape;
}

class RenderedTypesOrderTest : public WorldTest {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Yard", [](Scene) {
            GameObject* overview = GameObject::Create("Overview");
            overview->AddComponent<Camera>();
            GameObject::Create("Sun")->AddComponent<DirectionalLight>();
            AddShape(GameObject::Create("Floor"), 0);
            // Three shapes share layer 1, two of them children of Guards, so their draw order
            // rests on the hierarchy alone.
            GameObject* guards = GameObject::Create("Guards");
            AddShape(GameObject::Create("Guard1", guards->transform()), 1);
            AddShape(GameObject::Create("Guard2", guards->transform()), 1);
            AddShape(GameObject::Create("Wall"), 1);
        });
        SceneManager::RegisterScene("Block", [](Scene) {
            // The hidden wing comes first and holds one of each type, so an answer that ignored an
            // inactive parent would pick InsideHidden over Corridor.
            GameObject* hidden = GameObject::Create("HiddenWing");
            hidden->SetActive(false);
            GameObject* inside = GameObject::Create("InsideHidden", hidden->transform());
            inside->AddComponent<Camera>();
            inside->AddComponent<DirectionalLight>();
            AddShape(inside, 0);
            GameObject* corridor = GameObject::Create("Corridor");
            corridor->AddComponent<Camera>();
            AddShape(corridor, 2);
            // Same layer as its parent's shape: depth first puts Corridor before Cell.
            AddShape(GameObject::Create("Cell", corridor->transform()), 2);
        });
    }
};

struct Change {
    const char* what;
    std::function<void()> act;
    const char* camera;  // the expected active camera's object, to pin the search itself
};

TEST_F(RenderedTypesOrderTest, RegistriesAnswerAsTheWorldSearchAcrossChanges) {
    auto& world = World::Instance();
    // The steps build on each other: each starts from the world the one before left, so moving or
    // removing one changes what later ones expect.
    const Change steps[] = {
        {"scene loaded", [&] { ASSERT_TRUE(world.LoadSceneNow("Yard")); }, "Overview"},
        {"a camera on a later root", [] { GameObject::Create("Follow")->AddComponent<Camera>(); },
         "Overview"},
        {"the first camera disabled",
         [] { Find("Overview")->GetComponent<Camera>()->SetEnabled(false); }, "Follow"},
        {"a camera moved in front",
         [] {
             GameObject* early = GameObject::Create("Early");
             early->AddComponent<Camera>();
             early->AddComponent<DirectionalLight>();
             // Early is created last but now stands first, so creation order and hierarchy order
             // disagree and only the latter gives the right camera and light.
             early->transform()->SetAsFirstSibling();
         },
         "Early"},
        {"its object hidden", [] { Find("Early")->SetActive(false); }, "Follow"},
        {"two cameras on one object, the first disabled",
         [] {
             // Both cameras report the name Follow, so the expected name cannot tell them apart;
             // the pointer comparison in the loop below does.
             GameObject* follow = Find("Follow");
             follow->AddComponent<Camera>();
             follow->GetComponent<Camera>()->SetEnabled(false);
         },
         "Follow"},
        {"moved under a group ahead of the shapes after it",
         [] { Find("Follow")->transform()->SetParent(Find("Guards")->transform()); }, "Follow"},
        {"a shape's layer raised, another disabled, a group hidden",
         [] {
             // Follow sits under Guards by now, so hiding the group takes its camera as well as
             // both guards' shapes. Overview's camera is still disabled, hence "none", and Floor
             // is the one shape left to draw.
             Find("Floor")->GetComponent<WorldShape>()->SetDrawLayer(3);
             Find("Wall")->GetComponent<WorldShape>()->SetEnabled(false);
             Find("Guards")->SetActive(false);
         },
         "none"},
        {"the group shown again, the first camera back",
         [] {
             // Follow's second camera comes back too, but Overview stands earlier in the scene and
             // wins.
             Find("Guards")->SetActive(true);
             Find("Overview")->GetComponent<Camera>()->SetEnabled(true);
         },
         "Overview"},
        {"deferred destroy, before the frame ends", [] { Object::Destroy(Find("Overview")); },
         "Overview"},
        {"deferred destroy, after the frame ends", [this] { Step(); }, "Follow"},
        {"a survivor, then another scene",
         [&] {
             // Keeper outlives the scene change with a light and a shape but no camera, so the
             // active camera must come from Block while Keeper's light and shape still count.
             GameObject* keeper = GameObject::Create("Keeper");
             keeper->AddComponent<DirectionalLight>();
             AddShape(keeper, 2);
             DontDestroyOnLoad(keeper);
             ASSERT_TRUE(world.LoadSceneNow("Block"));
         },
         "Corridor"},
        {"the hidden wing shown", [] { Find("HiddenWing")->SetActive(true); }, "InsideHidden"},
        {"destroyed at once", [] { Object::DestroyImmediate(Find("HiddenWing")); }, "Corridor"},
    };
    for (const Change& step : steps) {
        // An ASSERT inside a step returns from its lambda only, so the checks below still run. The
        // trace starts after the step and does not label failures raised within it.
        step.act();
        SCOPED_TRACE(step.what);
        EXPECT_EQ(NameOf(Camera::main()), step.camera);
        EXPECT_EQ(Camera::main(), FirstLiveBySearch<Camera>());
        EXPECT_EQ(DirectionalLight::main(), FirstLiveBySearch<DirectionalLight>());
        // Names are compared first for a readable message; the pointers after them prove that they
        // are the very same shapes.
        EXPECT_EQ(Names(WorldShape::AllInDrawOrder()), Names(ShapesBySearch()));
        EXPECT_EQ(WorldShape::AllInDrawOrder(), ShapesBySearch());
    }
    // Pins the final list itself, as the comparisons above would also pass if both sides were
    // wrong alike. All three shapes are on layer 2, so this is pure hierarchy order with the
    // survivor ahead of the loaded scene.
    EXPECT_THAT(Names(WorldShape::AllInDrawOrder()),
                ::testing::ElementsAre("Keeper", "Corridor", "Cell"));
}

// The same object holding two of a kind: slot order decides, as in a search.
TEST_F(RenderedTypesOrderTest, SlotOrderBreaksTiesOnOneObject) {
    GameObject* rig = GameObject::Create("Rig");
    Camera* first = rig->AddComponent<Camera>();
    Camera* second = rig->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Enabling the first camera again must put it back ahead of the second; the order in which
    // they were enabled does not count.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // Immediate destruction must show in the very next query, with no frame step between.
    Object::DestroyImmediate(first);
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace platform::test
