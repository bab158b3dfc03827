// The cross-promotion against the real kit-server program on 127.0.0.1: each test writes a
// small data file and the creatives it names, imports and serves them, and lets one VantorAds
// configure itself and fetch its first creatives.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VantorAdsFixture.h"
#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/net/HttpClient.h"
#include "server/support/KitServerProcess.h"
#include "support/TempFolder.h"

namespace VantorInteractive::VantorAds::test {
namespace {

using nlohmann::json;
using Ids = std::vector<std::int32_t>;
using Links = std::vector<std::string>;

// Runs the configuration and the creative downloads end to end against a server process started by
// each test. The order is fixed: Import loads the data file into a database, Serves puts creatives
// on disk, Serve starts the server on that database and points the client's settings at it, and
// Fetch starts the configuration routine. Nothing completes until the test steps frames, through
// StepUntil or Settled. The results are read from the state of VantorAds, the files in its cache,
// the log, and the lines in the server's access log, which count the requests that really went
// out.
constexpr const char* kSignature = "QvLmTrWbXeNcYkHsPdGaJuZoRiFtMlBnVcEqKwSx";

// The link is relative to the creatives folder and is also the path in the client's cache. The
// type decides the link field it lands in: 1 the icon, 2 the interstitial pictures, 4 the video, 7
// the interstitial video.
json Creative(int adType, const std::string& link) {
    return {{"AdType", adType}, {"FileLink", link}};
}

// A project of the data file with a Google record.
json Project(int id, const std::string& name, json creatives = json::array(),
             json messages = json::array(), json promotes = json::array()) {
    // Only project 1042 carries the signature that SetUp gives the client; the others get a
    // different one, so a mix-up of projects would not pass unnoticed. The store link ends in the
    // id, which lets a test tell from a downloadLink which game it came from.
    return {
        {"ProjectId", id},
        {"Name", name},
        {"Signature", id == 1042 ? kSignature : "SignatureOfAnotherProjectOfTheMaker"},
        {"Brand", "Quorlane"},
        {"Category", "Simulation"},
        {"Platforms", {{"Google", {{"StoreLink", "https://store.example/" + std::to_string(id)}}}}},
        {"Promotes", std::move(promotes)},
        {"PromoMessages", std::move(messages)},
        {"Creatives", std::move(creatives)}};
}

// Game 2001 with one creative of each kind: the seven formats need exactly these four files.
json FullGame() {
    return Project(2001, "Mossbrook Ferry",
                   {Creative(1, "2001/icon.png"), Creative(2, "2001/interstitial.jpg"),
                    Creative(4, "2001/video.mp4"), Creative(7, "2001/interstitial-video.webm")},
                   {"Cross the river before dusk"});
}

class VantorAdsServerTest : public VantorAdsTest {
protected:
    // The identity set here has to agree with the record of project 1042 that Import writes, above
    // all the id and the signature. The formats start switched off, so configuration alone
    // downloads no creative and a test turns on just the ones it is about.
    void SetUp() override {
        VantorAdsTest::SetUp();
        Shared::SharedUtils::ProjectID = 1042;
        Shared::SharedUtils::Signature = kSignature;
        Shared::SharedUtils::Platform = Shared::Platforms::Google;
        Shared::SharedUtils::Brand = Shared::Brands::Quorlane;
        Shared::SharedUtils::Category = Shared::ProjectCategory::Simulation;
        EnableFormats(false);
    }

    // Sets the switches through their addresses in the one shared settings instance, so the values
    // stay until they are set again. A format missing from this list would keep whatever an
    // earlier test left.
    static void EnableFormats(bool on) {
        Adwright::AWSettings& settings = Adwright::AWSettings::Instance();
        for (bool* format :
             {&settings.enableIconAd, &settings.enableBannerAd, &settings.enableInterstitialAd,
              &settings.enableIntersitialVideoAd, &settings.enableVideoAd, &settings.enableNativeAd,
              &settings.enableNativeVideoAd})
            *format = on;
    }

