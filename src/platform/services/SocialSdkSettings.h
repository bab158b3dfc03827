#pragma once
// The social SDK's settings object: app labels and app ids by index (index 0 is the app
// itself) and the Android keystore path its build step signs with.
//
// Main thread only, like the SDK it configures.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SocialSdkSettings {
public:
    // Indices beyond this are a programming error; the SDK knows a handful of apps at most.
    static constexpr std::size_t kMaxApps = 16;

    // Setting an index past the end grows both lists with empty entries.
    static void SetAppLabel(std::size_t index, std::string_view label);
    static void SetAppId(std::size_t index, std::string_view id);
    // Empty for an index that was never set.
    static std::string AppLabel(std::size_t index);
    static std::string AppId(std::size_t index);

    static void SetAndroidKeystorePath(std::string_view path);
    static const std::string& AndroidKeystorePath() { return keystorePath_; }

    // No apps and no keystore path (tests; a run starts that way).
    static void ResetForTests();

private:
    static void Grow(std::size_t index);
    static inline std::vector<std::string> labels_;
    static inline std::vector<std::string> ids_;
    static inline std::string keystorePath_;
};

}  // namespace platform
