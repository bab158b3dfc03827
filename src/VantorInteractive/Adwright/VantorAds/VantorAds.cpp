/*
 * Runs cross-promotion ads from configuration to display. Initialize caches the view templates and
 * starts FetchProjectsMeta, which leads through ConfigureBaseAds to FinishConfiguration, where
 * adData and one list of adData indices per format are filled. After that each format cycles: a
 * request moves to the next game, gathers its files from the cache or the server and sets the
 * ready flag when the last one is counted; a show reads the same position, fills a view and
 * requests again. FormatOf ties these steps together by giving a format's list, position, flag and
 * file count.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/CreativeFiles.h"
#include "VantorInteractive/Adwright/VantorAds/CreativeLink.h"
#include "VantorInteractive/Adwright/VantorAds/ProjectListReply.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsBanner.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsIcon.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNative.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNativeVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsTemplates.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorUtils.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/JsonHelper.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Storage.h"
#include "platform/net/AbortUnlessDone.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpRequest.h"

namespace VantorInteractive::VantorAds {

using Adwright::AWSettings;
using Shared::AdTypes;
using Shared::SharedUtils;

namespace {

constexpr std::int32_t kUnassignedProject = -1;

std::string ServerUrl(const char* path) {
    return Tamber::Settings::TMBServerSettings::GetKitServer() + path;
}

}  // namespace

platform::HttpForm VantorAds::ProjectsRequestForm() {
    platform::HttpForm form;
    form.AddField("ProjectId", SharedUtils::ProjectID);
    form.AddField("Signature", SharedUtils::Signature);
    form.AddField("Platform", Shared::NameOf(SharedUtils::Platform));
    form.AddField("Brand", Shared::NameOf(SharedUtils::Brand));
    form.AddField("Category", Shared::NameOf(SharedUtils::Category));
    return form;
}

// The ids go out as numbered fields counting from 1: for projects 12 and 40 the form holds
// ProjectId1=12, ProjectId2=40 and Count=2. The count has to match the numbered fields, so both
// come from `promoted`.
platform::HttpForm VantorAds::LinksRequestForm(const std::vector<std::int32_t>& promoted) {
    platform::HttpForm form;
    for (std::size_t i = 0; i < promoted.size(); ++i)
        form.AddField("ProjectId" + std::to_string(i + 1), std::to_string(promoted[i]));
    form.AddField("Signature", SharedUtils::Signature);
    form.AddField("Platform", Shared::NameOf(SharedUtils::Platform));
    form.AddField("Count", static_cast<long long>(promoted.size()));
    return form;
}

namespace {

// Keeps one entry per game however many creatives it has, so a game with three images takes no
// more turns in the rotation than a game with one.
void AddOnce(std::vector<std::int32_t>& list, std::int32_t index) {
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

std::string FormatName(AdTypes adType) {
    return std::string(Shared::NameOf(adType));
}

}  // namespace

// --- Configuration ------------------------------------------------------------------------

platform::Routine VantorAds::FetchProjectsMeta() {
    // One configuration a run, however many callers ask for it: the ad lists are built once.
    if (configurationStarted_) co_return;
    // Set before the first wait, so a second caller that arrives while the request is still
    // running leaves at the test above.
    configurationStarted_ = true;
    if (SharedUtils::ProjectID == kUnassignedProject) {
        SharedUtils::ShowError_AW("Project Id Not Created. Sync Project First");
        co_return;
    }
    platform::HttpRequest request =
        platform::HttpRequest::Post(ServerUrl(kProjectsPath), ProjectsRequestForm());
    // Declared after the request, so it is destroyed first and does not outlive the request it
    // refers to, also when the routine ends early.
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success) {
        SharedUtils::ShowError_AW(request.Error());
        co_return;
    }
    const std::string body = request.Text();
    if (SharedUtils::HasError_AW(body)) co_return;

    ProjectListReply reply;
    switch (ProjectListReply::Parse(body, reply)) {
        case ProjectListReply::Outcome::Read:
            break;
        case ProjectListReply::Outcome::NotSynced:
            co_return;
        case ProjectListReply::Outcome::TooShort:
            SharedUtils::ShowError_AW("Cross promotion project list is incomplete: " + body);
            co_return;
        case ProjectListReply::Outcome::Unreadable:
            SharedUtils::ShowError_AW("Cross promotion project list could not be read: " + body);
            co_return;
    }
    projects = reply.projects;
    // Both lists are passed by value and live in the new routine's frame, since `reply` is gone
    // when this routine ends while the next one may still be waiting for the server.
    StartRoutine(ConfigureBaseAds(projects, std::move(reply.promoTexts)));
}

platform::Routine VantorAds::ConfigureBaseAds(std::vector<std::int32_t> promoted,
                                              std::vector<PromoText> promoTxt) {
    // Nothing to ask about (the server refuses a count of 0): configured with empty lists.
    if (promoted.empty()) {
        FinishConfiguration({}, {}, promoTxt);
        co_return;
    }
    platform::HttpRequest request =
        platform::HttpRequest::Post(ServerUrl(kLinksPath), LinksRequestForm(promoted));
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success) {
        SharedUtils::ShowError_AW(request.Error());
        co_return;
    }
    const std::string body = request.Text();
    if (SharedUtils::HasError_AW(body)) {
        SharedUtils::ShowError_AW(body);
        co_return;
    }
    std::optional<std::vector<CrossPromoURL>> urls =
        Shared::JsonHelper::FromJson<CrossPromoURL>(body);
    if (!urls) {
        SharedUtils::ShowError_AW("Cross promotion links could not be read: " + body);
        co_return;
    }
    FinishConfiguration(std::move(promoted), *urls, promoTxt);
}

// The order matters. The lists must be filled before they are shuffled, and `projects` must be set
// before the clean-up reads it. isInitialized must be true before RequestEnabledFormats: otherwise
// each Request would turn to Initialize, which returns at once because configuration has already
// started, and nothing would be downloaded.
void VantorAds::FinishConfiguration(std::vector<std::int32_t> promoted,
                                    const std::vector<CrossPromoURL>& urls,
                                    const std::vector<PromoText>& promoTxt) {
    assert(!isInitialized && "VantorAds is configured once a run: its ad lists are only reordered");
    projects = std::move(promoted);
    BuildAdData(urls, promoTxt);
    isInitialized = true;
    ShuffleAdCounters();
    CleanExtraAds();
    if (adData.empty()) {
        SharedUtils::ShowWarning_AW("No Ids Fetched. Please check the server");
        return;
    }
    if (OnAdsInitialized.HasListeners()) OnAdsInitialized.Invoke();
    RequestEnabledFormats();
}

// Entry i of adData belongs to projects[i], also when no link names that project, because the
// format lists store these indices. Those lists are only added to, not cleared, which relies on
// configuration happening once.
void VantorAds::BuildAdData(const std::vector<CrossPromoURL>& urls,
                            const std::vector<PromoText>& texts) {
    adData.clear();
    adData.reserve(projects.size());
    for (std::size_t i = 0; i < projects.size(); ++i) AddProject(i, urls, texts);
}

// The first record that matches the game gives its name, store link, messages and link lists; each
// matching record may also set the icon link and enter the game in format lists. For a game at
// index 0 with one icon and two interstitial images, interstitialFileLink gets two entries, while
// IconAds, BannerAds, InterstitialAds and NativeAds get a single 0 each.
void VantorAds::AddProject(std::size_t index, const std::vector<CrossPromoURL>& urls,
                           const std::vector<PromoText>& texts) {
    AdData& game = adData.emplace_back();
    game.project = projects[index];
    const auto position = static_cast<std::int32_t>(index);
    bool first = true;
    for (const CrossPromoURL& u : urls) {
        if (u.Project != game.project) continue;
        if (first) {
            first = false;
            game.name = u.Name;
            game.downloadLink = u.DownloadLink;
            game.promoMessage = GetPromoMessages(game.project, texts);
            game.interstitialFileLink = GetLinks(u.Project, 2, urls);
            game.videoFileLink = GetLinks(u.Project, 4, urls);
            game.interstitialVideoLink = GetLinks(u.Project, 7, urls);
        }
        // An icon record sets the link even when it is empty; only a real file makes the game
        // eligible for a format.
        if (u.AdType == 1) game.iconFileLink = u.FileLink;
        // Empty links stay in the lists GetLinks made, so a counter can still land on one;
        // CreativeFiles then reports it as missing.
        if (u.FileLink.empty()) continue;
        for (std::vector<std::int32_t>* list : ListsFor(u.AdType)) AddOnce(*list, position);
    }
}

// Being listed makes a game a candidate for a format and does not prove that it can fill it: an
// interstitial image enters the game for native ads even when it has no icon. AdRequestHandler
// finds such a gap and gives up that request with a warning.
std::vector<std::vector<std::int32_t>*> VantorAds::ListsFor(std::int32_t adType) {
    switch (adType) {
        case 1:
            return {&IconAds, &BannerAds};
        case 2:
            return {&InterstitialAds, &NativeAds};
        case 4:
            return {&VideoAds};
        case 7:
            return {&InterstitialVideoAds, &NativeVideoAds};
        default:
            return {};
    }
}

void VantorAds::RequestEnabledFormats() {
    if (AWSettings::EnableIconAd()) RequestIconAd();
    if (AWSettings::EnableBannerAd()) RequestBanneAd();
    if (AWSettings::EnableInterstitialAd()) RequestInterstitialAd();
    if (AWSettings::EnableIntersitialVideoAd()) RequestInterstitialVideoAd();
    if (AWSettings::EnableVideoAd()) RequestVideoAd();
    if (AWSettings::EnableNativeAd()) RequestNativeAd();
    if (AWSettings::EnableNativeVideoAd()) RequestNativeVideoAd();
}

// Keeps the reply's order, since the per-game counters index into this list.
std::vector<std::string> VantorAds::GetLinks(std::int32_t project, std::int32_t adType,
                                             const std::vector<CrossPromoURL>& url) {
    std::vector<std::string> links;
    for (const CrossPromoURL& u : url)
        if (u.AdType == adType && u.Project == project) links.push_back(u.FileLink);
    return links;
}

std::optional<std::vector<std::string>> VantorAds::GetPromoMessages(
    std::int32_t project, const std::vector<PromoText>& promoText) {
    std::vector<std::string> messages;
    for (const PromoText& text : promoText)
        if (text.Project == project) messages.push_back(text.PromoMessage);
    if (messages.empty()) return std::nullopt;
    return messages;
}

// --- Creatives ----------------------------------------------------------------------------

std::optional<std::filesystem::path> VantorAds::CreativePath(const AdData& game,
                                                             const std::string& link) const {
    // Resolve runs at each show as well as at each request, so the check reflects the links on
    // disk at that moment.
    CreativeLink::Verdict verdict =
        CreativeLink::Resolve(link, game.project, platform::Storage::DataPath());
    if (!verdict.path)
        SharedUtils::ShowWarning_AW("Ad link \"" + link + "\" refused: " + verdict.problem);
    return verdict.path;
}

// Moves the format to its next game, then gathers that game's files. The position stays where this
// leaves it, which is how a later show finds the same game. A game that lacks a link or has a
// refused one ends the request; the next game is not tried until the format is requested again.
void VantorAds::AdRequestHandler(AdTypes adType) {
    SetNextAdCounter(adType);
    AdData* game = CurrentAd(adType);
    if (!game) return;
    CreativeFiles::Selection files = CreativeFiles::Next(*game, adType);
    if (!files.missing.empty()) {
        SharedUtils::ShowWarning_AW(FormatName(adType) + " Ad skipped for project " +
                                    std::to_string(game->project) + ": it has no " + files.missing +
                                    " link");
        return;
    }
    // Every link is checked before anything is counted or downloaded, so a refused one leaves
    // the format plainly not ready.
    std::vector<std::string> addresses;
    std::vector<std::filesystem::path> paths;
    for (const std::string& link : files.links) {
        std::optional<std::filesystem::path> path = CreativePath(*game, link);
        if (!path) return;
        addresses.push_back(
            CreativeLink::DownloadUrl(Tamber::Settings::TMBServerSettings::GetKitServer(), link));
        paths.push_back(std::move(*path));
    }
    // The total is fixed before the loop because cached files are counted during it. Starting from
    // 0, with an icon on disk and an image to fetch, the count reaches 1 of 2 here and 2 when the
    // download ends.
    const auto total = static_cast<std::int32_t>(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (cache_.IsUsable(paths[k]))
            AdRequestCompleted(adType, total);
        else
            StartRoutine(AdDownloadHandler(addresses[k], paths[k].string(), adType, total));
    }
}

// The arguments are copies because the routine outlives the loop that starts it. Only a file that
// has been stored is counted; after a failed download or write the routine leaves before
// AdRequestCompleted.
platform::Routine VantorAds::AdDownloadHandler(std::string downloadURL, std::string saveURL,
                                               AdTypes adType, std::int32_t totalFiles) {
    // The file's own folder lies in the game's folder: the link was checked to start there.
    platform::Storage::CreateDirectory(std::filesystem::path(saveURL).parent_path());
    platform::HttpRequest request = platform::HttpRequest::Get(downloadURL);
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success) {
        SharedUtils::ShowWarning_AW("Ads download Failed." + request.Error());
        co_return;
    }
    if (!CreativeCache::Store(saveURL, request.Data())) co_return;
    co_await platform::WaitForSecondsRealtime(kDownloadSettleSeconds);
    AdRequestCompleted(adType, totalFiles);
    SharedUtils::ShowWarning_AW("Ads download Complete.");
}

void VantorAds::AdRequestCompleted(AdTypes adType, std::int32_t TotalFiles) {
    std::optional<Format> format = FormatOf(adType);
    if (!format) return;
    // Runs once per file, cached or downloaded. With three files and a counter at 0, the first two
    // calls only count; the third sets the counter back to 0 for the next request and marks the
    // format ready.
    if (++*format->filesCounter != TotalFiles) return;
    *format->filesCounter = 0;
    *format->ready = true;
    // Only video raises an event, because ShowVideo can leave a pending show that waits for it.
    // The ready flag is set first, as that listener tests it at once.
    if (adType == AdTypes::VIDEO && OnVideoAdReady.HasListeners()) OnVideoAdReady.Invoke();
}

bool VantorAds::IsFileFresh(double hours) {
    return CreativeCache::IsFileFresh(hours);
}

bool VantorAds::FileExists(const std::string& path) {
    return CreativeCache::FileExists(path);
}

void VantorAds::CleanExtraAds() {
    CreativeCache::RemoveFoldersExcept(platform::Storage::DataPath(), projects);
}

// --- Rotation -----------------------------------------------------------------------------

std::optional<VantorAds::Format> VantorAds::FormatOf(AdTypes adType) {
    // The returned pointers lead to this object's own members, so a caller that writes through
    // them changes the real position, flag or counter. Rotation and completion work on this bundle
    // and need no switch of their own; an ad type without a case gives nothing, which callers
    // treat as no ad.
    switch (adType) {
        case AdTypes::ICON:
            return Format{&IconAds, &currentIcon, &isIconAdReady, &iconFilesCounter};
        case AdTypes::BANNER:
            return Format{&BannerAds, &currentBanner, &isBannerAdReady, &bannerFilesCounter};
        case AdTypes::INTERSTITIAL:
            return Format{&InterstitialAds, &currentInterstitial, &isInterstitialAdReady,
                          &interstitialFilesCounter};
        case AdTypes::INTERSTITIALVIDEO:
            return Format{&InterstitialVideoAds, &currentInterstitialVideo,
                          &isInterstitialVideoAdReady, &interstitialVideoFilesCounter};
        case AdTypes::VIDEO:
            return Format{&VideoAds, &currentVideo, &isVideoAdReady, &videoFilesCounter};
        case AdTypes::NATIVE:
            return Format{&NativeAds, &currentNative, &isNativeAdReady, &nativeFilesCounter};
        case AdTypes::NATIVEVIDEO:
            return Format{&NativeVideoAds, &currentNativeVideo, &isNativeVideoAdReady,
                          &nativeVideoFilesCounter};
        default:
            return std::nullopt;
    }
}

// Looks up in two steps: the position picks an entry of the format's list, and that entry is an
// index into adData. With IconAds {2, 0} and position 1 the result is adData[0]. The pointer leads
// into the vector, so it holds only while adData is not rebuilt.
AdData* VantorAds::CurrentAd(AdTypes adType) {
    std::optional<Format> format = FormatOf(adType);
    if (!format) return nullptr;
    const std::int32_t position = *format->position;
    if (position < 0 || static_cast<std::size_t>(position) >= format->list->size()) return nullptr;
    const std::int32_t index = (*format->list)[static_cast<std::size_t>(position)];
    if (index < 0 || static_cast<std::size_t>(index) >= adData.size()) return nullptr;
    return &adData[static_cast<std::size_t>(index)];
}

void VantorAds::ShuffleAdCounters() {
    for (std::vector<std::int32_t>* list :
         {&IconAds, &BannerAds, &InterstitialAds, &InterstitialVideoAds, &VideoAds, &NativeAds,
          &NativeVideoAds}) {
        // A new seed for each list, so that icon and banner, which are filled with the same games
        // in the same order, are not shuffled from the same seed.
        ++seedValue;
        VantorUtils::Shuffle(*list, seedValue);
    }
}

// Steps through the shuffled list and reshuffles at its end, so each entry gets one turn before
// the list starts over. With three games, position 1 becomes 2; from 2 it would become 3, so the
// list is shuffled again and the position returns to 0.
void VantorAds::SetNextAdCounter(AdTypes adType) {
    std::optional<Format> format = FormatOf(adType);
    if (!format) return;
    ++*format->position;
    if (static_cast<std::size_t>(*format->position) < format->list->size()) return;
    ++seedValue;
    VantorUtils::Shuffle(*format->list, seedValue);
    *format->position = 0;
}

void VantorAds::Request(AdTypes adType) {
    std::optional<Format> format = FormatOf(adType);
    if (!format) return;
    // Unconfigured: start configuring (once), which requests the formats when it ends. A
    // configured format without games stays not ready.
    if (!isInitialized || format->list->empty()) {
        // This has no effect once configuration has started, so requests made while it runs are
        // dropped here; FinishConfiguration makes the first ones itself.
        Initialize();
        return;
    }
    *format->ready = false;
    // The ready flag is cleared beforehand because the handler can set it again before it returns,
    // when the files are all cached.
    AdRequestHandler(adType);
}

void VantorAds::RequestIconAd() {
    Request(AdTypes::ICON);
}
void VantorAds::RequestBanneAd() {
    Request(AdTypes::BANNER);
}
void VantorAds::RequestInterstitialAd() {
    Request(AdTypes::INTERSTITIAL);
}
void VantorAds::RequestInterstitialVideoAd() {
    Request(AdTypes::INTERSTITIALVIDEO);
}
void VantorAds::RequestVideoAd() {
    Request(AdTypes::VIDEO);
}
void VantorAds::RequestNativeAd() {
    Request(AdTypes::NATIVE);
}
void VantorAds::RequestNativeVideoAd() {
    Request(AdTypes::NATIVEVIDEO);
}

// --- Showing ------------------------------------------------------------------------------

namespace {

constexpr const char* kViewFolder = "Views";
// Sizes the textures start at; decoding gives them the image's own size.
constexpr int kIconSide = 256;
constexpr int kInterstitialWidth = 1920;
constexpr int kInterstitialHeight = 1080;
constexpr int kEndImageWidth = 1600;
constexpr int kEndImageHeight = 1200;
constexpr int kNativeWidth = 960;
constexpr int kNativeHeight = 540;

// Returns a reference, so the empty fallback is static and outlives the call. CachedFile turns
// that empty link into no file, and the show ends without reading past the list.
const std::string& LinkAt(const std::vector<std::string>& links, std::int32_t counter) {
    static const std::string none;
    if (counter < 0 || static_cast<std::size_t>(counter) >= links.size()) return none;
    return links[static_cast<std::size_t>(counter)];
}

// The file's picture; a blank texture of the starting size when it does not decode, so the
// view keeps its layout.
std::shared_ptr<platform::Texture> Decode(const std::filesystem::path& file, int width,
                                          int height) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::Storage::ReadBytes(file);
    std::shared_ptr<platform::Texture> decoded =
        bytes ? platform::Texture::Decode(*bytes) : nullptr;
    if (decoded) return decoded;
    // Four bytes a pixel, all zero: an icon of 256 by 256 takes 262144 bytes. Widening before
    // multiplying keeps the product out of int.
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return std::make_shared<platform::Texture>(width, height, std::vector<std::uint8_t>(size, 0));
}

// A view may share the texture, and resetting this pointer would then only drop one owner, so
// Release is called on the texture itself first. An empty pointer is accepted, as on a first show.
void Release(std::shared_ptr<platform::Texture>& texture) {
    if (!texture) return;
    texture->Release();
    texture.reset();
}

}  // namespace

// The templates are looked up before the routine starts, so they are in place by the time a format
// can become ready. The scene listener has a flag of its own and is added at most once.
void VantorAds::Initialize() {
    if (isInitialized || configurationStarted_) return;
    CacheAdTemplates();
    StartRoutine(FetchProjectsMeta());
    if (sceneChangeSubscribed_) return;
    sceneChangeSubscribed_ = true;
    platform::SceneManager::activeSceneChanged().AddListener(this, &VantorAds::OnSceneChanged);
}

// Takes this object off the events, since the scene event is not a member of it and could
// otherwise still call it after it is gone.
void VantorAds::OnDestroy() {
    platform::SceneManager::activeSceneChanged().RemoveListener(this, &VantorAds::OnSceneChanged);
    OnVideoAdReady.RemoveListener(this, &VantorAds::ShowVideoAd);
}

std::string VantorAds::TemplatePath(Shared::Orientation orientation, const char* suffix) {
    return std::string("VantorInteractive/Adwright/VantorAds/") + kViewFolder + "/" +
           std::string(Shared::NameOf(orientation)) + suffix;
}

void VantorAds::CacheAdTemplates() {
    // Registration comes first, as the lookups below search for these templates. The orientation
    // is read once here, so a later change of it does not swap the cached templates.
    VantorAdsTemplates::RegisterIfMissing();
    const Shared::Orientation orientation = SharedUtils::GameOrientation;
    auto load = [orientation](const char* suffix) {
        return platform::Template::Find(TemplatePath(orientation, suffix));
    };
    IconAdTemplate = load("/IconAd");
    BannerAdTemplate = load("/BannerAd");
    InterstitialAdTemplate = load("/InterstitialAd");
    InterstitialVideoAdTemplate = load("/InterstitialVideoAd");
    NativeAdTemplate = load("/NativeAd");
    NativeVideoAdTemplate = load("/NativeVideoAd");
    VideoAdTemplate = load("/VideoAd");
}

// Takes an index into adData, as CurrentIndex gives it, not a position in a format's list. An
// index of -1 or a game without messages gives empty text, so the ad can still be shown.
std::string VantorAds::GetPromoText(std::int32_t adIndex) {
    if (adIndex < 0 || static_cast<std::size_t>(adIndex) >= adData.size()) return {};
    const std::optional<std::vector<std::string>>& messages =
        adData[static_cast<std::size_t>(adIndex)].promoMessage;
    if (!messages || messages->empty()) return {};
    const int pick = platform::Random::Range(0, static_cast<int>(messages->size()));
    return (*messages)[static_cast<std::size_t>(pick)];
}

void VantorAds::OnSceneChanged(platform::Scene /*current*/, platform::Scene next) {
    // A video show still pending from the old scene is dropped, unless the next scene is MainMenu,
    // where it may still appear once the video is ready.
    if (next.name() == "MainMenu") return;
    OnVideoAdReady.RemoveListener(this, &VantorAds::ShowVideoAd);
}

