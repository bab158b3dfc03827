#pragma once
// The analytics SDK's template object, "GameAnalytics/GameAnalytics": the object the SDK keeps
// in the scene, copied under the wrapper when analytics starts. The SDK stand-in needs nothing
// on it; the object marks where the SDK lives.

namespace VantorInteractive::Adwright {

class GameAnalyticsTemplate {
public:
    static constexpr const char* kPath = "GameAnalytics/GameAnalytics";

    static void RegisterIfMissing();
};

}  // namespace VantorInteractive::Adwright
