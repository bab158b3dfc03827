/*
 * Isolates kit tests from one another by clearing the kit's static state both before and after
 * each one. SetUp builds on the engine world in order: seed, temporary folder, kit reset. TearDown
 * undoes this in reverse, so the kit is reset while Storage still points at the temporary folder
 * and before the engine itself is reset. A derived fixture that overrides either method has to
 * call this one too.
 */
#pragma once
// A fresh world, a fresh session and an empty data folder for each kit test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"
#include "platform/io/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace support {

class KitTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The game draws from the engine's generator; a fixed seed keeps every run the same.
        platform::Random::InitState(20261222);
        dataFolder_ = std::make_unique<TempDataFolder>();
        ResetKit();
    }
    void TearDown() override {
        ResetKit();
        dataFolder_.reset();
        WorldTest::TearDown();
    }
    // Dereferences the pointer that SetUp fills and TearDown empties, so call it only between the
    // two.
    const std::filesystem::path& DataFolder() const { return dataFolder_->Path(); }

private:
    // Static because it touches only global state. A kit class that gains static state needs its
    // reset added here.
    static void ResetKit() {
        using namespace VantorInteractive;
        Tamber::Generic::GameManager::ResetForTests();
        Tamber::Generic::SaveData::Instance.reset();
        Tamber::Settings::TMBSettings::ResetForTests();
        Tamber::Settings::TMBServerSettings::ResetForTests();
        Adwright::AWSettings::ResetForTests();
        Adwright::Adwright::ResetForTests();
        Shared::SharedUtils::ResetToStartValues();
        platform::Resources::SetResourcePath({});
    }
    std::unique_ptr<TempDataFolder> dataFolder_;
};

}  // namespace support
