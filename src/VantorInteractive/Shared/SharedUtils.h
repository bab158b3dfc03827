#pragma once
// The static mirror of the active project identity, the kit's log helpers and the error-word
// tests for the kit server's replies.
//
// The fields are copied in from the project settings (TMBSettings::OverrideSharedData) and
// start with the values below until then.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Shared {

struct MediationData {
    std::string MediationKey;
    std::string Platform;
    static constexpr auto Fields() {
        return std::tuple{platform::Field("MediationKey", &MediationData::MediationKey),
                          platform::Field("Platform", &MediationData::Platform)};
    }
};

// Development tooling's project description; it has no fields the game reads.
struct ProjectMeta {
    static constexpr auto Fields() { return std::tuple{}; }
};

class SharedUtils {
public:
    static inline std::int32_t ProjectID = -1;
    static inline std::string Signature;
    static inline bool EnableLogs = false;
    static inline bool TestAds = false;
    static inline Brands Brand = Brands::Quorlane;
    static inline Platforms Platform = Platforms::Google;
    static inline ProjectCategory Category = ProjectCategory::Action;
    static inline Orientation GameOrientation = Orientation::Landscape;

    static std::int32_t GetProjectId() { return ProjectID; }

    // One information-level line of prefix + message, only while EnableLogs is on. The
    // warning and error forms write at the same level; only their names differ.
    static void ShowMessage_TMB(std::string_view message);
    static void ShowWarning_TMB(std::string_view message);
    static void ShowError_TMB(std::string_view message);
    static void ShowMessage_AW(std::string_view message);
    static void ShowWarning_AW(std::string_view message);
    static void ShowError_AW(std::string_view message);

    // Whether a server reply is a failure sentence rather than the expected JSON: a
    // case-insensitive substring test for "failed" (skipped when ignore is set), "sorry",
    // "invalid" and "mismatch".
    static bool HasError_TMB(std::string_view query, bool ignore);
    static bool HasError_AW(std::string_view query);

    // Development-only files: the folder beside the data folder, "ProjectSettings".
    static std::string GetSavePath();
    static std::optional<ProjectMeta> GetMeta();

    // Back to the start values (tests; a new run starts from them anyway).
    static void ResetToStartValues();
};

}  // namespace VantorInteractive::Shared
