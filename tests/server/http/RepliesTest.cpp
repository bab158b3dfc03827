/*
 * Compares the texts that Replies builds from records with literal strings, so field order,
 * spacing and number format are all fixed by these tests. The records are made by hand and no
 * server or database takes part. Two rules run through the later cases: the sentences that refuse
 * must hold a word JsonText::HoldsRefusalWord recognises, and replies carrying stored data must
 * not, whatever that data says. Parsing such replies again shows that the stored texts still come
 * back unchanged.
 */
#include "server/http/Replies.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/http/JsonText.h"

namespace server {
namespace {

// The flags are left unset, and the signature is a word that can be searched for in the reply.
ProjectRecord Record() {
    ProjectRecord record;
    record.projectId = 1042;
    record.platform = "Google";
    record.signature = "secret";
    return record;
}

TEST(RepliesTest, TheProjectRecordHoldsOnlyTheFlagsItSets) {
    ProjectRecord record = Record();
    EXPECT_EQ(Replies::Project(record), "{}");
    // False is a value that was set, so it appears in the reply, whereas an unset flag is left out
    // altogether.
    record.showAds = false;
    record.campaignOverride = -3;
    EXPECT_EQ(Replies::Project(record), R"({"ShowAds":false,"CampaignOverride":-3})");
    record.testAds = true;
    record.showCrossPromo = true;
    record.enableLog = false;
    record.campaignType = 2;
    // TestAds was set after ShowAds yet comes before it: the order is that of the reply, not of
    // the assignments.
    EXPECT_EQ(Replies::Project(record),
              R"({"TestAds":true,"ShowAds":false,"ShowCrossPromo":true,"EnableLog":false,)"
              R"("CampaignType":2,"CampaignOverride":-3})");
    EXPECT_EQ(Replies::Project(record).find("secret"), std::string::npos);
}

TEST(RepliesTest, PlacementsKeepTheirOrderAndNames) {
    EXPECT_EQ(Replies::Placements({}), R"({"Data":[]})");
    std::vector<PlacementRecord> placements{{1042, "Google", 0, "LevelFailed", "Network", 0},
                                            {1042, "Google", 1, "LevelComplete", "Both", 1}};
    // Project and platform stay out of the entries, and a Use of 0 is written out like any other
    // value.
    EXPECT_EQ(Replies::Placements(placements),
              R"({"Data":[{"Placement":"LevelFailed","PlacementType":"Network","Use":0},)"
              R"({"Placement":"LevelComplete","PlacementType":"Both","Use":1}]})");
}

TEST(RepliesTest, MediationDataIsTwoLinesOrNoData) {
    // Only when both lists are empty is there no data. With one of them filled, both lines are
    // kept and the empty one reads {"Data":[]}, as the last two checks show.
    EXPECT_EQ(Replies::MediationData({}, {}), "No Data");
    std::vector<BannerRecord> banners{{1042, "Google", 4, 2, 30.0}, {1042, "Apple", 1, 1, 12.5}};
    std::vector<AdIdRecord> ids{{1042, "Google", "ISKey", "key \"one\""}};
    EXPECT_EQ(Replies::MediationData(banners, ids),
              R"({"Data":[{"Platform":"Google","BannerSize":4,"BannerPosition":2,"AdTimer":30.0},)"
              R"({"Platform":"Apple","BannerSize":1,"BannerPosition":1,"AdTimer":12.5}]})"
              "\n"
              R"({"Data":[{"Platform":"Google","Network":"ISKey","AdKey":"key \"one\""}]})");
    EXPECT_EQ(
        Replies::MediationData(banners, {}).substr(Replies::MediationData(banners, {}).find('\n')),
        "\n{\"Data\":[]}");
    // Those 12 characters are the 11 of the empty list and the line break.
    EXPECT_EQ(Replies::MediationData({}, ids).substr(0, 12), "{\"Data\":[]}\n");
}

TEST(RepliesTest, PromotedGamesListIdsThenMessages) {
    EXPECT_EQ(Replies::PromotedGames({}, {}), "{\"Data\":[]}\n{\"Data\":[]}");
    // Ids without a single message give a sentence in place of the two lines, while no ids and no
    // messages above give two empty lists.
    EXPECT_EQ(Replies::PromotedGames({2001, 2002}, {}), "No Promo Message Synced");
    std::string reply =
        Replies::PromotedGames({2001, 2002}, {{2001, 0, "Play now"}, {2002, 0, "New levels"}});
    EXPECT_EQ(reply, R"({"Data":[{"Id":2001},{"Id":2002}]})"
                     "\n"
                     R"({"Data":[{"Project":2001,"PromoMessage":"Play now"},)"
                     R"({"Project":2002,"PromoMessage":"New levels"}]})");
    // The game replaces every "Id" of line 1 by "Project": nothing else there may hold it.
    std::string firstLine = reply.substr(0, reply.find('\n'));
    std::size_t ids = 0;
    // Counts each "Id" anywhere in the line, inside names and values too. Two games must give
    // exactly two.
    for (std::size_t at = firstLine.find("Id"); at != std::string::npos;
         at = firstLine.find("Id", at + 1)) {
        ++ids;
    }
    EXPECT_EQ(ids, 2u);
}

