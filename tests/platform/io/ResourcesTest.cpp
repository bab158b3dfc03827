/*
 * Checks how Resources turns a name into a file and loads it as text, bytes or JSON. The fixture
 * points the static resource path at a temporary folder, the tests fill that folder with Put, and
 * the loaders are then expected to return a value or an empty optional. Warnings are counted as
 * well, since a failure is reported through the log and not to the caller. The last test leaves
 * the fixture aside and checks how the folder itself is chosen.
 */
#include "platform/io/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    // The folder does not exist yet at this point; the first Put creates it. A test must therefore
    // call Put before it looks anything up, because a missing override folder is passed over with
    // a warning, which would also upset the warning counts.
    void SetUp() override { Resources::SetResourcePath(root_); }
    // The path is static and outlives the fixture, so it is cleared to keep later tests from
    // looking in this test's folder.
    void TearDown() override { Resources::SetResourcePath({}); }

    // Creates the parent folders first, since an output stream does not. Binary mode keeps the
    // bytes as given, and the temporary stream is closed when the statement ends, so the file is
    // complete on return.
    void Put(const std::string& path, const std::string& content) const {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << content;
    }

    // Must stay declared before root_, whose initializer uses it; members are initialized in
    // declaration order.
    TempFolder outer_;
    // One level down, so that a path escaping the resource folder has a real file to reach.
    fs::path root_ = outer_ / "resources";
};

TEST_F(ResourcesTest, KnownExtensionsAreTriedInOrderThenTheExactName) {
    Put("Kit/Settings.json", "{}");
    Put("Kit/Settings.txt", "text");
    Put("Kit/Settings.png", "png");
    Put("Kit/Notes.txt", "notes");
    Put("Kit/Notes.wav", "wav");
    Put("Kit/Logo.png", "png");
    Put("Kit/Logo", "bare");
    Put("Sounds/Alarm.wav", "wav");
    Put("Data/table.bin", "bin");
    struct Case {
        const char* path;
        const char* file;
    };
    // The competing files show the order: .json wins over .txt and .png, .txt over .wav, and
    // Logo.png over the bare Logo. A full name such as Data/table.bin is found by the exact match
    // at the end.
    const Case cases[] = {
        {"Kit/Settings", "Kit/Settings.json"}, {"Kit/Notes", "Kit/Notes.txt"},
        {"Kit/Logo", "Kit/Logo.png"},          {"Sounds/Alarm", "Sounds/Alarm.wav"},
        {"Data/table.bin", "Data/table.bin"},  {"Kit/Logo.png", "Kit/Logo.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::FindFile(c.path), root_ / c.file) << c.path;
    }
    // A caller's own list replaces the known extensions, so Notes.wav is found although Notes.txt
    // would normally win.
    const std::string_view onlyWav[] = {".wav"};
    EXPECT_EQ(Resources::FindFile("Kit/Notes", onlyWav), root_ / "Kit/Notes.wav");
}

TEST_F(ResourcesTest, LoadsTextBytesAndJson) {
    Put("VantorInteractive/Tamber/TMBSettings.json", R"({"projectId": "p-1", "days": 10})");
    // The length is given because the content holds a zero byte, at which a plain C string would
    // end after four bytes.
    Put("Images/Badge.png", std::string("\x89PNG\0\1", 6));
    auto json = Resources::LoadJson("VantorInteractive/Tamber/TMBSettings");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["projectId"], "p-1");
    EXPECT_EQ((*json)["days"], 10);
    EXPECT_EQ(Resources::LoadText("VantorInteractive/Tamber/TMBSettings"),
              R"({"projectId": "p-1", "days": 10})");
    EXPECT_EQ(Resources::LoadBytes("Images/Badge"),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
}

TEST_F(ResourcesTest, MissingResourceIsEmptyAndReportedOnce) {
    Put("Kit/Other.json", "{}");
    ScopedLogCapture log;
    // Nine calls through three loaders may produce a single warning, so the report is remembered
    // by path and shared between the loaders.
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(Resources::LoadText("Kit/Missing"), std::nullopt);
        EXPECT_EQ(Resources::LoadBytes("Kit/Missing"), std::nullopt);
        EXPECT_EQ(Resources::LoadJson("Kit/Missing"), std::nullopt);
    }
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("Kit/Missing"));
}

