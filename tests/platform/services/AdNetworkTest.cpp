/*
 * Drives the test ad network through simulated frames and checks which events it raises, in what
 * order, and what state it reports meanwhile. The fixture's handlers turn events into lines of
 * text in a shared journal; a test makes calls, steps the clock, then takes the journal and
 * compares it with the expected lines. Calls change state at once but their events arrive in a
 * later frame, so a test has to step before it looks for one. Connections do not outlive an engine
 * reset, so a test that resets between table rows must connect its handlers again before it can
 * see anything.
 */
#include "platform/services/AdNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

using Journal = std::vector<std::string>;

// The handlers capture this and write into the journal member, so connecting them twice without a
// reset between would record each event twice.
class AdNetworkTest : public WorldTest {
protected:
    void SetUp() override { Listen(); }

    // Writes every event into the journal, and checks that a handler sees the state the event
    // reports: the state is complete before anything is raised.
    void Listen() {
        AdNetwork::OnBannerLoaded().Connect([this] {
            EXPECT_TRUE(AdNetwork::Banner().loaded);
            journal.push_back("banner loaded");
        });
        // A failed load must already have cleared the loaded flag when the handler runs, so game
        // code can query the banner from inside the handler.
        AdNetwork::OnBannerLoadFailed().Connect([this](const AdError& error) {
            EXPECT_FALSE(AdNetwork::Banner().loaded);
            journal.push_back("banner failed: " + Describe(error));
        });
        AdNetwork::OnInterstitialReady().Connect(
            [this] { journal.push_back("interstitial ready"); });
        AdNetwork::OnInterstitialLoadFailed().Connect([this](const AdError& error) {
            journal.push_back("interstitial failed: " + Describe(error));
        });
        // By the time of the closed event the ad is gone, which lets a handler show something else
        // without finding the old ad in the way.
        AdNetwork::OnInterstitialClosed().Connect([this] {
            EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
            journal.push_back("interstitial closed");
        });
        // The reward text joins placement name, reward name and amount, for example "rewarded:
        // Shop Coins 1", so one string comparison checks all three.
        AdNetwork::OnRewardedVideoRewarded().Connect([this](const AdPlacement& placement) {
            journal.push_back("rewarded: " + placement.name + " " + placement.rewardName + " " +
                              std::to_string(placement.rewardAmount));
        });
        AdNetwork::OnRewardedVideoClosed().Connect([this] {
            EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
            journal.push_back("rewarded closed");
        });
        // The value passed with the event has to agree with the query made inside the handler; a
        // late or stale event would differ here.
        AdNetwork::OnRewardedVideoAvailabilityChanged().Connect([this](bool available) {
            EXPECT_EQ(available, AdNetwork::IsRewardedVideoAvailable());
            journal.push_back(available ? "rewarded available" : "rewarded unavailable");
        });
    }

    // Gives the code and text separated by a space, such as "1 No fill", which the expected
    // journals spell out literally.
    static std::string Describe(const AdError& error) {
        return std::to_string(error.code) + " " + error.description;
    }

    // Configure comes before Init because Init already starts loading a rewarded video, and that
    // load should run under the given settings.
    void Start(const TestAdSettings& settings = {}) {
        AdNetwork::Configure(settings);
        AdNetwork::Init("test-app-key");
    }

    // A clean engine for one row of a table, listened to again.
    void Restart(const TestAdSettings& settings = {}) {
        // The reset drops the old connections, so Listen has to come after it. The journal is
        // cleared as well, so that lines from the previous row cannot leak into this one. Start
        // comes last, with the handlers already in place for the first load.
        Engine::Reset();
        journal.clear();
        Listen();
        Start(settings);
    }

    // Rounds up to whole frames, so at least the given time passes and usually a fraction of a
    // frame more. Tests therefore keep their waits clear of a limit instead of landing on it.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kStep))); }

