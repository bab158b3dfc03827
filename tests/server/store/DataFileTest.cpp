// The data-file reader: a good file read in full, and a table of faulty ones, each refused
// with the place and the fault.

#include "server/store/DataFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RecordText.h"
#include "ScratchFolder.h"
#include "server/store/Store.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two projects promoting each other; members in a deliberate, non-alphabetical order.
Json GoodFile() {
    // Parsed anew on each call, so a test can alter its copy freely. The ordered Json type keeps
    // members as written, while the default one would sort them by name and hide a reader that
    // loses the file's order. The table of faults points into this text by index and member name,
    // so moving a project, placement or creative here changes what those pointers hit.
    return Json::parse(R"({
      "Region": { "InEEA": true },
      "Projects": [
        {
          "ProjectId": 1042, "Name": "Cellblock Shift", "Signature": "sig-1042",
          "Brand": "Quorlane", "Category": "Simulation", "InEEA": false,
          "Platforms": {
            "Google": {
              "StoreLink": "https://store.example/google/1042",
              "TestAds": true, "ShowAds": false, "CampaignType": 2,
              "Placements": [
                { "Placement": "LevelComplete", "PlacementType": "Both", "Use": 1 },
                { "Placement": "MainMenu", "PlacementType": "Network", "Use": 0 }
              ],
              "Banner": { "BannerSize": 4, "BannerPosition": 2, "AdTimer": 30.5 },
              "AdIds": { "ISKey": "is-key", "GASecretKey": "ga-secret", "GAGameKey": "ga-game" }
            },
            "Apple": { "StoreLink": "https://store.example/apple/1042" }
          },
          "Promotes": [ 2001 ],
          "PromoMessages": [ "Run the night shift" ],
          "Creatives": [ { "AdType": 1, "FileLink": "1042/icon.png" } ]
        },
        {
          "ProjectId": 2001, "Name": "Yard Run", "Signature": "sig-2001",
          "Brand": "Vessimo", "Category": "Arcade",
          "Platforms": { "UDP": { "StoreLink": "https://store.example/udp/2001" } },
          "Promotes": [ 1042 ],
          "Creatives": [
            { "AdType": 7, "FileLink": "2001/videos/trailer.mp4" },
            { "AdType": 2, "FileLink": "2001/full.png" }
          ]
        }
      ]
    })");
}

