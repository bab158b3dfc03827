#pragma once
// A kit world with one VantorAds component, the cross-promotion's log lines captured, and
// helpers to put creatives into the cache and to step until something holds.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/io/Storage.h"
#include "support/KitFixture.h"

namespace VantorInteractive::VantorAds::test {

class VantorAdsTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Shared::SharedUtils::EnableLogs = true;
        ads_ = platform::GameObject::Create("Adwright")->AddComponent<VantorAds>();
    }
    void TearDown() override {
        VantorAds::OnAdsInitialized.RemoveAllListeners();
        VantorAds::OnVideoAdReady.RemoveAllListeners();
        KitTest::TearDown();
    }

    // Writes a creative into the cache at its link.
    void PutCreative(const std::string& link, std::string_view content = "cached") const {
        const std::filesystem::path path = DataFolder() / link;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string Cached(const std::string& link) const {
        return platform::Storage::ReadText(DataFolder() / link).value_or("(missing)");
    }

    // Steps frames until `done` holds or `seconds` of unscaled time have passed; each frame
    // leaves the loopback network a moment to move.
    template <class Done>
    bool StepUntil(Done done, double seconds = 120.0) {
        const double end = platform::Time::UnscaledTimeAsDouble() + seconds;
        while (!done()) {
            if (platform::Time::UnscaledTimeAsDouble() >= end) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    int Lines(std::string_view text) const {
        int count = 0;
        for (const platform::LogLine& line : log_->Lines())
            if (line.text.find(text) != std::string::npos) ++count;
        return count;
    }
    bool Logged(std::string_view text) const { return Lines(text) > 0; }

    platform::ScopedLogCapture log_;
    VantorAds* ads_ = nullptr;
};

}  // namespace VantorInteractive::VantorAds::test
