/*
 * Decides whether a link may become a path, and builds its download address. Resolve first judges
 * the text alone, then joins it to the data folder and judges where the result lands on disk; the
 * first problem found ends the check and is returned as the reason. DownloadUrl does no checking
 * of its own and expects a link that has passed.
 */
#include "VantorInteractive/Adwright/VantorAds/CreativeLink.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace VantorInteractive::VantorAds {

namespace fs = std::filesystem;

namespace {

bool IsControl(char c) {
    // Plain char may be signed, and bytes from 0x80 up would then be negative and pass for less
    // than 0x20; the cast keeps UTF-8 names from counting as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// True when every part of `root` leads `path` and `path` names something below it.
bool IsBelow(const fs::path& root, const fs::path& path) {
    // Compares whole path elements, not characters, so /data2/x does not count as below /data. An
    // empty element comes from a trailing slash and names nothing further down.
    auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathEnd != path.end() && !pathEnd->empty();
}

}  // namespace

CreativeLink::Verdict CreativeLink::Resolve(std::string_view link, std::int32_t project,
                                            const fs::path& dataFolder) {
    if (std::string problem = TextProblem(link, project); !problem.empty()) return {{}, problem};
    // Joining with an absolute path would discard the data folder, so the text test has to run
    // first.
    fs::path candidate = dataFolder / fs::path(std::string(link));
    if (std::string problem = ContainmentProblem(dataFolder, candidate); !problem.empty())
        return {{}, problem};
    return {candidate, {}};
}

std::string CreativeLink::TextProblem(std::string_view link, std::int32_t project) {
    if (link.empty()) return "it is empty";
    if (link.front() == '/') return "it is absolute";
    if (link.find('\0') != std::string_view::npos) return "it holds a NUL";
    if (link.find('\\') != std::string_view::npos) return "it holds a backslash";
    if (link.find('%') != std::string_view::npos) return "it holds a percent sign";
    if (std::any_of(link.begin(), link.end(), IsControl)) return "it holds a control character";
    std::size_t parts = 0;
    std::string_view rest = link;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty()) return "it has an empty part";
        if (part == "." || part == "..") return "it has a \"" + std::string(part) + "\" part";
        // Compared as text, so for project 12 the part "012" is refused as well.
        if (parts == 0 && part != std::to_string(project))
            return "it is not in the folder of project " + std::to_string(project);
        ++parts;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (parts < 2) return "it names the project's folder, not a file in it";
    return {};
}

std::string CreativeLink::ContainmentProblem(const fs::path& dataFolder,
                                             const fs::path& candidate) {
    std::error_code error;
    // weakly_canonical follows the links of the part that exists and accepts a rest that does not,
    // as a creative not yet downloaded needs.
    const fs::path root = fs::weakly_canonical(dataFolder, error);
    if (error) return "the data folder cannot be resolved: " + error.message();
    const fs::path resolved = fs::weakly_canonical(candidate, error);
    if (error) return "it cannot be resolved: " + error.message();
    if (!IsBelow(root, resolved)) return "it leads out of the data folder";
    return {};
}

std::string CreativeLink::DownloadUrl(std::string_view kitServer, std::string_view link) {
    std::string url(kitServer);
    url += kDownloadPath;
    for (char c : link) {
        if (IsUnreserved(c) || c == '/') {
            url += c;
            continue;
        }
        // Room for a percent sign, two hex digits and the terminator: a space becomes %20.
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        url += escaped;
    }
    return url;
}

}  // namespace VantorInteractive::VantorAds
