/*
 * Funnels the six log helpers through one switched writer and both reply tests through one word
 * search, and finds and reads the development project description. The switch and the identity
 * fields are static, so a change made anywhere affects every later call.
 */
#include "VantorInteractive/Shared/SharedUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Storage.h"

namespace VantorInteractive::Shared {
namespace {

constexpr std::string_view kTamberPrefix = "Tamber: ";
constexpr std::string_view kAdwrightPrefix = "Pursewell: ";

// The switch is tested before the line is built, so a disabled log allocates nothing here; the
// caller still pays for making its message.
void Write(std::string_view prefix, std::string_view message) {
    if (!SharedUtils::EnableLogs) return;
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    platform::Log::Info(line);
}

bool HasErrorWord(std::string_view query, bool skipFailed) {
    std::string lower(query);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> words{"failed", "sorry", "invalid", "mismatch"};
    for (std::string_view word : words) {
        // Only this word is skipped: with skipFailed set, "Load failed" passes but "Load failed:
        // invalid id" is still an error.
        if (skipFailed && word == "failed") continue;
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void SharedUtils::ShowMessage_TMB(std::string_view m) {
    Write(kTamberPrefix, m);
}
void SharedUtils::ShowWarning_TMB(std::string_view m) {
    Write(kTamberPrefix, m);
}
void SharedUtils::ShowError_TMB(std::string_view m) {
    Write(kTamberPrefix, m);
}
void SharedUtils::ShowMessage_AW(std::string_view m) {
    Write(kAdwrightPrefix, m);
}
void SharedUtils::ShowWarning_AW(std::string_view m) {
    Write(kAdwrightPrefix, m);
}
void SharedUtils::ShowError_AW(std::string_view m) {
    Write(kAdwrightPrefix, m);
}

bool SharedUtils::HasError_TMB(std::string_view query, bool ignore) {
    return HasErrorWord(query, ignore);
}

bool SharedUtils::HasError_AW(std::string_view query) {
    return HasErrorWord(query, false);
}

std::string SharedUtils::GetSavePath() {
    std::filesystem::path data(platform::Storage::DataPath());
    // The last path component is replaced: /game/Data gives
    // /game/ProjectSettings/ProjectMeta.asset.
    return (data.parent_path() / "ProjectSettings" / "ProjectMeta.asset").string();
}

// A missing file, an unreadable one and text that does not parse all give nullopt, so the caller
// cannot tell them apart.
std::optional<ProjectMeta> SharedUtils::GetMeta() {
    std::string path = GetSavePath();
    if (!platform::Storage::FileExists(path)) return std::nullopt;
    std::optional<std::string> text = platform::Storage::ReadText(path);
    if (!text) return std::nullopt;
    ProjectMeta meta;
    if (!platform::FromJsonOverwrite(*text, meta)) return std::nullopt;
    return meta;
}

// These values repeat the initializers in SharedUtils.h; change both together, or a reset differs
// from a fresh run.
void SharedUtils::ResetToStartValues() {
    ProjectID = -1;
    Signature.clear();
    EnableLogs = false;
    TestAds = false;
    Brand = Brands::Quorlane;
    Platform = Platforms::Google;
    Category = ProjectCategory::Action;
    GameOrientation = Orientation::Landscape;
}

}  // namespace VantorInteractive::Shared