TEST_F(ResourcesTest, JsonIsLookedForOnlyAsJsonAndMustParse) {
    Put("Kit/Broken.json", "{\"unterminated\": ");
    Put("Kit/Picture.png", "png");
    ScopedLogCapture log;
    EXPECT_EQ(Resources::LoadJson("Kit/Broken"), std::nullopt);
    EXPECT_EQ(Resources::LoadJson("Kit/Picture"), std::nullopt);
    // One warning for the file that does not parse, and one for the picture, which counts as
    // missing because LoadJson does not try .png.
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
}

// The settings records are printed again after loading, which recursed once per level.
TEST_F(ResourcesTest, JsonNestedPastTheLimitIsNotValidJson) {
    Put("Kit/Deep.json", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    ScopedLogCapture log;
    EXPECT_EQ(Resources::LoadJson("Kit/Deep"), std::nullopt);
    EXPECT_TRUE(log->Contains("\"Kit/Deep\" is not valid JSON: the text is nested deeper"));
}

TEST_F(ResourcesTest, PathsOutsideTheResourceFolderAreRefused) {
    // A real file with the extension LoadJson looks for, so a path that slipped through would load
    // it and fail the test.
    std::ofstream(outer_ / "secret.json") << "{\"key\": 1}";
    Put("Kit/Settings.json", "{}");
    // The backslash and zero-byte rows resemble Kit/Settings.json, which does exist, so they must
    // be refused for their characters. The length 18 keeps the text after the zero byte: 12
    // characters, the zero and 5 more.
    const std::string cases[] = {
        "../secret",
        "Kit/../../secret",
        (outer_ / "secret").string(),
        "Kit\\Settings",
        std::string("Kit/Settings\0.json", 18),
        "",
    };
    ScopedLogCapture log;
    for (const std::string& path : cases) {
        EXPECT_EQ(Resources::LoadJson(path), std::nullopt) << path;
        EXPECT_EQ(Resources::FindFile(path), std::nullopt) << path;
    }
    // Each path is tried by two functions but gives one warning.
    EXPECT_EQ(log->Count(LogLevel::Warning), static_cast<int>(std::size(cases)));
}

TEST(ResourcesFolder, OverrideThenEnvironmentThenInstalledPlaces) {
    TempFolder chosen;
    TempFolder fromEnvironment;
    ScopedEnvironment environment;
    environment.Set("CELLBLOCK_RESOURCES", fromEnvironment.Path().string());

    Resources::SetResourcePath(chosen.Path());
    EXPECT_EQ(Resources::ResourcePath(), chosen.Path());
    Resources::SetResourcePath({});
    EXPECT_EQ(Resources::ResourcePath(), fromEnvironment.Path());
    {
        // The inner scope limits the capture to the missing override, which is warned about once
        // and then passed over in favour of the environment.
        ScopedLogCapture log;
        Resources::SetResourcePath(chosen / "missing");
        EXPECT_EQ(Resources::ResourcePath(), fromEnvironment.Path());
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    }
    // With the override cleared and the environment naming a missing folder, only the installed
    // places remain. This part needs one of them to exist where the test runs.
    environment.Set("CELLBLOCK_RESOURCES", (fromEnvironment / "missing").string());
    Resources::SetResourcePath({});
    auto fallback = Resources::ResourcePath();
    ASSERT_TRUE(fallback);
    EXPECT_NE(*fallback, fromEnvironment / "missing");
    EXPECT_TRUE(fs::is_directory(*fallback));
    Resources::SetResourcePath({});
}

}  // namespace
}  // namespace platform
