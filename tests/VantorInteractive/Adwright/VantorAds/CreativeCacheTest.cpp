/*
 * Checks how downloaded creatives are kept on disk: a file is usable while it is less than a week
 * old, a store replaces it whole, and clean-up removes the numbered folders of games that are not
 * on the list to keep. Age is measured from the file's creation time to the cache's clock, which
 * the tests replace to reach a given age without waiting. All of it runs on real files in
 * temporary folders.
 */
#include "VantorInteractive/Adwright/VantorAds/CreativeCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/Storage.h"
#include "support/TempFolder.h"

namespace VantorInteractive::VantorAds {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::minutes;

TEST(CreativeCacheTest, AFileIsFreshForLessThanAWeek) {
    // The limit is 7 * 24 = 168 hours and is itself no longer fresh. A negative age, from a clock
    // behind the file's time, counts as fresh.
    const struct {
        double hours;
        bool fresh;
    } cases[] = {{0.0, true},    {-1.0, true},   {167.0, true},
                 {167.99, true}, {168.0, false}, {500.0, false}};
    for (const auto& c : cases) EXPECT_EQ(CreativeCache::IsFileFresh(c.hours), c.fresh) << c.hours;
}

TEST(CreativeCacheTest, AgeComesFromTheFilesCreationTime) {
    platform::TempFolder folder;
    const fs::path file = folder / "2001" / "icon.png";
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(CreativeCache::Store(file, bytes));
    const auto created = platform::Storage::CreationTime(file);
    ASSERT_TRUE(created);

    CreativeCache cache;
    cache.SetClock([&] { return *created + hours(167); });
    EXPECT_TRUE(cache.IsUsable(file));
    EXPECT_NEAR(*cache.AgeHours(file), 167.0, 1e-6);
    cache.SetClock([&] { return *created + hours(168); });
    EXPECT_FALSE(cache.IsUsable(file));
    // One minute short of the limit, so the age must not be rounded up to 168 hours.
    cache.SetClock([&] { return *created + hours(167) + minutes(59); });
    EXPECT_TRUE(cache.IsUsable(file));

    EXPECT_FALSE(cache.IsUsable(folder / "2001" / "missing.png"));
    // A folder has a creation time too, yet it must give no age at all.
    EXPECT_FALSE(cache.AgeHours(folder / "2001"));
    EXPECT_FALSE(cache.IsUsable(folder / "2001")) << "a folder is no creative";
}

TEST(CreativeCacheTest, StoringReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    platform::TempFolder folder;
    const fs::path file = folder / "2001" / "video.mp4";
    ASSERT_TRUE(CreativeCache::Store(file, std::vector<std::uint8_t>(1000, 7)));
    // Much shorter than the first content, so any of the old 1000 bytes left behind would show in
    // the read below.
    ASSERT_TRUE(CreativeCache::Store(file, std::vector<std::uint8_t>{9}));
    EXPECT_EQ(platform::Storage::ReadBytes(file), (std::vector<std::uint8_t>{9}));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "2001"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"video.mp4"}));
}

TEST(CreativeCacheTest, FoldersOfGamesNoLongerPromotedGoAndEverythingElseStays) {
    platform::TempFolder folder;
    // Only a name that is a whole number counts as a game's folder: 17 and -5 go, while 17abc and
    // 0017x stay because of their letters.
    for (const char* name : {"17", "2001", "-5", "Screenshots", "17abc", "0017x"})
        fs::create_directories(folder / name / "sub");
    std::ofstream(folder / "2001" / "old-creative.png") << "kept: its game is still promoted";
    std::ofstream(folder / "18") << "a file, not a folder";
    std::ofstream(folder / "SavedGame.json") << "{}";

    // 31 has no folder here, which must not matter.
    CreativeCache::RemoveFoldersExcept(folder.Path(), {2001, 31});

    EXPECT_FALSE(fs::exists(folder / "17"));
    EXPECT_FALSE(fs::exists(folder / "-5"));
    for (const char* name :
         {"2001/old-creative.png", "Screenshots/sub", "17abc", "0017x", "18", "SavedGame.json"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;
}

TEST(CreativeCacheTest, ALinkNamedLikeAGameIsNotFollowedIntoWhatItPointsAt) {
    platform::TempFolder folder;
    platform::TempFolder elsewhere;
    std::ofstream(elsewhere / "precious.txt") << "not the cache's";
    // 17 is a number and the list to keep is empty, so a real folder of this name would be
    // removed. The link stays, and so does its target.
    fs::create_directory_symlink(elsewhere.Path(), folder / "17");
    CreativeCache::RemoveFoldersExcept(folder.Path(), {});
    EXPECT_TRUE(fs::exists(elsewhere / "precious.txt"));
    EXPECT_TRUE(fs::is_symlink(folder / "17"));
}

}  // namespace
}  // namespace VantorInteractive::VantorAds
