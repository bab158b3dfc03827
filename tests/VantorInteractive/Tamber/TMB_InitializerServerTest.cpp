// The server sync against the real kit-server program on 127.0.0.1: each test writes a small
// data file, imports it, serves it, and lets the component sync the shipped settings from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "InitializerFixture.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_Initializer.h"
#include "platform/net/HttpClient.h"
#include "server/support/KitServerProcess.h"
#include "support/TempFolder.h"

namespace VantorInteractive::Tamber::Controllers::test {
namespace {

using nlohmann::json;
using Settings::AdPlacements;
using Settings::CampaignType;
using Settings::TMBServerSettings;
using Settings::TMBSettings;
using Shared::PlacementNames;
using Shared::PlacementTypes;
using Shared::Platforms;
using Shared::SharedUtils;

constexpr const char* kShippedSignature = "QvLmTrWbXeNcYkHsPdGaJuZoRiFtMlBnVcEqKwSx";

// Project 1042 as the data file holds it, with these platform entries (each given the store
// link every platform entry needs).
json Project(json platforms, const std::string& signature = kShippedSignature) {
    for (auto& [name, entry] : platforms.items())
        entry["StoreLink"] = "https://store.example/cellblock-shift/" + name;
    return {{"ProjectId", 1042},        {"Name", "Cellblock Shift"},
            {"Signature", signature},   {"Brand", "Quorlane"},
            {"Category", "Simulation"}, {"Platforms", std::move(platforms)}};
}

json Placement(const char* name, const char* type, int use) {
    return {{"Placement", name}, {"PlacementType", type}, {"Use", use}};
}

class InitializerServerTest : public InitializerTest {
protected:
    // Imports the data file into a fresh database; Serve() then starts the program on it.
    void Import(const json& project) {
        const json data = {{"Region", {{"InEEA", false}}}, {"Projects", json::array({project})}};
        const std::filesystem::path file = folder_ / "data.json";
        std::ofstream(file) << data.dump(2);
        KitServerProcess::Outcome imported = KitServerProcess::Run(
            KIT_SERVER_PROGRAM, {"--db", Database(), "--import", file.string()});
        ASSERT_EQ(imported.exitCode, 0) << imported.standardOutput << imported.standardError;
    }
    // On `port` (0: a free one); the game is pointed at it.
    void Serve(int port = 0) {
        server_ = std::make_unique<KitServerProcess>(
            KIT_SERVER_PROGRAM,
            std::vector<std::string>{"--db", Database(), "--port", std::to_string(port),
                                     "--rate-limit", "0", "--access-log",
                                     (folder_ / "access.log").string()});
        ASSERT_EQ(TMBServerSettings::PointAt("http://127.0.0.1:" + std::to_string(server_->Port())),
                  "");
    }
    std::string Database() const { return "sqlite:" + (folder_ / "kit.db").string(); }

    // Steps until `done` holds, at most two minutes of frames, each leaving the network a
    // moment (the first check finds the server up, so no retry's wait falls in between).
    template <class Done>
    bool Sync(Done done) {
        return StepUntil(done, 120.0);
    }

    static bool PlacementsAre(const std::vector<AdPlacements>& expected) {
        return TMBSettings::Instance().AdPlacement == expected;
    }

    platform::TempFolder folder_;
    std::unique_ptr<KitServerProcess> server_;
};

TEST_F(InitializerServerTest, TheServersRecordAndPlacementsReplaceTheShippedOnes) {
    ASSERT_NO_FATAL_FAILURE(Import(
        Project({{"Google",
                  {{"TestAds", false},
                   {"ShowAds", false},
                   {"ShowCrossPromo", false},
                   {"EnableLog", true},
                   {"CampaignType", 1},
                   {"CampaignOverride", 2},
                   {"Placements",
                    {Placement("LevelFailed", "Both", 1), Placement("MainMenu", "Network", 2),
                     Placement("PauseScreen", "CrossPromo", 0)}}}}})));
    ASSERT_NO_FATAL_FAILURE(Serve());
    AddInitializer();
    ASSERT_TRUE(Sync([&] { return Logged("Tamber: Project ad placements fetched"); }));

    const TMBSettings& s = TMBSettings::Instance();
    EXPECT_FALSE(s.EnableTestAds);
    EXPECT_FALSE(s.EnableAdvertisements);
    EXPECT_FALSE(s.EnableCrossPromo);
    EXPECT_TRUE(s.EnableLogs);
    EXPECT_EQ(s.CampaignType, CampaignType::BrandCampaign);
    EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::CategoryCampaign);
    // The kit's shared mirror follows the record, not the shipped file.
    EXPECT_FALSE(SharedUtils::TestAds);
    // "LevelFailed" is a placement, not a refusal; Use 2 is used; the order is the server's.
    EXPECT_TRUE(PlacementsAre({{true, PlacementNames::LevelFailed, PlacementTypes::Both},
                               {true, PlacementNames::MainMenu, PlacementTypes::Network},
                               {false, PlacementNames::PauseScreen, PlacementTypes::CrossPromo}}));

