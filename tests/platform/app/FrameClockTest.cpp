#include "platform/app/FrameClock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The sanitize build promises assertions (CMake defines CELLBLOCK_EXPECT_ASSERTS there); a
// flag that brings NDEBUG back would silently turn every assert in the suite off.
TEST(BuildAssertions, ABuildThatPromisesAssertionsDoesNotDefineNdebug) {
#if !defined(CELLBLOCK_EXPECT_ASSERTS)
    GTEST_SKIP() << "this build does not promise assertions";
#elif defined(NDEBUG)
    FAIL() << "CELLBLOCK_EXPECT_ASSERTS is defined together with NDEBUG";
#endif
}

// Also proves the engine library itself, not only this file, was compiled with assertions.
TEST(VirtualClockDeathTest, ANonPositiveStepIsAProgrammerError) {
#if defined(NDEBUG) && !defined(CELLBLOCK_EXPECT_ASSERTS)
    GTEST_SKIP() << "assertions are off in this build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(VirtualClock(0.0f, VirtualClock::Pacing::AsFastAsPossible),
                 "a virtual clock needs a positive step");
#endif
}

}  // namespace
}  // namespace platform