// Finds the file for a show. An empty link is sorted out first, so it causes no warning. The age
// is not tested here, only when requesting, so a file that has passed 168 hours since then is
// still shown.
std::optional<std::filesystem::path> VantorAds::CachedFile(const AdData& game,
                                                           const std::string& link) const {
    if (link.empty()) return std::nullopt;
    std::optional<std::filesystem::path> path = CreativePath(game, link);
    if (!path || !FileExists(path->string())) return std::nullopt;
    return path;
}

std::int32_t VantorAds::CurrentIndex(AdTypes adType) {
    std::optional<Format> format = FormatOf(adType);
    if (!format || *format->position < 0 ||
        static_cast<std::size_t>(*format->position) >= format->list->size())
        return -1;
    return (*format->list)[static_cast<std::size_t>(*format->position)];
}

// Makes a new object from the template at each call. The result can be null, and the show methods
// then leave before they request the next ad.
template <class View>
View* VantorAds::NewView(const platform::Template* from) {
    if (!from) {
        SharedUtils::ShowWarning_AW("Cross promotion view template is missing");
        return nullptr;
    }
    platform::GameObject* root = platform::Instantiate(*from);
    return root ? root->GetComponent<View>() : nullptr;
}

template <class View>
View* VantorAds::ReusableView(platform::Ref<View>& field, const platform::Template* from) {
    // A live view is refilled in place, so a repeated show does not put a second one on screen;
    // only when the reference gives none is a new one made and remembered.
    if (View* live = field.Get()) return live;
    View* made = NewView<View>(from);
    field = made;
    return made;
}