TEST(DataFileTest, AGoodFileIsReadInFullAndInItsOrder) {
    DataSet data = DataFile::Parse(GoodFile().dump());
    EXPECT_TRUE(data.regionInEea);
    // The reader makes one record per project and platform, so two projects give three records.
    // Name, signature, brand, category and InEEA are repeated on both records of 1042. A flag that
    // the file leaves out stays unset rather than becoming false, as inEea shows: false for 1042,
    // which states it, and unset for 2001, which does not.
    EXPECT_THAT(Texts(data.projects),
                ElementsAre("1042 Google name=Cellblock Shift signature=sig-1042 brand=Quorlane "
                            "category=Simulation link=https://store.example/google/1042 "
                            "testAds=true showAds=false showCrossPromo=unset enableLog=unset "
                            "campaignType=2 campaignOverride=unset inEea=false",
                            "1042 Apple name=Cellblock Shift signature=sig-1042 brand=Quorlane "
                            "category=Simulation link=https://store.example/apple/1042 "
                            "testAds=unset showAds=unset showCrossPromo=unset enableLog=unset "
                            "campaignType=unset campaignOverride=unset inEea=false",
                            "2001 UDP name=Yard Run signature=sig-2001 brand=Vessimo "
                            "category=Arcade link=https://store.example/udp/2001 "
                            "testAds=unset showAds=unset showCrossPromo=unset enableLog=unset "
                            "campaignType=unset campaignOverride=unset inEea=unset"));
    EXPECT_THAT(Texts(data.placements), ElementsAre("1042 Google #0 LevelComplete Both use=1",
                                                    "1042 Google #1 MainMenu Network use=0"));
    EXPECT_THAT(Texts(data.banners), ElementsAre("1042 Google size=4 position=2 timer=30.5"));
    // The ids come in the order of the file, with GASecretKey before GAGameKey; sorting by name
    // would swap these two.
    EXPECT_THAT(Texts(data.adIds),
                ElementsAre("1042 Google ISKey=is-key", "1042 Google GASecretKey=ga-secret",
                            "1042 Google GAGameKey=ga-game"));
    // The size is asserted before indexing, since reading past the end of the vector would be
    // undefined behaviour. The two projects promote each other, so the first one names an id that
    // appears later in the file, and a reader must know all the ids before it can judge a
    // promotion.
    ASSERT_EQ(data.promotions.size(), 2u);
    EXPECT_EQ(data.promotions[0].projectId, 1042);
    EXPECT_EQ(data.promotions[0].promotedId, 2001);
    EXPECT_EQ(data.promotions[1].projectId, 2001);
    EXPECT_EQ(data.promotions[1].promotedId, 1042);
    EXPECT_THAT(Texts(data.promoTexts), ElementsAre("1042 #0 Run the night shift"));
    ASSERT_EQ(data.creatives.size(), 3u);
    EXPECT_EQ(data.creatives[1].projectId, 2001);
    // Positions start again at 0 for each project: the creative at index 1 of the whole list is
    // the first one of 2001, and index 2 has position 1.
    EXPECT_EQ(data.creatives[1].position, 0);
    EXPECT_EQ(data.creatives[1].adType, 7);
    EXPECT_EQ(data.creatives[1].fileLink, "2001/videos/trailer.mp4");
    EXPECT_EQ(data.creatives[2].position, 1);
}

TEST(DataFileTest, RegionAndOptionalListsMayBeLeftOut) {
    Json file = GoodFile();
    file.erase("Region");
    for (Json& project : file["Projects"]) {
        // Erasing a member that is not there does nothing, so the same three lines serve 2001,
        // which has no promo messages.
        project.erase("Promotes");
        project.erase("PromoMessages");
        project.erase("Creatives");
    }
    DataSet data = DataFile::Parse(file.dump());
    // The good file says true here, so false is the default that applies when the region is left
    // out.
    EXPECT_FALSE(data.regionInEea);
    EXPECT_EQ(data.projects.size(), 3u);
    EXPECT_TRUE(data.promotions.empty());
    EXPECT_TRUE(data.creatives.empty());
}

// One row of the fault table: a single change to the good file and the text its refusal must
// contain. The pointer is a JSON pointer, with list entries given by index, such as
// /Projects/0/Signature.
struct BadFile {
    const char* pointer;  // where the good file is changed
    Json value;           // what goes there; a discarded value removes the member
    // Matched as a part of the message, so a row may leave out the start or the end where other
    // rows already pin the full wording.
    const char* expected;
};

// Gives the marker that tells Change to remove a member. A JSON null would not do, because it
// would stay in the file as a value.
Json Removed() {
    return Json(Json::value_t::discarded);
}

