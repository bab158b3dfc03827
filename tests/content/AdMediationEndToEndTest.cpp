// The ad mediation end to end, in the game's real scenes on the virtual clock against the real
// kit-server program on 127.0.0.1, as `cellblock --autoplay --server …` plays a first start in
// the EEA: the splash syncs the project, the region lookup brings up the consent question, the
// bot accepts, mediation starts with the server's key and banner, interstitials come up where
// the placements say and never inside the ad timer, the day is played, and its progression
// events reach the kit server's collector through the analytics queue.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "content/GamePlayScene.h"
#include "content/LevelSelectionScene.h"
#include "content/LoadingScreenScene.h"
#include "content/MainMenuScene.h"
#include "content/MenuBot.h"
#include "content/PlayerSelectionScene.h"
#include "content/SplashScreenScene.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/io/StoredSettings.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/ui/UiQuery.h"
#include "server/support/KitServerProcess.h"
#include "support/KitFixture.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using platform::AdNetwork;
using VantorInteractive::Adwright::Adwright;
using VantorInteractive::Adwright::AW_PrivacyConsent;
using VantorInteractive::Tamber::Settings::TMBServerSettings;

constexpr const char* kServerKey = "e2e-mediation-key-1042";
constexpr double kAdTimer = 20.0;

// The shipped demo data for the game's project, in the EEA, with every placement sent to the
// ad network and a banner and key of its own, so that what the game shows can only have come
// from this server.
json DemoData() {
    std::ifstream in(std::filesystem::path(CELLBLOCK_RESOURCE_DIR) / "KitServer" / "demo.json");
    return json::parse(in);
}

json DataFile() {
    json data = DemoData();
    data["Region"] = {{"InEEA", true}};
    for (json& project : data["Projects"]) {
        if (project["ProjectId"] != 1042) continue;
        json& google = project["Platforms"]["Google"];
        for (json& placement : google["Placements"]) {
            placement["PlacementType"] = "Network";
            placement["Use"] = 1;
        }
        google["AdIds"]["ISKey"] = kServerKey;
        google["Banner"] = {{"BannerSize", 3}, {"BannerPosition", 1}, {"AdTimer", kAdTimer}};
    }
    return data;
}

struct ShownAd {
    double shownAt = 0.0;
    std::optional<double> closedAt;
    std::string scene;
};

class AdMediationEndToEndTest : public support::KitTest {
protected:
    virtual bool ShippedDemo() const { return false; }
    void SetUp() override {
        KitTest::SetUp();
        const std::string db = "sqlite:" + (folder_ / "kit.db").string();
        const std::filesystem::path file = folder_ / "data.json";
        std::ofstream(file) << (ShippedDemo() ? DemoData() : DataFile()).dump(1);
        const auto imported =
            KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--db", db, "--import", file.string()});
        ASSERT_EQ(imported.exitCode, 0) << imported.standardError;
        const std::string creatives =
            (std::filesystem::path(CELLBLOCK_RESOURCE_DIR) / "KitServer" / "creatives").string();
        server_ = std::make_unique<KitServerProcess>(
            KIT_SERVER_PROGRAM,
            std::vector<std::string>{"--db", db, "--creatives", creatives, "--port", "0"});
        database_ = db;
        TMBServerSettings::PointAt("http://127.0.0.1:" + std::to_string(server_->Port()));
        for (auto registerScene :
             {content::RegisterSplashScreenScene, content::RegisterMainMenuScene,
              content::RegisterLevelSelectionScene, content::RegisterPlayerSelectionScene,
              content::RegisterLoadingScreenScene, content::RegisterGamePlayScene})
            registerScene();
        // As a headless run: nobody presses an ad's close control.
        platform::TestAdSettings ads;
        ads.autoCloseAfter = 2.0;
        AdNetwork::Configure(ads);
    }
    void TearDown() override {
        content::SetGamePlayLaunch({});
        KitTest::TearDown();
    }

