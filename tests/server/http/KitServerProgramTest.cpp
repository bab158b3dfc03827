// The kit-server program as a command: its usage, bad options, imports (also cut off by
// kill -9), and the demo.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServerFixture.h"
#include "ServerTestData.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ProjectRecordOf(int port, int projectId, const std::string& signature,
                            const std::string& platform) {
    httplib::Client client("127.0.0.1", port);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(30);
    httplib::Params form{{"ProjectId", std::to_string(projectId)},
                         {"Signature", signature},
                         {"Version", "0.1.0"},
                         {"Platform", platform}};
    httplib::Result result = client.Post("/tmb/fetchproject.php", form);
    return result ? result->body : "<no reply>";
}

std::string SqliteAnswer(const fs::path& database, const char* query) {
    sqlite3* db = nullptr;
    std::string answer = "<cannot open>";
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        answer.clear();
        sqlite3_exec(
            db, query,
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "NULL";
                return 0;
            },
            &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
}

TEST(KitServerProgramTest, HelpShowsTheOptions) {
    KitServerProcess::Outcome help = KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--db", "--import", "--demo", "--data", "--port", "--bind", "--creatives", "--rate-limit",
          "--max-request-bytes", "--threads", "--access-log"}) {
        EXPECT_NE(help.standardOutput.find(option), std::string::npos) << option;
    }
}

TEST(KitServerProgramTest, ABadOptionValueIsExplainedWithExitCode2) {
    KitServerProcess::Outcome bad =
        KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--demo", "--port", "http"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.standardError.find("--port"), std::string::npos) << bad.standardError;
    KitServerProcess::Outcome both =
        KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--demo", "--db", "sqlite:/tmp/never-made.db"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.standardError.find("excludes"), std::string::npos) << both.standardError;
    EXPECT_FALSE(fs::exists("/tmp/never-made.db"));
    KitServerProcess::Outcome none = KitServerProcess::Run(KIT_SERVER_PROGRAM, {});
    EXPECT_EQ(none.exitCode, 2);
}

TEST(KitServerProgramTest, ABadDataFileIsRefusedAndTheDatabaseKept) {
    ScratchFolder scratch;
    std::string database = "sqlite:" + (scratch.Path() / "kit.db").string();
    WriteFile(scratch.Path() / "good.json", TestDataFile());
    KitServerProcess::Outcome good = KitServerProcess::Run(
        KIT_SERVER_PROGRAM,
        {"--db", database, "--import", (scratch.Path() / "good.json").string()});
    ASSERT_EQ(good.exitCode, 0) << good.standardError;
    EXPECT_NE(good.standardOutput.find("imported"), std::string::npos) << good.standardOutput;
    // A promoted game that is not in the file, and a file that is not JSON.
    nlohmann::json dangling = nlohmann::json::parse(TestDataFile());
    dangling["Projects"][0]["Promotes"].push_back(7777);
    WriteFile(scratch.Path() / "dangling.json", dangling.dump());
    WriteFile(scratch.Path() / "broken.json", TestDataFile().substr(0, 300));
    for (const char* file : {"dangling.json", "broken.json"}) {
        KitServerProcess::Outcome bad = KitServerProcess::Run(
            KIT_SERVER_PROGRAM, {"--db", database, "--import", (scratch.Path() / file).string()});
        EXPECT_EQ(bad.exitCode, 1) << file;
        EXPECT_FALSE(bad.standardError.empty()) << file;
    }
    KitServerProcess server(KIT_SERVER_PROGRAM, {"--db", database, "--port", "0"});
    EXPECT_EQ(ProjectRecordOf(server.Port(), 1042, kGameSignature, "Apple"), "{}");
}

// A data set far larger than the test's, with 1042's record changed: an import of it cut off
// at any moment leaves the old set or the new one, whole.
std::string LargeDataFile(int projects) {
    nlohmann::json data = nlohmann::json::parse(TestDataFile());
    data["Projects"][0]["Platforms"]["Apple"]["CampaignType"] = 9;
    nlohmann::json placements = nlohmann::json::array();
    for (const char* name : {"MainMenu", "LevelSelection", "PlayerSelection", "LoadingScreen",
                             "PauseScreen", "LevelComplete", "LevelFailed"}) {
        placements.push_back({{"Placement", name}, {"PlacementType", "Both"}, {"Use", 1}});
    }
    for (int i = 0; i < projects; ++i) {
        nlohmann::json platform = {
            {"StoreLink", "https://store.example/" + std::to_string(i)},
            {"ShowAds", true},
            {"Placements", placements},
            {"Banner", {{"BannerSize", 1}, {"BannerPosition", 2}, {"AdTimer", 20}}},
            {"AdIds", {{"ISKey", "key-" + std::to_string(i)}}}};
        data["Projects"].push_back(
            {{"ProjectId", 10000 + i},
             {"Name", "Generated " + std::to_string(i)},
             {"Signature", "sig-generated-" + std::to_string(i)},
             {"Brand", "Vessimo"},
             {"Category", "Arcade"},
             {"Platforms", {{"Google", platform}, {"Apple", platform}, {"Amazon", platform}}},
             {"PromoMessages", {"Message " + std::to_string(i)}},
             {"Creatives",
              {{{"AdType", 1}, {"FileLink", std::to_string(10000 + i) + "/icon.png"}}}}});
    }
    return data.dump();
}