    // The data file: project 1042 promoting `promoted`, and the other projects given.
    void Import(const json& promoted, std::vector<json> others) {
        // The asking project is put in front of the given ones. Its Promotes list holds the ids of
        // the games it advertises, which have to be among the others to have a record.
        others.insert(others.begin(),
                      Project(1042, "Cellblock Shift", json::array(), json::array(), promoted));
        const json data = {{"Region", {{"InEEA", false}}}, {"Projects", others}};
        const std::filesystem::path file = folder_ / "data.json";
        // The unnamed stream is closed at the end of this statement, so the whole file is on disk
        // before the import program opens it.
        std::ofstream(file) << data.dump(2);
        KitServerProcess::Outcome imported = KitServerProcess::Run(
            KIT_SERVER_PROGRAM, {"--db", Database(), "--import", file.string()});
        // A fatal assertion returns from this helper only. The callers wrap it in
        // ASSERT_NO_FATAL_FAILURE so that a failed import ends the test too.
        ASSERT_EQ(imported.exitCode, 0) << imported.standardOutput << imported.standardError;
    }
    // A creative the server holds, its bytes naming it.
    void Serves(const std::string& link) const {
        const std::filesystem::path path = folder_ / "creatives" / link;
        // A link such as 2001/icon.png has a folder part, and opening an output stream does not
        // create folders.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << ServedBytes(link);
    }
    // Serves writes these bytes and the tests compare the cache with them. The link inside makes
    // each file's content differ from the others', so a creative stored under the wrong name is
    // noticed. For 2001/icon.png that is 7 + 13 + 2048 = 2068 bytes.
    static std::string ServedBytes(const std::string& link) {
        return "served " + link + std::string(2048, '.');
    }
    void Serve() {
        // A test may serve no creative at all; the folder named on the command line exists all the
        // same.
        std::filesystem::create_directories(folder_ / "creatives");
        // Port 0 lets the system choose a free port, so runs side by side do not collide; the real
        // number comes from Port() below.
        server_ = std::make_unique<KitServerProcess>(
            KIT_SERVER_PROGRAM, std::vector<std::string>{"--db", Database(), "--creatives",
                                                         (folder_ / "creatives").string(), "--port",
                                                         "0", "--rate-limit", "0", "--access-log",
                                                         (folder_ / "access.log").string()});
        // The client takes the server's address from these settings, so this has to happen before
        // Fetch.
        ASSERT_EQ(Tamber::Settings::TMBServerSettings::PointAt("http://127.0.0.1:" +
                                                               std::to_string(server_->Port())),
                  "");
    }
    // The import run and the serving run both use this path; that is how the imported projects
    // reach the server.
    std::string Database() const { return "sqlite:" + (folder_ / "kit.db").string(); }

    // Starts the routine without waiting for its end.
    void Fetch() { ads_->StartRoutine(ads_->FetchProjectsMeta()); }
    // Until configuration ended one way or the other and nothing is in flight any more.
    bool Settled() {
        // Quiet runs frames itself, and only when the first test finds no request active. If a
        // request begins during those frames, Quiet returns false and the waiting goes on.
        return StepUntil([&] { return platform::HttpClient::ActiveCount() == 0 && Quiet(); });
    }
    // Two frames running without a request in flight and no routine's wait pending soon.
    bool Quiet() {
        Step(90);  // longer than a download's one-second settling wait
        return platform::HttpClient::ActiveCount() == 0;
    }
    // Counts lines containing the text anywhere, so a prefix such as /vantorads/ads/ covers all
    // creatives. A log that does not exist counts as 0.
    int AccessLogLines(const std::string& path) const {
        std::ifstream in(folder_ / "access.log");
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(path) != std::string::npos) ++count;
        return count;
    }
    bool AllReady() const {
        return ads_->isIconAdReady && ads_->isBannerAdReady && ads_->isInterstitialAdReady &&
               ads_->isInterstitialVideoAdReady && ads_->isVideoAdReady && ads_->isNativeAdReady &&
               ads_->isNativeVideoAdReady;
    }

