#pragma once
// The cross-promotion: the maker's own ads for its other games.
//
// This half holds the data and its upkeep. FetchProjectsMeta asks the kit server which games
// this project promotes, ConfigureBaseAds fetches their creatives' links and builds one ad list
// per format (indices into adData), shuffled by seeds drawn from one counter; each request
// operation moves its format to the next game of its list and makes sure that game's files are
// in the creative cache, fresh or downloaded side by side, raising the format's ready flag
// once the last one is there.
//
// A show operation fills its format's view with the current game, from the cached files,
// and at once requests the next game, so the following show is ready in advance. The icon,
// banner, native, native video and video views are made once and refilled; each interstitial
// show makes a new view. The textures the views show are owned here: a show releases the
// previous texture of its field (a sibling format's open view then draws nothing there), and
// DestroyAd releases them. The views come from templates at
// "VantorInteractive/Adwright/VantorAds/Views/<orientation>/<format>Ad" (VantorAdsTemplates).
//
// A link from the server is checked (CreativeLink) before it becomes a path; a game that lacks
// a link a format needs, or whose link is refused, leaves that format not ready with a warning.
// Any failure while configuring leaves the system unconfigured for the run; nothing is
// retried, and no configuration is stored.
//
// Main thread only: the routines resume on it when their requests complete, and touch the
// lists only between waits. A routine stopped while it waits (the component destroyed) aborts
// its request.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VantorInteractive/Adwright/VantorAds/AdData.h"
#include "VantorInteractive/Adwright/VantorAds/CreativeCache.h"
#include "VantorInteractive/Adwright/VantorAds/CrossPromoURL.h"
#include "VantorInteractive/Adwright/VantorAds/PromoText.h"
#include "VantorInteractive/Shared/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/net/HttpForm.h"
#include "platform/render/Texture.h"

namespace VantorInteractive::VantorAds {

class VantorAdsBanner;
class VantorAdsIcon;
class VantorAdsInterstitial;
class VantorAdsInterstitialVideo;
class VantorAdsNative;
class VantorAdsNativeVideo;
class VantorAdsVideo;

class VantorAds : public platform::Component {
public:
    static constexpr const char* kProjectsPath = "/vantorads/scripts/fetchcpproject.php";
    static constexpr const char* kLinksPath = "/vantorads/scripts/fetchcpadurl.php";
    // A downloaded file counts this long (real time) after it was written.
    static constexpr float kDownloadSettleSeconds = 1.0f;

    // Position of each format in its ad list; -1 before its first request.
    std::int32_t currentIcon = -1;
    std::int32_t currentBanner = -1;
    std::int32_t currentInterstitial = -1;
    std::int32_t currentInterstitialVideo = -1;
    std::int32_t currentVideo = -1;
    std::int32_t currentNative = -1;
    std::int32_t currentNativeVideo = -1;
    // The seed of the last shuffle; every shuffle of any format takes the next one.
    std::int32_t seedValue = -1;

    // The format's next creatives are all on the device.
    bool isIconAdReady = false;
    bool isBannerAdReady = false;
    bool isInterstitialAdReady = false;
    bool isInterstitialVideoAdReady = false;
    bool isVideoAdReady = false;
    bool isNativeAdReady = false;
    bool isNativeVideoAdReady = false;

    // Per format, the indices into adData of the games that can fill it, in rotation order.
    std::vector<std::int32_t> IconAds;
    std::vector<std::int32_t> BannerAds;
    std::vector<std::int32_t> InterstitialAds;
    std::vector<std::int32_t> InterstitialVideoAds;
    std::vector<std::int32_t> VideoAds;
    std::vector<std::int32_t> NativeAds;
    std::vector<std::int32_t> NativeVideoAds;

    // The promoted project ids, and one record per id in the same order.
    std::vector<std::int32_t> projects;
    std::vector<AdData> adData;

    // Decoded creatives on screen; owned here and released when replaced.
    std::shared_ptr<platform::Texture> icon;
    std::shared_ptr<platform::Texture> bannerIcon;
    std::shared_ptr<platform::Texture> interstitialIcon;
    std::shared_ptr<platform::Texture> interstitialAdImage;
    std::shared_ptr<platform::Texture> nativeIcon;
    std::shared_ptr<platform::Texture> nativeAdImage;

    // Shared by every instance. OnAdsInitialized: the ad lists are built and promote at least
    // one game. OnVideoAdReady: the video format became ready.
    static inline platform::Event<> OnAdsInitialized;
    static inline platform::Event<> OnAdsInitializeFailed;
    static inline platform::Event<> OnVideoAdReady;
    static inline platform::Event<Shared::AdTypes> OnAdDisplayed;

    // Set once ConfigureBaseAds has built the ad lists; never cleared.
    bool isInitialized = false;

    // Files of each format's current request that are on the device so far.
    std::int32_t iconFilesCounter = 0;
    std::int32_t bannerFilesCounter = 0;
    std::int32_t interstitialFilesCounter = 0;
    std::int32_t interstitialVideoFilesCounter = 0;
    std::int32_t videoFilesCounter = 0;
    std::int32_t nativeFilesCounter = 0;
    std::int32_t nativeVideoFilesCounter = 0;

    // The view templates, loaded by CacheAdTemplates; null when the path holds none.
    const platform::Template* IconAdTemplate = nullptr;
    const platform::Template* BannerAdTemplate = nullptr;
    const platform::Template* InterstitialAdTemplate = nullptr;
    const platform::Template* InterstitialVideoAdTemplate = nullptr;
    const platform::Template* NativeAdTemplate = nullptr;
    const platform::Template* NativeVideoAdTemplate = nullptr;
    const platform::Template* VideoAdTemplate = nullptr;

