#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/VantorAds/CreativeFiles.h"
#include "VantorInteractive/Adwright/VantorAds/CreativeLink.h"
#include "VantorInteractive/Adwright/VantorAds/ProjectListReply.h"
#include "VantorInteractive/Adwright/VantorAds/VantorUtils.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/JsonHelper.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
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

void AddOnce(std::vector<std::int32_t>& list, std::int32_t index) {
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

std::string FormatName(AdTypes adType) {
    return std::string(Shared::NameOf(adType));
}

}  // namespace

// --- Configuration ------------------------------------------------------------------------

platform::Routine VantorAds::FetchProjectsMeta() {
    if (SharedUtils::ProjectID == kUnassignedProject) {
        SharedUtils::ShowError_AW("Project Id Not Created. Sync Project First");
        co_return;
    }
    platform::HttpRequest request =
        platform::HttpRequest::Post(ServerUrl(kProjectsPath), ProjectsRequestForm());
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

void VantorAds::BuildAdData(const std::vector<CrossPromoURL>& urls,
                            const std::vector<PromoText>& texts) {
    adData.clear();
    adData.reserve(projects.size());
    for (std::size_t i = 0; i < projects.size(); ++i) AddProject(i, urls, texts);
}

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
        if (u.FileLink.empty()) continue;
        for (std::vector<std::int32_t>* list : ListsFor(u.AdType)) AddOnce(*list, position);
    }
}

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
    CreativeLink::Verdict verdict =
        CreativeLink::Resolve(link, game.project, platform::Storage::DataPath());
    if (!verdict.path)
        SharedUtils::ShowWarning_AW("Ad link \"" + link + "\" refused: " + verdict.problem);
    return verdict.path;
}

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
    const auto total = static_cast<std::int32_t>(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (cache_.IsUsable(paths[k]))
            AdRequestCompleted(adType, total);
        else
            StartRoutine(AdDownloadHandler(addresses[k], paths[k].string(), adType, total));
    }
}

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
    if (++*format->filesCounter != TotalFiles) return;
    *format->filesCounter = 0;
    *format->ready = true;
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
        ++seedValue;
        VantorUtils::Shuffle(*list, seedValue);
    }
}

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
    // Unconfigured, or configured without a game for the format: it stays not ready.
    if (!format || !isInitialized || format->list->empty()) return;
    *format->ready = false;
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

}  // namespace VantorInteractive::VantorAds