void VantorAds::ShowIconAd() {
    if (!AWSettings::EnableIconAd() || !isIconAdReady) {
        SharedUtils::ShowWarning_AW("Icon Ad either not enabled or not ready!");
        return;
    }
    const AdData* game = CurrentAd(AdTypes::ICON);
    if (!game) return;
    std::optional<std::filesystem::path> iconFile = CachedFile(*game, game->iconFileLink);
    if (!iconFile) return;
    // The old texture is released only once the next file has been found, so the early returns
    // above leave the icon on screen as it is. The new one is set before CreateAd, which is handed
    // this object and not the texture.
    Release(icon);
    icon = Decode(*iconFile, kIconSide, kIconSide);
    VantorAdsIcon* view = ReusableView(iconAdView, IconAdTemplate);
    if (!view) return;
    view->CreateAd(this, game->name, game->downloadLink);
    // Comes after the view is filled, since it moves the position on and clears the ready flag.
    // The early returns above skip it and leave both unchanged.
    RequestIconAd();
}

void VantorAds::ShowBannerAd() {
    if (!AWSettings::EnableBannerAd() || !isBannerAdReady) {
        SharedUtils::ShowWarning_AW("Banner Ad either not enabled or not ready!");
        return;
    }
    Release(bannerIcon);
    const AdData* game = CurrentAd(AdTypes::BANNER);
    if (!game) return;
    std::optional<std::filesystem::path> iconFile = CachedFile(*game, game->iconFileLink);
    if (!iconFile) return;
    bannerIcon = Decode(*iconFile, kIconSide, kIconSide);
    VantorAdsBanner* view = ReusableView(bannerAdView, BannerAdTemplate);
    if (!view) return;
    // The promo text is picked before the request below, which changes the game CurrentIndex leads
    // to.
    view->CreateAd(bannerIcon, game->name, GetPromoText(CurrentIndex(AdTypes::BANNER)),
                   game->downloadLink);
    RequestBanneAd();
}

