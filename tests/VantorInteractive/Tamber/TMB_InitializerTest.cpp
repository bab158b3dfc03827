// The server sync on its own: what it makes of each kind of reply body, and its routines where
// no kit server is involved (no project id, no server listening, a server that never answers,
// a second copy of the component).

#include "VantorInteractive/Tamber/TMB_Initializer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InitializerFixture.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/net/HttpClient.h"

namespace VantorInteractive::Tamber::Controllers::test {
namespace {

using Settings::AdPlacements;
using Settings::CampaignType;
using Settings::TMBServerSettings;
using Settings::TMBSettings;
using Shared::PlacementNames;
using Shared::PlacementTypes;

// The part of the settings a project record sets.
struct Flags {
    bool testAds, ads, crossPromo, logs;
    CampaignType campaign, universal;
    bool operator==(const Flags&) const = default;

    static Flags Now() {
        const TMBSettings& s = TMBSettings::Instance();
        return {s.EnableTestAds, s.EnableAdvertisements, s.EnableCrossPromo,
                s.EnableLogs,    s.CampaignType,         s.ReceiveUniversalAds};
    }
};

void PrintTo(const Flags& f, std::ostream* out) {
    *out << "{test ads " << f.testAds << ", ads " << f.ads << ", cross-promo " << f.crossPromo
         << ", logs " << f.logs << ", campaign " << static_cast<int>(f.campaign) << "/"
         << static_cast<int>(f.universal) << "}";
}

constexpr Flags kShipped{
    true, true, true, true, CampaignType::LocalCampaign, CampaignType::UniversalCampaign};
constexpr Flags kDefaults{
    false, true, false, false, CampaignType::LocalCampaign, CampaignType::LocalCampaign};

constexpr const char* kRecordFetched =
    "Tamber: Project record fetched from server for Project ID: 1042 - Platform: Google";
constexpr const char* kRecordRefused =
    "Tamber: Project record not synced to server for Project ID: 1042 - Platform: Google";
constexpr const char* kPlacementsFetched =
    "Tamber: Project ad placements fetched from server for Project ID: 1042 - Platform: Google";
constexpr const char* kPlacementsRefused =
    "Tamber: Project ad placements were not synced to server for Project ID: 1042 - "
    "Platform: Google";
constexpr const char* kNoProjectId =
    "Tamber: Project Id hasn't been assigned. Please sync this project !";

TEST_F(InitializerTest, AProjectRecordReplyIsTakenWholeOrNotAtAll) {
    ASSERT_EQ(Flags::Now(), kShipped) << "the cases below start from the shipped record";
    struct Case {
        const char* body;
        std::optional<Flags> applied;  // nothing: refused or unreadable, the settings stay
        const char* message;
    };
    const Case cases[] = {
        // Missing members take the record's own defaults, not the shipped values.
        {"{}", kDefaults, kRecordFetched},
        {R"({"ShowAds": false})",
         Flags{false, false, false, false, CampaignType::LocalCampaign,
               CampaignType::LocalCampaign},
         kRecordFetched},
        {R"({"TestAds": true, "ShowAds": false, "ShowCrossPromo": true, "EnableLog": true,
             "CampaignType": 2, "CampaignOverride": 1, "Name": "ignored"})",
         Flags{true, false, true, true, CampaignType::CategoryCampaign,
               CampaignType::BrandCampaign},
         kRecordFetched},
        // A failure sentence, recognised anywhere in the body and in any case.
        {"Project fetch failed", std::nullopt, kRecordRefused},
        {R"({"TestAds": true, "Note": "failed once"})", std::nullopt, kRecordRefused},
        {"Sorry, no such project", std::nullopt, kRecordRefused},
        {"INVALID SIGNATURE", std::nullopt, kRecordRefused},
        {"Signature Mismatch", std::nullopt, kRecordRefused},
        // Not the record.
        {"", std::nullopt, "Tamber: Project record from server could not be read"},
        {"[]", std::nullopt, "Tamber: Project record from server could not be read"},
        {R"({"TestAds": true)", std::nullopt,
         "Tamber: Project record from server could not be read"},
        {R"({"TestAds": 1})", std::nullopt,
         "Tamber: Project record from server could not be read (TestAds"},
        {R"({"CampaignType": 4})", std::nullopt, "names an unknown campaign type"},
        {R"({"CampaignOverride": -1})", std::nullopt, "names an unknown campaign type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        TMBSettings::ResetForTests();
        log_->Clear();
        EXPECT_EQ(TMB_Initializer::ApplyProjectRecord(c.body), c.applied.has_value());
        EXPECT_EQ(Flags::Now(), c.applied.value_or(kShipped));
        EXPECT_TRUE(Logged(c.message));
        EXPECT_EQ(Logged(kRecordFetched), c.applied.has_value());
    }
}

TEST_F(InitializerTest, APlacementsReplyReplacesTheListWholeOrNotAtAll) {
    const std::vector<AdPlacements> shipped = TMBSettings::Instance().AdPlacement;
    ASSERT_EQ(shipped.size(), 7u);
    using P = PlacementNames;
    using T = PlacementTypes;
    struct Case {
        const char* body;
        std::optional<std::vector<AdPlacements>> applied;  // nothing: the shipped list stays
        const char* message;
    };
    const Case cases[] = {
        {R"({"Data": []})", std::vector<AdPlacements>{}, kPlacementsFetched},
        // "failed" is no refusal here: it is part of a placement's name.
        {R"({"Data": [{"Placement": "LevelFailed", "PlacementType": "Both", "Use": 1}]})",
         std::vector<AdPlacements>{{true, P::LevelFailed, T::Both}}, kPlacementsFetched},
        // In reply order; any non-zero Use is used.
        {R"({"Data": [{"Placement": "PauseScreen", "PlacementType": "CrossPromo", "Use": 0},
                      {"Placement": "MainMenu", "PlacementType": "Network", "Use": 2},
                      {"Placement": "LevelComplete", "PlacementType": "Both", "Use": -1}]})",
         std::vector<AdPlacements>{{false, P::PauseScreen, T::CrossPromo},
                                   {true, P::MainMenu, T::Network},
                                   {true, P::LevelComplete, T::Both}},
         kPlacementsFetched},
        // Names match exactly; one bad entry keeps the whole list out.
        {R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": 1},
                      {"Placement": "levelcomplete", "PlacementType": "Both", "Use": 1}]})",
         std::nullopt, "unknown placement 'levelcomplete'"},
        {R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Banner", "Use": 1}]})",
         std::nullopt, "of type 'Banner'"},
        {R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": "1"}]})",
         std::nullopt, "Tamber: Project ad placements from server could not be read"},
        {R"({"Placements": []})", std::nullopt,
         "Tamber: Project ad placements from server could not be read"},
        {"{}", std::nullopt, "Tamber: Project ad placements from server could not be read"},
        {"Invalid signature for this project", std::nullopt, kPlacementsRefused},
        {"sorry", std::nullopt, kPlacementsRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        TMBSettings::ResetForTests();
        log_->Clear();
        EXPECT_EQ(TMB_Initializer::ApplyPlacements(c.body), c.applied.has_value());
        EXPECT_EQ(TMBSettings::Instance().AdPlacement, c.applied.value_or(shipped));
        EXPECT_TRUE(Logged(c.message));
    }
}

