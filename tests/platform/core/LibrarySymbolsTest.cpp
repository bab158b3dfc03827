/*
 * Opens real system libraries by file name and checks how functions are bound across them and how
 * failures are reported.
 */
#include "platform/core/LibrarySymbols.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(LibrarySymbolsTest, BindSearchesEveryOpenedLibraryAndNamesTheFirstMissing) {
    LibrarySymbols libraries;
    std::string error;
    ASSERT_TRUE(libraries.Open("libz.so.1", error)) << error;
    ASSERT_TRUE(libraries.Open("libm.so.6", error)) << error;

    double (*cosine)(double) = nullptr;
    libraries.Bind("cos", cosine);  // only in the second library
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(libraries.Missing(), "");

    void (*first)() = nullptr;
    // Starts out non-null, so the null check below shows that a failed Bind clears the pointer
    // instead of leaving it as it was.
    void (*second)() = reinterpret_cast<void (*)()>(cosine);
    libraries.Bind("cellblock_no_such_function", first);
    libraries.Bind("cellblock_nor_this_one", second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    // Two names failed to bind, and the earlier one is kept.
    EXPECT_EQ(libraries.Missing(), "cellblock_no_such_function");
}

TEST(LibrarySymbolsTest, AFileThatCannotBeOpenedIsNamedInTheReason) {
    LibrarySymbols libraries;
    std::string error;
    EXPECT_FALSE(libraries.Open("libcellblock-not-installed.so.1", error));
    EXPECT_NE(error.find("libcellblock-not-installed.so.1"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