    // What was raised since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    // Starts with an interstitial loaded and its event taken.
    void ReadyInterstitial(const TestAdSettings& settings = {}) {
        // Begins with a full Restart, so state set up before this call is lost. It returns void
        // because ASSERT_TRUE needs that, and it only works with settings under which the load is
        // filled.
        Restart(settings);
        AdNetwork::LoadInterstitial();
        // The extra 0.1 s absorbs frame rounding. The rewarded video that Init began loading just
        // before has the same delay and arrives in this wait too, so callers can show either
        // format.
        StepSeconds(settings.loadDelay + 0.1);
        ASSERT_TRUE(AdNetwork::IsInterstitialReady());
        Take();
    }

    // Lines in the order the events were raised, since the last Take or clear.
    Journal journal;
};

TEST_F(AdNetworkTest, LoadsAnswerAfterTheirDelayInTheOrderTheyBegan) {
    for (double delay : {0.0, 0.25, 2.0}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        TestAdSettings settings;
        settings.loadDelay = delay;
        // The frame each answer arrived in; a load begun after frame k answers in the first
        // frame whose clock has reached its due time, never in frame k itself.
        std::vector<std::uint64_t> arrivals;
        // Runs one frame, then stamps each journal line added during it with the current frame
        // number. This keeps arrivals and journal the same length, with matching indexes.
        const auto step = [&] {
            Step();
            while (arrivals.size() < journal.size()) arrivals.push_back(Time::FrameCount());
        };
        Restart(settings);  // frame 0: the rewarded video starts loading
        step();
        // The three loads are begun one frame apart, so the index of an answer is also the frame
        // after which its load began. The checks below rely on that.
        AdNetwork::LoadBanner(AdBannerSize::RECTANGLE, AdBannerPosition::TOP);  // after frame 1
        EXPECT_TRUE(AdNetwork::Banner().loading);
        step();
        AdNetwork::LoadInterstitial();  // after frame 2
        EXPECT_FALSE(AdNetwork::IsInterstitialReady());
        // The frame limit ends the loop even if an answer fails to come; the journal comparison
        // then reports what is missing.
        for (int frame = 0; frame < 200 && journal.size() < 3; ++frame) step();
        ASSERT_EQ(journal, (Journal{"rewarded available", "banner loaded", "interstitial ready"}));
        const auto delayFrames = static_cast<std::uint64_t>(std::llround(delay / kStep));
        for (std::uint64_t begun = 0; begun < 3; ++begun) {
            // A zero delay still costs one frame: the load begun after frame 2 has delayFrames 0,
            // raised to 1, so it is expected in frame 3. Frame 4 is accepted too, since the sum of
            // steps may fall just short of the due time.
            const std::uint64_t expected = begun + std::max<std::uint64_t>(1, delayFrames);
            EXPECT_GE(arrivals[begun], expected) << "answer " << begun;
            EXPECT_LE(arrivals[begun], expected + 1) << "answer " << begun;
        }
        EXPECT_TRUE(AdNetwork::Banner().loaded);
        EXPECT_TRUE(AdNetwork::IsInterstitialReady());
        EXPECT_TRUE(AdNetwork::IsRewardedVideoAvailable());
    }
}

TEST_F(AdNetworkTest, NoFillAnswersWithTheFailureEventAndItsText) {
    TestAdSettings settings;
    settings.fillRate = 0.0;
    Start(settings);
    AdNetwork::LoadBanner(AdBannerSize::BANNER, AdBannerPosition::BOTTOM);
    AdNetwork::LoadInterstitial();
    // Long enough for several rewarded attempts, yet the journal holds just the two failures: the
    // banner and interstitial each answer once, and the rewarded video's failed attempts stay
    // silent.
    StepSeconds(10.0);
    EXPECT_EQ(Take(), (Journal{"banner failed: 1 No fill", "interstitial failed: 1 No fill"}))
        << "a rewarded video that never fills changes no availability";
    EXPECT_FALSE(AdNetwork::Banner().loaded);
    EXPECT_FALSE(AdNetwork::Banner().loading);
    EXPECT_FALSE(AdNetwork::Banner().visible);
    EXPECT_FALSE(AdNetwork::IsInterstitialReady());
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());

    // The network keeps looking for a rewarded video: once fill returns, one arrives.
    settings.fillRate = 1.0;
    // Changes the settings of a network that is already running, without a second Init; the next
    // attempt must use the new fill rate. The wait of 1.1 s has to cover that attempt from start
    // to answer.
    AdNetwork::Configure(settings);
    StepSeconds(1.1);
    EXPECT_EQ(Take(), (Journal{"rewarded available"}));
}

