// The demo as the game meets it: the real kit-server in its demo mode lists the promoted games
// and their creatives, and every creative it lists downloads as the committed file, with the
// content type of its format.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "server/support/KitServerProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// CELLBLOCK_RESOURCE_DIR has to come from the build. The expected values are read from this folder
// on disk, so they stay independent of what the server replies.
const fs::path kDemo = fs::path(CELLBLOCK_RESOURCE_DIR) / "KitServer";

// A missing or malformed file makes parse throw. The fixture calls this while it is being built,
// so the test then fails before its body runs.
json Demo() {
    std::ifstream in(kDemo / "demo.json");
    return json::parse(in);
}

// Binary mode keeps every byte as stored, with no newline translation. A file that cannot be
// opened gives an empty string rather than an error.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class KitDemoServedTest : public ::testing::Test {
protected:
    // Each test gets a fixture of its own, and so its own server process. The port is asked for as
    // 0, so the client must take the real one from Port().
    KitDemoServedTest()
        : server_(KIT_SERVER_PROGRAM, {"--demo", "--port", "0", "--rate-limit", "0"}),
          client_("127.0.0.1", server_.Port()) {
        client_.set_tcp_nodelay(true);
        client_.set_read_timeout(10, 0);
    }

    // Without a reply there is no response to read, so the error comes back as text that is not
    // JSON: the caller then fails on it and can print it. A status other than 200 is recorded but
    // does not stop the test, and the body is still returned.
    std::string Post(const std::string& path, const httplib::Params& form) {
        httplib::Result result = client_.Post(path.c_str(), form);
        if (!result) return "no reply: " + httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200) << path;
        return result->body;
    }

    // Members are built in the order they are declared, and the ones below rely on it: client_
    // needs the port of server_, game_ is a reference into demo_, and signature_ is read through
    // game_.
    KitServerProcess server_;
    httplib::Client client_;
    const json demo_ = Demo();
    const json& game_ = demo_.at("Projects").at(0);
    const std::string signature_ = game_.at("Signature");
};

TEST_F(KitDemoServedTest, TheGamesPromotedGamesAreListedWithTheirMessages) {
    const std::string reply =
        Post("/vantorads/scripts/fetchcpproject.php", {{"ProjectId", "1042"},
                                                       {"Signature", signature_},
                                                       {"Platform", "Google"},
                                                       {"Brand", "Quorlane"},
                                                       {"Category", "Simulation"}});
    // The reply is two JSON documents, the games and then their messages, parted by the first
    // newline. Each half is parsed alone, since parse rejects trailing text.
    const std::size_t split = reply.find('\n');
    ASSERT_NE(split, std::string::npos) << reply;
    const json games = json::parse(reply.substr(0, split));
    const json messages = json::parse(reply.substr(split + 1));
    std::vector<int> ids;
    for (const json& entry : games.at("Data")) ids.push_back(entry.at("Id"));
    // Compared as lists, so the games must also come in the order of "Promotes".
    EXPECT_EQ(ids, game_.at("Promotes").get<std::vector<int>>());
    std::set<int> withMessages;
    for (const json& entry : messages.at("Data"))
        withMessages.insert(entry.at("Project").get<int>());
    // Compared as sets, so a game may have several messages in any order, but each promoted game
    // needs at least one and no other game may have any.
    EXPECT_EQ(withMessages, std::set<int>(ids.begin(), ids.end()));
}

TEST_F(KitDemoServedTest, EveryListedCreativeDownloadsAsCommitted) {
    const std::map<std::string, std::string> types{{".png", "image/png"},
                                                   {".jpg", "image/jpeg"},
                                                   {".mp4", "video/mp4"},
                                                   {".webm", "video/webm"}};
    const std::vector<int> ids = game_.at("Promotes").get<std::vector<int>>();
    httplib::Params form;
    // The form numbers its fields from 1: two promoted games give ProjectId1, ProjectId2 and a
    // Count of 2.
    for (std::size_t i = 0; i < ids.size(); ++i)
        form.emplace("ProjectId" + std::to_string(i + 1), std::to_string(ids[i]));
    form.emplace("Signature", signature_);
    form.emplace("Count", std::to_string(ids.size()));
    for (const char* platform : {"Google", "Apple", "Amazon", "UDP"}) {
        SCOPED_TRACE(platform);
        // Params is a multimap, so emplace alone would add a second Platform beside the one from
        // the previous round.
        form.erase("Platform");
        form.emplace("Platform", platform);
        const json listing = json::parse(Post("/vantorads/scripts/fetchcpadurl.php", form));
        // Counts the creatives of all projects in the demo, not just the promoted ones. A project
        // without "Creatives" adds 0.
        std::size_t listed = 0;
        for (const json& project : demo_.at("Projects"))
            listed += project.value("Creatives", json::array()).size();
        EXPECT_EQ(listing.at("Data").size(), listed);
        for (const json& creative : listing.at("Data")) {
            const std::string link = creative.at("FileLink");
            SCOPED_TRACE(link);
            // rfind with position 0 can match only at the start, so this is a prefix check. The
            // file itself is fetched from the local server below.
            EXPECT_EQ(creative.at("DownloadLink").get<std::string>().rfind("https://", 0), 0u);
            httplib::Result file = client_.Get(("/vantorads/ads/" + link).c_str());
            ASSERT_TRUE(file) << httplib::to_string(file.error());
            EXPECT_EQ(file->status, 200);
            // An extension missing from the table makes at() throw, so a new format needs an entry
            // in types.
            EXPECT_EQ(file->get_header_value("Content-Type"),
                      types.at(fs::path(link).extension().string()));
            // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
            EXPECT_TRUE(file->body == Contents(kDemo / "creatives" / link))
                << "the download differs from the committed file";
        }
    }
}

}  // namespace
