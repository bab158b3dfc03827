#include "platform/core/RuntimeLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/LibrarySymbols.h"

namespace platform {
namespace {

// A table from two real system libraries, so the search across several opened files is seen.
struct MathApi {
    double (*cos)(double) = nullptr;
    const char* (*zlibVersion)() = nullptr;
};

std::unique_ptr<MathApi> LoadMath(const std::string& file, std::string& error) {
    LibrarySymbols libraries;
    if (!libraries.Open("libz.so.1", error) || !libraries.Open(file, error)) return nullptr;
    auto api = std::make_unique<MathApi>();
    libraries.Bind("cos", api->cos);
    libraries.Bind("zlibVersion", api->zlibVersion);
    if (!libraries.Missing().empty()) {
        error = file + " has no " + libraries.Missing();
        return nullptr;
    }
    return api;
}

TEST(RuntimeLibraryTest, AFailedLoadKeepsItsReasonAndTheNextFileIsTriedOnTheNextCall) {
    RuntimeLibrary<MathApi> library("libcellblock-not-installed.so.1", LoadMath);
    std::string reason;
    EXPECT_EQ(library.Get(&reason), nullptr);
    EXPECT_NE(reason.find("libcellblock-not-installed.so.1"), std::string::npos) << reason;
    EXPECT_EQ(library.LoadError(), reason);

    // Loads, but lacks a function of the table.
    library.Use("libc.so.6");
    EXPECT_EQ(library.LoadError(), "");
    EXPECT_EQ(library.Get(), nullptr);
    EXPECT_EQ(library.LoadError(), "libc.so.6 has no cos");

    library.Use("libm.so.6");
    const MathApi* api = library.Get();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(library.LoadError(), "");
    EXPECT_DOUBLE_EQ(api->cos(0.0), 1.0);
    EXPECT_EQ(library.Get(), api);  // loaded once, then kept
}

TEST(RuntimeLibraryTest, ATableHandedOutBeforeAnotherFileIsChosenStaysUsable) {
    RuntimeLibrary<MathApi> library("libm.so.6", LoadMath);
    const MathApi* before = library.Get();
    ASSERT_NE(before, nullptr);

    library.Use("libcellblock-not-installed.so.1");
    EXPECT_EQ(library.Get(), nullptr);
    // Read after the replacement: a freed table would show here under the sanitizers.
    ASSERT_NE(before->zlibVersion, nullptr);
    EXPECT_NE(std::string(before->zlibVersion()), "");

    library.Use("libm.so.6");
    const MathApi* after = library.Get();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->cos, before->cos);
}

}  // namespace
}  // namespace platform