    // Declared before server_ and therefore destroyed after it: the server is let go before the
    // folder with its database and log is removed.
    platform::TempFolder folder_;
    std::unique_ptr<KitServerProcess> server_;
};

TEST_F(VantorAdsServerTest, TheServersGamesAndLinksBuildTheAdDataAndTheLists) {
    ASSERT_NO_FATAL_FAILURE(
        Import({12, 31}, {Project(12, "Harbor Run",
                                  {Creative(2, "12/wide.jpg"), Creative(1, "12/icon.png"),
                                   Creative(2, "12/tall.png")},
                                  {"Race the tide", "Dock first"}),
                          // A promoted game without creatives or messages.
                          Project(31, "Quiet Hills")}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    int initialized = 0;
    // The event is static and the handler refers to a local counter, so it is disconnected before
    // the test returns.
    platform::Connection connection = VantorAds::OnAdsInitialized.Connect([&] { ++initialized; });
    Fetch();
    ASSERT_TRUE(StepUntil([&] { return ads_->isInitialized; }));
    // Waiting on after isInitialized gives any further request time to reach the access log before
    // the lines are counted.
    ASSERT_TRUE(Settled());

    EXPECT_EQ(ads_->projects, (Ids{12, 31}));
    ASSERT_EQ(ads_->adData.size(), 2u);
    const AdData& harbor = ads_->adData[0];
    EXPECT_EQ(harbor.project, 12);
    EXPECT_EQ(harbor.name, "Harbor Run");
    EXPECT_EQ(harbor.downloadLink, "https://store.example/12");
    EXPECT_EQ(harbor.promoMessage, (Links{"Race the tide", "Dock first"}));
    EXPECT_EQ(harbor.iconFileLink, "12/icon.png");
    // The links keep the order of the data file even with the icon listed between them: wide, then
    // tall.
    EXPECT_EQ(harbor.interstitialFileLink, (Links{"12/wide.jpg", "12/tall.png"}));
    EXPECT_TRUE(harbor.videoFileLink.empty());
    EXPECT_TRUE(harbor.interstitialVideoLink.empty());

    AdData quiet;
    quiet.project = 31;
    // The comparison covers the whole record. A game without messages has no promoMessage at all,
    // as opposed to an empty list.
    EXPECT_EQ(ads_->adData[1], quiet) << "no records: the project and nothing else";
    EXPECT_FALSE(ads_->adData[1].promoMessage.has_value());

    // The lists hold positions in adData, not project ids. Game 12 sits at position 0; game 31 at
    // position 1 has no creatives and enters no list.
    for (const Ids* list :
         {&ads_->IconAds, &ads_->BannerAds, &ads_->InterstitialAds, &ads_->NativeAds})
        EXPECT_EQ(*list, (Ids{0}));
    // Neither game has a video file, so no format that needs one gets an entry.
    for (const Ids* list : {&ads_->VideoAds, &ads_->InterstitialVideoAds, &ads_->NativeVideoAds})
        EXPECT_TRUE(list->empty());
    EXPECT_EQ(ads_->seedValue, 6);
    EXPECT_EQ(initialized, 1);
    // Each request went out once; the formats were all switched off, so nothing else did.
    EXPECT_EQ(AccessLogLines("/vantorads/scripts/fetchcpproject.php"), 1);
    EXPECT_EQ(AccessLogLines("/vantorads/scripts/fetchcpadurl.php"), 1);
    EXPECT_EQ(AccessLogLines("/vantorads/ads/"), 0);
    connection.Disconnect();
}

TEST_F(VantorAdsServerTest, EveryFormatDownloadsItsFilesSideBySideAndBecomesReady) {
    ASSERT_NO_FATAL_FAILURE(Import({2001}, {FullGame()}));
    for (const char* link : {"2001/icon.png", "2001/interstitial.jpg", "2001/video.mp4",
                             "2001/interstitial-video.webm"})
        Serves(link);
    ASSERT_NO_FATAL_FAILURE(Serve());
    // Has to come before Fetch, because configuration requests the first creatives of the enabled
    // formats by itself.
    EnableFormats(true);
    int videoReady = 0;
    platform::Connection connection = VantorAds::OnVideoAdReady.Connect([&] { ++videoReady; });
    // A cached file of a game that 1042 does not promote. Configuration is expected to delete its
    // folder, as checked further down.
    PutCreative("17/old.png");
    Fetch();
    ASSERT_TRUE(StepUntil([&] { return AllReady(); }));

    // 1 + 1 + 2 + 3 + 1 + 2 + 2 files: the icon for six formats, all at once.
    EXPECT_EQ(Lines("Pursewell: Ads download Complete."), 12);
    // Twelve requests for four files: a download under way for one format is not shared with
    // another format that needs the same file.
    EXPECT_EQ(AccessLogLines("/vantorads/ads/"), 12);
    // Several downloads wrote to the same cache path, so the content is compared in full to show
    // that none of them left it mixed or cut short.
    for (const char* link : {"2001/icon.png", "2001/interstitial.jpg", "2001/video.mp4",
                             "2001/interstitial-video.webm"})
        EXPECT_EQ(Cached(link), ServedBytes(link)) << link;
    EXPECT_EQ(videoReady, 1);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "17")) << "no longer promoted";
    ASSERT_TRUE(Settled());

    // The files are fresh now: the next request is ready before it returns, from the cache.
    ads_->RequestInterstitialVideoAd();
    EXPECT_TRUE(ads_->isInterstitialVideoAdReady);
    // Only one game is promoted, so the request comes round to the files just fetched. No active
    // request and an unchanged count of 12 show that the network was not used.
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
    EXPECT_EQ(AccessLogLines("/vantorads/ads/"), 12);
    connection.Disconnect();
}

TEST_F(VantorAdsServerTest, WithTheVideoSwitchOffNoVideoIsFetched) {
    ASSERT_NO_FATAL_FAILURE(Import({2001}, {FullGame()}));
    for (const char* link : {"2001/icon.png", "2001/interstitial.jpg", "2001/video.mp4",
                             "2001/interstitial-video.webm"})
        Serves(link);
    ASSERT_NO_FATAL_FAILURE(Serve());
    EnableFormats(true);
    // Switched off after the others were switched on; in the opposite order EnableFormats would
    // turn it on again.
    Adwright::AWSettings::Instance().enableVideoAd = false;
    int videoReady = 0;
    platform::Connection connection = VantorAds::OnVideoAdReady.Connect([&] { ++videoReady; });
    Fetch();
    // The native video becomes ready here although video.mp4 is never fetched, so that file serves
    // the video format alone.
    ASSERT_TRUE(StepUntil([&] { return ads_->isNativeVideoAdReady && ads_->isIconAdReady; }));
    ASSERT_TRUE(Settled());

    EXPECT_TRUE(ads_->isInitialized);
    EXPECT_FALSE(ads_->isVideoAdReady);
    // The position stays at -1 because no video was ever requested.
    EXPECT_EQ(ads_->currentVideo, -1);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "2001/video.mp4"));
    EXPECT_EQ(videoReady, 0);
    connection.Disconnect();
}