TEST_F(InitializerTest, AnEmptyPlacementListLeavesEveryLookupEmpty) {
    ASSERT_TRUE(TMB_Initializer::ApplyPlacements(R"({"Data": []})"));
    for (const auto& entry : Shared::EnumNameTable<PlacementNames>::entries) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_FALSE(TMBSettings::GetPlacementByName(entry.value));
    }
}

TEST_F(InitializerTest, WithoutAProjectIdNeitherRequestIsSent) {
    LoopbackSocket server;
    server.Listen();
    ASSERT_EQ(TMBServerSettings::PointAt(server.Url()), "");
    auto* sync = AddInitializer();
    using Fetch = platform::Routine (TMB_Initializer::*)();
    for (Fetch fetch :
         {&TMB_Initializer::FetchProjectData, &TMB_Initializer::FetchProjectPlacements}) {
        // With an id the request goes out: the check below can see one.
        TMBSettings::Instance().ProjectID = 1042;
        sync->StartRoutine((sync->*fetch)());
        EXPECT_EQ(platform::HttpClient::ActiveCount(), 1u);
        platform::HttpClient::Shutdown();

        TMBSettings::Instance().ProjectID = -1;
        log_->Clear();
        sync->StartRoutine((sync->*fetch)());
        EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
        EXPECT_EQ(Lines(kNoProjectId), 1);
    }
}

