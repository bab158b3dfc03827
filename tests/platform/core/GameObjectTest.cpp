/*
 * Checks the object tree: how long objects and components live, how they are searched, and how
 * activity and sibling order follow the hierarchy. Ref handles show when a destroyed object is
 * really gone, because a raw pointer could not be tested after that. Destroy takes effect during a
 * later Step, while DestroyImmediate acts before it returns. Markers with labels make the order of
 * search results visible.
 */
#include <gmock/gmock.h>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

struct Marker : Component {
    explicit Marker(std::string l = {}) : label(std::move(l)) {}
    std::string label;
};
struct Other : Component {};

class GameObjectTest : public WorldTest {};

TEST_F(GameObjectTest, RefReadsNullAfterDeferredAndImmediateDestruction) {
    GameObject* deferred = GameObject::Create("deferred");
    GameObject* immediate = GameObject::Create("immediate");
    Ref<GameObject> deferredRef = deferred;
    // A handle to a component two levels below the destroyed object, which shows that destruction
    // reaches children and their components.
    Ref<Marker> childComponent =
        GameObject::Create("child", deferred->transform())->AddComponent<Marker>();
    Ref<GameObject> immediateRef = immediate;

    Object::Destroy(deferred);
    Object::Destroy(deferred);  // asking twice is harmless
    EXPECT_TRUE(deferredRef) << "still alive until the end of the frame";
    Object::DestroyImmediate(immediate);
    EXPECT_FALSE(immediateRef);
    Step();
    EXPECT_FALSE(deferredRef);
    EXPECT_FALSE(childComponent) << "children go with their parent";
    EXPECT_EQ(deferredRef, nullptr);

    // A reused slot does not revive an old handle.
    GameObject* fresh = GameObject::Create("fresh");
    // Whether or not the new object took over a freed slot, the old handle has to stay null while
    // a handle made from the new object is live.
    EXPECT_FALSE(deferredRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesTheObject) {
    GameObject* o = GameObject::Create("o");
    Ref<Marker> m = o->AddComponent<Marker>();
    Object::Destroy(m.Get());
    Step();
    EXPECT_FALSE(m);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    EXPECT_NE(o->transform(), nullptr);
    ScopedLogCapture log;
    // A transform cannot be removed on its own. The request is logged and refused, so the object
    // still has its transform afterwards.
    Object::DestroyImmediate(o->transform());
    EXPECT_TRUE(log->Contains("not allowed"));
    EXPECT_NE(o->transform(), nullptr);
}

TEST_F(GameObjectTest, DelayedDestroyWaitsScaledTime) {
    Ref<GameObject> o = GameObject::Create("o");
    Object::Destroy(o.Get(), 0.5f);
    // 29 steps are about 0.483 s and 31 are about 0.517 s, so the checks lie on both sides of 0.5
    // s without depending on the exact frame in between.
    Step(29);
    EXPECT_TRUE(o);
    Step(2);
    EXPECT_FALSE(o);
}

// root ─┬─ a ─── a1
//       └─ b (inactive) ─── b1
TEST_F(GameObjectTest, ComponentsInChildrenAreDepthFirstInLayoutOrder) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Marker>("root");
    GameObject* a = GameObject::Create("a", root->transform());
    a->AddComponent<Marker>("a");
    GameObject* b = GameObject::Create("b", root->transform());
    b->AddComponent<Marker>("b");
    GameObject::Create("a1", a->transform())->AddComponent<Marker>("a1");
    GameObject::Create("b1", b->transform())->AddComponent<Marker>("b1");
    // Added after the child a1 already exists, yet expected before it: an object's own components
    // come ahead of those of its children.
    a->AddComponent<Marker>("a-second");
    // Switching b off hides its whole branch from the default search, b1 included, although b1's
    // own flag is still on. Passing true brings both back.
    b->SetActive(false);

    auto labels = [](const std::vector<Marker*>& ms) {
        std::vector<std::string> out;
        for (auto* m : ms) out.push_back(m->label);
        return out;
    };
    EXPECT_THAT(labels(root->GetComponentsInChildren<Marker>()),
                ElementsAre("root", "a", "a-second", "a1"));
    EXPECT_THAT(labels(root->GetComponentsInChildren<Marker>(true)),
                ElementsAre("root", "a", "a-second", "a1", "b", "b1"));
    // The search upwards begins at the object itself, so b1 finds its own marker and not the one
    // on its parent b.
    EXPECT_EQ(b->transform()->GetChild(0)->GetComponentInParent<Marker>()->label, "b1");
    EXPECT_EQ(root->transform()->Find("b/b1")->gameObject()->name(), "b1");
    EXPECT_EQ(root->transform()->Find("a/zz"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), nullptr);
}

TEST_F(GameObjectTest, FindByNameTagAndType) {
    GameObject* guard = GameObject::Create("Guard");
    guard->SetTag("Player");
    guard->AddComponent<Other>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("Player");
    hidden->AddComponent<Other>();
    hidden->SetActive(false);
    GameObject::Create("Cell");

    EXPECT_EQ(GameObject::Find("Guard"), guard);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "finding by name sees active objects only";
    EXPECT_EQ(GameObject::FindWithTag("Player"), guard);
    // Guard and Hidden share the tag and the component type, so a count of 1 means that the
    // inactive one was left out. The type search includes it when asked with true.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Other>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Other>(true).size(), 2u);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(guard->scene(), World::Instance().ActiveScene());
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    GameObject* other = GameObject::Create("other");
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag never changed. It was inactive through its parent alone, so moving it
    // under an active object is enough to make it active.
    child->transform()->SetParent(other->transform());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(child->transform()->parent(), other->transform());
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(GameObjectTest, SiblingOrderCanBeChanged) {
    GameObject* p = GameObject::Create("p");
    for (const char* n : {"x", "y", "z"}) GameObject::Create(n, p->transform());
    Transform* z = p->transform()->GetChild(2);
    // The order goes from x, y, z to z, x, y and back to x, y, z, so index 2 holds z again at the
    // end.
    z->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0)->name(), "z");
    EXPECT_EQ(z->GetSiblingIndex(), 0u);
    z->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2)->name(), "z");
}

}  // namespace
}  // namespace platform::test