TEST_F(VantorAdsServerTest, AWeekOldCreativeIsFetchedAgainAndAYoungerOneIsUsed) {
    // The limit is 7 * 24 = 168 hours. At 167 the cached file is still used, at exactly 168 it is
    // fetched again.
    const struct {
        int hours;
        bool downloaded;
    } cases[] = {{167, false}, {168, true}};
    ASSERT_NO_FATAL_FAILURE(Import({2001}, {FullGame()}));
    Serves("2001/icon.png");
    ASSERT_NO_FATAL_FAILURE(Serve());
    Adwright::AWSettings::Instance().enableIconAd = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        // Its text differs from the served bytes, so the content alone tells whether the file was
        // replaced.
        PutCreative("2001/icon.png", "kept from an earlier run");
        const auto created = platform::Storage::CreationTime(DataFolder() / "2001/icon.png");
        ASSERT_TRUE(created);
        // The clock is set relative to the file's real creation time, which gives it the wanted
        // age without waiting.
        ads_->Cache().SetClock([&] { return *created + std::chrono::hours(c.hours); });
        ads_->RequestIconAd();
        // The first pass still has to configure, which requests the icon as well since its switch
        // is on. The second pass is already configured and depends on the RequestIconAd call
        // above.
        if (!ads_->isInitialized) {
            Fetch();
            ASSERT_TRUE(StepUntil([&] { return ads_->isInitialized; }));
        }
        ASSERT_TRUE(StepUntil([&] { return ads_->isIconAdReady; }));
        EXPECT_EQ(Cached("2001/icon.png"),
                  c.downloaded ? ServedBytes("2001/icon.png") : "kept from an earlier run");
        // The log is not cleared between the passes, so the counts are totals: 0 after the first,
        // 1 after the second.
        EXPECT_EQ(Lines("Ads download Complete."), c.downloaded ? 1 : 0);
    }
}

TEST_F(VantorAdsServerTest, AMissingCreativeIsWarnedAboutAndLeavesItsFormatNotReady) {
    ASSERT_NO_FATAL_FAILURE(Import({2001}, {FullGame()}));
    Serves("2001/icon.png");  // not the video
    ASSERT_NO_FATAL_FAILURE(Serve());
    Adwright::AWSettings::Instance().enableIconAd = true;
    Adwright::AWSettings::Instance().enableVideoAd = true;
    Fetch();
    ASSERT_TRUE(StepUntil([&] { return Logged("Pursewell: Ads download Failed."); }));
    // Gives a retry time to happen, so that the single failure line counted at the end means
    // something.
    ASSERT_TRUE(Settled());
    // The reason follows the message directly, without a space.
    EXPECT_TRUE(Logged("Pursewell: Ads download Failed.HTTP 404"));
    EXPECT_TRUE(ads_->isIconAdReady);
    EXPECT_FALSE(ads_->isVideoAdReady);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "2001/video.mp4"));
    EXPECT_EQ(Lines("Ads download Failed."), 1) << "no retry";
}