bool VantorAds::ShowInterstitialAd() {
    if (!Adwright::Adwright::CanShowAd()) {
        SharedUtils::ShowMessage_AW("Cannot show interstitial before 30 seconds !");
        return false;
    }
    if (!AWSettings::EnableInterstitialAd() || !isInterstitialAdReady) {
        SharedUtils::ShowWarning_AW("Interstitial Ad either not enabled or not ready!");
        return false;
    }
    // Both interstitial formats keep their textures in these two fields, so showing one replaces
    // what the other last decoded.
    Release(interstitialIcon);
    Release(interstitialAdImage);
    const AdData* game = CurrentAd(AdTypes::INTERSTITIAL);
    if (!game) return false;
    std::optional<std::filesystem::path> iconFile = CachedFile(*game, game->iconFileLink);
    std::optional<std::filesystem::path> imageFile =
        CachedFile(*game, LinkAt(game->interstitialFileLink, game->interstitialFileCounter));
    if (!iconFile || !imageFile) return false;
    interstitialIcon = Decode(*iconFile, kIconSide, kIconSide);
    interstitialAdImage = Decode(*imageFile, kInterstitialWidth, kInterstitialHeight);
    // A new view for each show, unlike the formats that refill theirs; interstitialAdView
    // remembers just the latest one.
    VantorAdsInterstitial* view = NewView<VantorAdsInterstitial>(InterstitialAdTemplate);
    if (!view) return false;
    interstitialAdView = view;
    view->CreateAd(game->name, GetPromoText(CurrentIndex(AdTypes::INTERSTITIAL)),
                   game->downloadLink, this);
    RequestInterstitialAd();
    return true;
}

