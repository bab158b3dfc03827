// Hostile text through every string parameter of the queries, on both backends: it finds
// nothing, changes nothing, and raises no error (a lookup is a lookup, never SQL).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordText.h"
#include "SampleData.h"
#include "StoreBackends.h"

namespace server {
namespace {

using ::testing::IsEmpty;

template <typename Backend>
class StoreInjectionTest : public BackendTest<Backend> {
protected:
    void SetUp() override {
        BackendTest<Backend>::SetUp();
        if (this->HasFatalFailure()) return;
        this->store->Migrate();
        this->store->Import(SampleData());
    }
};
TYPED_TEST_SUITE(StoreInjectionTest, Backends, BackendNames);

const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = {
        "' OR '1'='1",
        "Google' OR '1'='1",
        "sig-1042' OR '1'='1",
        "'; DROP TABLE projects; --",
        "Google'; DELETE FROM placements; --",
        "\" OR \"\"=\"",
        "Google\" --",
        "%",
        "_oogle",
        "Goo%",
        "sig-%",
        "\\",
        "''",
        "Google; SELECT 1",
        "Góógle ✓ 日本語",
        std::string("Google\0' OR '1'='1", 18),  // a NUL inside
        "\xFF\xFE Google",                       // not UTF-8
        "\xC0\xA7 OR 1=1",                       // an overlong quote
    };
    return texts;
}

TYPED_TEST(StoreInjectionTest, HostileTextFindsNothingAndChangesNothing) {
    const std::vector<std::string> creativesBefore =
        Texts(this->store->Creatives({2001, 2002}, "Google"));
    for (const std::string& hostile : HostileTexts()) {
        SCOPED_TRACE(::testing::PrintToString(hostile));
        EXPECT_FALSE(this->store->FindProject(1042, hostile).has_value());
        EXPECT_FALSE(this->store->IsKnownSignature(hostile));
        EXPECT_THAT(this->store->Placements(1042, hostile), IsEmpty());
        // The creatives are still listed (they do not depend on the platform); no platform
        // matches, so no store link does either.
        std::vector<CreativeListing> creatives = this->store->Creatives({2001, 2002}, hostile);
        ASSERT_EQ(creatives.size(), creativesBefore.size());
        for (const CreativeListing& listing : creatives) EXPECT_EQ(listing.downloadLink, "");
    }

    // Everything is as it was.
    EXPECT_EQ(Texts(this->store->Creatives({2001, 2002}, "Google")), creativesBefore);
    EXPECT_EQ(this->store->Placements(1042, "Google").size(), 3u);
    EXPECT_EQ(this->store->AdIds(1042).size(), 4u);
    EXPECT_TRUE(this->store->IsKnownSignature("sig-1042"));
    EXPECT_EQ(this->backend.Sql("SELECT COUNT(*) FROM projects"), std::vector<std::string>{"3"});
    EXPECT_EQ(this->backend.Sql("SELECT COUNT(*) FROM placements"), std::vector<std::string>{"4"});
}

}  // namespace
}  // namespace server
