#pragma once
// What the kit server holds, as plain records. Platform, brand, category, placement and
// network names are kept as the texts the game sends and reads ("Google", "LevelComplete",
// "ISKey"); the server checks them against its own lists when a data file is imported, so a
// stored name is always one the game knows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

// One project on one store platform: the project record the game fetches at start.
struct ProjectRecord {
    std::int32_t projectId = 0;
    std::string platform;   // "Google", "Apple", "Amazon" or "UDP"
    std::string name;       // display name, also the promoted game's name
    std::string signature;  // the maker's user signature; checked on every request
    std::string brand;      // a Brands name
    std::string category;   // a ProjectCategory name
    std::string storeLink;  // opened when a cross-promotion ad for this game is clicked
    // Flags left unset are left out of the reply, so the game keeps its own defaults.
    std::optional<bool> testAds;
    std::optional<bool> showAds;
    std::optional<bool> showCrossPromo;
    std::optional<bool> enableLog;
    std::optional<std::int32_t> campaignType;
    std::optional<std::int32_t> campaignOverride;
    // The region lookup's answer for this project; unset: the server-wide answer.
    std::optional<bool> inEea;
};

// One ad placement of a project on a platform, in reply order.
struct PlacementRecord {
    std::int32_t projectId = 0;
    std::string platform;
    std::int32_t position = 0;
    std::string placement;      // a PlacementNames name
    std::string placementType;  // "Network", "CrossPromo" or "Both"
    std::int32_t use = 0;       // 0: no ads there; anything else: ads
};

// Banner values and the ad timer of a project on a platform (mediation data, line 1).
struct BannerRecord {
    std::int32_t projectId = 0;
    std::string platform;  // "Google", "Apple" or "Amazon"
    std::int32_t bannerSize = 0;
    std::int32_t bannerPosition = 0;  // 1 top, 2 bottom
    double adTimer = 0.0;             // seconds
};

// One SDK id of a project on a platform (mediation data, line 2).
struct AdIdRecord {
    std::int32_t projectId = 0;
    std::string platform;  // "Google", "Apple", "Amazon" or "UDP"
    std::string network;   // "ISKey", "AdmobAppId", "FBAppId", "GAGameKey", "GASecretKey",
                           // "FPGameId" or "FPAPIKey"
    std::string adKey;
};

// A game that a project promotes, in the order the cross-promotion lists them.
struct PromotionRecord {
    std::int32_t projectId = 0;   // the promoting project
    std::int32_t promotedId = 0;  // the promoted one (a project the server holds)
    std::int32_t position = 0;
};

// One promo message of a promoted game, in reply order.
struct PromoTextRecord {
    std::int32_t projectId = 0;
    std::int32_t position = 0;
    std::string message;
};

// One creative of a promoted game. fileLink is relative to the creatives folder and starts
// with the project id's folder ("2001/icon.png").
struct CreativeRecord {
    std::int32_t projectId = 0;
    std::int32_t position = 0;
    std::int32_t adType = 0;  // 1 icon image, 2 interstitial image, 4 video, 7 interstitial video
    std::string fileLink;
};

// A creative as the creative-links reply lists it: joined with its game's name and the store
// link of the platform asked about.
struct CreativeListing {
    std::string name;
    std::int32_t projectId = 0;
    std::int32_t adType = 0;
    std::string fileLink;
    std::string downloadLink;
};

// The analytics keys of one project platform, found by the game key a collector request names:
// the GAGameKey ad id and the GASecretKey ad id of the same project and platform. A key without
// a secret (or with an empty one) is known but has collection switched off.
struct AnalyticsKeyRecord {
    std::int32_t projectId = 0;
    std::string platform;
    std::string secretKey;  // empty: collection is off for this game key
};

// One analytics event as the collector stores it. A repeat is the same game key, session and
// sequence id: uploads are at least once, so the first copy is kept and later ones ignored.
struct AnalyticsEventRecord {
    std::string gameKey;
    std::string sessionId;
    std::int64_t sequenceId = 0;  // the game's queue id, from 1
    std::int32_t projectId = 0;
    std::string platform;
    std::string category;    // "progression" or "ad"
    std::string clientTime;  // the stamp as the game sent it (ISO-8601 UTC)
    std::string eventDay;    // YYYY-MM-DD (UTC) of the event, corrected by the game's clock offset
    std::int64_t receivedAt = 0;  // Unix seconds
    // Progression events: status and up to three progressions (empty when not given).
    std::string status;
    std::string progression1;
    std::string progression2;
    std::string progression3;
    // Ad events.
    std::string adAction;
    std::string adType;
    std::string sdkName;
    std::string placement;
};

// What one batch did to the stored events.
struct AnalyticsBatchOutcome {
    std::int64_t stored = 0;    // new events
    std::int64_t repeated = 0;  // already held (or twice in the batch), ignored
};

// The progression events of one day for one first progression (a level, or a scene name).
struct ProgressionCount {
    std::string level;  // the first progression
    std::int64_t starts = 0;
    std::int64_t completes = 0;
    std::int64_t fails = 0;
};

// Everything a data file holds; an import replaces the whole stored data set with it.
struct DataSet {
    bool regionInEea = false;  // the region lookup's answer where a project sets none
    std::vector<ProjectRecord> projects;
    std::vector<PlacementRecord> placements;
    std::vector<BannerRecord> banners;
    std::vector<AdIdRecord> adIds;
    std::vector<PromotionRecord> promotions;
    std::vector<PromoTextRecord> promoTexts;
    std::vector<CreativeRecord> creatives;
};

}  // namespace server