TEST_F(VantorAdsServerTest, RefusalsAndEmptyAnswersLeaveNothingHalfConfigured) {
    // Each case is a data file and a signature with the outcome they must have. The first differs
    // from the earlier test with game 31 in that no promoted game at all has a message; that ends
    // configuration without a log line. An empty promotion list counts as a successful
    // configuration with nothing to show.
    const struct {
        const char* what;
        json promoted;
        std::vector<json> others;
        const char* signature;
        bool initialized;
        const char* logged;  // null: no cross-promotion line at all
        int linkRequests;
    } cases[] = {
        {"promoted games without messages",
         {2001},
         {Project(2001, "Mossbrook Ferry", {Creative(1, "2001/icon.png")})},
         kSignature,
         false,
         nullptr,
         0},
        {"wrong signature",
         {2001},
         {FullGame()},
         "NotTheProjectsSignatureAtAllXXXXXXXXXXXX",
         false,
         nullptr,
         0},
        {"no promoted game",
         json::array(),
         {},
         kSignature,
         true,
         "Pursewell: No Ids Fetched. Please check the server",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Import(c.promoted, c.others));
        ASSERT_NO_FATAL_FAILURE(Serve());
        // With all formats on, a configuration that wrongly went ahead would show up as creative
        // requests.
        EnableFormats(true);
        Shared::SharedUtils::Signature = c.signature;
        log_->Clear();
        // A new component for each case, because isInitialized and the lists would otherwise carry
        // over from the one before.
        VantorAds* ads = platform::GameObject::Create("Ads")->AddComponent<VantorAds>();
        ads->StartRoutine(ads->FetchProjectsMeta());
        ASSERT_TRUE(Settled());
        EXPECT_EQ(ads->isInitialized, c.initialized);
        EXPECT_TRUE(ads->adData.empty());
        EXPECT_TRUE(ads->IconAds.empty());
        EXPECT_EQ(ads->seedValue, c.initialized ? 6 : -1);
        std::vector<std::string> lines;
        // Searching backwards from position 0 matches only at the start of the text, so this keeps
        // the lines that begin with the prefix.
        for (const platform::LogLine& line : log_->Lines())
            if (line.text.rfind("Pursewell: ", 0) == 0) lines.push_back(line.text);
        EXPECT_EQ(lines,
                  c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        // In all three cases the routine has to stop after the first answer and never ask for the
        // links.
        EXPECT_EQ(AccessLogLines("/vantorads/scripts/fetchcpadurl.php"), c.linkRequests);
        EXPECT_EQ(AccessLogLines("/vantorads/ads/"), 0);
        // The server goes first, since it works with both files. Without the removal the next case
        // would import into the old database and count the old requests.
        server_.reset();
        std::filesystem::remove(folder_ / "kit.db");
        std::filesystem::remove(folder_ / "access.log");
    }
}

TEST_F(VantorAdsServerTest, WithoutAProjectIdNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(Import({2001}, {FullGame()}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    // Set after SetUp gave a valid id. The check has to come before any request, which the prefix
    // at the end proves for scripts and creatives alike.
    Shared::SharedUtils::ProjectID = -1;
    Fetch();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Logged("Pursewell: Project Id Not Created. Sync Project First"));
    EXPECT_FALSE(ads_->isInitialized);
    EXPECT_EQ(AccessLogLines("/vantorads/"), 0);
}

TEST_F(VantorAdsServerTest, ANetworkErrorIsLoggedAndNothingIsConfigured) {
    ASSERT_NO_FATAL_FAILURE(Import({2001}, {FullGame()}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    // The server is running but has nothing under the longer path, so it answers 404. Serve sets
    // the address, so the change has to follow it.
    Tamber::Settings::TMBServerSettings::Instance().KitServer += "/elsewhere";
    Fetch();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Logged("Pursewell: HTTP 404"));
    EXPECT_FALSE(ads_->isInitialized);
    EXPECT_TRUE(ads_->projects.empty());
}

}  // namespace
}  // namespace VantorInteractive::VantorAds::test