bool VantorAds::ShowInterstitialVideoAd() {
    if (!Adwright::Adwright::CanShowAd()) {
        SharedUtils::ShowMessage_AW("Cannot show interstitial before 30 seconds !");
        return false;
    }
    if (!AWSettings::EnableIntersitialVideoAd() || !isInterstitialVideoAdReady) {
        SharedUtils::ShowWarning_AW("Interstitial Video Ad either not enabled or not ready!");
        return false;
    }
    Release(interstitialIcon);
    Release(interstitialAdImage);
    const AdData* game = CurrentAd(AdTypes::INTERSTITIALVIDEO);
    if (!game) return false;
    std::optional<std::filesystem::path> iconFile = CachedFile(*game, game->iconFileLink);
    std::optional<std::filesystem::path> videoFile =
        CachedFile(*game, LinkAt(game->interstitialVideoLink, game->interstitialVideoCounter));
    std::optional<std::filesystem::path> imageFile =
        CachedFile(*game, LinkAt(game->interstitialFileLink, game->interstitialFileCounter));
    // All three files must be on disk before anything is decoded or a view is made, so a partly
    // cached ad is not shown.
    if (!iconFile || !videoFile || !imageFile) return false;
    interstitialIcon = Decode(*iconFile, kIconSide, kIconSide);
    interstitialAdImage = Decode(*imageFile, kEndImageWidth, kEndImageHeight);
    VantorAdsInterstitialVideo* view =
        NewView<VantorAdsInterstitialVideo>(InterstitialVideoAdTemplate);
    if (!view) return false;
    interstitialVideoAdView = view;
    // The video goes to the view as a path and is not read here, unlike the images.
    view->CreateAd(game->name, GetPromoText(CurrentIndex(AdTypes::INTERSTITIALVIDEO)),
                   game->downloadLink, videoFile->string(), this);
    RequestInterstitialVideoAd();
    return true;
}

