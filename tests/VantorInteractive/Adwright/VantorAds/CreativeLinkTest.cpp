/*
 * Pins down which links from the ad server may become paths in the data folder, and how the same
 * link is written into a download address. Resolve returns a verdict that holds either a path or a
 * problem text, and the tests check the reason as well as the refusal. The fixture supplies a data
 * folder with one game's folder in it and a second folder outside, which the symlink test uses as
 * the place a link must not reach.
 */
#include "VantorInteractive/Adwright/VantorAds/CreativeLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace VantorInteractive::VantorAds {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class CreativeLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data_ / "2001");
        fs::create_directories(outside_.Path());
    }
    CreativeLink::Verdict Resolve(const std::string& link, std::int32_t project = 2001) const {
        return CreativeLink::Resolve(link, project, data_);
    }

    platform::TempFolder root_;
    // Built from root_, so it has to stay declared after it: members are initialised in
    // declaration order.
    fs::path data_ = root_ / "data";
    platform::TempFolder outside_;
};

TEST_F(CreativeLinkTest, APlainLinkInTheGamesFolderBecomesAPathInTheDataFolder) {
    // SetUp creates only the folder 2001, so these links also show that neither the file nor its
    // subfolder has to exist yet.
    for (const char* link :
         {"2001/icon.png", "2001/landscape/interstitial.jpg", "2001/new/a.mp4"}) {
        SCOPED_TRACE(link);
        CreativeLink::Verdict verdict = Resolve(link);
        ASSERT_TRUE(verdict.path) << verdict.problem;
        EXPECT_EQ(*verdict.path, data_ / link);
    }
}

TEST_F(CreativeLinkTest, EveryWayOutOrSidewaysIsRefused) {
    const struct {
        // A std::string, not a char pointer, so that the case with an embedded NUL keeps the bytes
        // after it.
        std::string link;
        const char* why;
    } cases[] = {
        {"../outside.png", "\"..\" part"},
        {"2001/../../outside.png", "\"..\" part"},
        {"2001/..", "\"..\" part"},
        {"/etc/passwd", "absolute"},
        {"//2001/icon.png", "absolute"},
        {"%2e%2e/outside.png", "percent sign"},
        {"2001/%2e%2e/%2e%2e/outside.png", "percent sign"},
        {"2001/%2F..%2Foutside", "percent sign"},
        {"..\\outside.png", "backslash"},
        {"2001\\..\\..\\outside.png", "backslash"},
        {"2001/icon.png\0.txt"s, "NUL"},
        {"2001/icon\n.png", "control character"},
        {"", "empty"},
        {"2001", "not a file in it"},
        {"2001/", "empty part"},
        {"2001//icon.png", "empty part"},
        {"./2001/icon.png", "\".\" part"},
        {"2001/./icon.png", "\".\" part"},
        {"2002/icon.png", "not in the folder of project 2001"},
        {"20010/icon.png", "not in the folder of project 2001"},
        {"icon.png", "not in the folder of project 2001"},
    };
    // Matching the reason shows which rule caught the link: "//2001/icon.png" must fail as
    // absolute, not for its empty part. "20010/icon.png" guards against comparing the project
    // number as a mere text prefix.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        CreativeLink::Verdict verdict = Resolve(c.link);
        EXPECT_FALSE(verdict.path);
        EXPECT_NE(verdict.problem.find(c.why), std::string::npos) << verdict.problem;
    }
}

TEST_F(CreativeLinkTest, ASymlinkOnTheWayCannotLeadOutOfTheDataFolder) {
    // The game's folder itself links elsewhere.
    fs::create_directory_symlink(outside_.Path(), data_ / "2002");
    // The link's text is faultless for project 2002, so only following the symlink on disk can
    // reveal the escape.
    CreativeLink::Verdict folder = Resolve("2002/icon.png", 2002);
    EXPECT_FALSE(folder.path);
    EXPECT_NE(folder.problem.find("leads out of the data folder"), std::string::npos);

    // A folder inside the game's folder links out.
    fs::create_directory_symlink(outside_.Path(), data_ / "2001" / "art");
    EXPECT_FALSE(Resolve("2001/art/icon.png").path);

    // The cached file is a link to a file elsewhere.
    std::ofstream(outside_ / "secret.txt") << "not a creative";
    fs::create_symlink(outside_ / "secret.txt", data_ / "2001" / "icon.png");
    EXPECT_FALSE(Resolve("2001/icon.png").path);

    // A link that stays inside is fine.
    fs::create_directory_symlink(data_ / "2001", data_ / "2003");
    // The target is another game's folder, which shows that the symlink check is bounded by the
    // data folder, not by the game's own.
    EXPECT_TRUE(Resolve("2003/video.mp4", 2003).path);
}

TEST_F(CreativeLinkTest, TheDownloadAddressNamesExactlyTheLinkedFile) {
    EXPECT_EQ(CreativeLink::DownloadUrl("http://127.0.0.1:8470", "2001/icon.png"),
              "http://127.0.0.1:8470/vantorads/ads/2001/icon.png");
    // A raw "?" or "#" would end the path part of the address. Slashes stay, and é becomes its two
    // UTF-8 bytes, %C3%A9.
    EXPECT_EQ(CreativeLink::DownloadUrl("http://h", "2001/a b?c#d+é.png"),
              "http://h/vantorads/ads/2001/a%20b%3Fc%23d%2B%C3%A9.png");
}

}  // namespace
}  // namespace VantorInteractive::VantorAds