// Each call that needs something first: what it needs is missing, so it warns and nothing
// changes, then or later.
TEST_F(AdNetworkTest, RefusedCallsWarnAndRaiseNothing) {
    // One refused call per row. The warning is a fragment the log must contain, not the whole
    // message, and setUp runs before the log is captured, so its own output is not counted.
    struct Case {
        const char* name;
        bool initialise;
        std::function<void()> setUp;
        std::function<void()> call;
        const char* warning;
    };
    const auto none = [] {};
    // Waits for the rewarded video to load, shows it, then steps once so that its "rewarded
    // unavailable" event is raised before the test empties the journal.
    const auto showRewarded = [this] {
        StepSeconds(0.6);
        AdNetwork::ShowRewardedVideo();
        Step();
    };
    const Case cases[] = {
        {"LoadBanner before Init", false, none,
         [] { AdNetwork::LoadBanner(AdBannerSize::BANNER, AdBannerPosition::TOP); },
         "LoadBanner before Init"},
        {"DisplayBanner before Init", false, none, [] { AdNetwork::DisplayBanner(); },
         "DisplayBanner before Init"},
        {"LoadInterstitial before Init", false, none, [] { AdNetwork::LoadInterstitial(); },
         "LoadInterstitial before Init"},
        {"ShowInterstitial before Init", false, none, [] { AdNetwork::ShowInterstitial(); },
         "ShowInterstitial before Init"},
        {"ShowRewardedVideo before Init", false, none, [] { AdNetwork::ShowRewardedVideo(); },
         "ShowRewardedVideo before Init"},
        {"Init without a key", false, none, [] { AdNetwork::Init(""); }, "without an app key"},
        {"no interstitial ready", true, none, [] { AdNetwork::ShowInterstitial(); },
         "no interstitial ready"},
        {"rewarded not loaded yet", true, none, [] { AdNetwork::ShowRewardedVideo(); },
         "no rewarded video available"},
        {"nothing to close", true, none, [] { AdNetwork::CloseShownAd(); }, "no ad showing"},
        {"display with no banner", true, none, [] { AdNetwork::DisplayBanner(); }, "no banner"},
        {"hide with no banner", true, none, [] { AdNetwork::HideBanner(); }, "no banner"},
        {"destroy with no banner", true, none, [] { AdNetwork::DestroyBanner(); }, "no banner"},
        {"an interstitial over a rewarded video", true,
         [&] {
             // The interstitial has to be loaded as well. Otherwise the call would be refused for
             // having none ready, and the conflict with the showing ad would go untested.
             AdNetwork::LoadInterstitial();
             showRewarded();
         },
         [] { AdNetwork::ShowInterstitial(); }, "while Test rewarded video shows"},
        {"close control not there yet", true, showRewarded, [] { AdNetwork::CloseShownAd(); },
         "not there yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        journal.clear();
        Listen();
        if (c.initialise) AdNetwork::Init("test-app-key");
        c.setUp();
        // Some rows begin with an ad showing or an interstitial ready, so the check afterwards is
        // that these are unchanged, not that they are false.
        const bool wasShowing = AdNetwork::ShownAd() != nullptr;
        const bool wasReady = AdNetwork::IsInterstitialReady();
        Take();
        {
            ScopedLogCapture log;
            c.call();
            EXPECT_EQ(log->Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log->Contains(c.warning));
        }
        // Events are raised a frame after their call, so an empty journal means something only
        // once a frame has passed.
        Step();
        EXPECT_EQ(Take(), Journal{});
        EXPECT_EQ(AdNetwork::ShownAd() != nullptr, wasShowing);
        EXPECT_EQ(AdNetwork::IsInterstitialReady(), wasReady);
        EXPECT_FALSE(AdNetwork::Banner().loading);
        // The long wait is kept to the rows without Init. In the others the rewarded video that
        // Init began loading could arrive meanwhile and fill the journal with a legitimate event.
        if (!c.initialise) {
            StepSeconds(5.0);
            EXPECT_EQ(Take(), Journal{}) << "before Init nothing loads, not even later";
            EXPECT_FALSE(AdNetwork::IsInitialised());
        }
    }
}

TEST_F(AdNetworkTest, ConsentValidationAndPauseAreRecordedBeforeAndAfterInit) {
    EXPECT_EQ(AdNetwork::Consent(), std::nullopt);
    EXPECT_FALSE(AdNetwork::IntegrationValidated());
    AdNetwork::SetConsent(false);
    AdNetwork::ValidateIntegration();
    AdNetwork::OnApplicationPause(true);
    // Consent has three states. An unset optional does not equal false, so this passes only if the
    // refusal was actually recorded.
    EXPECT_EQ(AdNetwork::Consent(), false);
    EXPECT_TRUE(AdNetwork::IntegrationValidated());
    EXPECT_TRUE(AdNetwork::IsApplicationPaused());

    Start();
    AdNetwork::SetConsent(true);
    AdNetwork::OnApplicationPause(false);
    EXPECT_EQ(AdNetwork::Consent(), true);
    EXPECT_FALSE(AdNetwork::IsApplicationPaused());
    EXPECT_EQ(AdNetwork::AppKey(), "test-app-key");

    // The capture begins after the first Init, so the count covers the repeated one alone: it is
    // ignored silently, unlike the refused calls that warn.
    ScopedLogCapture log;
    AdNetwork::Init("another-key");
    EXPECT_EQ(AdNetwork::AppKey(), "test-app-key") << "a second Init changes nothing";
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(AdNetworkTest, BannerShowsWhenLoadedAndDisplayHideDestroyChangeOnlyItsVisibility) {
    Start();
    AdNetwork::LoadBanner(AdBannerSize::LARGE, AdBannerPosition::TOP);
    // Short of the load time, so the first banner is still pending when the second load replaces
    // it. Just one "banner loaded" may follow; a second would mean the first load had survived.
    StepSeconds(0.2);
    // A second load replaces the first, which then answers nothing.
    AdNetwork::LoadBanner(AdBannerSize::RECTANGLE, AdBannerPosition::BOTTOM);
    const BannerStatus loading = AdNetwork::Banner();
    EXPECT_TRUE(loading.loading);
    EXPECT_FALSE(loading.loaded);
    EXPECT_FALSE(loading.visible);
    EXPECT_EQ(loading.size, AdBannerSize::RECTANGLE);
    EXPECT_EQ(loading.position, AdBannerPosition::BOTTOM);
    StepSeconds(0.6);
    EXPECT_EQ(Take(), (Journal{"rewarded available", "banner loaded"}));

    struct Row {
        const char* call;
        std::function<void()> act;
        bool loaded;
        bool visible;
    };
    // Unlike the other tables, these rows share one banner and nothing is reset between them: each
    // starts from the state the row before left. Destroy must stay last, since the rows before it
    // need a loaded banner.
    const Row rows[] = {
        {"loaded", [] {}, true, true},
        {"hide", [] { AdNetwork::HideBanner(); }, true, false},
        {"hide again", [] { AdNetwork::HideBanner(); }, true, false},
        {"display", [] { AdNetwork::DisplayBanner(); }, true, true},
        {"destroy", [] { AdNetwork::DestroyBanner(); }, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        row.act();
        Step();
        EXPECT_EQ(AdNetwork::Banner().loaded, row.loaded);
        EXPECT_EQ(AdNetwork::Banner().visible, row.visible);
    }
    EXPECT_EQ(Take(), Journal{}) << "showing and hiding raise nothing";

    // Hidden while it loads, and through a new load: it arrives hidden.
    AdNetwork::LoadBanner(AdBannerSize::SMART, AdBannerPosition::TOP);
    // Hiding is accepted while the banner is still loading, although with no banner at all it
    // warns. The hidden state belongs to the banner slot and not to one load, so the second load
    // below inherits it until DisplayBanner.
    AdNetwork::HideBanner();
    StepSeconds(0.6);
    AdNetwork::LoadBanner(AdBannerSize::BANNER, AdBannerPosition::TOP);
    StepSeconds(0.6);
    EXPECT_EQ(Take(), (Journal{"banner loaded", "banner loaded"}));
    EXPECT_TRUE(AdNetwork::Banner().loaded);
    EXPECT_FALSE(AdNetwork::Banner().visible);
    AdNetwork::DisplayBanner();
    EXPECT_TRUE(AdNetwork::Banner().visible);

    // Destroyed while loading: the load is abandoned.
    AdNetwork::DestroyBanner();
    AdNetwork::LoadBanner(AdBannerSize::BANNER, AdBannerPosition::TOP);
    AdNetwork::DestroyBanner();
    // Well past the load time, so an abandoned load that was still running would have answered by
    // now.
    StepSeconds(2.0);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_FALSE(AdNetwork::Banner().loading);
}

TEST_F(AdNetworkTest, AShownInterstitialIsALabelledTestAdUntilItsCloseControlIsUsed) {
    ReadyInterstitial();
    // Separates the time of showing from the time of loading, so a shownAt taken from the load
    // would not match.
    Step(5);
    const double shownAt = Time::UnscaledTimeAsDouble();
    AdNetwork::ShowInterstitial();
    ASSERT_NE(AdNetwork::ShownAd(), nullptr);
    EXPECT_EQ(AdNetwork::ShownAd()->format, TestAdFormat::Interstitial);
    EXPECT_EQ(AdNetwork::ShownAd()->label, "Test ad");
    EXPECT_EQ(AdNetwork::ShownAd()->creative, AdNetwork::kInterstitialCreative);
    EXPECT_DOUBLE_EQ(AdNetwork::ShownAd()->shownAt, shownAt);
    EXPECT_FALSE(AdNetwork::IsInterstitialReady()) << "a shown interstitial is used up";

    StepSeconds(0.5);
    // The tolerance of two frames covers the rounding up in StepSeconds and the frame in which the
    // ad was shown.
    EXPECT_NEAR(AdNetwork::ShownAdSeconds(), 0.5, 2 * kStep);
    // Together with the check after the next wait, this places the appearance of the close control
    // between about 0.5 and 1.1 s of showing.
    EXPECT_FALSE(AdNetwork::IsCloseAvailable());
    StepSeconds(0.6);
    EXPECT_TRUE(AdNetwork::IsCloseAvailable());
    StepSeconds(30.0);
    ASSERT_NE(AdNetwork::ShownAd(), nullptr) << "without auto-close only the control closes it";
    EXPECT_EQ(Take(), Journal{});

    AdNetwork::CloseShownAd();
    EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
    EXPECT_DOUBLE_EQ(AdNetwork::ShownAdSeconds(), 0.0);
    EXPECT_EQ(Take(), Journal{}) << "the closed event waits for the frame";
    Step();
    EXPECT_EQ(Take(), (Journal{"interstitial closed"}));
    Step(120);
    EXPECT_EQ(Take(), Journal{}) << "an interstitial is loaded again only when asked";
}

// Auto-close counts unscaled time, so a paused game's ad still closes.
TEST_F(AdNetworkTest, AutoCloseCountsUnscaledTimeWhateverTheTimeScale) {
    // The closing journal depends on the format: a rewarded video shown for 6 s has passed its
    // minimum time, so it pays before it reports closing.
    struct Case {
        TestAdFormat format;
        float timeScale;
        Journal closing;
    };
    const Journal interstitial{"interstitial closed"};
    const Journal rewarded{"rewarded: DefaultRewardedVideo Coins 1", "rewarded closed"};
    const Case cases[] = {
        {TestAdFormat::Interstitial, 1.0f, interstitial},
        {TestAdFormat::Interstitial, 0.001f, interstitial},
        {TestAdFormat::Interstitial, 0.0f, interstitial},
        {TestAdFormat::RewardedVideo, 1.0f, rewarded},
        {TestAdFormat::RewardedVideo, 0.0001f, rewarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + " at time scale " +
                     std::to_string(c.timeScale));
        TestAdSettings settings;
        settings.autoCloseAfter = 6.0;
        ReadyInterstitial(settings);  // the rewarded video is available by then too
        Time::SetTimeScale(c.timeScale);
        if (c.format == TestAdFormat::Interstitial) {
            AdNetwork::ShowInterstitial();
        } else {
            AdNetwork::ShowRewardedVideo();
        }
        // Raises and discards the "rewarded unavailable" event that showing a rewarded video
        // causes, so the journals below hold closing events alone.
        Step();
        Take();
        // If 6 s takes N frames, this wait is N - 3 frames, and with the step above the ad has
        // shown for N - 2. It must still be open. The four frames after it bring the total to N +
        // 2, enough for both the automatic close and its events.
        StepSeconds(6.0 - 3 * kStep);
        ASSERT_NE(AdNetwork::ShownAd(), nullptr);
        EXPECT_EQ(Take(), Journal{});
        Step(4);
        EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
        EXPECT_EQ(Take(), c.closing);
    }
}

TEST_F(AdNetworkTest, ARewardedVideoPaysOnlyWhenShownForTheMinimumTime) {
    struct Case {
        double closeAfter;
        std::string placement;
        Journal closing;
    };
    // The 4.8 and 5.2 s rows bracket the default minimum time from both sides. An empty placement
    // is reported under the default name, and a given one is carried through to the reward.
    const Case cases[] = {
        {1.5, "", {"rewarded closed"}},
        {4.8, "", {"rewarded closed"}},
        {5.2, "", {"rewarded: DefaultRewardedVideo Coins 1", "rewarded closed"}},
        {5.2, "Shop", {"rewarded: Shop Coins 1", "rewarded closed"}},
        {60.0, "Revive", {"rewarded: Revive Coins 1", "rewarded closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.closeAfter) + " s, placement '" + c.placement + "'");
        Restart();
        StepSeconds(0.6);
        ASSERT_TRUE(AdNetwork::IsRewardedVideoAvailable());
        Take();
        AdNetwork::ShowRewardedVideo(c.placement);
        ASSERT_NE(AdNetwork::ShownAd(), nullptr);
        EXPECT_EQ(AdNetwork::ShownAd()->format, TestAdFormat::RewardedVideo);
        EXPECT_EQ(AdNetwork::ShownAd()->label, "Test ad");
        EXPECT_EQ(AdNetwork::ShownAd()->placement,
                  c.placement.empty() ? "DefaultRewardedVideo" : c.placement);
        StepSeconds(c.closeAfter);
        AdNetwork::CloseShownAd();
        Step();
        // Showing makes the video unavailable, and that event comes first. Nothing is taken before
        // the close, so the comparison also catches an availability change while the ad is up,
        // even in the 60 s row.
        Journal expected{"rewarded unavailable"};
        expected.insert(expected.end(), c.closing.begin(), c.closing.end());
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(AdNetworkTest, RewardedAvailabilityFollowsLoadsShowsAndCloses) {
    TestAdSettings settings;
    settings.loadDelay = 1.0;
    Start(settings);
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable()) << "a load takes its delay";
    // At 0.9 s of a 1.0 s delay nothing may have arrived; the next 0.2 s carries the clock past
    // it.
    StepSeconds(0.9);
    EXPECT_EQ(Take(), Journal{});
    StepSeconds(0.2);
    EXPECT_EQ(Take(), (Journal{"rewarded available"}));
    StepSeconds(10.0);
    EXPECT_EQ(Take(), Journal{}) << "an event only on a change";

    AdNetwork::ShowRewardedVideo();
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable()) << "unavailable while shown";
    // Longer than the load delay on purpose: time spent showing does not count towards the next
    // video, which still has its delay to wait out after the close.
    StepSeconds(10.0);
    EXPECT_EQ(Take(), (Journal{"rewarded unavailable"}));
    AdNetwork::CloseShownAd();
    Step();
    EXPECT_EQ(Take(), (Journal{"rewarded: DefaultRewardedVideo Coins 1", "rewarded closed"}));
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable()) << "the next one is still loading";
    StepSeconds(1.1);
    EXPECT_EQ(Take(), (Journal{"rewarded available"}));
    EXPECT_TRUE(AdNetwork::IsRewardedVideoAvailable());
}

// Every call whose result is an event: right after the call the state has changed but
// nothing has been raised; the next frame raises it.
TEST_F(AdNetworkTest, EventsAreRaisedByTheNextFrameNeverInsideTheCall) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> call;
        Journal raised;
    };
    // Stops scaled time as a game might during an ad. The row that uses this then waits 1.1 s for
    // the close control, which must appear all the same.
    const auto showInterstitial = [] {
        AdNetwork::ShowInterstitial();
        Time::SetTimeScale(0.0f);
    };
    // Loading while an interstitial is ready answers in the next frame, without the load delay.
    // The rewarded rows can show at once because ReadyInterstitial also waits for the rewarded
    // video.
    const Case cases[] = {
        {"load while ready", [] {}, [] { AdNetwork::LoadInterstitial(); }, {"interstitial ready"}},
        {"show rewarded", [] {}, [] { AdNetwork::ShowRewardedVideo(); }, {"rewarded unavailable"}},
        {"close interstitial",
         [&] {
             showInterstitial();
             StepSeconds(1.1);
         },
         [] { AdNetwork::CloseShownAd(); },
         {"interstitial closed"}},
        {"close rewarded",
         [&] {
             AdNetwork::ShowRewardedVideo();
             StepSeconds(6.0);
             Take();
         },
         [] { AdNetwork::CloseShownAd(); },
         {"rewarded: DefaultRewardedVideo Coins 1", "rewarded closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadyInterstitial();
        c.setUp();
        Take();
        c.call();
        // Reads the journal directly, before any frame has run: an event raised inside the call
        // would already be here.
        EXPECT_EQ(journal, Journal{});
        Step();
        EXPECT_EQ(Take(), c.raised);
    }
}

TEST_F(AdNetworkTest, AnEventAHandlerCausesWaitsForTheNextFrame) {
    ReadyInterstitial();
    int readies = 0;
    // Frame 1 raises the event for the load below, and the handler loads again; frame 2 does the
    // same; in frame 3 readies becomes 3 and the handler stops. If an event caused by a handler
    // were raised at once, all three would fall in frame 1.
    AdNetwork::OnInterstitialReady().Connect([&readies] {
        // Loading again while one is ready answers with another ready event.
        if (++readies < 3) AdNetwork::LoadInterstitial();
    });
    AdNetwork::LoadInterstitial();
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_EQ(readies, frame) << "one raise per frame, not a burst inside one";
    }
    // Further frames show that the chain really ended and no extra event was left queued.
    Step(10);
    EXPECT_EQ(readies, 3);
}

TEST_F(AdNetworkTest, TheSameSeedReplaysTheSameFills) {
    TestAdSettings settings;
    settings.fillRate = 0.5;
    // Seeds, restarts, then makes a fixed pattern of calls and writes one character per load, F
    // for filled and - for not. Only an outcome changes which calls follow, so equal outcomes keep
    // two runs in step.
    const auto run = [&](std::uint32_t seed) {
        Random::InitState(seed);
        Restart(settings);
        std::string outcomes;
        for (int load = 0; load < 24; ++load) {
            AdNetwork::LoadInterstitial();
            StepSeconds(0.6);
            outcomes += AdNetwork::IsInterstitialReady() ? 'F' : '-';
            // The ad has to be used up before the next round. Left ready, it would make every
            // later round read as filled whatever the draw. The 1.1 s wait lets the close control
            // appear, without which the close is refused.
            if (AdNetwork::IsInterstitialReady()) {
                AdNetwork::ShowInterstitial();
                StepSeconds(1.1);
                AdNetwork::CloseShownAd();
            }
        }
        return outcomes;
    };
    const std::string first = run(20270102);
    EXPECT_EQ(run(20270102), first);
    // Both outcomes must occur, or the equality above would also hold for a network that ignored
    // the fill rate.
    EXPECT_NE(first.find('F'), std::string::npos) << first;
    EXPECT_NE(first.find('-'), std::string::npos) << first;
}

TEST_F(AdNetworkTest, ResetForgetsEverything) {
    TestAdSettings settings;
    settings.loadDelay = 2.0;
    settings.autoCloseAfter = 3.0;
    AdNetwork::SetConsent(true);
    AdNetwork::ValidateIntegration();
    AdNetwork::OnApplicationPause(true);
    ReadyInterstitial(settings);
    // Leaves an ad on screen and requests loads with a 2 s delay, so the reset comes in the middle
    // of activity.
    AdNetwork::ShowInterstitial();
    AdNetwork::LoadBanner(AdBannerSize::LARGE, AdBannerPosition::TOP);
    AdNetwork::LoadInterstitial();

    Engine::Reset();
    EXPECT_FALSE(AdNetwork::IsInitialised());
    EXPECT_EQ(AdNetwork::AppKey(), "");
    EXPECT_EQ(AdNetwork::Consent(), std::nullopt);
    EXPECT_FALSE(AdNetwork::IntegrationValidated());
    EXPECT_FALSE(AdNetwork::IsApplicationPaused());
    EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
    EXPECT_FALSE(AdNetwork::Banner().loading);
    EXPECT_FALSE(AdNetwork::IsInterstitialReady());
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());
    // Compared with a freshly built settings object, so the check still holds if the default delay
    // is changed.
    EXPECT_EQ(AdNetwork::Settings().loadDelay, TestAdSettings{}.loadDelay);
    EXPECT_EQ(AdNetwork::Settings().autoCloseAfter, 0.0);
    EXPECT_FALSE(AdNetwork::OnInterstitialReady().HasListeners());
    EXPECT_FALSE(AdNetwork::OnRewardedVideoAvailabilityChanged().HasListeners());

    // The reset removed the handlers, so without connecting them again the journal would stay
    // empty whatever survived. The 10 s wait outlasts both the 2 s load delay and the 3 s
    // automatic close.
    journal.clear();
    Listen();
    StepSeconds(10.0);
    EXPECT_EQ(Take(), Journal{}) << "nothing queued or loading survives";
    ScopedLogCapture log;
    AdNetwork::LoadInterstitial();
    EXPECT_TRUE(log->Contains("before Init"));
}

TEST_F(AdNetworkTest, SettingsThatMakeNoSenseAreCorrectedAndLogged) {
    // Being constexpr, these two can be read in the lambdas below without being captured, which
    // lets those lambdas keep an empty capture list.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(TestAdSettings&)> set;
        std::function<double(const TestAdSettings&)> get;
        double expected;
    };
    const auto fill = [](const TestAdSettings& s) { return s.fillRate; };
    const auto delay = [](const TestAdSettings& s) { return s.loadDelay; };
    const auto minimum = [](const TestAdSettings& s) { return s.minimumRewardedSeconds; };
    // NaN needs rows of its own because it compares false with both limits and can pass through an
    // ordinary clamp. An endless delay becomes 0, so a load still answers instead of waiting for
    // ever.
    const Case cases[] = {
        {"fill below 0", [](TestAdSettings& s) { s.fillRate = -0.5; }, fill, 0.0},
        {"fill above 1", [](TestAdSettings& s) { s.fillRate = 1.5; }, fill, 1.0},
        {"fill not a number", [](TestAdSettings& s) { s.fillRate = kNaN; }, fill, 0.0},
        {"negative delay", [](TestAdSettings& s) { s.loadDelay = -1.0; }, delay, 0.0},
        {"endless delay", [](TestAdSettings& s) { s.loadDelay = kInfinity; }, delay, 0.0},
        {"minimum not a number", [](TestAdSettings& s) { s.minimumRewardedSeconds = kNaN; },
         minimum, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the defaults and spoils one value, so exactly one warning is due.
        // Configure is used here without Init, since correcting settings does not depend on it.
        TestAdSettings settings;
        c.set(settings);
        ScopedLogCapture log;
        AdNetwork::Configure(settings);
        EXPECT_EQ(c.get(AdNetwork::Settings()), c.expected);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    }
    ScopedLogCapture log;
    AdNetwork::Configure(TestAdSettings{});
    EXPECT_EQ(log->Count(LogLevel::Warning), 0) << "the defaults are usable as they are";
}

}  // namespace
}  // namespace platform::test
