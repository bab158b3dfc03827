// GetComponent and GetComponents keep their answers per object; every change to the object's
// components must show in the next answer. Each case primes one type's answer, makes a change
// and compares both lookups with a plain dynamic_cast walk of the components.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Base is never added on its own in these tests, so each hit for it comes from a DerivedA or a
// DerivedB.
struct Base : Component {};
struct DerivedA : Base {};
// An interface beside Component: found by a cross-cast.
struct Tagged {
    virtual ~Tagged() = default;
};
// The Tagged part need not share an address with the Component part, so a lookup for Tagged has to
// hand back the pointer the cast produced, not the component's own address.
struct DerivedB : Base, Tagged {};
struct Other : Component {};
// Never added to an object here, so its right answer stays null and an empty list whatever
// changes.
struct Absent : Component {};
struct WideTransform : Transform {};

// The answers before any kept lookups: the first component that is a T, and all of them.
template <class T>
std::vector<T*> Walk(const GameObject& object) {
    std::vector<T*> result;
    // Going through the slots in order makes the front of the result the right answer for
    // GetComponent. A failed cast gives null and is skipped.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (T* t = dynamic_cast<T*>(object.ComponentAt(i))) result.push_back(t);
    return result;
}

struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
    std::function<void(GameObject&)> change;
    bool endFrame = false;  // run a frame after the change, so deferred destroys happen
};

class ComponentLookupTest : public WorldTest {
protected:
    // Runs one case for one type on an object of its own, so lookups for other types cannot have
    // touched what this object keeps. The expected list is walked after the change and depends on
    // neither lookup.
    template <class T>
    void ExpectAnswersFollow(const Case& c) {
        GameObject* object = GameObject::Create(c.name);
        c.build(*object);
        // Asked twice so the answers are the kept ones when the change comes.
        for (int i = 0; i < 2; ++i) {
            (void)object->GetComponent<T>();
            (void)object->GetComponents<T>();
        }
        c.change(*object);
        // A deferred destroy takes effect as the frame runs, so the walk has to come after this
        // step.
        if (c.endFrame) Step();
        const std::vector<T*> expected = Walk<T>(*object);
        EXPECT_EQ(object->GetComponents<T>(), expected) << c.name << ", " << typeid(T).name();
        EXPECT_EQ(object->GetComponent<T>(), expected.empty() ? nullptr : expected.front())
            << c.name << ", " << typeid(T).name();
        Object::DestroyImmediate(object);
    }
    // The fold over the comma operator runs the types from left to right, and each repeats build
    // and change on a new object.
    template <class... T>
    void ExpectAnswersFollowForAll(const Case& c) {
        (ExpectAnswersFollow<T>(c), ...);
    }
};

// The transform takes slot 0, so index 1 is the first component a case added.
Component* Nth(GameObject& o, std::size_t index) {
    return o.ComponentAt(index);
}

