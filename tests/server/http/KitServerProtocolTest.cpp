// The protocol through the real kit-server: every request, every refusal sentence, and
// injection attempts in every field, on each storage backend.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

#include "ServerFixture.h"
#include "ServerTestData.h"

namespace server_test {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kProject = "/tmb/fetchproject.php";
constexpr const char* kPlacements = "/tmb/fetchadplacements.php";
constexpr const char* kMediation = "/aw/fetchServerAdIds.php";
constexpr const char* kPromoted = "/vantorads/scripts/fetchcpproject.php";
constexpr const char* kCreativeLinks = "/vantorads/scripts/fetchcpadurl.php";
constexpr const char* kMismatch = "Invalid project or signature mismatch";

// The fields with one set (added when missing) or, with nullopt, left out.
Fields With(Fields fields, const std::string& name, const std::optional<std::string>& value) {
    bool found = false;
    for (auto it = fields.begin(); it != fields.end();) {
        if (it->first != name) {
            ++it;
            continue;
        }
        found = true;
        if (!value) {
            it = fields.erase(it);
            continue;
        }
        it->second = *value;
        ++it;
    }
    if (!found && value) fields.emplace_back(name, *value);
    return fields;
}

// The game's form for `path`, with one field changed.
Fields With(const std::string& path, const std::string& name,
            const std::optional<std::string>& value) {
    return With(ServerTest::GameForm(path), name, value);
}

using KitServerProtocolTest = ServerTest;

TEST_P(KitServerProtocolTest, TheProjectRecordHoldsTheFlagsItsRecordSets) {
    Reply google = Post(kProject, GameForm(kProject));
    EXPECT_EQ(google.status, 200);
    EXPECT_EQ(google.body,
              R"({"TestAds":true,"ShowAds":false,"ShowCrossPromo":true,"EnableLog":false,)"
              R"("CampaignType":2,"CampaignOverride":-1})");
    Reply apple = Post(kProject, With(kProject, "Platform", "Apple"));
    EXPECT_EQ(apple.status, 200);
    EXPECT_EQ(apple.body, "{}");
}

// Every POST checks its ProjectId, Signature and Platform the same way.
TEST_P(KitServerProtocolTest, EveryRequestChecksTheProjectAndItsSignature) {
    struct Case {
        std::string field;
        std::optional<std::string> value;
        std::string sentence;
    };
    const Case cases[] = {
        {"ProjectId", std::nullopt, "Invalid request: ProjectId is missing"},
        {"ProjectId", "", "Invalid request: ProjectId is not a number"},
        {"ProjectId", "10x42", "Invalid request: ProjectId is not a number"},
        {"ProjectId", "99999999999", "Invalid request: ProjectId is not a number"},
        {"Signature", std::nullopt, "Invalid request: Signature is missing"},
        {"Signature", "", kMismatch},
        {"Signature", "sig-1042-Xq7vLn", kMismatch},
        {"Signature", kOtherSignature, kMismatch},  // another project's signature
        {"ProjectId", "9999", kMismatch},           // no such project: the same sentence
        {"Platform", std::nullopt, "Invalid request: Platform is missing"},
        {"Platform", "Windows", "Invalid platform: Windows"},
        {"Platform", "google", "Invalid platform: google"},
        {"Platform", "Amazon", "Sorry, no project record for platform Amazon"},
    };
    for (const char* path : {kProject, kPlacements, kMediation, kPromoted}) {
        for (const Case& c : cases) {
            Reply reply = Post(path, With(path, c.field, c.value));
            EXPECT_EQ(reply.status, 200) << path << " " << c.field;
            EXPECT_EQ(reply.body, c.sentence)
                << path << " " << c.field << "=" << c.value.value_or("<missing>");
        }
    }
}

// Without the project's signature nobody learns that a project exists on another platform.
TEST_P(KitServerProtocolTest, AMissingPlatformRecordIsToldOnlyToTheSigner) {
    Fields guessed = With(With(kProject, "Platform", "UDP"), "Signature", "guess");
    EXPECT_EQ(Post(kProject, guessed).body, kMismatch);
    EXPECT_EQ(Post(kProject, With(kProject, "Platform", "UDP")).body,
              "Sorry, no project record for platform UDP");
}

TEST_P(KitServerProtocolTest, TheProjectRecordChecksTheVersion) {
    EXPECT_EQ(Post(kProject, With(kProject, "Version", std::nullopt)).body,
              "Invalid request: Version is missing");
    EXPECT_EQ(Post(kProject, With(kProject, "Version", "1.0 beta")).body,
              "Invalid request: Version 1.0 beta is malformed");
}

TEST_P(KitServerProtocolTest, PlacementsComeInStoredOrder) {
    Reply reply = Post(kPlacements, GameForm(kPlacements));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body,
              R"({"Data":[{"Placement":"LevelComplete","PlacementType":"Both","Use":1},)"
              R"({"Placement":"LevelFailed","PlacementType":"Network","Use":0},)"
              R"({"Placement":"MainMenu","PlacementType":"CrossPromo","Use":1}]})");
    EXPECT_EQ(Post(kPlacements, With(kPlacements, "Platform", "Apple")).body, R"({"Data":[]})");
}