void VantorAds::ShowVideoAd() {
    ShowVideo(nullptr, "Video Ad either not enabled or not ready!");
}

void VantorAds::ShowVideoWithPosition(float PosX, float PosY) {
    const float position[2] = {PosX, PosY};
    ShowVideo(position, "Video Ad not enabled !");
}

// `position` is null or points to x and y. A video that is not ready is not given up, as the other
// formats are: the show is registered on OnVideoAdReady and repeated when a download completes.
// The result is true only when the video was shown by this very call.
bool VantorAds::ShowVideo(const float* position, const char* notEnabled) {
    // At most one pending show: every call takes one registration away before it may add one.
    OnVideoAdReady.RemoveListener(this, &VantorAds::ShowVideoAd);
    if (!AWSettings::EnableVideoAd()) {
        SharedUtils::ShowWarning_AW(notEnabled);
        return false;
    }
    // A flag not yet set and a file gone from the cache both end in the pending branch below.
    const AdData* game = isVideoAdReady ? CurrentAd(AdTypes::VIDEO) : nullptr;
    std::optional<std::filesystem::path> videoFile;
    if (game) videoFile = CachedFile(*game, LinkAt(game->videoFileLink, game->videoFileCounter));
    if (!videoFile) {
        // The position is not kept: a late video shows where the view last stood.
        OnVideoAdReady.AddListener(this, &VantorAds::ShowVideoAd);
        SharedUtils::ShowWarning_AW("Video Ad not ready yet!");
        return false;
    }
    VantorAdsVideo* view = ReusableView(videoView, VideoAdTemplate);
    if (!view) return false;
    if (position)
        view->CreateAdWithPosition(position[0], position[1], videoFile->string(), game->name,
                                   game->downloadLink, this);
    else
        view->CreateAd(videoFile->string(), game->name, game->downloadLink, this);
    // With the next video cached, this raises OnVideoAdReady before it returns. The registration
    // was taken off at the top, so the event does not replace the video just shown.
    RequestVideoAd();
    OnVideoAdReady.RemoveListener(this, &VantorAds::ShowVideoAd);
    return true;
}