// Eleven cases for nine types give 99 runs. Types a change does not concern are asked too, since
// slots can move under an answer that should stay the same.
TEST_F(ComponentLookupTest, AnswersFollowEveryChangeToTheComponents) {
    auto none = [](GameObject&) {};
    const Case cases[] = {
        {"add after a miss", none, [](GameObject& o) { o.AddComponent<DerivedA>(); }},
        {"add a second of a kind", [](GameObject& o) { o.AddComponent<DerivedA>(); },
         [](GameObject& o) { o.AddComponent<DerivedB>(); }},
        {"add a third kind after two",
         [](GameObject& o) {
             // Base goes from one match to two here, while GetComponent must still give the
             // DerivedB in the lower slot.
             o.AddComponent<Other>();
             o.AddComponent<DerivedB>();
         },
         [](GameObject& o) { o.AddComponent<DerivedA>(); }},
        {"destroy the only one at once",
         [](GameObject& o) {
             o.AddComponent<DerivedA>();
             o.AddComponent<Other>();
         },
         [](GameObject& o) { Object::DestroyImmediate(Nth(o, 1)); }},
        {"destroy the first of two at once; the rest move up a slot",
         [](GameObject& o) {
             // Slots are transform, DerivedA, DerivedB, Other. Once slot 1 goes, DerivedB is at 1
             // and Other at 2, so the first Base changes from the DerivedA to the DerivedB.
             o.AddComponent<DerivedA>();
             o.AddComponent<DerivedB>();
             o.AddComponent<Other>();
         },
         [](GameObject& o) { Object::DestroyImmediate(Nth(o, 1)); }},
        {"deferred destroy, before the end of the frame",
         [](GameObject& o) {
             // No frame runs here, so the lookups must match whatever ComponentAt still lists
             // right after Destroy.
             o.AddComponent<DerivedB>();
             o.AddComponent<DerivedA>();
         },
         [](GameObject& o) { Object::Destroy(Nth(o, 1)); }},
        {"deferred destroy, after the end of the frame",
         [](GameObject& o) {
             o.AddComponent<DerivedB>();
             o.AddComponent<DerivedA>();
         },
         [](GameObject& o) { Object::Destroy(Nth(o, 1)); }, true},
        {"the transform swapped for another kind", [](GameObject& o) { o.AddComponent<Other>(); },
         [](GameObject& o) { o.MakeRectTransform<WideTransform>(); }},
        {"destroy, then add the same kind again", [](GameObject& o) { o.AddComponent<DerivedA>(); },
         [](GameObject& o) {
             // Other takes slot 1 and the new DerivedA slot 2, so neither the old pointer nor the
             // old slot is right any more.
             Object::DestroyImmediate(Nth(o, 1));
             o.AddComponent<Other>();
             o.AddComponent<DerivedA>();
         }},
        // More components than a kept answer covers: lookups walk instead.
        {"a crowded object",
         [](GameObject& o) {
             // Transform, 40 Other and a DerivedB make 42 components. The change adds one and
             // removes one, so the count is 42 again while DerivedB has moved from slot 41 to 40.
             for (int i = 0; i < 40; ++i) o.AddComponent<Other>();
             o.AddComponent<DerivedB>();
         },
         [](GameObject& o) {
             o.AddComponent<DerivedA>();
             Object::DestroyImmediate(Nth(o, 3));
         }},
        {"crowded, then back under the limit",
         [](GameObject& o) {
             // Starts with 35 components, counting the transform, and ends with 30; the DerivedA
             // moves from slot 34 to 29.
             for (int i = 0; i < 33; ++i) o.AddComponent<Other>();
             o.AddComponent<DerivedA>();
         },
         [](GameObject& o) {
             for (int i = 0; i < 5; ++i) Object::DestroyImmediate(Nth(o, 1));
         }},
    };
    for (const Case& c : cases)
        ExpectAnswersFollowForAll<Component, Transform, WideTransform, Base, DerivedA, DerivedB,
                                  Tagged, Other, Absent>(c);
}

TEST_F(ComponentLookupTest, BaseTypesFindTheFirstDerivedInSlotOrder) {
    GameObject* o = GameObject::Create("Cell");
    Other* other = o->AddComponent<Other>();
    DerivedB* b = o->AddComponent<DerivedB>();
    DerivedA* a = o->AddComponent<DerivedA>();
    EXPECT_EQ(o->GetComponent<Base>(), b);
    EXPECT_THAT(o->GetComponents<Base>(), ElementsAre(b, a));
    EXPECT_THAT(o->GetComponents<Component>(), ElementsAre(o->transform(), other, b, a));
    EXPECT_EQ(o->GetComponent<Tagged>(), static_cast<Tagged*>(b));
    EXPECT_EQ(o->GetComponent<const DerivedA>(), a);
    EXPECT_EQ(o->GetComponent<Absent>(), nullptr);
    // The same type asked of another object has its own answer.
    GameObject* empty = GameObject::Create("Yard");
    EXPECT_EQ(empty->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Base>(), b);
}