TEST(RepliesTest, CreativeLinksJoinTheGameAndItsStoreLink) {
    std::vector<CreativeListing> creatives{
        {"Cell Two", 2001, 1, "2001/icon.png", "https://store.example/two"},
        {"Cell Two", 2001, 4, "2001/clip.mp4", ""}};
    // A creative without a store link keeps its DownloadLink field, as an empty string.
    EXPECT_EQ(Replies::CreativeLinks(creatives),
              R"({"Data":[{"Name":"Cell Two","Project":2001,"AdType":1,"FileLink":"2001/icon.png",)"
              R"("DownloadLink":"https://store.example/two"},)"
              R"({"Name":"Cell Two","Project":2001,"AdType":4,"FileLink":"2001/clip.mp4",)"
              R"("DownloadLink":""}]})");
    EXPECT_EQ(Replies::CreativeLinks({}), R"({"Data":[]})");
}

TEST(RepliesTest, RegionAndSentences) {
    EXPECT_EQ(Replies::Region(false), R"({"is_request_in_eea_or_unknown":false})");
    EXPECT_EQ(Replies::Region(true), R"({"is_request_in_eea_or_unknown":true})");
    // These sentences are meant to be recognised as refusals, so rewording one must keep a refusal
    // word in it.
    for (std::string_view sentence : {Replies::kSignatureMismatch, Replies::kStoreFault,
                                      Replies::kNoMediationData, Replies::kNoPromoMessage}) {
        EXPECT_TRUE(JsonText::HoldsRefusalWord(sentence)) << sentence;
    }
    EXPECT_TRUE(JsonText::HoldsRefusalWord(Replies::NoPlatformRecord("Apple")));
    EXPECT_EQ(Replies::NoPlatformRecord("Apple"), "Sorry, no project record for platform Apple");
}

// Stored texts holding a refusal word must not turn a reply into a refusal, and must still
// read back unchanged.
TEST(RepliesTest, StoredTextsNeverReadAsARefusal) {
    // Refusal words in several cases and inside longer words, then characters that JSON has to
    // escape, and some beyond ASCII.
    const std::string texts[] = {"Sorry Not Sorry",
                                 "INVALID MOVE",
                                 "mission failed!",
                                 "Mismatched Socks",
                                 "no data here",
                                 "No promo message synced",
                                 "tab\there \"quoted\" back\\slash \x01 ünïcode"};
    for (const std::string& text : texts) {
        // The text goes into the name, the file link and the store link at once, so each of these
        // fields is put to the test.
        std::vector<CreativeListing> creatives{{text, 2001, 1, "2001/" + text, text}};
        std::string links = Replies::CreativeLinks(creatives);
        std::string promoted = Replies::PromotedGames({2001}, {{2001, 0, text}});
        std::string mediation = Replies::MediationData({}, {{1, "UDP", "FPAPIKey", text}});
        for (const std::string& reply : {links, promoted, mediation}) {
            EXPECT_FALSE(JsonText::HoldsRefusalWord(reply)) << reply;
        }
        nlohmann::json read = nlohmann::json::parse(links);
        EXPECT_EQ(read["Data"][0]["Name"], text);
        EXPECT_EQ(read["Data"][0]["FileLink"], "2001/" + text);
        // The reply is two JSON documents, one per line, so the first is skipped before parsing.
        // Searching for the first line break works because JSON escapes any break inside a string.
        read = nlohmann::json::parse(promoted.substr(promoted.find('\n') + 1));
        EXPECT_EQ(read["Data"][0]["PromoMessage"], text);
        read = nlohmann::json::parse(mediation.substr(mediation.find('\n') + 1));
        EXPECT_EQ(read["Data"][0]["AdKey"], text);
    }
}

TEST(RepliesTest, RealsAlwaysReadAsReals) {
    // Cuts out the number as written, since parsing it would hide whether it was 30 or 30.0. The
    // 10 is the length of "AdTimer": with its quotes and colon, and the value ends at the brace
    // because AdTimer is the last field.
    auto timer = [](double seconds) {
        std::string reply = Replies::MediationData({{1, "Google", 1, 1, seconds}}, {});
        std::size_t at = reply.find("\"AdTimer\":") + 10;
        return reply.substr(at, reply.find('}', at) - at);
    };
    EXPECT_EQ(timer(30), "30.0");
    EXPECT_EQ(timer(0), "0.0");
    EXPECT_EQ(timer(0.1), "0.1");
    EXPECT_EQ(timer(-2.5), "-2.5");
    // The exponent already marks it as a real, so no ".0" is added.
    EXPECT_EQ(timer(1e21), "1e+21");
}

}  // namespace
}  // namespace server
