#include "SampleData.h"

namespace server {
namespace {

ProjectRecord Project(std::int32_t id, std::string platform, std::string name, std::string brand,
                      std::string category) {
    ProjectRecord p;
    p.projectId = id;
    p.platform = platform;
    p.name = std::move(name);
    p.signature = "sig-" + std::to_string(id);
    p.brand = std::move(brand);
    p.category = std::move(category);
    p.storeLink = "https://store.example/" + platform + "/" + std::to_string(id);
    return p;
}

}  // namespace

DataSet SampleData(bool regionInEea) {
    DataSet d;
    d.regionInEea = regionInEea;

    ProjectRecord shiftGoogle =
        Project(1042, "Google", "Cellblock Shift", "Quorlane", "Simulation");
    shiftGoogle.testAds = true;
    shiftGoogle.showAds = false;
    shiftGoogle.showCrossPromo = true;
    shiftGoogle.enableLog = false;
    shiftGoogle.campaignType = 3;
    shiftGoogle.campaignOverride = 0;
    shiftGoogle.inEea = true;
    ProjectRecord shiftApple = Project(1042, "Apple", "Cellblock Shift", "Quorlane", "Simulation");
    shiftApple.inEea = true;  // every flag else unset
    ProjectRecord yard = Project(2001, "Google", "Yard Run", "Vessimo", "Arcade");
    yard.showAds = true;
    ProjectRecord watchGoogle = Project(2002, "Google", "Night Watch", "Tarnwick", "Action");
    watchGoogle.inEea = false;
    ProjectRecord watchAmazon = Project(2002, "Amazon", "Night Watch", "Tarnwick", "Action");
    watchAmazon.inEea = false;
    d.projects = {shiftGoogle, shiftApple, yard, watchGoogle, watchAmazon};

    d.placements = {
        {1042, "Google", 2, "LevelFailed", "Network", 0},
        {1042, "Google", 0, "MainMenu", "Both", 1},
        {1042, "Apple", 0, "PauseScreen", "Network", 1},
        {1042, "Google", 1, "LevelComplete", "CrossPromo", 1},
    };
    d.banners = {
        {1042, "Google", 4, 2, 30.5},
        {1042, "Apple", 1, 1, 45.25},
        {2001, "Google", 2, 1, 0.0},
    };
    d.adIds = {
        {1042, "Google", "ISKey", "is-1042"},
        {1042, "Google", "GAGameKey", "ga-1042"},
        {1042, "Apple", "ISKey", "is-1042-apple"},
        {1042, "Google", "GASecretKey", "gs-1042"},
    };
    d.promotions = {{1042, 2001, 1}, {1042, 2002, 0}};
    d.promoTexts = {
        {2001, 1, "Run the yard"},
        {2001, 0, "Yard Run: a new season"},
        {2002, 0, "Keep the night quiet"},
    };
    d.creatives = {
        {2001, 1, 2, "2001/interstitial.png"},
        {2001, 0, 1, "2001/icon.png"},
        {2002, 0, 4, "2002/trailer.webm"},
    };
    return d;
}

DataSet OtherData() {
    DataSet d;
    d.regionInEea = true;
    ProjectRecord harbour = Project(3001, "UDP", "Harbour Lights", "Brindlemoor", "Puzzle");
    harbour.enableLog = true;
    d.projects = {harbour};
    d.placements = {{3001, "UDP", 0, "LoadingScreen", "CrossPromo", 1}};
    d.adIds = {{3001, "UDP", "FPGameId", "fp-3001"}};
    d.promoTexts = {{3001, 0, "Light the harbour"}};
    d.creatives = {{3001, 0, 7, "3001/video.mp4"}};
    return d;
}

std::string GenerationTag(int generation) {
    return "gen " + std::to_string(generation);
}

DataSet Generation(int generation) {
    DataSet d;
    const std::string tag = GenerationTag(generation);
    const int count = generation % 3 + 1;
    for (std::int32_t id : {1042, 2001, 2002}) {
        d.projects.push_back(
            Project(id, "Google", "Game " + std::to_string(id) + " " + tag, "Quorlane", "Casual"));
        for (int i = 0; i < count; ++i) {
            d.placements.push_back({id, "Google", i, "MainMenu", "Both", generation});
            d.promoTexts.push_back({id, i, "Message " + std::to_string(i) + " " + tag});
            d.creatives.push_back({id, i, 1, std::to_string(id) + "/" + tag + ".png"});
        }
    }
    d.promotions = {{1042, 2001, 0}, {1042, 2002, 1}};
    return d;
}

}  // namespace server
