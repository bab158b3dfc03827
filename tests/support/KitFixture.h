#pragma once
// A fresh world, a fresh session and an empty data folder for each kit test.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "support/WorldFixture.h"
#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace support {

class KitTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::random_device seed;
        dataFolder_ = std::filesystem::temp_directory_path() /
                      ("cellblock-kit-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dataFolder_);
        platform::Storage::SetDataPath(dataFolder_);
        ResetKit();
    }
    void TearDown() override {
        ResetKit();
        platform::Storage::SetDataPath({});
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
        WorldTest::TearDown();
    }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

private:
    static void ResetKit() {
        using namespace VantorInteractive;
        Tamber::Generic::GameManager::ResetForTests();
        Tamber::Generic::SaveData::Instance.reset();
        Tamber::Settings::TMBSettings::ResetForTests();
        Adwright::AWSettings::ResetForTests();
        Shared::SharedUtils::ResetToStartValues();
        platform::Resources::SetResourcePath({});
    }
    std::filesystem::path dataFolder_;
};

}  // namespace support
