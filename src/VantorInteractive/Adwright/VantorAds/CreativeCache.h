#pragma once
// The creative cache in the data folder: one folder per promoted game, named by its project id,
// holding that game's creatives at their links. No index is kept; a file is used while it is
// younger than 168 hours by its creation time, and a game that is no longer promoted loses its
// folder.
//
// Files are written whole through the engine's atomic writer (a temporary file renamed over
// the target once complete), so an interrupted download never leaves a file that passes for a
// creative, and the creation time read afterwards is that of the finished file.
//
// The clock is the system's unless a test sets its own, so ages can be tested without
// changing the file system's times. Main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace VantorInteractive::VantorAds {

class CreativeCache {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr double kFreshHours = 168.0;

    // True while `hours` is less than 168.
    static bool IsFileFresh(double hours);
    static bool FileExists(const std::filesystem::path& path);

    // Hours since the file was created, by this cache's clock; nothing when there is no file.
    std::optional<double> AgeHours(const std::filesystem::path& path) const;
    // On the device and fresh: usable without a download.
    bool IsUsable(const std::filesystem::path& path) const;

    // Replaces the file with `bytes` in one step; false (already logged) when it cannot.
    static bool Store(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Deletes every folder directly under `root` whose name reads as a 32-bit integer that is
    // not in `projects`; other names, files and symbolic links are left alone.
    static void RemoveFoldersExcept(const std::filesystem::path& root,
                                    const std::vector<std::int32_t>& projects);

    void SetClock(Clock clock) { clock_ = std::move(clock); }

private:
    Clock clock_ = [] { return std::chrono::system_clock::now(); };
};

}  // namespace VantorInteractive::VantorAds
