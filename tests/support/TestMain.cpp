// The main of every test program: each test starts and ends with the engine reset, whatever its
// fixture, so no test can inherit another's state.

#include <gtest/gtest.h>

#include "platform/app/Engine.h"

namespace {

class EngineResetEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::Engine::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { platform::Engine::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineResetEachTest);
    return RUN_ALL_TESTS();
}
