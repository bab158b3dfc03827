#pragma once
// The kit's world with logging on and a wrapper at hand: the wrapper as the session makes it,
// and one whose mediation started with a key from the settings (no server needed).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/InitializerFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"

namespace VantorInteractive::Adwright::test {

class AdwrightTest : public Tamber::Controllers::test::InitializerTest {
protected:
    static constexpr const char* kKey = "test-mediation-key";

    static Adwright* AddWrapper() {
        return platform::GameObject::Create("Adwright")->AddComponent<Adwright>();
    }
    // A wrapper whose mediation started with kKey, as after the server's reply.
    static Adwright* InitializedWrapper() {
        AWSettings::Instance().MEDKEY_Google = kKey;
        Adwright* wrapper = AddWrapper();
        wrapper->InitializeMediation();
        return wrapper;
    }
    // Steps `seconds` of unscaled (real) time, whatever the time scale.
    void StepRealSeconds(double seconds, float step = 0.05f) {
        const double end = platform::Time::UnscaledTimeAsDouble() + seconds;
        while (platform::Time::UnscaledTimeAsDouble() + 1e-6 < end) Step(1, step);
    }
    int AW(std::string_view text) const { return Lines("Pursewell: " + std::string(text)); }
    int TMB(std::string_view text) const { return Lines("Tamber: " + std::string(text)); }
    void ClearLog() { log_->Clear(); }
};

}  // namespace VantorInteractive::Adwright::test