TEST_F(InitializerTest, WithoutAServerItChecksAgainAfterEachMinuteOfRealTime) {
    LoopbackSocket nobody;  // bound, not listening: connections are refused
    ASSERT_EQ(TMBServerSettings::PointAt(nobody.Url()), "");
    // Real time, not game time: a paused game still retries.
    platform::Time::SetTimeScale(0.0f);
    AddInitializer();
    ASSERT_TRUE(StepUntil([&] { return Lines(kNoConnection) == 1; }, 5.0));
    const double firstFailure = platform::Time::UnscaledTimeAsDouble();

    EXPECT_FALSE(StepUntil([&] { return Lines(kNoConnection) > 1; }, 59.0, 0.25f));
    ASSERT_TRUE(StepUntil([&] { return Lines(kNoConnection) == 2; }, 3.0, 0.25f));
    EXPECT_GE(platform::Time::UnscaledTimeAsDouble() - firstFailure, 60.0);
    EXPECT_FALSE(Logged(kConnected));
    EXPECT_FALSE(Logged("Project record"));
}

TEST_F(InitializerTest, ALaterCopyStepsAsideAndTheFirstSurvivesSceneChanges) {
    LoopbackSocket silent;
    silent.Listen();
    ASSERT_EQ(TMBServerSettings::PointAt(silent.Url()), "");
    platform::SceneManager::RegisterScene("SyncSplash", [](platform::Scene) { AddInitializer(); });
    platform::SceneManager::RegisterScene("SyncMenu", [](platform::Scene) {});

    platform::SceneManager::LoadScene("SyncSplash");
    // Its check goes out and is never answered.
    ASSERT_TRUE(StepUntil([] { return platform::HttpClient::ActiveCount() == 1; }, 1.0));
    platform::Ref<TMB_Initializer> first = TMB_Initializer::Instance;
    ASSERT_TRUE(first);

    platform::SceneManager::LoadScene("SyncMenu");
    Step(2);
    ASSERT_TRUE(first) << "the sync must outlive the splash";
    platform::SceneManager::LoadScene("SyncSplash");
    Step(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(TMB_Initializer::Instance.Get(), first.Get());
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<TMB_Initializer>(true).size(), 1u);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 1u) << "a second sync was started";

    platform::SceneManager::UnregisterScene("SyncSplash");
    platform::SceneManager::UnregisterScene("SyncMenu");
}

TEST_F(InitializerTest, DestroyedWhileWaitingItLeavesNoRequestBehind) {
    LoopbackSocket silent;
    silent.Listen();
    ASSERT_EQ(TMBServerSettings::PointAt(silent.Url()), "");
    TMB_Initializer* sync = AddInitializer();
    ASSERT_TRUE(StepUntil([] { return platform::HttpClient::ActiveCount() == 1; }, 1.0));
    platform::Object::Destroy(sync->gameObject());
    Step();
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers::test