// More types asked in turn than an object keeps answers for: each is still right.
TEST_F(ComponentLookupTest, ManyTypesAskedInTurnStayRight) {
    GameObject* o = GameObject::Create("Cell");
    DerivedA* a = o->AddComponent<DerivedA>();
    Other* other = o->AddComponent<Other>();
    // Seven types are asked per round, four hits and three misses; the later rounds come back to
    // types whose answers may have been pushed out.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o->GetComponent<DerivedA>(), a);
        EXPECT_EQ(o->GetComponent<Absent>(), nullptr);
        EXPECT_EQ(o->GetComponent<Other>(), other);
        EXPECT_EQ(o->GetComponent<DerivedB>(), nullptr);
        EXPECT_EQ(o->GetComponent<Base>(), a);
        EXPECT_EQ(o->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(o->GetComponent<Transform>(), o->transform());
    }
}

TEST_F(ComponentLookupTest, MakeRectTransformAfterLookingUpBothKinds) {
    GameObject* o = GameObject::Create("Panel");
    Transform* plain = o->transform();
    EXPECT_EQ(o->GetComponent<Transform>(), plain);
    EXPECT_EQ(o->GetComponent<WideTransform>(), nullptr);
    // The Ref reads as false once its transform is destroyed, which shows that the swap replaces
    // the object rather than converting it.
    Ref<Transform> oldRef(plain);
    WideTransform* wide = o->MakeRectTransform<WideTransform>();
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(o->GetComponent<Transform>(), wide);
    EXPECT_EQ(o->GetComponent<WideTransform>(), wide);
    EXPECT_EQ(o->MakeRectTransform<WideTransform>(), wide) << "already that kind";
}

TEST_F(ComponentLookupTest, SubtreeSearchesFollowChangesToChildren) {
    GameObject* root = GameObject::Create("Block");
    GameObject* cellA = GameObject::Create("A", root->transform());
    GameObject* cellB = GameObject::Create("B", root->transform());
    DerivedA* inB = cellB->AddComponent<DerivedA>();
    EXPECT_THAT(root->GetComponentsInChildren<Base>(), ElementsAre(inB));
    EXPECT_EQ(root->GetComponentInChildren<Base>(), inB);
    DerivedB* inA = cellA->AddComponent<DerivedB>();
    DerivedA* inRoot = root->AddComponent<DerivedA>();
    // The root comes first, then the children in creation order: inA precedes inB although it was
    // added later.
    EXPECT_THAT(root->GetComponentsInChildren<Base>(), ElementsAre(inRoot, inA, inB));
    EXPECT_EQ(cellA->GetComponentInParent<DerivedA>(), inRoot);
    Object::DestroyImmediate(inRoot);
    EXPECT_THAT(root->GetComponentsInChildren<Base>(), ElementsAre(inA, inB));
    // cellA still holds a DerivedB, which is a Base but not a DerivedA.
    EXPECT_EQ(cellA->GetComponentInParent<DerivedA>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), inA);
}

// Destroying a component whose neighbours look it up while it goes: OnDestroy still finds
// it (it is removed after), its destructor no longer does.
struct Watchful : Component {
    // The vector belongs to the test and must outlive the component, whose destructor still writes
    // to it.
    explicit Watchful(std::vector<std::string>* seen) : seen_(seen) {}
    ~Watchful() override {
        seen_->push_back(gameObject()->GetComponent<Watchful>() ? "dtor: found" : "dtor: gone");
    }
    void OnDestroy() override {
        seen_->push_back(gameObject()->GetComponent<Watchful>() == this ? "OnDestroy: found"
                                                                        : "OnDestroy: gone");
    }
    std::vector<std::string>* seen_;
};

TEST_F(ComponentLookupTest, AComponentBeingDestroyedIsFoundUntilItIsRemoved) {
    std::vector<std::string> seen;
    GameObject* o = GameObject::Create("Cell");
    Watchful* w = o->AddComponent<Watchful>(&seen);
    o->AddComponent<Other>();
    // Asked before the destroy so that there is a kept answer that could go stale.
    EXPECT_EQ(o->GetComponent<Watchful>(), w);
    Object::DestroyImmediate(w);
    EXPECT_THAT(seen, ElementsAre("OnDestroy: found", "dtor: gone"));
    EXPECT_EQ(o->GetComponent<Watchful>(), nullptr);
}

}  // namespace
}  // namespace platform::test
