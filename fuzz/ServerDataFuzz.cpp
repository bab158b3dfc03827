// Arbitrary bytes into the kit server's data-file reader. Besides the sanitizers' findings:
// a refused file is refused with a StoreError and nothing else; an accepted one holds only
// what the game can take (names from its lists, creative links inside their project's
// folder, no text the game reads as a refusal, every reference to a record of the file);
// and written back as a data file it reads back to the same records, so the reader drops
// nothing it accepted.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "server/store/DataFile.h"
#include "server/store/Store.h"

namespace {

using Json = nlohmann::ordered_json;
using server::DataSet;

// Aborting, unlike assert, still stops the run in a build with NDEBUG, and libFuzzer reports the
// input that was being tried. It does not return when the condition is false, so callers may rely
// on the condition afterwards.
void Require(bool condition, const char* broken) {
    if (condition) return;
    std::fprintf(stderr, "server_data_fuzz: %s\n", broken);
    std::abort();
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Works on its own lower-case copy, so case never matters. The four words count anywhere in the
// text, the last two phrases only as the whole text: "Level Failed" and "No Data" are refusals,
// "No data yet" is not.
bool GameReadsAsRefusal(std::string text) {
    // The parameter is unsigned char because tolower is undefined for the negative values that a
    // signed char gives to bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view word : {"failed", "sorry", "invalid", "mismatch"}) {
        if (text.find(word) != std::string::npos) return true;
    }
    return text == "no data" || text == "no promo message synced";
}

// Both sets are filled from all the projects before any reference is looked up, so the order of
// records in the data set does not matter to these checks. Placements and ad ids are looked up by
// project and platform together, promotions by project id alone.
void RequireGameSafe(const DataSet& data) {
    std::set<std::pair<std::int32_t, std::string>> platforms;
    std::set<std::int32_t> projects;
    for (const server::ProjectRecord& p : data.projects) {
        platforms.insert({p.projectId, p.platform});
        projects.insert(p.projectId);
        Require(OneOf(p.platform, {"Google", "Apple", "Amazon", "UDP"}), "unknown platform");
        Require(!p.signature.empty() && p.signature.size() <= 256, "signature length");
        for (const std::string* text : {&p.name, &p.signature, &p.storeLink}) {
            Require(!GameReadsAsRefusal(*text), "a project text reads as a refusal");
        }
    }
    for (const server::PlacementRecord& p : data.placements) {
        // The key is the pair: a project present for one platform does not cover a placement that
        // names it on another.
        Require(platforms.count({p.projectId, p.platform}) == 1, "placement without its record");
    }
    for (const server::AdIdRecord& a : data.adIds) {
        Require(platforms.count({a.projectId, a.platform}) == 1, "ad id without its record");
        Require(!GameReadsAsRefusal(a.adKey), "an ad key reads as a refusal");
    }
    for (const server::PromotionRecord& p : data.promotions) {
        Require(projects.count(p.promotedId) == 1, "a promotion of a project not in the file");
    }
    for (const server::PromoTextRecord& t : data.promoTexts) {
        Require(!GameReadsAsRefusal(t.message), "a promo message reads as a refusal");
    }
    for (const server::CreativeRecord& c : data.creatives) {
        // The slash is part of the prefix: for project 20 it is "20/", which "2001/a.png" does not
        // start with, though it does start with "20".
        const std::string folder = std::to_string(c.projectId) + "/";
        Require(c.fileLink.compare(0, folder.size(), folder) == 0, "link outside its folder");
        Require(c.fileLink.find("..") == std::string::npos, "link with ..");
        // The explicit length 3 keeps the NUL in the searched set; built from the pointer alone,
        // the string would end before it and a link holding a NUL would pass.
        Require(c.fileLink.find_first_of(std::string("\\%\0", 3)) == std::string::npos,
                "link with a backslash, escape or NUL");
        // The number goes through text only to reuse OneOf.
        Require(OneOf(std::to_string(c.adType), {"1", "2", "4", "7"}), "unknown ad type");
        Require(!GameReadsAsRefusal(c.fileLink), "a link reads as a refusal");
    }
}

// --- Writing a data set back as a data file -----------------------------------------------

void PutFlag(Json& to, const char* name, const std::optional<bool>& flag) {
    // An unset flag leaves its key out instead of writing false, because Described tells the two
    // apart as "-" and "0".
    if (flag) to[name] = *flag;
}
void PutNumber(Json& to, const char* name, const std::optional<std::int32_t>& number) {
    if (number) to[name] = *number;
}

// Turns the flat lists back into the nested form by picking the rows that match both the project
// and the platform of p.
Json PlatformOf(const DataSet& data, const server::ProjectRecord& p) {
    Json platform = {{"StoreLink", p.storeLink}};
    PutFlag(platform, "TestAds", p.testAds);
    PutFlag(platform, "ShowAds", p.showAds);
    PutFlag(platform, "ShowCrossPromo", p.showCrossPromo);
    PutFlag(platform, "EnableLog", p.enableLog);
    PutNumber(platform, "CampaignType", p.campaignType);
    PutNumber(platform, "CampaignOverride", p.campaignOverride);
    auto mine = [&](const auto& r) {
        return r.projectId == p.projectId && r.platform == p.platform;
    };
    for (const server::PlacementRecord& r : data.placements) {
        if (!mine(r)) continue;
        // push_back turns the missing key into an array, so a platform without placements gets no
        // key at all. The position is not written: the order in the array has to carry it, and
        // Described compares it after the second read.
        platform["Placements"].push_back(
            {{"Placement", r.placement}, {"PlacementType", r.placementType}, {"Use", r.use}});
    }
    for (const server::BannerRecord& r : data.banners) {
        if (!mine(r)) continue;
        // This assigns, so one platform can carry one banner; a second matching row would replace
        // the first and be missing from the text. Ad ids below are likewise one per network name.
        platform["Banner"] = {{"BannerSize", r.bannerSize},
                              {"BannerPosition", r.bannerPosition},
                              {"AdTimer", r.adTimer}};
    }
    for (const server::AdIdRecord& r : data.adIds) {
        if (mine(r)) platform["AdIds"][r.network] = r.adKey;
    }
    return platform;
}

// Name, signature, brand, category and the InEEA flag come from the first row alone, while the
// other rows of the project add only their platform objects. Rows that disagreed on these fields
// would come back alike, and the comparison would report it.
Json ProjectOf(const DataSet& data, const server::ProjectRecord& first) {
    Json project = {{"ProjectId", first.projectId}, {"Name", first.name},
                    {"Signature", first.signature}, {"Brand", first.brand},
                    {"Category", first.category},   {"Platforms", Json::object()}};
    if (first.inEea) project["InEEA"] = *first.inEea;
    for (const server::ProjectRecord& p : data.projects) {
        if (p.projectId == first.projectId) project["Platforms"][p.platform] = PlatformOf(data, p);
    }
    for (const server::PromotionRecord& r : data.promotions) {
        if (r.projectId == first.projectId) project["Promotes"].push_back(r.promotedId);
    }
    for (const server::PromoTextRecord& r : data.promoTexts) {
        if (r.projectId == first.projectId) project["PromoMessages"].push_back(r.message);
    }
    for (const server::CreativeRecord& r : data.creatives) {
        if (r.projectId == first.projectId) {
            project["Creatives"].push_back({{"AdType", r.adType}, {"FileLink", r.fileLink}});
        }
    }
    return project;
}

// A data set holds one row per project and platform, but the file has one object per project. The
// insert succeeds only for the first row of an id: rows 7, 7 and 9 give two objects, the first
// with two platforms.
std::string Written(const DataSet& data) {
    Json file = {{"Region", {{"InEEA", data.regionInEea}}}, {"Projects", Json::array()}};
    std::set<std::int32_t> written;
    for (const server::ProjectRecord& p : data.projects) {
        if (written.insert(p.projectId).second) file["Projects"].push_back(ProjectOf(data, p));
    }
    // dump throws on text that is not valid UTF-8, and nothing here catches it, so such text in an
    // accepted data set would end the run too.
    return file.dump();
}

// --- Comparing data sets ------------------------------------------------------------------

std::string Optional(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : "-";
}
// Each state is one character, so the four flags of a project can stand side by side: unset, true,
// false, true gives "-101".
std::string Optional(const std::optional<bool>& value) {
    return value ? (*value ? "1" : "0") : "-";
}

// to_chars gives the shortest text that reads back to the same double, so differing values get
// differing texts; to_string's six decimals would show 0.0000001 and 0 alike. The longest such
// text has 24 characters, so 32 are enough.
std::string Number(double value) {
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

// Flattens a data set to one string so that two can be compared with ==. Rows are listed in their
// stored order, so a changed order counts as a difference, as does a changed position.
std::string Described(const DataSet& d) {
    std::string text = d.regionInEea ? "eea\n" : "-\n";
    for (const auto& p : d.projects) {
        text += std::to_string(p.projectId) + "|" + p.platform + "|" + p.name + "|" + p.signature +
                "|" + p.brand + "|" + p.category + "|" + p.storeLink + "|" + Optional(p.testAds) +
                Optional(p.showAds) + Optional(p.showCrossPromo) + Optional(p.enableLog) + "|" +
                Optional(p.campaignType) + "|" + Optional(p.campaignOverride) + "|" +
                Optional(p.inEea) + "\n";
    }
    for (const auto& r : d.placements) {
        text += std::to_string(r.projectId) + r.platform + std::to_string(r.position) +
                r.placement + r.placementType + std::to_string(r.use) + "\n";
    }
    for (const auto& r : d.banners) {
        text += std::to_string(r.projectId) + r.platform + std::to_string(r.bannerSize) +
                std::to_string(r.bannerPosition) + Number(r.adTimer) + "\n";
    }
    for (const auto& r : d.adIds)
        text += std::to_string(r.projectId) + r.platform + r.network + r.adKey + "\n";
    for (const auto& r : d.promotions) {
        text += std::to_string(r.projectId) + ">" + std::to_string(r.promotedId) + "#" +
                std::to_string(r.position) + "\n";
    }
    for (const auto& r : d.promoTexts)
        text += std::to_string(r.projectId) + "#" + std::to_string(r.position) + r.message + "\n";
    for (const auto& r : d.creatives) {
        text += std::to_string(r.projectId) + "#" + std::to_string(r.position) +
                std::to_string(r.adType) + r.fileLink + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    DataSet data;
    try {
        data = server::DataFile::Parse(text);
    } catch (const server::StoreError&) {
        return 0;  // refused, as a StoreError: anything else escapes and aborts
    }
    // Checked before writing back, so a broken rule is reported as itself and not as a failed
    // round trip.
    RequireGameSafe(data);
    std::string written = Written(data);
    DataSet again;
    try {
        again = server::DataFile::Parse(written);
    } catch (const server::StoreError& error) {
        std::fprintf(stderr, "server_data_fuzz: %s\n", error.what());
        // The reader's own reason is printed first, since Require aborts here and the unfilled
        // second data set never reaches the comparison.
        Require(false, "an accepted file, written back, is refused");
    }
    // Data sets are compared, not texts, so spacing or key order in the input cannot cause a false
    // alarm by differing from what Written prints.
    Require(Described(again) == Described(data), "an accepted file reads back different");
    return 0;
}
