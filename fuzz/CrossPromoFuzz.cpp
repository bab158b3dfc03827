// Arbitrary bytes into what the cross-promotion reads from the kit server: the project-list
// reply, the creative-links reply, and each creative link as the cache would take it. Besides
// the sanitizers' findings, a link that is taken must name a file below the data folder inside
// the promoted game's own folder, with no part that climbs or stays put.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "VantorInteractive/Adwright/VantorAds/CreativeLink.h"
#include "VantorInteractive/Adwright/VantorAds/CrossPromoURL.h"
#include "VantorInteractive/Adwright/VantorAds/ProjectListReply.h"
#include "VantorInteractive/Shared/JsonHelper.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using namespace VantorInteractive::VantorAds;

void Require(bool condition, const char* broken) {
    if (condition) return;
    std::fprintf(stderr, "crosspromo_fuzz: %s\n", broken);
    std::abort();
}

const fs::path& DataFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "crosspromo-fuzz-data";
        fs::create_directories(path);
        return fs::weakly_canonical(path);
    }();
    return folder;
}

void CheckLink(std::string_view link, std::int32_t project) {
    CreativeLink::Verdict verdict = CreativeLink::Resolve(link, project, DataFolder());
    Require(verdict.path.has_value() != !verdict.problem.empty(),
            "a link is both taken and refused, or neither");
    if (!verdict.path) return;
    const fs::path relative = verdict.path->lexically_relative(DataFolder());
    Require(!relative.empty() && *relative.begin() == std::to_string(project),
            "a taken link is not in its game's folder");
    for (const fs::path& part : relative)
        Require(part != ".." && part != "." && !part.empty(), "a taken link climbs");
    // The address's path parts are the link's, none of them climbing, none of them escaped
    // into something the server would decode to a climb.
    const std::string url = CreativeLink::DownloadUrl("http://127.0.0.1", link);
    std::string_view path(url);
    path.remove_prefix(std::string_view("http://127.0.0.1/vantorads/ads/").size());
    for (std::string_view escape : {"%2E", "%2F", "%5C", "%25"})
        Require(path.find(escape) == std::string_view::npos,
                "a download address holds an escaped dot, slash, backslash or percent");
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        Require(part != ".." && part != "." && !part.empty(), "a download address climbs");
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetStandardErrorEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ProjectListReply reply;
    if (ProjectListReply::Parse(text, reply) != ProjectListReply::Outcome::Read)
        Require(reply.projects.empty() && reply.promoTexts.empty(), "a refused reply left data");

    if (auto urls = VantorInteractive::Shared::JsonHelper::FromJson<CrossPromoURL>(text))
        for (const CrossPromoURL& url : *urls) CheckLink(url.FileLink, url.Project);

    // The raw bytes as a link too, for the project the first part names (or 7).
    CheckLink(text, 7);
    std::int32_t project = 0;
    for (char c : text.substr(0, text.find('/'))) {
        if (c < '0' || c > '9' || project > 100000000) break;
        project = project * 10 + (c - '0');
    }
    CheckLink(text, project);
    return 0;
}