    const std::string tail = " for Project ID: 1042 - Platform: Google";
    const std::vector<std::string> expected = {
        std::string(kConnected), "Tamber: Project record fetched from server" + tail,
        "Tamber: Project ad placements fetched from server" + tail};
    std::vector<std::string> tamber;
    for (const platform::LogLine& line : log_->Lines())
        if (line.text.rfind("Tamber: ", 0) == 0) tamber.push_back(line.text);
    EXPECT_EQ(tamber, expected);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
}

TEST_F(InitializerServerTest, ARecordWithoutFlagsGivesTheDefaultsAndNoPlacementsLeaveNone) {
    ASSERT_NO_FATAL_FAILURE(Import(Project({{"Google", {{"Placements", json::array()}}}})));
    ASSERT_NO_FATAL_FAILURE(Serve());
    AddInitializer();
    // The record turns the kit's log off, so the settings themselves say when it is done.
    ASSERT_TRUE(Sync([] { return TMBSettings::Instance().AdPlacement.empty(); }));

    const TMBSettings& s = TMBSettings::Instance();
    EXPECT_FALSE(s.EnableTestAds);
    EXPECT_TRUE(s.EnableAdvertisements);
    EXPECT_FALSE(s.EnableCrossPromo);
    EXPECT_FALSE(s.EnableLogs);
    EXPECT_EQ(s.CampaignType, CampaignType::LocalCampaign);
    EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::LocalCampaign);
    for (const auto& entry : Shared::EnumNameTable<PlacementNames>::entries) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_FALSE(TMBSettings::GetPlacementByName(entry.value));
    }
}

TEST_F(InitializerServerTest, AUdpBuildAsksForItsOwnRecord) {
    ASSERT_NO_FATAL_FAILURE(
        Import(Project({{"Google",
                         {{"ShowCrossPromo", false},
                          {"EnableLog", true},
                          {"CampaignType", 1},
                          {"Placements", {Placement("MainMenu", "Network", 1)}}}},
                        {"UDP",
                         {{"ShowCrossPromo", true},
                          {"EnableLog", true},
                          {"CampaignType", 2},
                          {"Placements", {Placement("LevelComplete", "CrossPromo", 1)}}}}})));
    TMBSettings::Instance().Platform = Platforms::UDP;
    ASSERT_NO_FATAL_FAILURE(Serve());
    AddInitializer();
    ASSERT_TRUE(Sync([&] { return Logged("Tamber: Project ad placements fetched"); }));

    EXPECT_EQ(SharedUtils::Platform, Platforms::Google) << "the kit's mirror sees UDP as Google";
    EXPECT_TRUE(TMBSettings::Instance().EnableCrossPromo);
    EXPECT_EQ(TMBSettings::Instance().CampaignType, CampaignType::CategoryCampaign);
    EXPECT_TRUE(PlacementsAre({{true, PlacementNames::LevelComplete, PlacementTypes::CrossPromo}}));
    EXPECT_TRUE(Logged("Project record fetched from server for Project ID: 1042 - Platform: UDP"));
}

TEST_F(InitializerServerTest, AWrongSignatureIsRefusedAndTheShippedSettingsStay) {
    ASSERT_NO_FATAL_FAILURE(Import(Project(
        {{"Google", {{"ShowAds", false}, {"Placements", {Placement("MainMenu", "Network", 0)}}}}},
        "AnotherMakersSignatureOfFortyCharactersXY")));
    const TMBSettings shipped = TMBSettings::Instance();
    ASSERT_NO_FATAL_FAILURE(Serve());
    AddInitializer();
    ASSERT_TRUE(Sync([&] { return Logged("Tamber: Project record not synced"); }));

    EXPECT_TRUE(
        Logged("Project record not synced to server for Project ID: 1042 - Platform: "
               "Google"));
    // Nothing after a refused record: no placements request is under way or was answered.
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
    EXPECT_FALSE(Logged("Project ad placements"));
    EXPECT_EQ(platform::ToJson(TMBSettings::Instance()), platform::ToJson(shipped));
}

TEST_F(InitializerServerTest, ARequestErrorIsLoggedAndTheShippedSettingsStay) {
    ASSERT_NO_FATAL_FAILURE(Import(Project({{"Google", {{"ShowAds", false}}}})));
    const TMBSettings shipped = TMBSettings::Instance();
    ASSERT_NO_FATAL_FAILURE(Serve());
    // The health check answers, but the kit's paths are not found under this base.
    TMBServerSettings::Instance().KitServer += "/elsewhere";
    AddInitializer();
    ASSERT_TRUE(Sync([&] { return Logged("Tamber: HTTP 404"); }));
    EXPECT_FALSE(Logged("Project record fetched"));
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
    EXPECT_EQ(platform::ToJson(TMBSettings::Instance()), platform::ToJson(shipped));
}

TEST_F(InitializerServerTest,
       WithNoServerForFiveMinutesItChecksFiveMoreTimesThenSyncsWithinAMinute) {
    ASSERT_NO_FATAL_FAILURE(Import(
        Project({{"Google",
                  {{"EnableLog", true}, {"Placements", {Placement("LevelFailed", "Both", 1)}}}}})));
    LoopbackSocket port;  // held, not listening, until the server takes it
    ASSERT_EQ(TMBServerSettings::PointAt(port.Url()), "");
    AddInitializer();
    // Five minutes and a little: the first check and five further ones, a minute apart.
    StepUntil([] { return false; }, 5 * 60 + 10, 0.25f);
    EXPECT_EQ(Lines(kNoConnection), 1 + 5);
    EXPECT_FALSE(Logged(kConnected));

    port.Close();
    ASSERT_NO_FATAL_FAILURE(Serve(port.Port()));
    const double serverUp = platform::Time::UnscaledTimeAsDouble();
    ASSERT_TRUE(StepUntil([&] { return Logged(kConnected); }, 60.0, 0.25f))
        << "the next minute's check finds the server";
    const double left = serverUp + 60.0 - platform::Time::UnscaledTimeAsDouble();
    ASSERT_TRUE(StepUntil([&] { return Logged("Tamber: Project ad placements fetched"); }, left))
        << "the record and the placements follow within the same minute";
    EXPECT_EQ(Lines(kNoConnection), 6);
    EXPECT_TRUE(PlacementsAre({{true, PlacementNames::LevelFailed, PlacementTypes::Both}}));
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers::test
