/*
 * Plays the part of an ad network inside the process: loads are timers whose outcome is drawn when
 * they start, and a shown ad is a record with a start time. Calls change one shared state at once
 * but only queue their events, and handlers run from Poll, which answers due loads, closes an
 * overdue ad and then raises the queue. Banner, load and show calls are ignored until Init has
 * succeeded, while settings, consent and the pause flag can be set at any time. A rewarded video
 * is sought without being asked for, from Init and again after each one closes; banners and
 * interstitials load on request.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// A load under way: when it answers and whether it fills, decided when it started.
struct PendingLoad {
    // Seconds on the unscaled clock; the load answers in the first Poll at or after this moment.
    double due = 0.0;
    std::uint64_t order = 0;  // loads due at the same moment answer in the order they began
    bool fills = false;
};

// Held apart from NetworkState because Reset replaces the state whole, while these objects must
// stay in place: callers hold references to them through the On... functions.
struct NetworkEvents {
    Event<> bannerLoaded;
    Event<const AdError&> bannerLoadFailed;
    Event<> interstitialReady;
    Event<const AdError&> interstitialLoadFailed;
    Event<> interstitialClosed;
    Event<const AdPlacement&> rewardedVideoRewarded;
    Event<> rewardedVideoClosed;
    Event<bool> rewardedVideoAvailabilityChanged;
};

struct NetworkState {
    TestAdSettings settings;
    // Empty until SetConsent is called, so not yet asked differs from refused.
    std::optional<bool> consent;
    bool validated = false;
    bool initialised = false;
    std::string appKey;
    bool paused = false;

    BannerStatus banner;
    // Outlives a single load: LoadBanner leaves it alone, so a banner loaded after HideBanner
    // stays out of sight until DisplayBanner or DestroyBanner clears it.
    bool bannerHidden = false;
    std::optional<PendingLoad> bannerLoad;

    bool interstitialReady = false;
    std::optional<PendingLoad> interstitialLoad;

    bool rewardedAvailable = false;
    std::optional<PendingLoad> rewardedLoad;

    // One slot for both formats, so an interstitial and a rewarded video can never show together.
    std::optional<ShownTestAd> shown;
    // Copied from the settings when the show begins, so a Configure during the video does not
    // alter it.
    AdPlacement shownReward;  // what the rewarded video showing pays

    std::uint64_t nextOrder = 1;
    std::vector<std::function<void()>> queued;  // events waiting for Poll
};

NetworkEvents& Events() {
    static NetworkEvents events;
    return events;
}

NetworkState& State() {
    static NetworkState state;
    return state;
}

// Bumped by Reset, so a handler that resets the engine stops the rest of a raise.
std::uint64_t& ResetCount() {
    // Lives outside NetworkState, since Reset's assignment would otherwise set it back and
    // RaiseQueued could not see the change.
    static std::uint64_t count = 0;
    return count;
}

double Now() {
    return Time::UnscaledTimeAsDouble();
}

// The function runs later, in RaiseQueued, so it must carry copies of its values and no references
// to locals.
void Queue(std::function<void()> raise) {
    State().queued.push_back(std::move(raise));
}

bool RequireInit(const char* call) {
    if (State().initialised) return true;
    Log::Warning(std::string("Ad network: ") + call + " before Init; ignored");
    return false;
}

AdError NoFill() {
    return AdError{AdNetwork::kNoFillCode, AdNetwork::kNoFillDescription};
}

// Rates of 0 and 1 leave nothing to chance and draw nothing, so runs with the default
// settings keep the game's own random sequence untouched.
bool DrawFill(double rate) {
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    // With a rate of 0.25 a draw of 0.2 fills and one of 0.3 does not.
    return Random::Value() < static_cast<float>(rate);
}

// Everything about the load is settled here: with a loadDelay of 2, one begun at 10.0 is due at
// 12.0, and a later Configure moves neither that moment nor the outcome.
PendingLoad StartLoad() {
    NetworkState& state = State();
    return PendingLoad{Now() + state.settings.loadDelay, state.nextOrder++,
                       DrawFill(state.settings.fillRate)};
}

// Only a load that fills makes it available and only a show takes that away, so every call
// is a change, and each change raises the event.
void SetRewardedAvailable(bool available) {
    // The flag changes at once but the event waits for RaiseQueued, so code asking
    // IsRewardedVideoAvailable can see the change before listeners hear of it.
    NetworkState& state = State();
    assert(state.rewardedAvailable != available && "rewarded availability set to what it is");
    state.rewardedAvailable = available;
    Queue([available] { Events().rewardedVideoAvailabilityChanged.Invoke(available); });
}

// After a failure the banner is neither loading nor loaded, so HasBanner is false and
// DisplayBanner and HideBanner are refused until the next LoadBanner.
void AnswerBanner(bool fills) {
    BannerStatus& banner = State().banner;
    banner.loading = false;
    if (!fills) {
        Log::Info("Ad network: banner load failed: no fill");
        Queue([error = NoFill()] { Events().bannerLoadFailed.Invoke(error); });
        return;
    }
    banner.loaded = true;
    banner.visible = !State().bannerHidden;
    Queue([] { Events().bannerLoaded.Invoke(); });
}

// A failure starts no new load; the game has to call LoadInterstitial again.
void AnswerInterstitial(bool fills) {
    if (!fills) {
        Log::Info("Ad network: interstitial load failed: no fill");
        Queue([error = NoFill()] { Events().interstitialLoadFailed.Invoke(error); });
        return;
    }
    State().interstitialReady = true;
    Queue([] { Events().interstitialReady.Invoke(); });
}

// A network keeps looking for a rewarded video until it has one.
void AnswerRewarded(bool fills) {
    // A miss raises no event and simply starts the next try. Even with no delay that try waits for
    // the next Poll, because the loads answered in this one are already gathered.
    if (fills)
        SetRewardedAvailable(true);
    else
        State().rewardedLoad = StartLoad();
}

// Works in two passes: due loads are first taken out of their slots, then answered by due time.
// Emptying the slots first matters because AnswerRewarded may put a new load into its slot, which
// a later reset would wipe out. If Poll comes at 2.0 with loads due at 1.5 and 1.0, the one due at
// 1.0 answers first.
void AnswerDueLoads() {
    struct Answer {
        PendingLoad load;
        void (*respond)(bool fills);
    };
    std::vector<Answer> due;
    auto take = [&due](std::optional<PendingLoad>& load, void (*respond)(bool)) {
        if (!load || load->due > Now()) return;
        due.push_back(Answer{*load, respond});
        load.reset();
    };
    NetworkState& state = State();
    take(state.bannerLoad, AnswerBanner);
    take(state.interstitialLoad, AnswerInterstitial);
    take(state.rewardedLoad, AnswerRewarded);
    std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) {
        // The order number is unique to each load, so no two entries compare equal and an unstable
        // sort still gives a fixed result.
        return a.load.due != b.load.due ? a.load.due < b.load.due : a.load.order < b.load.order;
    });
    for (const Answer& answer : due) answer.respond(answer.load.fills);
}

// Seconds for the log, with the moment on the unscaled clock, so a run's log shows how ads
// were spaced.
std::string Seconds(double seconds) {
    char text[32];
    // 12.5 becomes "12.50 s"; text too long for the buffer is cut short by snprintf.
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

std::string AtNow() {
    return " at " + Seconds(Now());
}

// The caller must have checked that an ad is showing, as the slot is read without a test.
void CloseShown() {
    NetworkState& state = State();
    const ShownTestAd ad = *state.shown;
    // Measured before the slot is emptied, since ShownAdSeconds gives 0 once nothing shows.
    const double seconds = AdNetwork::ShownAdSeconds();
    state.shown.reset();
    Log::Info("Ad network: " + ad.creative + " closed after " + Seconds(seconds) + AtNow());
    if (ad.format == TestAdFormat::Interstitial) {
        Queue([] { Events().interstitialClosed.Invoke(); });
        return;
    }
    // The reward is queued ahead of the close, so listeners hear it first. With a minimum of 5
    // seconds, a close at 4.9 raises only the closed event and one at 5.0 raises both.
    if (seconds >= state.settings.minimumRewardedSeconds)
        Queue([reward = state.shownReward] { Events().rewardedVideoRewarded.Invoke(reward); });
    Queue([] { Events().rewardedVideoClosed.Invoke(); });
    // The show used up the available video, so the search for the next begins here.
    state.rewardedLoad = StartLoad();
}

// A time of 0 or less turns automatic closing off. The delay of the close control is not
// consulted, so this may close an ad the player could not close yet.
void AutoClose() {
    const NetworkState& state = State();
    const double after = state.settings.autoCloseAfter;
    if (state.shown && after > 0.0 && AdNetwork::ShownAdSeconds() >= after) CloseShown();
}

// Only what was queued before this raise: an event a handler causes waits for the next frame.
void RaiseQueued() {
    std::vector<std::function<void()>> raising;
    // Swapping empties the queue before any handler runs; a handler that queues more then fills
    // the new queue instead of growing the list being walked.
    raising.swap(State().queued);
    const std::uint64_t resets = ResetCount();
    for (const auto& raise : raising) {
        // This list is out of Reset's reach, so without the check listeners added after a reset
        // would receive events from before it.
        if (ResetCount() != resets) return;
        raise();
    }
}

// True means stop, the opposite sense to RequireInit, where true means go on.
bool RefuseWhileShowing(const char* what) {
    if (!State().shown) return false;
    Log::Warning(std::string("Ad network: ") + what + " while " + State().shown->creative +
                 " shows; ignored");
    return true;
}

// Overwrites whatever is in the slot, so callers go through RefuseWhileShowing first. The time
// stored last is what ShownAdSeconds counts from.
void Show(TestAdFormat format, const char* creative, std::string placement) {
    State().shown =
        ShownTestAd{format, creative, AdNetwork::kTestAdLabel, std::move(placement), Now()};
    Log::Info(std::string("Ad network: showing ") + creative + AtNow());
}

// A banner still loading counts, which lets it be hidden or displayed before its load answers.
bool HasBanner() {
    const BannerStatus& banner = State().banner;
    return banner.loading || banner.loaded;
}

bool RequireBanner(const char* call) {
    if (HasBanner()) return true;
    Log::Warning(std::string("Ad network: ") + call + " with no banner; ignored");
    return false;
}

}  // namespace

// Delays for closing and the rewarded minimum are read when needed, so new values also apply to an
// ad already showing; loads under way keep what they drew.
void AdNetwork::Configure(const TestAdSettings& settings) {
    State().settings = settings.Checked();
}

const TestAdSettings& AdNetwork::Settings() {
    return State().settings;
}

void AdNetwork::SetConsent(bool consent) {
    State().consent = consent;
}

std::optional<bool> AdNetwork::Consent() {
    return State().consent;
}

void AdNetwork::ValidateIntegration() {
    State().validated = true;
    Log::Info("Ad network: integration validated (the test network needs no adapters)");
}

bool AdNetwork::IntegrationValidated() {
    return State().validated;
}

// Only the first call with a key counts; a second one keeps the first key even if it brings
// another.
void AdNetwork::Init(const std::string& appKey) {
    NetworkState& state = State();
    if (appKey.empty()) {
        Log::Warning("Ad network: Init without an app key; ignored");
        return;
    }
    if (state.initialised) {
        Log::Info("Ad network: already initialised; the second Init is ignored");
        return;
    }
    state.initialised = true;
    state.appKey = appKey;
    // An app key is no secret: every copy of a game carries its own.
    Log::Info("Ad network: the test network is initialised with app key '" + appKey +
              "'; it contacts nothing");
    state.rewardedLoad = StartLoad();
}

bool AdNetwork::IsInitialised() {
    return State().initialised;
}

const std::string& AdNetwork::AppKey() {
    return State().appKey;
}

// Only recorded: loads still fall due and ads still close by themselves while the flag is set.
void AdNetwork::OnApplicationPause(bool paused) {
    State().paused = paused;
}

bool AdNetwork::IsApplicationPaused() {
    return State().paused;
}

// Calling again replaces both the banner and any load under way, so two quick calls get a single
// answer, and a banner already up disappears until the new load answers.
void AdNetwork::LoadBanner(AdBannerSize size, AdBannerPosition position) {
    if (!RequireInit("LoadBanner")) return;
    // An enum can hold a number that names none of its values, for instance after a cast from an
    // integer.
    if (position != AdBannerPosition::TOP && position != AdBannerPosition::BOTTOM) {
        Log::Warning("Ad network: banner position " + std::to_string(static_cast<int>(position)) +
                     " is unknown; bottom is used");
        position = AdBannerPosition::BOTTOM;
    }
    NetworkState& state = State();
    state.banner = BannerStatus{true, false, false, size, position};
    state.bannerLoad = StartLoad();
}

void AdNetwork::DisplayBanner() {
    if (!RequireInit("DisplayBanner") || !RequireBanner("DisplayBanner")) return;
    NetworkState& state = State();
    state.bannerHidden = false;
    // While the load is under way this stays false; clearing the hidden flag is what makes
    // AnswerBanner show it.
    state.banner.visible = state.banner.loaded;
}

void AdNetwork::HideBanner() {
    if (!RequireInit("HideBanner") || !RequireBanner("HideBanner")) return;
    NetworkState& state = State();
    state.bannerHidden = true;
    state.banner.visible = false;
}

void AdNetwork::DestroyBanner() {
    if (!RequireInit("DestroyBanner") || !RequireBanner("DestroyBanner")) return;
    NetworkState& state = State();
    state.banner = BannerStatus{};
    // Unlike LoadBanner, destroying forgets the hide, so the next banner appears as soon as it
    // loads.
    state.bannerHidden = false;
    state.bannerLoad.reset();  // a load under way is abandoned: it answers nothing
}

BannerStatus AdNetwork::Banner() {
    return State().banner;
}

void AdNetwork::LoadInterstitial() {
    if (!RequireInit("LoadInterstitial")) return;
    NetworkState& state = State();
    if (state.interstitialLoad) return;  // its answer serves this call too
    if (state.interstitialReady) {
        // An interstitial is already waiting, so no load starts and no chance is drawn; the ready
        // event is raised again so that this caller gets an answer too.
        Queue([] { Events().interstitialReady.Invoke(); });
        return;
    }
    state.interstitialLoad = StartLoad();
}

bool AdNetwork::IsInterstitialReady() {
    return State().interstitialReady;
}

void AdNetwork::ShowInterstitial() {
    if (!RequireInit("ShowInterstitial") || RefuseWhileShowing("ShowInterstitial")) return;
    NetworkState& state = State();
    if (!state.interstitialReady) {
        Log::Warning("Ad network: ShowInterstitial with no interstitial ready; ignored");
        return;
    }
    // Showing uses the interstitial up, and closing it loads no other.
    state.interstitialReady = false;
    Show(TestAdFormat::Interstitial, kInterstitialCreative, {});
}

bool AdNetwork::IsRewardedVideoAvailable() {
    return State().rewardedAvailable;
}

void AdNetwork::ShowRewardedVideo(const std::string& placementName) {
    if (!RequireInit("ShowRewardedVideo") || RefuseWhileShowing("ShowRewardedVideo")) return;
    NetworkState& state = State();
    if (!state.rewardedAvailable) {
        Log::Warning("Ad network: ShowRewardedVideo with no rewarded video available; ignored");
        return;
    }
    state.shownReward = state.settings.rewardedPlacement;
    // The given name replaces only the placement's name; the rest of the reward stays as
    // configured.
    if (!placementName.empty()) state.shownReward.name = placementName;
    SetRewardedAvailable(false);
    Show(TestAdFormat::RewardedVideo, kRewardedVideoCreative, state.shownReward.name);
}

// The pointer leads into the shared state and is valid only until the ad closes or Reset runs, so
// it should not be kept across a Poll.
const ShownTestAd* AdNetwork::ShownAd() {
    const NetworkState& state = State();
    return state.shown ? &*state.shown : nullptr;
}

double AdNetwork::ShownAdSeconds() {
    const NetworkState& state = State();
    return state.shown ? Now() - state.shown->shownAt : 0.0;
}

bool AdNetwork::IsCloseAvailable() {
    const NetworkState& state = State();
    return state.shown && ShownAdSeconds() >= state.settings.closeControlDelay;
}

// Closes at once, but the closed event, and a reward if earned, reach listeners in the next raise.
void AdNetwork::CloseShownAd() {
    if (!State().shown) {
        Log::Warning("Ad network: CloseShownAd with no ad showing; ignored");
        return;
    }
    if (!IsCloseAvailable()) {
        Log::Warning("Ad network: the close control of " + State().shown->creative +
                     " is not there yet; ignored");
        return;
    }
    CloseShown();
}

// This and the accessors below hand out the shared event objects; listeners stay until removed or
// until Reset, and run inside Poll.
Event<>& AdNetwork::OnBannerLoaded() {
    return Events().bannerLoaded;
}

Event<const AdError&>& AdNetwork::OnBannerLoadFailed() {
    return Events().bannerLoadFailed;
}

Event<>& AdNetwork::OnInterstitialReady() {
    return Events().interstitialReady;
}

Event<const AdError&>& AdNetwork::OnInterstitialLoadFailed() {
    return Events().interstitialLoadFailed;
}

Event<>& AdNetwork::OnInterstitialClosed() {
    return Events().interstitialClosed;
}

Event<const AdPlacement&>& AdNetwork::OnRewardedVideoRewarded() {
    return Events().rewardedVideoRewarded;
}

Event<>& AdNetwork::OnRewardedVideoClosed() {
    return Events().rewardedVideoClosed;
}

Event<bool>& AdNetwork::OnRewardedVideoAvailabilityChanged() {
    return Events().rewardedVideoAvailabilityChanged;
}

// The order lets a load answered or an ad closed in this call reach its listeners in the same
// call; raising first would hold those events back until the next one.
void AdNetwork::Poll() {
    AnswerDueLoads();
    AutoClose();
    RaiseQueued();
}

void AdNetwork::Reset() {
    ++ResetCount();
    // Drops settings, consent, loads, the shown ad and unraised events together; Init is needed
    // again afterwards.
    State() = NetworkState{};
    NetworkEvents& events = Events();
    events.bannerLoaded.RemoveAllListeners();
    events.bannerLoadFailed.RemoveAllListeners();
    events.interstitialReady.RemoveAllListeners();
    events.interstitialLoadFailed.RemoveAllListeners();
    events.interstitialClosed.RemoveAllListeners();
    events.rewardedVideoRewarded.RemoveAllListeners();
    events.rewardedVideoClosed.RemoveAllListeners();
    events.rewardedVideoAvailabilityChanged.RemoveAllListeners();
}

}  // namespace platform
