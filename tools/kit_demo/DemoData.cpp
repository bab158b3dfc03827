/*
 * Builds the demo data as one JSON tree out of the tables in DemoGames. The project list starts
 * with the kit's own game, followed by one record for each promoted game in table order. The own
 * record carries ad settings for each platform, while a promoted record has just a store link
 * there, plus its messages and creatives. The helpers return fresh values and keep no state. Since
 * ordered_json keeps insertion order, the order in which keys are added is the order in which they
 * are written.
 */
#include "kit_demo/DemoData.h"

#include <cctype>
#include <string>

#include "kit_demo/DemoGames.h"

namespace kitdemo {

namespace {

using Json = nlohmann::ordered_json;

// The detour through unsigned char is required: std::tolower is undefined for negative values
// other than EOF, and a plain char may be signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The game's own store host (the one its rate and more-games links use).
std::string OwnStoreLink(const std::string& platform) {
    // Anything other than the three names tested here falls through to the last host, so a
    // platform added to kPlatforms would share UDP's link until it gets its own case.
    const std::string host = platform == "Google"   ? "play"
                             : platform == "Apple"  ? "apps"
                             : platform == "Amazon" ? "amazon"
                                                    : "udp";
    return "https://" + host + ".quorlane-games.example/" + DemoProject::kSlug;
}

// Unlike OwnStoreLink, this puts the platform's own name, lower-cased, into the host ("Google"
// gives "google"), so a new platform needs no case here.
std::string PromotedStoreLink(const PromotedGame& game, const std::string& platform) {
    return "https://" + Lower(platform) + ".fernhollow-store.example/games/" + game.slug;
}

// Every placement used and every kind shown: network ads where the player waits (level
// selection, loading), the maker's own games where the player picks or pauses, both on the
// main menu and after a win. The same on every platform.
Json Placements() {
    const std::pair<const char*, const char*> placements[] = {{"MainMenu", "Both"},
                                                              {"LevelSelection", "Network"},
                                                              {"PlayerSelection", "CrossPromo"},
                                                              {"LoadingScreen", "Network"},
                                                              {"PauseScreen", "CrossPromo"},
                                                              {"LevelComplete", "Both"},
                                                              {"LevelFailed", "CrossPromo"}};
    // Starting from an explicit array keeps the type right even with no entries; a default Json
    // would be null.
    Json list = Json::array();
    for (const auto& [placement, type] : placements)
        list.push_back({{"Placement", placement}, {"PlacementType", type}, {"Use", 1}});
    return list;
}

Json Banner(const std::string& platform) {
    // The platforms differ a little, so a reply shows whose values it carries.
    const int position = platform == "Amazon" ? 1 : 2;
    const double timer = platform == "Apple" ? 25.0 : 20.0;
    // A brace list whose elements are all pairs led by a string becomes a JSON object. Google gets
    // position 2 and timer 20.0, Apple 2 and 25.0, Amazon 1 and 20.0.
    return {{"BannerSize", 4}, {"BannerPosition", position}, {"AdTimer", timer}};
}

// Clearly made-up ids, one per network name, naming the platform and the project.
Json AdIds(const std::string& platform) {
    const std::pair<const char*, const char*> networks[] = {
        {"ISKey", "is-key"},          {"AdmobAppId", "admob-app-id"},   {"FBAppId", "fb-app-id"},
        {"GAGameKey", "ga-game-key"}, {"GASecretKey", "ga-secret-key"}, {"FPGameId", "fp-game-id"},
        {"FPAPIKey", "fp-api-key"}};
    // For Google the suffix is "-google-1042", so ISKey becomes "demo-is-key-google-1042".
    const std::string suffix = "-" + Lower(platform) + "-" + std::to_string(DemoProject::kId);
    Json ids = Json::object();
    for (const auto& [network, stem] : networks)
        ids[network] = "demo-" + std::string(stem) + suffix;
    return ids;
}

Json OwnPlatform(const std::string& platform) {
    Json entry{{"StoreLink", OwnStoreLink(platform)},
               {"TestAds", true},
               {"ShowAds", true},
               {"ShowCrossPromo", true},
               {"EnableLog", true},
               {"CampaignType", 0},
               {"CampaignOverride", 0},
               {"Placements", Placements()}};
    // UDP is the one platform without a Banner key. It is added at this point, between the braces
    // above and the ids below, so that it lands between Placements and AdIds in the output.
    if (platform != "UDP") entry["Banner"] = Banner(platform);
    entry["AdIds"] = AdIds(platform);
    return entry;
}

Json OwnProject() {
    Json platforms = Json::object();
    for (const char* platform : kPlatforms) platforms[platform] = OwnPlatform(platform);
    // The ids come from the same table that DemoData walks for the project records, so each
    // promoted id has a record in the list.
    Json promotes = Json::array();
    for (const PromotedGame& game : PromotedGames()) promotes.push_back(game.id);
    return {{"ProjectId", DemoProject::kId},
            {"Name", DemoProject::kName},
            {"Signature", DemoProject::kSignature},
            {"Brand", DemoProject::kBrand},
            {"Category", DemoProject::kCategory},
            {"Platforms", platforms},
            {"Promotes", promotes}};
}

Json PromotedProject(const PromotedGame& game) {
    Json platforms = Json::object();
    for (const char* platform : kPlatforms)
        platforms[platform] = {{"StoreLink", PromotedStoreLink(game, platform)}};
    Json creatives = Json::array();
    // The order of CreativesOf is kept, and a game with two interstitial images gets two entries
    // with the same AdType.
    for (const CreativeFile& file : CreativesOf(game))
        creatives.push_back({{"AdType", file.adType}, {"FileLink", file.fileLink}});
    return {{"ProjectId", game.id},           {"Name", game.name},
            {"Signature", kMakerSignature},   {"Brand", game.brand},
            {"Category", game.category},      {"Platforms", platforms},
            {"PromoMessages", game.messages}, {"Creatives", creatives}};
}

}  // namespace

Json DemoData() {
    // Json::array is spelled out because a bare brace list around a single Json value may be taken
    // as a copy of that value instead of a list holding it.
    Json projects = Json::array({OwnProject()});
    for (const PromotedGame& game : PromotedGames()) projects.push_back(PromotedProject(game));
    return {{"Region", {{"InEEA", false}}}, {"Projects", projects}};
}

}  // namespace kitdemo
