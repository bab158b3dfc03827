/*
 * Checks how JsonHelper turns a reply into a list: the entries must be an array under "Data", and
 * the result is empty-handed for text that does not fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "VantorInteractive/Shared/JsonHelper.h"
#include "VantorInteractive/Shared/SharedUtils.h"

namespace VantorInteractive::Shared {
namespace {

TEST(JsonHelper, ReadsTheDataArrayAndTellsEmptyFromMissing) {
    auto keys = JsonHelper::FromJson<MediationData>(
        R"({"Data":[{"MediationKey":"k1","Platform":"Google"},{"MediationKey":"k2","Platform":"Apple","Extra":1}]})");
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 2u);
    EXPECT_EQ((*keys)[1].MediationKey, "k2");
    EXPECT_EQ((*keys)[1].Platform, "Apple");

    auto empty = JsonHelper::FromJson<MediationData>(R"({"Data":[]})");
    ASSERT_TRUE(empty) << "an empty list is a list";
    EXPECT_TRUE(empty->empty());

    // In turn: no "Data" key, text that is not JSON, a number where a string belongs, and a bare
    // array without the enclosing object.
    EXPECT_FALSE(JsonHelper::FromJson<MediationData>("{}"));
    EXPECT_FALSE(JsonHelper::FromJson<MediationData>("Sorry, project not found"));
    EXPECT_FALSE(JsonHelper::FromJson<MediationData>(R"({"Data":[{"MediationKey":5}]})"));
    EXPECT_FALSE(JsonHelper::FromJson<MediationData>(R"([{"MediationKey":"k"}])"));
}

// Server replies go through the engine's JSON limits like every other text.
TEST(JsonHelper, AReplyNestedPastTheJsonLimitIsNoList) {
    // "Data" itself is valid and unknown keys are otherwise ignored, so only the 100000 nested
    // brackets can cause the refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JsonHelper::FromJson<MediationData>(R"({"Data": [], "Extra": )" + deep + "}"));
}

}  // namespace
}  // namespace VantorInteractive::Shared
