#pragma once
// The analytics SDK's settings object: one game key and secret key per platform slot, read by
// the SDK when it starts. Slot 0 is the Google build, slot 1 the Apple build.
//
// Main thread only, like the SDK it configures.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class AnalyticsSdkSettings {
public:
    static constexpr std::size_t kGoogleSlot = 0;
    static constexpr std::size_t kAppleSlot = 1;
    static constexpr std::size_t kSlotCount = 2;

    static void SetGameKey(std::size_t slot, std::string_view key);
    static void SetSecretKey(std::size_t slot, std::string_view key);
    static const std::string& GameKey(std::size_t slot);
    static const std::string& SecretKey(std::size_t slot);

    // Every slot back to empty keys (tests; a run starts that way).
    static void ResetForTests();

private:
    struct Slot {
        std::string gameKey;
        std::string secretKey;
    };
    static Slot& At(std::size_t slot);
    static inline std::array<Slot, kSlotCount> slots_{};
};

}  // namespace platform