bool VantorAds::ShowNativeAd() {
    return ShowNative(nullptr);
}

bool VantorAds::ShowNativeAdWithPosition(float PosX, float PosY) {
    const float position[2] = {PosX, PosY};
    return ShowNative(position);
}

bool VantorAds::ShowNative(const float* position) {
    if (!AWSettings::EnableNativeAd() || !isNativeAdReady) {
        SharedUtils::ShowWarning_AW("Native Ad either not enabled or not ready!");
        return false;
    }
    Release(nativeAdImage);
    Release(nativeIcon);
    const AdData* game = CurrentAd(AdTypes::NATIVE);
    if (!game) return false;
    std::optional<std::filesystem::path> iconFile = CachedFile(*game, game->iconFileLink);
    std::optional<std::filesystem::path> imageFile =
        CachedFile(*game, LinkAt(game->interstitialFileLink, game->interstitialFileCounter));
    if (!iconFile || !imageFile) return false;
    nativeIcon = Decode(*iconFile, kIconSide, kIconSide);
    nativeAdImage = Decode(*imageFile, kNativeWidth, kNativeHeight);
    VantorAdsNative* view = ReusableView(nativeAdView, NativeAdTemplate);
    if (!view) return false;
    // Picked once before the branch and before the next request, so the text belongs to the game
    // being shown with or without a position.
    const std::string promo = GetPromoText(CurrentIndex(AdTypes::NATIVE));
    if (position)
        view->CreateAdWithPosition(this, position[0], position[1], game->name, promo,
                                   game->downloadLink);
    else
        view->CreateAd(this, game->name, promo, game->downloadLink);
    RequestNativeAd();
    return true;
}

