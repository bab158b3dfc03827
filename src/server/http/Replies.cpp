/*
 * Writes the JSON replies piece by piece through JsonText, with the brackets and commas between
 * pieces placed here by hand. Lists go through DataList, which frames the items and leaves their
 * members to a callback. Replies of two parts are two separate JSON documents joined by a newline,
 * so the body as a whole is not one JSON value. Where the protocol has a fixed sentence for a
 * missing part, that sentence replaces the whole body.
 */
#include "server/http/Replies.h"

#include <optional>

#include "server/http/JsonText.h"

namespace server {
namespace {

// {"Data":[item,item,...]}, each item written by `write`.
template <typename Item, typename Write>
std::string DataList(const std::vector<Item>& items, Write write) {
    // An empty vector gives {"Data":[]}. The callback writes only what stands between an item's
    // braces, so it must put its own commas between members and none at either end.
    JsonText json;
    json.Raw("{").Member("Data").Raw("[");
    bool first = true;
    for (const Item& item : items) {
        if (!first) json.Raw(",");
        first = false;
        json.Raw("{");
        write(json, item);
        json.Raw("}");
    }
    json.Raw("]}");
    return json.Take();
}

// A run of calls shares `first`, which stays true until a value has been written. The comma thus
// goes before each written member but the first, whichever that turns out to be: with only ShowAds
// and CampaignType set, one comma is written, before CampaignType.
void OptionalFlag(JsonText& json, bool& first, std::string_view name,
                  const std::optional<bool>& flag) {
    // This tests whether the flag is set, not its value: a stored false is still sent.
    if (!flag) return;
    if (!first) json.Raw(",");
    first = false;
    json.Member(name).Bool(*flag);
}

void OptionalNumber(JsonText& json, bool& first, std::string_view name,
                    const std::optional<std::int32_t>& number) {
    if (!number) return;
    if (!first) json.Raw(",");
    first = false;
    json.Member(name).Int(*number);
}

}  // namespace

std::string Replies::NoPlatformRecord(std::string_view platform) {
    return "Sorry, no project record for platform " + std::string(platform);
}

std::string Replies::Project(const ProjectRecord& record) {
    JsonText json;
    bool first = true;
    json.Raw("{");
    OptionalFlag(json, first, "TestAds", record.testAds);
    OptionalFlag(json, first, "ShowAds", record.showAds);
    OptionalFlag(json, first, "ShowCrossPromo", record.showCrossPromo);
    OptionalFlag(json, first, "EnableLog", record.enableLog);
    OptionalNumber(json, first, "CampaignType", record.campaignType);
    OptionalNumber(json, first, "CampaignOverride", record.campaignOverride);
    json.Raw("}");
    return json.Take();
}

std::string Replies::Placements(const std::vector<PlacementRecord>& placements) {
    // Placement and type names come from fixed lists: "LevelFailed" is one, and the game
    // does not read "failed" as a refusal here.
    return DataList(placements, [](JsonText& json, const PlacementRecord& placement) {
        json.Member("Placement").Name(placement.placement);
        json.Raw(",").Member("PlacementType").Name(placement.placementType);
        json.Raw(",").Member("Use").Int(placement.use);
    });
}

std::string Replies::MediationData(const std::vector<BannerRecord>& banners,
                                   const std::vector<AdIdRecord>& adIds) {
    // When just one list is empty both lines are still sent, that one as {"Data":[]}, so the ids
    // stay on the second line.
    if (banners.empty() && adIds.empty()) return std::string(kNoMediationData);
    std::string text = DataList(banners, [](JsonText& json, const BannerRecord& banner) {
        json.Member("Platform").Name(banner.platform);
        json.Raw(",").Member("BannerSize").Int(banner.bannerSize);
        json.Raw(",").Member("BannerPosition").Int(banner.bannerPosition);
        json.Raw(",").Member("AdTimer").Real(banner.adTimer);
    });
    text += '\n';
    text += DataList(adIds, [](JsonText& json, const AdIdRecord& id) {
        json.Member("Platform").Name(id.platform);
        json.Raw(",").Member("Network").Name(id.network);
        json.Raw(",").Member("AdKey").String(id.adKey);
    });
    return text;
}

std::string Replies::PromotedGames(const std::vector<std::int32_t>& promotedIds,
                                   const std::vector<PromoTextRecord>& messages) {
    // With nothing promoted the sentence is not used, even when there are no messages either: the
    // reply is then two lines with empty lists.
    if (!promotedIds.empty() && messages.empty()) return std::string(kNoPromoMessage);
    // The game turns every "Id" of this line into "Project": it holds no other text.
    std::string text =
        DataList(promotedIds, [](JsonText& json, std::int32_t id) { json.Member("Id").Int(id); });
    text += '\n';
    text += DataList(messages, [](JsonText& json, const PromoTextRecord& message) {
        json.Member("Project").Int(message.projectId);
        json.Raw(",").Member("PromoMessage").String(message.message);
    });
    return text;
}

// The links are sent as the listing holds them; no address is put together here.
std::string Replies::CreativeLinks(const std::vector<CreativeListing>& creatives) {
    return DataList(creatives, [](JsonText& json, const CreativeListing& creative) {
        json.Member("Name").String(creative.name);
        json.Raw(",").Member("Project").Int(creative.projectId);
        json.Raw(",").Member("AdType").Int(creative.adType);
        json.Raw(",").Member("FileLink").String(creative.fileLink);
        json.Raw(",").Member("DownloadLink").String(creative.downloadLink);
    });
}

// The flag stands at the top level of the object, without the "Data" list the record replies use.
std::string Replies::Region(bool inEea) {
    JsonText json;
    json.Raw("{").Member("is_request_in_eea_or_unknown").Bool(inEea).Raw("}");
    return json.Take();
}

}  // namespace server
