/*
 * Checks that Singleton looks up an existing component, keeps returning it, and searches again
 * once it is destroyed, without creating one itself.
 */
#include <gtest/gtest.h>

#include "VantorInteractive/Shared/Singleton.h"
#include "support/WorldFixture.h"

namespace VantorInteractive::Shared {
namespace {

class Radio : public Singleton<Radio> {};

class SingletonTest : public platform::test::WorldTest {};

TEST_F(SingletonTest, FindsCachesAndNeverCreates) {
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_EQ(platform::GameObject::FindObjectOfType<Radio>(), nullptr) << "nothing was created";
    Radio* first = platform::GameObject::Create("radio")->AddComponent<Radio>();
    platform::GameObject::Create("radio 2")->AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), first);
    // Destroyed at once, so the cached component is already gone at the next lookup, which must
    // then find "radio 2".
    platform::Object::DestroyImmediate(first->gameObject());
    Radio* next = Radio::Instance();
    ASSERT_NE(next, nullptr) << "a destroyed cache is searched again";
    EXPECT_EQ(next->gameObject()->name(), "radio 2");
}

}  // namespace
}  // namespace VantorInteractive::Shared