    // The live view of each reusable format, and the last interstitial views made.
    platform::Ref<VantorAdsIcon> iconAdView;
    platform::Ref<VantorAdsBanner> bannerAdView;
    platform::Ref<VantorAdsNative> nativeAdView;
    platform::Ref<VantorAdsNativeVideo> nativeVideoAdView;
    platform::Ref<VantorAdsVideo> videoView;
    platform::Ref<VantorAdsInterstitial> interstitialAdView;
    platform::Ref<VantorAdsInterstitialVideo> interstitialVideoAdView;

    // Starts configuration, once for this component: a configuration that failed is not
    // retried in the run (the server said no, or is not there).
    void Initialize();
    void OnDestroy() override;

    // Showing. The bool forms answer true when a view was filled.
    void ShowIconAd();
    void ShowBannerAd();
    bool ShowInterstitialAd();
    bool ShowInterstitialVideoAd();
    // Shows the video now, or as soon as it becomes ready (one pending show at most).
    void ShowVideoAd();
    void ShowVideoWithPosition(float PosX, float PosY);
    bool ShowNativeAd();
    bool ShowNativeAdWithPosition(float PosX, float PosY);
    bool ShowNativeVideoAd();
    // Takes every view of the format off the screen and releases its textures.
    void DestroyAd(Shared::AdTypes adType);

    // A pending video show is kept into the main menu and dropped on the way anywhere else.
    void OnSceneChanged(platform::Scene current, platform::Scene next);
    void CacheAdTemplates();
    // The template path of a format's view in an orientation.
    static std::string TemplatePath(Shared::Orientation orientation, const char* suffix);
    // One of the game's promo messages at random; empty for a game that has none.
    std::string GetPromoText(std::int32_t adIndex);

    // Configuration: the promoted games, then their creatives' links and the ad lists.
    platform::Routine FetchProjectsMeta();
    platform::Routine ConfigureBaseAds(std::vector<std::int32_t> promoted,
                                       std::vector<PromoText> promoTxt);
    // The two requests' form fields, in the order the server reads them.
    static platform::HttpForm ProjectsRequestForm();
    static platform::HttpForm LinksRequestForm(const std::vector<std::int32_t>& promoted);
    // The links of `url`'s records of that project and kind, in order.
    static std::vector<std::string> GetLinks(std::int32_t project, std::int32_t adType,
                                             const std::vector<CrossPromoURL>& url);
    // The project's promo messages in order; absent, not empty, when it has none.
    static std::optional<std::vector<std::string>> GetPromoMessages(
        std::int32_t project, const std::vector<PromoText>& promoText);

    // Creatives: prepares the format's next game, downloads one file, counts one file present.
    void AdRequestHandler(Shared::AdTypes adType);
    platform::Routine AdDownloadHandler(std::string downloadURL, std::string saveURL,
                                        Shared::AdTypes adType, std::int32_t totalFiles);
    void AdRequestCompleted(Shared::AdTypes adType, std::int32_t TotalFiles);
    static bool IsFileFresh(double hours);
    static bool FileExists(const std::string& path);
    // Deletes the cache folders of games that are no longer promoted.
    void CleanExtraAds();

    // Rotation.
    void ShuffleAdCounters();
    void SetNextAdCounter(Shared::AdTypes adType);
    void RequestIconAd();
    void RequestBanneAd();
    void RequestInterstitialAd();
    void RequestInterstitialVideoAd();
    void RequestVideoAd();
    void RequestNativeAd();
    void RequestNativeVideoAd();

    // The game the format's position names in its list, or null (no request yet, no games).
    AdData* CurrentAd(Shared::AdTypes adType);
    // The cache file of a game's link, or nothing (with a warning) when the link is refused.
    std::optional<std::filesystem::path> CreativePath(const AdData& game,
                                                      const std::string& link) const;

    CreativeCache& Cache() { return cache_; }

    // Takes a creative-links reply in for the promoted games: builds adData and the ad lists,
    // shuffles them, cleans the cache and requests the enabled formats.
    void FinishConfiguration(std::vector<std::int32_t> promoted,
                             const std::vector<CrossPromoURL>& urls,
                             const std::vector<PromoText>& promoTxt);

private:
    // One format's entries in the fields above.
    struct Format {
        std::vector<std::int32_t>* list;
        std::int32_t* position;
        bool* ready;
        std::int32_t* filesCounter;
    };
    std::optional<Format> FormatOf(Shared::AdTypes adType);

    void BuildAdData(const std::vector<CrossPromoURL>& urls, const std::vector<PromoText>& texts);
    void AddProject(std::size_t index, const std::vector<CrossPromoURL>& urls,
                    const std::vector<PromoText>& texts);
    // The ad lists a record of that kind with a file makes its game eligible for.
    std::vector<std::vector<std::int32_t>*> ListsFor(std::int32_t adType);
    void RequestEnabledFormats();
    void Request(Shared::AdTypes adType);

    // The cached file of a game's link, when the link is one and the file is on the device.
    std::optional<std::filesystem::path> CachedFile(const AdData& game,
                                                    const std::string& link) const;
    std::int32_t CurrentIndex(Shared::AdTypes adType);
    template <class View>
    View* ReusableView(platform::Ref<View>& field, const platform::Template* from);
    template <class View>
    View* NewView(const platform::Template* from);
    bool ShowVideo(const float* position, const char* notEnabled);
    bool ShowNative(const float* position);
    template <class View>
    void DestroyViews();

    CreativeCache cache_;
    bool configurationStarted_ = false;
    bool sceneChangeSubscribed_ = false;
};

}  // namespace VantorInteractive::VantorAds