    // As `cellblock --autoplay --seed 1` starts with no day asked for.
    void Start() {
        platform::Random::InitState(1);
        content::SetGamePlayLaunch({std::nullopt, false, content::Autoplay::Play});
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kSplashScreenScene));
        content::MenuBot::Spawn();
    }

    // One frame; while a request is out, a moment of real time for the server to answer, as
    // the virtual clock would otherwise run far ahead of the loopback.
    void Frame() {
        if (platform::HttpClient::ActiveCount() > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        Step();
        Watch();
    }

    template <class Done>
    bool FrameUntil(Done done, double gameSeconds) {
        for (int frame = 0; frame < static_cast<int>(gameSeconds * 60); ++frame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void Watch() {
        const double now = platform::Time::UnscaledTimeAsDouble();
        const bool up = AdNetwork::ShownAd() != nullptr;
        if (up && (ads_.empty() || ads_.back().closedAt))
            ads_.push_back({now, std::nullopt, platform::SceneManager::GetActiveScene().name()});
        if (!up && !ads_.empty() && !ads_.back().closedAt) ads_.back().closedAt = now;
        if (AdNetwork::IsInitialised() && !initialisedAt_) initialisedAt_ = now;
        if (Adwright::Instance && Adwright::Instance->_Privacy &&
            Adwright::Instance->_Privacy->IsConsentShown()) {
            consentShown_ = true;
            networkWhileConsent_ |= AdNetwork::IsInitialised();
        }
        for (const platform::LogLine& line : log_->Lines()) {
            if (line.text.rfind("Bot summary: ", 0) == 0) summary_ = line.text;
            lines_.push_back(line.text);
        }
        log_->Clear();
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The server's report of today: starts, completes and fails by level.
    std::map<std::string, std::array<int, 3>> ReportedCounts() const {
        const auto report =
            KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--db", database_, "--report"});
        EXPECT_EQ(report.exitCode, 0) << report.standardError;
        std::map<std::string, std::array<int, 3>> counts;
        std::istringstream lines(report.standardOutput);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream row(line);
            std::string level;
            std::array<int, 3> numbers{};
            if (row >> level >> numbers[0] >> numbers[1] >> numbers[2]) counts[level] = numbers;
        }
        return counts;
    }

    platform::TempFolder folder_;
    std::unique_ptr<KitServerProcess> server_;
    std::string database_;
    platform::ScopedLogCapture log_;
    std::vector<std::string> lines_;
    std::vector<ShownAd> ads_;
    std::optional<double> initialisedAt_;
    bool consentShown_ = false;
    bool networkWhileConsent_ = false;
    std::string summary_;
};

TEST_F(AdMediationEndToEndTest,
       AFirstStartInTheEeaAsksConsentThenShowsTheServersAdsAndReportsTheDay) {
    Start();
    ASSERT_TRUE(FrameUntil([this] { return !summary_.empty(); }, 900.0)) << "the day was played";
    EXPECT_NE(summary_.find("day won"), std::string::npos) << summary_;

    // The sync, then the consent question the EEA region asks for, answered before any ad.
    EXPECT_TRUE(Logged("Tamber: Project record fetched from server for Project ID: 1042"));
    EXPECT_TRUE(Logged("Pursewell: Region Status : InEEA"));
    EXPECT_TRUE(consentShown_);
    EXPECT_TRUE(Logged("Bot: answers the consent question with 'Accept'"));
    EXPECT_FALSE(networkWhileConsent_) << "no network ad before the answer";
    EXPECT_EQ(platform::StoredSettings::GetInt(AW_PrivacyConsent::kConsentKey, 0), 1);
    ASSERT_TRUE(AdNetwork::Consent().has_value());
    EXPECT_TRUE(*AdNetwork::Consent());

    // Mediation with the server's key, banner values and timer.
    ASSERT_TRUE(Adwright::Instance);
    EXPECT_TRUE(Adwright::Instance->IsInitialized);
    EXPECT_EQ(AdNetwork::AppKey(), kServerKey);
    EXPECT_FLOAT_EQ(Adwright::Instance->adTimer, static_cast<float>(kAdTimer));

    // The next day, for more of the day's placements, then back to the main menu: on this later
    // visit the banner the server described comes up at the top.
    summary_.clear();
    ASSERT_TRUE(FrameUntil([] { return platform::UiQuery::Click("NextDayButton"); }, 10.0));
    ASSERT_TRUE(FrameUntil([this] { return !summary_.empty(); }, 900.0)) << "day 2 was played";
    ASSERT_TRUE(FrameUntil([] { return platform::UiQuery::Click("LeaveButton"); }, 10.0));
    ASSERT_TRUE(FrameUntil(
        [] { return platform::SceneManager::GetActiveScene().name() == "MainMenu"; }, 60.0));
    ASSERT_TRUE(FrameUntil([] { return AdNetwork::Banner().visible; }, 10.0));
    EXPECT_EQ(AdNetwork::Banner().size, platform::AdBannerSize::BANNER);
    EXPECT_EQ(AdNetwork::Banner().position, platform::AdBannerPosition::TOP);

    // Interstitials where the placements sent them, each at least the ad timer after the
    // wrapper began (its first run uses the shipped timer, also 20 s) and after the one before
    // it closed.
    ASSERT_GE(ads_.size(), 2u) << "the days' placements put up interstitials";
    EXPECT_TRUE(Logged("Pursewell: Cannot show interstitial before 30 seconds !"))
        << "some requests came inside the timer";
    EXPECT_TRUE(Logged("Tamber: Show Advertisement Called ----------> Placement Name : "));
    EXPECT_GE(ads_.front().shownAt, kAdTimer);
    for (std::size_t i = 1; i < ads_.size(); ++i) {
        ASSERT_TRUE(ads_[i - 1].closedAt);
        EXPECT_GE(ads_[i].shownAt - *ads_[i - 1].closedAt, kAdTimer - 1e-6)
            << "interstitial " << i << " on " << ads_[i].scene;
    }

    // The days' progression events leave the queue once the collector has them all.
    ASSERT_TRUE(FrameUntil(
        [] { return platform::Analytics::Queue() && platform::Analytics::Queue()->Size() == 0; },
        60.0))
        << "still queued:\n"
        << testing::PrintToString(platform::Analytics::Queued());
    const std::map<std::string, std::array<int, 3>> counts = ReportedCounts();
    const std::map<std::string, std::array<int, 3>> day = {
        {"1", {1, 0, 0}}, {"2", {1, 1, 0}}, {"3", {0, 1, 0}}, {"GamePlay", {2, 0, 0}}};
    for (const auto& [level, expected] : day) {
        ASSERT_TRUE(counts.contains(level)) << level;
        EXPECT_EQ(counts.at(level), expected) << level;
    }
}

// The demo data as shipped sends placements to the cross-promotion too: its interstitials are
// the game's own UI, with a close control the bot waits for and presses, headless as well.
class ShippedDemoEndToEndTest : public AdMediationEndToEndTest {
protected:
    bool ShippedDemo() const override { return true; }
};

TEST_F(ShippedDemoEndToEndTest, TheBotGetsPastTheCrossPromotionsInterstitialsAndWinsTheDay) {
    Start();
    ASSERT_TRUE(FrameUntil([this] { return !summary_.empty(); }, 900.0)) << "the day was played";
    EXPECT_NE(summary_.find("day won"), std::string::npos) << summary_;
    EXPECT_TRUE(Logged("Tamber: Show CrossPromo Interstitial"))
        << "a cross-promotion interstitial came up";
    EXPECT_TRUE(Logged("Displayed -> Application Name : "));
    // Nothing of the game was tried under an ad.
    for (const std::string& line : lines_)
        EXPECT_EQ(line.find("it is covered by 'Ad"), std::string::npos) << line;
}

}  // namespace