// Each change to the good file, and the message it must be refused with.
const std::vector<BadFile>& BadFiles() {
    // Some changes break more than one rule, and the row fixes which message must appear. Giving
    // Projects[1] the id 1042 also leaves 2001 unknown to the first project's promotions and puts
    // the creatives in the wrong folder, yet the duplicate id must be named. Likewise
    // "/1042/icon.png" must be refused as not relative, not just for its folder. The number
    // 4294967296 must be reported in full, so it is checked before being cut to 32 bits, where it
    // would become 0. "10420/icon.png" shows that the folder is compared with its slash, since
    // "1042" alone would match.
    static const std::vector<BadFile> files = {
        // Names outside the game's lists.
        {"/Projects/0/Platforms/Google/Placements/1/Placement", "LevelFialed",
         "Projects[0].Platforms.Google.Placements[1].Placement: \"LevelFialed\" is not a "
         "placement name (MainMenu, LevelSelection, PlayerSelection, LoadingScreen, "
         "PauseScreen, LevelComplete, LevelFailed)"},
        {"/Projects/0/Platforms/Steam", Json::object({{"StoreLink", "https://x.example"}}),
         "Projects[0].Platforms.Steam: \"Steam\" is not a platform name (Google, Apple, Amazon, "
         "UDP)"},
        {"/Projects/1/Brand", "Acme", "Projects[1].Brand: \"Acme\" is not a brand name"},
        {"/Projects/0/Category", "Shooter",
         "Projects[0].Category: \"Shooter\" is not a project category"},
        {"/Projects/0/Platforms/Google/Placements/0/PlacementType", "Mixed",
         "Projects[0].Platforms.Google.Placements[0].PlacementType: \"Mixed\" is not a "
         "placement type (Network, CrossPromo, Both)"},
        {"/Projects/0/Platforms/Google/AdIds/UnityKey", "u-key",
         "Projects[0].Platforms.Google.AdIds.UnityKey: \"UnityKey\" is not an ad network id"},
        // Members the format does not have, and members it needs.
        {"/Projects/0/Nmae", "Cellblock Shift",
         "Projects[0].Nmae: is not a member of a project (ProjectId, Name, Signature, Brand, "
         "Category, InEEA, Platforms, Promotes, Creatives, PromoMessages)"},
        {"/Project", Json::array(), "Project: is not a member of a data file (Region, Projects)"},
        {"/Projects/0/Platforms/Google/Placement", Json::array(),
         "Projects[0].Platforms.Google.Placement: is not a member of a platform"},
        {"/Projects/0/Platforms/Google/Banner/Size", 4,
         "Projects[0].Platforms.Google.Banner.Size: is not a member of a banner"},
        {"/Region/InEea", true, "Region.InEea: is not a member of the region (InEEA)"},
        {"/Projects/0/Signature", Removed(), "Projects[0].Signature: is missing"},
        {"/Projects/0/Platforms/Apple/StoreLink", Removed(),
         "Projects[0].Platforms.Apple.StoreLink: is missing"},
        {"/Projects/1/Creatives/0/AdType", Removed(),
         "Projects[1].Creatives[0].AdType: is missing"},
        {"/Projects", Removed(), "Projects: is missing"},
        {"/Projects/0/Platforms", Json::object(),
         "Projects[0].Platforms: names no platform (Google, Apple, Amazon, UDP)"},
        // Types and ranges.
        {"/Projects/0/ProjectId", "1042", "Projects[0].ProjectId: is a text, not a whole number"},
        {"/Projects/0/ProjectId", 1042.5, "Projects[0].ProjectId: is a number, not a whole number"},
        {"/Projects/0/ProjectId", 0, "Projects[0].ProjectId: 0 is outside 1 to 2147483647"},
        {"/Projects/0/ProjectId", 4294967296LL,
         "Projects[0].ProjectId: 4294967296 is outside 1 to 2147483647"},
        {"/Projects/0/Platforms/Google/TestAds", 1,
         "Projects[0].Platforms.Google.TestAds: is a number, not true or false"},
        {"/Projects/0/Platforms/Google/CampaignType", 2147483648LL,
         "Projects[0].Platforms.Google.CampaignType: 2147483648 is outside -2147483648 to "
         "2147483647"},
        {"/Projects/0/Platforms", Json::array(), "Projects[0].Platforms: is a list, not an object"},
        {"/Projects/0/PromoMessages", "Run", "Projects[0].PromoMessages: is a text, not a list"},
        {"/Projects/0/Platforms/Google/Banner/BannerPosition", 3,
         "Projects[0].Platforms.Google.Banner.BannerPosition: 3 is outside 1 to 2"},
        {"/Projects/0/Platforms/Google/Banner/AdTimer", -1,
         "Projects[0].Platforms.Google.Banner.AdTimer: -1 is not a number of seconds, 0 or more"},
        {"/Projects/1/Platforms/UDP/Banner",
         Json::object({{"BannerSize", 1}, {"BannerPosition", 1}, {"AdTimer", 10}}),
         "Projects[1].Platforms.UDP.Banner: the game shows no banner on UDP"},
        {"/Projects/0/Platforms/Google/Placements/1/Placement", "LevelComplete",
         "Projects[0].Platforms.Google.Placements[1].Placement: \"LevelComplete\" is listed "
         "twice on this platform"},
        // Ids and promotions.
        {"/Projects/1/ProjectId", 1042,
         "Projects[1].ProjectId: 1042 is already the id of Projects[0]"},
        {"/Projects/0/Promotes", Json::array({2001, 3003}),
         "Projects[0].Promotes[1]: 3003 is not a project of this file"},
        {"/Projects/0/Promotes", Json::array({1042}),
         "Projects[0].Promotes[0]: a project cannot promote itself"},
        {"/Projects/0/Promotes", Json::array({2001, 2001}),
         "Projects[0].Promotes[1]: 2001 is listed twice"},
        // Creatives.
        {"/Projects/0/Creatives/0/AdType", 3,
         "Projects[0].Creatives[0].AdType: 3 is not an ad type (1 icon image, 2 interstitial "
         "image, 4 video, 7 interstitial video)"},
        {"/Projects/0/Creatives/0/FileLink", "/1042/icon.png",
         "Projects[0].Creatives[0].FileLink: \"/1042/icon.png\" is not a relative path"},
        {"/Projects/0/Creatives/0/FileLink", "1042/../2001/icon.png",
         "Projects[0].Creatives[0].FileLink: \"1042/../2001/icon.png\" contains \"..\""},
        {"/Projects/0/Creatives/0/FileLink", "1042/..",
         "Projects[0].Creatives[0].FileLink: \"1042/..\" contains \"..\""},
        {"/Projects/0/Creatives/0/FileLink", "1042\\icon.png",
         "Projects[0].Creatives[0].FileLink: \"1042\\icon.png\" holds a backslash"},
        {"/Projects/0/Creatives/0/FileLink", "1042/%2e%2e/secret",
         "Projects[0].Creatives[0].FileLink: \"1042/%2e%2e/secret\" holds a % escape"},
        {"/Projects/0/Creatives/0/FileLink", std::string("1042/icon\0.png", 14),
         "Projects[0].Creatives[0].FileLink: holds a NUL character"},
        {"/Projects/0/Creatives/0/FileLink", "2001/icon.png",
         "Projects[0].Creatives[0].FileLink: \"2001/icon.png\" does not start with its "
         "project's folder \"1042/\""},
        {"/Projects/0/Creatives/0/FileLink", "10420/icon.png",
         "does not start with its project's folder \"1042/\""},
        {"/Projects/0/Creatives/0/FileLink", "1042/",
         "Projects[0].Creatives[0].FileLink: \"1042/\" names a folder, not a file"},
        {"/Projects/0/Creatives/0/FileLink", "", "Projects[0].Creatives[0].FileLink: is empty"},
        // Signatures and texts.
        {"/Projects/0/Signature", "", "Projects[0].Signature: is empty"},
        {"/Projects/0/Signature", std::string(257, 's'),
         "Projects[0].Signature: is 257 bytes long, over the limit of 256"},
        {"/Projects/0/Name", "Cell\tblock", "Projects[0].Name: holds a control character"},
        {"/Projects/0/Name", std::string(1025, 'n'),
         "Projects[0].Name: is 1025 bytes long, over the limit of 1024"},
        // Texts the game would read as a refused request.
        {"/Projects/0/Name", "Failed Escape",
         "Projects[0].Name: contains \"failed\", which the game reads as a refused request"},
        {"/Projects/0/PromoMessages/0", "SoRrY, the yard is closed",
         "Projects[0].PromoMessages[0]: contains \"sorry\""},
        {"/Projects/0/Platforms/Google/AdIds/ISKey", "key-INVALID-1",
         "Projects[0].Platforms.Google.AdIds.ISKey: contains \"invalid\""},
        {"/Projects/0/Platforms/Apple/StoreLink", "https://store.example/Mismatch",
         "Projects[0].Platforms.Apple.StoreLink: contains \"mismatch\""},
        {"/Projects/0/Signature", "signature-failed-check",
         "Projects[0].Signature: contains \"failed\""},
        {"/Projects/1/Creatives/1/FileLink", "2001/sorry.png",
         "Projects[1].Creatives[1].FileLink: contains \"sorry\""},
        {"/Projects/0/PromoMessages/0", "No Data",
         "Projects[0].PromoMessages[0]: is \"No Data\", which the game reads as a refused request"},
        {"/Projects/1/Name", "No Promo Message Synced",
         "Projects[1].Name: is \"No Promo Message Synced\", which the game reads"},
    };
    return files;
}