bool VantorAds::ShowNativeVideoAd() {
    if (!AWSettings::EnableNativeVideoAd() || !isNativeVideoAdReady) {
        SharedUtils::ShowWarning_AW("Native Video Ad either not enabled or not ready!");
        return false;
    }
    // The plain native ad uses nativeIcon too, so showing either format replaces the icon the
    // other last decoded.
    Release(nativeIcon);
    const AdData* game = CurrentAd(AdTypes::NATIVEVIDEO);
    if (!game) return false;
    std::optional<std::filesystem::path> iconFile = CachedFile(*game, game->iconFileLink);
    std::optional<std::filesystem::path> videoFile =
        CachedFile(*game, LinkAt(game->interstitialVideoLink, game->interstitialVideoCounter));
    if (!iconFile || !videoFile) return false;
    nativeIcon = Decode(*iconFile, kIconSide, kIconSide);
    VantorAdsNativeVideo* view = ReusableView(nativeVideoAdView, NativeVideoAdTemplate);
    if (!view) return false;
    view->CreateAd(this, game->name, GetPromoText(CurrentIndex(AdTypes::NATIVEVIDEO)),
                   videoFile->string(), game->downloadLink);
    RequestNativeVideoAd();
    return true;
}

// Searches by type and not through the view fields, because the interstitial formats make a new
// view for each show while their field remembers only the last. The player step is compiled only
// for view types that have a `player` member.
template <class View>
void VantorAds::DestroyViews() {
    for (View* view : platform::GameObject::FindObjectsOfType<View>()) {
        // A video view's surface is freed at once, not at the end of the frame.
        if constexpr (requires { view->player; })
            if (platform::VideoPlayer* p = view->player.Get()) p->ReleaseTargetTexture();
        platform::Object::Destroy(view->gameObject());
    }
}

void VantorAds::DestroyAd(AdTypes adType) {
    // Views are destroyed before the textures they may be showing are released. Ready flags,
    // positions and file counters are left alone, so a format that was ready can be shown again
    // without a new request.
    switch (adType) {
        case AdTypes::ICON:
            DestroyViews<VantorAdsIcon>();
            Release(icon);
            break;
        case AdTypes::BANNER:
            DestroyViews<VantorAdsBanner>();
            Release(bannerIcon);
            break;
        case AdTypes::INTERSTITIAL:
            DestroyViews<VantorAdsInterstitial>();
            Release(interstitialIcon);
            Release(interstitialAdImage);
            break;
        case AdTypes::INTERSTITIALVIDEO:
            DestroyViews<VantorAdsInterstitialVideo>();
            Release(interstitialIcon);
            Release(interstitialAdImage);
            break;
        case AdTypes::VIDEO:
            DestroyViews<VantorAdsVideo>();
            break;
        case AdTypes::NATIVE:
            DestroyViews<VantorAdsNative>();
            Release(nativeIcon);
            Release(nativeAdImage);
            break;
        case AdTypes::NATIVEVIDEO:
            DestroyViews<VantorAdsNativeVideo>();
            Release(nativeIcon);
            Release(nativeAdImage);
            break;
        default:
            break;
    }
}

}  // namespace VantorInteractive::VantorAds