TEST_P(KitServerProtocolTest, MediationDataListsEveryPlatformOnTwoLines) {
    // Asked from Apple, still every platform's banners and ids.
    Reply reply = Post(kMediation, With(kMediation, "Platform", "Apple"));
    EXPECT_EQ(reply.status, 200);
    std::size_t newline = reply.body.find('\n');
    ASSERT_NE(newline, std::string::npos) << reply.body;
    nlohmann::json banners = nlohmann::json::parse(reply.body.substr(0, newline));
    nlohmann::json ids = nlohmann::json::parse(reply.body.substr(newline + 1));
    std::map<std::string, nlohmann::json> bannerOf;
    for (const nlohmann::json& banner : banners["Data"]) bannerOf[banner["Platform"]] = banner;
    ASSERT_EQ(bannerOf.size(), 2u) << reply.body;
    EXPECT_EQ(bannerOf["Google"],
              nlohmann::json::parse(
                  R"({"Platform":"Google","BannerSize":4,"BannerPosition":2,"AdTimer":30.0})"));
    EXPECT_EQ(bannerOf["Apple"]["AdTimer"], 12.5);
    EXPECT_NE(reply.body.find(R"("AdTimer":30.0)"), std::string::npos) << reply.body;
    std::map<std::string, std::string> keyOf;
    for (const nlohmann::json& id : ids["Data"]) {
        keyOf[id["Platform"].get<std::string>() + "/" + id["Network"].get<std::string>()] =
            id["AdKey"];
    }
    EXPECT_EQ(keyOf, (std::map<std::string, std::string>{{"Google/ISKey", "is-google-1042"},
                                                         {"Apple/ISKey", "is-apple-1042"},
                                                         {"Apple/GAGameKey", "ga-apple-1042"}}));
    Fields quiet = {
        {"Signature", "sig-4000-Zt2wNa"}, {"ProjectId", "4000"}, {"Platform", "Amazon"}};
    EXPECT_EQ(Post(kMediation, quiet).body, "No Data");
}

TEST_P(KitServerProtocolTest, PromotedGamesListTheIdsThenTheirMessages) {
    Reply reply = Post(kPromoted, GameForm(kPromoted));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"Data":[{"Id":2001},{"Id":2002}]})"
                          "\n"
                          R"({"Data":[{"Project":2001,"PromoMessage":"Steer the morning ferry"},)"
                          R"({"Project":2001,"PromoMessage":"Dock on time"}]})");
    Fields noMessages = {{"ProjectId", "3000"},
                         {"Signature", "sig-3000-Rc5mYb"},
                         {"Platform", "UDP"},
                         {"Brand", "Brindlemoor"},
                         {"Category", "Card"}};
    EXPECT_EQ(Post(kPromoted, noMessages).body, "No Promo Message Synced");
    Fields none = {{"ProjectId", "4000"},
                   {"Signature", "sig-4000-Zt2wNa"},
                   {"Platform", "Amazon"},
                   {"Brand", "Quorlane"},
                   {"Category", "Word"}};
    EXPECT_EQ(Post(kPromoted, none).body, "{\"Data\":[]}\n{\"Data\":[]}");
}

TEST_P(KitServerProtocolTest, PromotedGamesNeedABrandAndACategory) {
    EXPECT_EQ(Post(kPromoted, With(kPromoted, "Brand", std::nullopt)).body,
              "Invalid request: Brand is missing");
    EXPECT_EQ(Post(kPromoted, With(kPromoted, "Brand", "Acme")).body,
              "Invalid request: Brand Acme is unknown");
    EXPECT_EQ(Post(kPromoted, With(kPromoted, "Category", std::nullopt)).body,
              "Invalid request: Category is missing");
    EXPECT_EQ(Post(kPromoted, With(kPromoted, "Category", "Quorlane")).body,
              "Invalid request: Category Quorlane is unknown");
}

TEST_P(KitServerProtocolTest, CreativeLinksJoinEachGamesStoreLinkOnThePlatform) {
    Reply reply = Post(kCreativeLinks, GameForm(kCreativeLinks));
    EXPECT_EQ(reply.status, 200);
    EXPECT_FALSE(IsRefusal(reply.body)) << reply.body;
    nlohmann::json links = nlohmann::json::parse(reply.body);
    nlohmann::json expected = nlohmann::json::parse(R"({"Data":[
        {"Name":"Mossbrook Ferry","Project":2001,"AdType":1,"FileLink":"2001/icon.png",
         "DownloadLink":"https://store.example/google/mossbrook-ferry"},
        {"Name":"Mossbrook Ferry","Project":2001,"AdType":4,"FileLink":"2001/clip.mp4",
         "DownloadLink":"https://store.example/google/mossbrook-ferry"},
        {"Name":"Lantern Keep","Project":2002,"AdType":2,"FileLink":"2002/big.webm",
         "DownloadLink":"https://store.example/google/lantern-keep"}]})");
    EXPECT_EQ(links, expected);
    // On Apple 2002 has no store record; any project's signature admits the request.
    Fields apple = {{"ProjectId1", "2002"},
                    {"Signature", kOtherSignature},
                    {"Platform", "Apple"},
                    {"Count", "1"}};
    links = nlohmann::json::parse(Post(kCreativeLinks, apple).body);
    ASSERT_EQ(links["Data"].size(), 1u);
    EXPECT_EQ(links["Data"][0]["DownloadLink"], "");
}

