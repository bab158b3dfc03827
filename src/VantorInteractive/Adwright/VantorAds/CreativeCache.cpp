/*
 * Stores creative files, judges by their age whether they may still be used, and clears out the
 * folders of projects that are no longer listed. IsUsable joins the steps: AgeHours yields no age
 * for a missing file or an unreadable creation time, and only a known age reaches IsFileFresh.
 */
#include "VantorInteractive/Adwright/VantorAds/CreativeCache.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/io/Storage.h"

namespace VantorInteractive::VantorAds {

namespace fs = std::filesystem;

namespace {

// The whole name is a decimal 32-bit integer (a leading minus allowed), as the folder names
// the cache creates read back.
std::optional<std::int32_t> FolderNumber(std::string_view name) {
    std::int32_t number = 0;
    const char* end = name.data() + name.size();
    auto [stop, error] = std::from_chars(name.data(), end, number);
    // The stop check refuses trailing characters, as in "12a", and the error check refuses numbers
    // outside 32 bits.
    if (name.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace

bool CreativeCache::IsFileFresh(double hours) {
    // An age of exactly kFreshHours already counts as stale.
    return hours < kFreshHours;
}

bool CreativeCache::FileExists(const fs::path& path) {
    return platform::Storage::FileExists(path);
}

std::optional<double> CreativeCache::AgeHours(const fs::path& path) const {
    if (!FileExists(path)) return std::nullopt;
    auto created = platform::Storage::CreationTime(path);
    if (!created) return std::nullopt;
    // Hours keep their fraction: 90 minutes gives 1.5.
    return std::chrono::duration<double, std::ratio<3600>>(clock_() - *created).count();
}

bool CreativeCache::IsUsable(const fs::path& path) const {
    std::optional<double> age = AgeHours(path);
    return age && IsFileFresh(*age);
}

bool CreativeCache::Store(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return platform::Storage::WriteBytes(path, bytes);
}

void CreativeCache::RemoveFoldersExcept(const fs::path& root,
                                        const std::vector<std::int32_t>& projects) {
    for (const std::string& name : platform::Storage::ListDirectory(root)) {
        std::optional<std::int32_t> number = FolderNumber(name);
        // Names that are not numbers are left alone. An empty project list makes every numbered
        // folder a candidate for removal.
        if (!number || std::find(projects.begin(), projects.end(), *number) != projects.end())
            continue;
        const fs::path folder = root / name;
        // The cache makes plain folders only; a link in their place is not its to remove.
        std::error_code error;
        // With the error argument these checks do not throw, and a folder that cannot be examined
        // is left in place.
        if (fs::is_symlink(folder, error) || !fs::is_directory(folder, error)) continue;
        platform::Storage::DeleteDirectory(folder);
    }
}

}  // namespace VantorInteractive::VantorAds
