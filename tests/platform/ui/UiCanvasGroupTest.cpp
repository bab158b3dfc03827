// Groups combine up the hierarchy; which groups stand above an object is kept between
// questions, so every change to the groups or the hierarchy below must show in the answer.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace platform::test {
namespace {

class UiCanvasGroupTest : public UiTest {};

TEST_F(UiCanvasGroupTest, TheGroupsAboveFollowGroupsMadeDestroyedAndObjectsMoved) {
    GameObject* root = GameObject::CreateUI("root");
    GameObject* panel = GameObject::CreateUI("panel", root->transform());
    GameObject* leaf = GameObject::CreateUI("leaf", panel->transform());
    GameObject* elsewhere = GameObject::CreateUI("elsewhere");
    // Asked before any group exists, so that an answer of "none above" is already kept when the
    // first group is added.
    ASSERT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 1.0f);

    auto* outer = root->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f) << "a group made above";

    // The two alphas multiply, 0.5 * 0.5 = 0.25, while a single group that is not interactable is
    // enough to block the leaf.
    auto* inner = panel->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    inner->SetInteractable(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f) << "a second one nearer";
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));

    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f) << "the outer one ignored";
    // A disabled group loses its ignore flag along with its alpha. The result is 0.5 before and
    // after, first from the inner group and now from the outer, so the interaction check is what
    // tells the two apart.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f) << "only the outer one counts";
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));
    inner->SetEnabled(true);

    leaf->transform()->SetParent(elsewhere->transform());
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 1.0f) << "moved out from under both";
    // The inner group is enabled and ignoring its parents again, so this 0.5 is its own.
    leaf->transform()->SetParent(panel->transform());
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f) << "and back";

    // Again the alpha stays 0.5 while its source changes, and interaction coming back shows that
    // the inner group no longer counts.
    Object::DestroyImmediate(inner);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f) << "the outer one again";
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));
    Object::DestroyImmediate(outer);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 1.0f) << "no group left";
}

}  // namespace
}  // namespace platform::test
