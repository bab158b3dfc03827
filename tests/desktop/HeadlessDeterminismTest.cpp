#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>
#include "platform/io/Storage.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using namespace platform;

// What a day decided, line by line: the tasks placed, their results and the bot's summary.
// Anything else in the log (timings, paths) may differ between runs and is left out.
std::vector<std::string> Results(const std::string& log) {
    static const char* const kMarks[] = {"Task placed: ", "Task Completed", "Task Failed",
                                         "Bot summary: "};
    std::vector<std::string> results;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : kMarks)
            if (std::size_t at = line.find(mark); at != std::string::npos) {
                results.push_back(line.substr(at));
                break;
            }
    return results;
}

struct Day {
    std::vector<std::string> results;
    std::string save;
};

// One real headless run of the program on a data folder of its own.
Day PlayDay(const std::filesystem::path& folder, int seed, int level) {
    const std::filesystem::path data = folder / "data";
    const std::filesystem::path log = folder / "day.log";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" CELLBLOCK_PROGRAM
        "' --headless --fast --autoplay --seed " +
        std::to_string(seed) + " --level " + std::to_string(level) +
        " --seconds 1200 --data-dir '" + data.string() + "' > '" + log.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Day run;
    if (auto text = Storage::ReadText(log.string())) run.results = Results(*text);
    if (auto save = Storage::ReadText((data / "SavedGame.json").string())) run.save = *save;
    return run;
}

// Two players' machines given the same seed must see the same day: the same tasks in the same
// order with the same outcomes, and byte for byte the same save file.
TEST(HeadlessDeterminismTest, TwoRunsWithOneSeedPlayTheSameDayAndSaveTheSame) {
    TempFolder first, second;
    const Day a = PlayDay(first.Path(), 5, 6);
    const Day b = PlayDay(second.Path(), 5, 6);
    ASSERT_FALSE(a.save.empty()) << "the first run saved nothing";
    ASSERT_GE(a.results.size(), 3u) << "the first run's log holds no day";
    EXPECT_NE(a.results.back().find("Bot summary: day won"), std::string::npos) << a.results.back();
    EXPECT_EQ(a.results, b.results);
    EXPECT_EQ(a.save, b.save);
}

}  // namespace
}  // namespace desktop::test
