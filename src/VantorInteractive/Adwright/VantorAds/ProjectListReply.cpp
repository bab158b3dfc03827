/*
 * Reads the text of the project-list reply into project ids and promo messages. Parse splits the
 * body into lines, settles the member name on the first, rules out replies that carry no data, and
 * touches `reply` only after both lines have been read.
 */
#include "VantorInteractive/Adwright/VantorAds/ProjectListReply.h"

#include "VantorInteractive/Adwright/VantorAds/CrossPromoId.h"
#include "VantorInteractive/Shared/JsonHelper.h"

namespace VantorInteractive::VantorAds {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::string> ProjectListReply::Lines(std::string_view body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = body.find('\n', start);
        // On the last line `end` is npos and substr stops at the body's end. An empty body still
        // gives one empty line, so Parse may use lines[0].
        lines.emplace_back(body.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

ProjectListReply::Outcome ProjectListReply::Parse(std::string_view body, ProjectListReply& reply) {
    std::vector<std::string> lines = Lines(body);
    // The games' line names its ids "Id"; read as "Project" they fit the record.
    if (lines[0].find("Id") != std::string::npos) ReplaceAll(lines[0], "Id", "Project");
    if (body.find(kNotSynced) != std::string_view::npos) return Outcome::NotSynced;
    if (lines.size() < 2) return Outcome::TooShort;

    auto ids = Shared::JsonHelper::FromJson<CrossPromoId>(lines[0]);
    auto texts = Shared::JsonHelper::FromJson<PromoText>(lines[1]);
    if (!ids || !texts) return Outcome::Unreadable;

    reply.projects.clear();
    for (const CrossPromoId& id : *ids) reply.projects.push_back(id.Project);
    reply.promoTexts = std::move(*texts);
    return Outcome::Read;
}

}  // namespace VantorInteractive::VantorAds