TEST_P(KitServerProtocolTest, CreativeLinksCheckTheCountAndEveryListedId) {
    struct Case {
        std::string field;
        std::optional<std::string> value;
        std::string sentence;
    };
    const Case cases[] = {
        {"Count", std::nullopt, "Invalid request: Count is missing"},
        {"Count", "two", "Invalid request: Count is not a number"},
        {"Count", "0", "Invalid request: Count must be 1 to 64"},
        {"Count", "65", "Invalid request: Count must be 1 to 64"},
        {"Count", "3", "Invalid request: ProjectId3 is missing"},
        {"ProjectId2", std::nullopt, "Invalid request: ProjectId2 is missing"},
        {"ProjectId1", "2001a", "Invalid request: ProjectId1 is not a number"},
        {"Signature", std::nullopt, "Invalid request: Signature is missing"},
        {"Signature", "", kMismatch},
        {"Signature", "not a signature", kMismatch},
        {"Platform", std::nullopt, "Invalid request: Platform is missing"},
        {"Platform", "PlayStation", "Invalid platform: PlayStation"},
    };
    for (const Case& c : cases) {
        Reply reply = Post(kCreativeLinks, With(kCreativeLinks, c.field, c.value));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, c.sentence) << c.field << "=" << c.value.value_or("<missing>");
    }
    // The most a request may list.
    Fields many{{"Signature", kGameSignature}, {"Platform", "Google"}, {"Count", "64"}};
    for (int i = 1; i <= 64; ++i) many.emplace_back("ProjectId" + std::to_string(i), "2001");
    EXPECT_EQ(nlohmann::json::parse(Post(kCreativeLinks, many).body)["Data"].size(), 128u);
}

TEST_P(KitServerProtocolTest, TheRegionLookupAnswersForTheServerOrTheProject) {
    EXPECT_EQ(Get("/getconfig/pubvendors").body, R"({"is_request_in_eea_or_unknown":false})");
    EXPECT_EQ(Get("/getconfig/pubvendors?ProjectId=1042").body,
              R"({"is_request_in_eea_or_unknown":false})");
    EXPECT_EQ(Get("/getconfig/pubvendors?ProjectId=2001").body,
              R"({"is_request_in_eea_or_unknown":true})");
    EXPECT_EQ(Get("/getconfig/pubvendors?ProjectId=x").body,
              "Invalid request: ProjectId is not a number");
    EXPECT_EQ(Get("/healthz").body, "ok");
}

// Every field of every request, filled with the usual injections: each is refused, and the
// stored data answers as before.
TEST_P(KitServerProtocolTest, InjectionsInAnyFieldAreRefusedAndChangeNothing) {
    const std::string payloads[] = {
        "1042' OR '1'='1",
        "1042; DROP TABLE projects; --",
        "'; DELETE FROM projects; --",
        "\" OR \"\"=\"",
        "1042) UNION SELECT signature FROM projects --",
        "1 OR 1=1",
        std::string("1042\0' OR 1=1", 13),
        "%27%20OR%201%3D1",
    };
    const char* paths[] = {kProject, kPlacements, kMediation, kPromoted, kCreativeLinks};
    std::map<std::string, std::string> before;
    for (const char* path : paths) before[path] = Post(path, GameForm(path)).body;
    for (const char* path : paths) {
        for (const auto& [field, value] : GameForm(path)) {
            for (const std::string& payload : payloads) {
                Reply reply = Post(path, With(path, field, payload));
                EXPECT_EQ(reply.status, 200) << path << " " << field << " " << payload;
                EXPECT_TRUE(IsRefusal(reply.body))
                    << path << " " << field << "=" << payload << ": " << reply.body;
            }
        }
    }
    for (const std::string& payload : payloads) {
        Reply region =
            Get("/getconfig/pubvendors?ProjectId=" + httplib::detail::encode_query_param(payload));
        EXPECT_TRUE(IsRefusal(region.body)) << payload << ": " << region.body;
    }
    for (const char* path : paths) {
        EXPECT_EQ(Post(path, GameForm(path)).body, before[path]) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, KitServerProtocolTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), BackendName);

}  // namespace
}  // namespace server_test
