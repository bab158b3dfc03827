#pragma once
// The game's analytics facts as events of the analytics SDK: a scene was entered, a level
// started, was won or failed, a cross-promotion creative was displayed or clicked. Each event
// is also written to the log with a fixed text (only while logging is on).
//
// The wrapper adds it once analytics starts and forwards every event to it. The SDK's keys are
// not held here: the mediation settings push them into the SDK's settings beforehand.
//
// Main thread only.

#include <optional>
#include <string>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Analytics.h"

namespace VantorInteractive::Adwright {

class AW_GameAnalytics : public platform::Component {
public:
    // The copy of the SDK's template under this component's object.
    platform::Ref<platform::GameObject> GATemplate;

    // Copies the SDK's template, then starts the SDK with the keys of the build's slot.
    void InitializeAnalytics();

    void SceneLoadEvent(const std::string& LevelName);
    void SceneLoadEvent(const std::string& LevelName, int LevelIndex);
    void LevelStartEvent(const std::string& LevelIndex);
    void LevelWinEvent(const std::string& LevelIndex);
    void LevelFailedEvent(const std::string& LevelIndex);
    void CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName);
    void CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName);

    // The SDK's ad type a cross-promotion format is reported as; none for formats it has no
    // type for (rewarded).
    static std::optional<platform::AdType> SdkAdType(Shared::AdTypes adType);
    // "vantorad" and the format's name in lower case.
    static std::string SdkName(Shared::AdTypes adType);

private:
    void CrossPromoAdEvent(platform::AdAction action, const char* verb, Shared::AdTypes adType,
                           const std::string& ApplicationName);
};

}  // namespace VantorInteractive::Adwright