TEST(KitServerProgramTest, AnImportKilledAtAnyMomentLeavesTheOldDataOrTheNew) {
    ScratchFolder scratch;
    fs::path database = scratch.Path() / "kit.db";
    std::string address = "sqlite:" + database.string();
    std::string small = (scratch.Path() / "small.json").string();
    std::string large = (scratch.Path() / "large.json").string();
    WriteFile(small, TestDataFile());
    const int generated = 4000;
    WriteFile(large, LargeDataFile(generated));
    const std::string oldApple = "{}";
    const std::string newApple = R"({"CampaignType":9})";
    const std::string lastSignature = "sig-generated-" + std::to_string(generated - 1);

    // One whole import shows how long one takes here; the kills land across that span, from
    // reading the file to committing.
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(
        KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--db", address, "--import", large}).exitCode,
        0);
    auto whole = std::chrono::steady_clock::now() - started;
    int sawOld = 0;
    int sawNew = 0;
    for (double fraction : {0.0, 0.05, 0.15, 0.3, 0.45, 0.6, 0.75, 0.85, 0.95}) {
        auto moment = std::chrono::duration_cast<std::chrono::milliseconds>(whole * fraction);
        SCOPED_TRACE("killed after " + std::to_string(moment.count()) + " ms");
        KitServerProcess::Outcome reset =
            KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--db", address, "--import", small});
        ASSERT_EQ(reset.exitCode, 0) << reset.standardError;
        {
            KitServerProcess import(KIT_SERVER_PROGRAM, {"--db", address, "--import", large},
                                    false);
            std::this_thread::sleep_for(moment);
            import.Signal(SIGKILL);
            import.Wait(30s);
        }
        EXPECT_EQ(SqliteAnswer(database, "PRAGMA integrity_check"), "ok");
        KitServerProcess server(KIT_SERVER_PROGRAM, {"--db", address, "--port", "0"});
        std::string apple = ProjectRecordOf(server.Port(), 1042, kGameSignature, "Apple");
        std::string last =
            ProjectRecordOf(server.Port(), 10000 + generated - 1, lastSignature, "Amazon");
        if (apple == oldApple) {
            ++sawOld;
            EXPECT_EQ(last, "Invalid project or signature mismatch");
        } else {
            ++sawNew;
            EXPECT_EQ(apple, newApple);
            EXPECT_EQ(last, R"({"ShowAds":true})");
        }
    }
    // Which set each kill left depends on the machine; both are whole.
    std::cout << "a whole import took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()
              << " ms; the kills left the old data set " << sawOld << " times, the new " << sawNew
              << " times\n";
}

TEST(KitServerProgramTest, TheDemoServesTheShippedData) {
    fs::path demo = fs::path(KIT_SERVER_SOURCE_DATA_DIR) / "demo.json";
    if (!fs::exists(demo)) GTEST_SKIP() << "no demo data at " << demo;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(demo));
    const nlohmann::json& game = data["Projects"][0];
    std::string platform = game["Platforms"].begin().key();
    ScratchFolder scratch;
    fs::path folder = scratch.Path() / "demo";
    {
        KitServerProcess server(KIT_SERVER_PROGRAM,
                                {"--demo", "--data", folder.string(), "--port", "0"});
        std::string record =
            ProjectRecordOf(server.Port(), game["ProjectId"], game["Signature"], platform);
        EXPECT_FALSE(IsRefusal(record)) << record;
        EXPECT_NO_THROW(nlohmann::json::parse(record)) << record;
        EXPECT_EQ(server.Stop(), 0);
    }
    // Without --data the database lives in a temporary folder, removed at exit.
    ScratchFolder tmp;
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    {
        KitServerProcess server(KIT_SERVER_PROGRAM, {"--demo", "--port", "0"});
        unsetenv("TMPDIR");
        EXPECT_FALSE(fs::is_empty(tmp.Path()));
        EXPECT_EQ(server.Stop(), 0);
    }
    unsetenv("TMPDIR");
    EXPECT_TRUE(fs::is_empty(tmp.Path()));
}

}  // namespace
}  // namespace server_test
