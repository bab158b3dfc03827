// The kit server's addresses: pointing the run at one server, and the shipped record's
// addresses checked as they load.

#include "VantorInteractive/Tamber/TMBServerSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/LogCapture.h"
#include "platform/io/Resources.h"
#include "support/TempFolder.h"

namespace VantorInteractive::Tamber::Settings {
namespace {

class TMBServerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { TMBServerSettings::ResetForTests(); }
    void TearDown() override {
        TMBServerSettings::ResetForTests();
        platform::Resources::SetResourcePath({});
    }

    // Resources from a folder holding only this server settings text.
    void ShipRecord(const std::string& json) {
        auto file = folder_ / "VantorInteractive/Tamber/TMBServerSettings.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        platform::Resources::SetResourcePath(folder_.Path());
        TMBServerSettings::ResetForTests();
    }

    platform::TempFolder folder_;
};

TEST_F(TMBServerSettingsTest, TheShippedRecordPointsAtTheLocalKitServer) {
    platform::ScopedLogCapture log;
    EXPECT_EQ(TMBServerSettings::GetKitServer(), "http://127.0.0.1:8470");
    EXPECT_EQ(TMBServerSettings::GetConnectivityCheck(), "http://127.0.0.1:8470/healthz");
    EXPECT_EQ(TMBServerSettings::GetRegionLookupHost(), "http://127.0.0.1:8470");
    EXPECT_FALSE(log->Contains("TMBServerSettings")) << "the shipped file must load cleanly";
}

TEST_F(TMBServerSettingsTest, PointAtTakesAServerAndItsHealthRoute) {
    struct Case {
        const char* given;
        const char* base;
    };
    const Case cases[] = {
        {"http://127.0.0.1:9000", "http://127.0.0.1:9000"},
        {"http://127.0.0.1:9000/", "http://127.0.0.1:9000"},
        {"http://127.0.0.1:9000//", "http://127.0.0.1:9000"},
        {"http://localhost:9000/kit/", "http://localhost:9000/kit"},
        {"http://127.7.0.1:9000", "http://127.7.0.1:9000"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"HTTPS://kit.example.com/", "https://kit.example.com"},
        {"https://kit.example.com:8443/base", "https://kit.example.com:8443/base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        TMBServerSettings::ResetForTests();
        EXPECT_EQ(TMBServerSettings::PointAt(c.given), "");
        EXPECT_EQ(TMBServerSettings::GetKitServer(), c.base);
        EXPECT_EQ(TMBServerSettings::GetConnectivityCheck(), std::string(c.base) + "/healthz");
        EXPECT_EQ(TMBServerSettings::GetRegionLookupHost(), c.base);
    }
}

TEST_F(TMBServerSettingsTest, PointAtRefusesAnAddressAndKeepsTheOldOnes) {
    struct Case {
        const char* given;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"ftp://127.0.0.1:9000", "scheme"},
        {"file:///tmp/kit", "scheme"},
        {"127.0.0.1:9000", "malformed"},
        {"", "malformed"},
        {"http://kit.example.com", "loopback"},
        {"http://192.168.1.10:8470", "loopback"},
        {"http://127.0.0.1:9000/?project=1", "query or fragment"},
        {"http://127.0.0.1:9000/?", "query or fragment"},
        {"http://127.0.0.1:9000/#top", "query or fragment"},
        {"http://127.0.0.1:9000#", "query or fragment"},
        {"https://kit.example.com/base?x=1", "query or fragment"},
    };
    ASSERT_EQ(TMBServerSettings::PointAt("http://127.0.0.1:9100"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        std::string reason = TMBServerSettings::PointAt(c.given);
        EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
        EXPECT_EQ(TMBServerSettings::GetKitServer(), "http://127.0.0.1:9100");
        EXPECT_EQ(TMBServerSettings::GetConnectivityCheck(), "http://127.0.0.1:9100/healthz");
        EXPECT_EQ(TMBServerSettings::GetRegionLookupHost(), "http://127.0.0.1:9100");
    }
}

TEST_F(TMBServerSettingsTest, AShippedAddressThatFailsTheCheckFallsBackAlone) {
    ShipRecord(R"({"KitServer": "http://kit.example.com",
                   "ConnectivityCheck": "https://probe.example.com/ok/",
                   "RegionLookupHost": "http://127.0.0.1:9200/?region"})");
    platform::ScopedLogCapture log;
    EXPECT_EQ(TMBServerSettings::GetKitServer(), TMBServerSettings::kDefaultKitServer);
    EXPECT_EQ(TMBServerSettings::GetConnectivityCheck(), "https://probe.example.com/ok");
    EXPECT_EQ(TMBServerSettings::GetRegionLookupHost(),
              TMBServerSettings::kDefaultRegionLookupHost);
    EXPECT_TRUE(log->Contains("TMBServerSettings: KitServer plain http is only allowed"));
    EXPECT_TRUE(log->Contains("TMBServerSettings: RegionLookupHost address"));
    EXPECT_FALSE(log->Contains("ConnectivityCheck"));
}

TEST_F(TMBServerSettingsTest, AShippedRecordThatDoesNotFitLeavesTheDefaults) {
    ShipRecord(R"({"KitServer": "https://kit.example.com", "ConnectivityCheck": 8470})");
    platform::ScopedLogCapture log;
    EXPECT_EQ(TMBServerSettings::GetKitServer(), TMBServerSettings::kDefaultKitServer);
    EXPECT_EQ(TMBServerSettings::GetConnectivityCheck(),
              TMBServerSettings::kDefaultConnectivityCheck);
    EXPECT_TRUE(log->Contains("TMBServerSettings: the shipped record does not fit"));
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Settings