// Applies one row to a copy of the good file. The text is produced from the changed Json
// afterwards, so this can make faults of content but not of syntax; those are written out as text
// in the test further down.
void Change(Json& file, const BadFile& bad) {
    Json::json_pointer pointer(bad.pointer);
    if (bad.value.is_discarded()) {
        // For /Projects/0/Signature the parent is /Projects/0 and the last part is Signature. For
        // /Projects the parent is the empty pointer, which means the whole document. Erasing by
        // name works on objects alone, so a row can remove a member but not a list entry.
        file[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Assigning through a pointer replaces what is there or creates the member if it is
        // absent, which is how rows add names such as Nmae or Steam.
        file[pointer] = bad.value;
    }
}

// Turns the outcome of a parse into text so that tests can compare it. Just StoreError is caught:
// another exception type passes through and fails the test, which holds the reader to reporting
// its faults, JSON syntax errors included, as StoreError.
std::string RefusalOf(std::string_view text) {
    try {
        DataFile::Parse(text);
    } catch (const StoreError& error) {
        return error.what();
    }
    // This text contains none of the expected messages, so a faulty file that is let through fails
    // the comparison and shows why.
    return "(accepted)";
}

TEST(DataFileTest, EachFaultRefusesTheFileNamingItsPlace) {
    for (const BadFile& bad : BadFiles()) {
        // A fresh file for each row keeps changes from piling up; otherwise a later row could be
        // refused for the fault of an earlier one.
        Json file = GoodFile();
        Change(file, bad);
        // The check does not stop the loop, so one run reports all rows that fail, each with its
        // pointer. Writing the Json out escapes control characters and NUL, so those faults reach
        // the reader as valid JSON and are caught by its own rules.
        EXPECT_THAT(RefusalOf(file.dump()), HasSubstr(bad.expected)) << bad.pointer;
    }
}

TEST(DataFileTest, TextThatIsNotADataFileIsRefusedAsSuch) {
    std::string good = GoodFile().dump();
    std::string twice = good;
    // A Json object cannot hold the same member twice, so the repeat is made in the text. The 17
    // characters replaced are exactly "Name":"Yard Run", which the search finds because the
    // compact output puts no space after the colon.
    twice.replace(twice.find("\"Name\":\"Yard Run\""), 17, "\"Name\":\"Yard Run\",\"Name\":\"X\"");
    struct Case {
        std::string text;
        const char* expected;
    };
    // The depth limit counts the root object as level 1 and the Projects list as level 2, so the
    // list at Projects followed by k indexes is at level 2 + k. With fifteen of them that is 17,
    // the first level over 16, and that is the place named. In the last case, 16777214 spaces and
    // 16 characters of JSON make 16777230 bytes: white space counts towards the size although it
    // carries no data.
    const Case cases[] = {
        {"", "the file is not JSON: "},
        {"{", "the file is not JSON: "},
        {good + " {}", "the file is not JSON: "},
        {"{/* a comment */ \"Projects\": []}", "the file is not JSON: "},
        {"{\"Projects\": [], \"Region\": {\"InEEA\": \"\xFF\"}}", "the file is not JSON: "},
        {"[]", "the file: is a list, not an object"},
        {"{\"Projects\": [], \"Projects\": []}", "Projects: is given twice"},
        {twice, "Projects[1].Name: is given twice"},
        {"{\"Projects\": [" + std::string(20, '[') + std::string(20, ']') + "]}",
         "Projects[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: is nested deeper than 16 levels"},
        {std::string(DataFile::kMaxBytes - 2, ' ') + "{\"Projects\": []}",
         "the file is 16777230 bytes long, over the limit of 16777216"},
    };
    for (const Case& c : cases) {
        // One case is over 16 MB long, so a failure shows just its first 80 characters.
        EXPECT_THAT(RefusalOf(c.text), HasSubstr(c.expected)) << c.text.substr(0, 80);
    }
    // At the limits exactly, a file is still read.
    EXPECT_NO_THROW(
        DataFile::Parse(std::string(DataFile::kMaxBytes - 15, ' ') + "{\"Projects\":[]}"));
    // Fourteen inner lists reach level 2 + 14 = 16, which is still allowed, so the file gets as
    // far as the type check and is refused there. The whole message is compared, which rules out
    // any mention of depth. The call before it does the same for size: the JSON is 15 characters
    // without its space, which brings the total to exactly the limit.
    EXPECT_EQ(RefusalOf("{\"Projects\": [" + std::string(14, '[') + std::string(14, ']') + "]}"),
              "Projects[0]: is a list, not an object");
}

TEST(DataFileTest, ReadTakesAFileAndNamesItInItsErrors) {
    ScratchFolder folder;
    const auto good = folder / "good.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. A named stream would need closing first, or the reader might find
    // the file incomplete.
    std::ofstream(good) << GoodFile().dump(2);
    EXPECT_EQ(DataFile::Read(good).projects.size(), 3u);

    const auto bad = folder / "bad.json";
    Json file = GoodFile();
    file["Projects"][0]["Brand"] = "Acme";
    std::ofstream(bad) << file.dump(2);
    try {
        DataFile::Read(bad);
        // Reached just when the read did not throw; without it, an accepted file would pass this
        // test unnoticed.
        FAIL() << "accepted";
    } catch (const StoreError& error) {
        // Read puts the path in front of the message that Parse gives for the same fault, so an
        // error names both the file and the place in it.
        EXPECT_THAT(error.what(),
                    HasSubstr(bad.string() + ": Projects[0].Brand: \"Acme\" is not a brand name"));
    }

    const auto huge = folder / "huge.json";
    // The spaces alone fill the limit, and the JSON after them takes the file 16 bytes over.
    std::ofstream(huge) << std::string(DataFile::kMaxBytes, ' ') << "{\"Projects\": []}";
    EXPECT_THROW(
        {
            try {
                DataFile::Read(huge);
            } catch (const StoreError& error) {
                // The wording differs from that of Parse, which gives the exact length. Read has a
                // size check of its own, and its message states just the limit.
                EXPECT_THAT(error.what(), HasSubstr("is longer than the limit of 16777216 bytes"));
                // Thrown on so that the macro around the block sees the StoreError; swallowing it
                // here would make the test report that nothing was thrown.
                throw;
            }
        },
        StoreError);
    // A file that cannot be found must be an error and not an empty data set, which a caller could
    // mistake for a file without projects.
    EXPECT_THROW(DataFile::Read(folder / "missing.json"), StoreError);
}

}  // namespace
}  // namespace server
