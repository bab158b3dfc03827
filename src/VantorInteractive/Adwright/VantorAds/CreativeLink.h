#pragma once
// A creative's link comes from the kit server and names a file in the data folder, so it is
// checked before it becomes a path: a plain relative path of non-empty parts, none of them "."
// or "..", without backslash, percent sign, NUL or other control characters, whose first part
// is the promoted game's project id, and which still lies inside the data folder once the
// folders and links already on disk are followed (a symlinked game folder cannot lead out).
//
// The percent sign is refused because the server decodes the download address: "%2e%2e" is a
// harmless name here but ".." there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VantorInteractive::VantorAds {

class CreativeLink {
public:
    // Where the creative downloads from: `kitServer` + "/vantorads/ads/" + link.
    static constexpr std::string_view kDownloadPath = "/vantorads/ads/";

    struct Verdict {
        std::optional<std::filesystem::path> path;  // set when the link is taken
        std::string problem;                        // why not, otherwise
    };

    // The cache file of `link`, a creative of `project`, under `dataFolder`.
    static Verdict Resolve(std::string_view link, std::int32_t project,
                           const std::filesystem::path& dataFolder);

    // The download address of a link that Resolve took; bytes outside the unreserved set and
    // "/" are percent-encoded, so the address names exactly that file.
    static std::string DownloadUrl(std::string_view kitServer, std::string_view link);

private:
    static std::string TextProblem(std::string_view link, std::int32_t project);
    static std::string ContainmentProblem(const std::filesystem::path& dataFolder,
                                          const std::filesystem::path& candidate);
};

}  // namespace VantorInteractive::VantorAds
