// What one links reply makes of the promoted games, and what becomes of downloads that do not
// finish: a reply cut off by the server, and a component destroyed while it waits.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "VantorAdsFixture.h"
#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/net/HttpClient.h"

namespace VantorInteractive::VantorAds::test {
namespace {

using Ids = std::vector<std::int32_t>;
using Links = std::vector<std::string>;

// Configuration shuffles the ad lists, so the tests compare their contents in sorted order.
Ids Sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A loopback listener for one connection at a time. With `answer` it reads the request and
// writes `answer` back, then closes the connection (an answer shorter than its Content-Length
// is a download cut off); without it the connection is accepted and never answered.
class LoopbackPeer {
public:
    // The address is zeroed, so bind gets port 0 and the system picks a free port, which
    // getsockname reads back for Url.
    explicit LoopbackPeer(std::string answer = {}) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (fd_ < 0 || ::bind(fd_, generic, size) != 0 || ::getsockname(fd_, generic, &size) != 0 ||
            ::listen(fd_, 8) != 0)
            ADD_FAILURE() << "no loopback listener";
        port_ = ntohs(address.sin_port);
        // Started last, because the thread uses the listening descriptor and the answer straight
        // away. Without an answer no thread runs, and clients wait in the listen backlog.
        if (!answer_.empty()) thread_ = std::thread([this] { AnswerOnce(); });
    }
    // Shutting the socket down makes a waiting accept return, so the thread can end even if no
    // client ever came.
    ~LoopbackPeer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // Destroying a std::thread that is still joinable would terminate the program.
        if (thread_.joinable()) thread_.join();
    }
    // The object owns the descriptor and its thread holds `this`, so it can be neither copied nor
    // moved.
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void AnswerOnce() {
        const int connection = ::accept(fd_, nullptr, nullptr);
        // Reached when the destructor shuts the listener down before a client connects.
        if (connection < 0) return;
        char buffer[4096];
        std::string request;
        // The request may arrive in pieces, so they are collected until the blank line that ends
        // the headers; a closed or failed connection ends the loop too.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        ::send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    int fd_ = -1;
    int port_ = 0;
    std::string answer_;
    std::thread thread_;
};

class VantorAdsConfigurationTest : public VantorAdsTest {
protected:
    // With the formats switched off in the settings, the tests start their requests themselves.
    // RequestIconAd, called directly, is still expected to download.
    void SetUp() override {
        VantorAdsTest::SetUp();
        Adwright::AWSettings& settings = Adwright::AWSettings::Instance();
        for (bool* format :
             {&settings.enableIconAd, &settings.enableBannerAd, &settings.enableInterstitialAd,
              &settings.enableIntersitialVideoAd, &settings.enableVideoAd, &settings.enableNativeAd,
              &settings.enableNativeVideoAd})
            *format = false;
    }
    // Game 100 configured for the icon, its icon not yet cached.
    void ConfigureIconGame() {
        AdData game;
        game.project = 100;
        game.iconFileLink = "100/icon.png";
        // Assigned rather than appended, so a test can call this repeatedly and start from the
        // same single game. IconAds holds positions in adData, hence 0, while projects holds the
        // id 100.
        ads_->adData = {game};
        ads_->projects = {100};
        ads_->IconAds = {0};
        ads_->isInitialized = true;
    }
};

TEST_F(VantorAdsConfigurationTest, ALinksReplyMakesEachGameEligibleForWhatItHasFilesFor) {
    // The third field is the kind of creative: as the expectations show, a 2 adds to
    // interstitialFileLink, a 4 to videoFileLink and a 7 to interstitialVideoLink.
    const std::vector<CrossPromoURL> urls = {
        {"Harbor Run", 12, 2, "12/a.jpg", "https://store.example/12"},
        {"Harbor Run (renamed)", 12, 1, "12/icon.png", "https://elsewhere.example/12"},
        {"Harbor Run", 12, 2, "12/b.jpg", ""},
        {"Harbor Run", 12, 3, "12/native.png", ""},
        {"Harbor Run", 12, 5, "12/banner.png", ""},
        {"Harbor Run", 12, 6, "12/rewarded.mp4", ""},
        {"Harbor Run", 12, 2, "12/a.jpg", ""},
        // The last icon record has no file: the link is cleared, the lists keep the game.
        {"Harbor Run", 12, 1, "", ""},
        {"Quiet Hills", 31, 4, "", "https://store.example/31"},
        {"Quiet Hills", 31, 7, "31/iv.webm", ""},
        {"Not promoted", 99, 1, "99/icon.png", ""},
    };
    const std::vector<PromoText> texts = {{12, "Race the tide"}, {99, "elsewhere"}, {12, "Dock"}};
    int initialized = 0;
    platform::Connection connection = VantorAds::OnAdsInitialized.Connect([&] { ++initialized; });
    // Only these ids count: 40 has no records and still gets an entry, while 99 has a record and a
    // text but gets none.
    ads_->FinishConfiguration({12, 31, 40}, urls, texts);

    ASSERT_EQ(ads_->adData.size(), 3u);
    const AdData& harbor = ads_->adData[0];
    EXPECT_EQ(harbor.name, "Harbor Run") << "from the game's first record";
    // The first store address is kept; the different one in the second record does not replace it.
    EXPECT_EQ(harbor.downloadLink, "https://store.example/12");
    EXPECT_EQ(harbor.promoMessage, (Links{"Race the tide", "Dock"}));
    EXPECT_EQ(harbor.iconFileLink, "");
    // Links keep the order of the reply, and the repeated "12/a.jpg" is not merged.
    EXPECT_EQ(harbor.interstitialFileLink, (Links{"12/a.jpg", "12/b.jpg", "12/a.jpg"}));
    const AdData& hills = ads_->adData[1];
    // The empty link is stored, yet it does not make the game eligible, as the empty VideoAds
    // below shows.
    EXPECT_EQ(hills.videoFileLink, (Links{""}));
    EXPECT_EQ(hills.interstitialVideoLink, (Links{"31/iv.webm"}));
    // A game without texts has no message list at all, which differs from having an empty one.
    EXPECT_FALSE(hills.promoMessage.has_value());
    AdData bare;
    bare.project = 40;
    EXPECT_EQ(ads_->adData[2], bare);

    // The lists hold positions in adData: 0 is game 12 and 1 is game 31.
    EXPECT_EQ(Sorted(ads_->IconAds), (Ids{0}));
    EXPECT_EQ(Sorted(ads_->BannerAds), (Ids{0}));
    EXPECT_EQ(Sorted(ads_->InterstitialAds), (Ids{0}));
    EXPECT_EQ(Sorted(ads_->NativeAds), (Ids{0}));
    EXPECT_TRUE(ads_->VideoAds.empty()) << "its only video record has no file";
    EXPECT_EQ(Sorted(ads_->InterstitialVideoAds), (Ids{1}));
    // Game 31 is in this list as well as the previous one, although "31/iv.webm" is its only file.
    EXPECT_EQ(Sorted(ads_->NativeVideoAds), (Ids{1}));
    EXPECT_TRUE(ads_->isInitialized);
    // Seven lists take the seeds 0 to 6. The empty VideoAds uses up one as well.
    EXPECT_EQ(ads_->seedValue, 6);
    EXPECT_EQ(initialized, 1);
    connection.Disconnect();
}

TEST_F(VantorAdsConfigurationTest, ADownloadCutOffIsNeverTakenForACreative) {
    // The header promises 100000 bytes, but the peer sends 1000 and closes, so the body ends
    // early.
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\n\r\n";
    const struct {
        const char* what;
        bool staleCopy;
    } cases[] = {{"nothing cached", false}, {"a stale copy cached", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackPeer server(head + std::string(1000, 'p'));
        ASSERT_EQ(Tamber::Settings::TMBServerSettings::PointAt(server.Url()), "");
        ConfigureIconGame();
        if (c.staleCopy) {
            PutCreative("100/icon.png", "the old icon");
            const auto created = platform::Storage::CreationTime(DataFolder() / "100/icon.png");
            ASSERT_TRUE(created);
            // Captured by value because the request below reads this clock after `created` has
            // gone out of scope. At 200 hours the copy is past the limit of a week, 168 hours.
            ads_->Cache().SetClock([=] { return *created + std::chrono::hours(200); });
        }
        // Without this, the failure line of the first case would end the wait of the second at
        // once.
        log_->Clear();
        ads_->RequestIconAd();
        ASSERT_TRUE(StepUntil([&] { return Logged("Pursewell: Ads download Failed."); }));
        // Extra frames, so that a late change to the ready flag or the cache would still be seen.
        Step(90);
        EXPECT_FALSE(ads_->isIconAdReady);
        EXPECT_EQ(Cached("100/icon.png"), c.staleCopy ? "the old icon" : "(missing)");
        std::vector<std::string> files;
        // directory_iterator throws on a missing folder, and with nothing cached the folder may or
        // may not have been created.
        if (std::filesystem::exists(DataFolder() / "100"))
            for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "100"))
                files.push_back(entry.path().filename().string());
        EXPECT_EQ(files,
                  c.staleCopy ? std::vector<std::string>{"icon.png"} : std::vector<std::string>{})
            << "no partial or temporary file is left";
    }
}

TEST_F(VantorAdsConfigurationTest, DestroyingTheComponentAbortsItsDownloads) {
    // Having no answer, this peer keeps the download pending, so nothing but the destruction can
    // end it during the test.
    LoopbackPeer silent;
    ASSERT_EQ(Tamber::Settings::TMBServerSettings::PointAt(silent.Url()), "");
    ConfigureIconGame();
    ads_->RequestIconAd();
    Step(2);
    // Proves that a download is really under way; otherwise the zero below would mean nothing.
    ASSERT_EQ(platform::HttpClient::ActiveCount(), 1u);
    platform::Object::Destroy(ads_->gameObject());
    Step(2);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "100/icon.png"));
}

}  // namespace
}  // namespace VantorInteractive::VantorAds::test
