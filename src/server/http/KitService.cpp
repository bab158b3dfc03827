/*
 * Reads the fields of a request, queries the store and hands the records to Replies, which makes
 * the body. Requests about one project first match its signature on the platform they name; the
 * creative links accept any known signature, and the region lookup asks for none. Nothing is kept
 * between calls but the reference to the store.
 */
#include "server/http/KitService.h"

#include <array>
#include <optional>
#include <vector>

#include "server/http/ProtocolNames.h"
#include "server/http/Refusal.h"
#include "server/http/Replies.h"

namespace server {
namespace {

constexpr std::array<std::string_view, 4> kPlatforms{"Google", "Apple", "Amazon", "UDP"};

}  // namespace

bool KitService::SameSignature(std::string_view stored, std::string_view sent) {
    // An empty stored signature matches nothing, which also keeps the modulo below from dividing
    // by zero.
    if (stored.empty()) return false;
    // A length mismatch is noted up front because the wrapped index would hide it: stored "ab"
    // against sent "abab" agrees in each byte, yet the result must be false.
    unsigned difference = stored.size() == sent.size() ? 0u : 1u;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        difference |= static_cast<unsigned char>(stored[i % stored.size()]) ^
                      static_cast<unsigned char>(sent[i]);
    }
    return difference == 0;
}

server::ProjectRecord KitService::Authenticate(const Form& form) {
    std::int32_t projectId = form.Int32("ProjectId");
    const std::string& signature = form.Text("Signature");
    const std::string& platform = form.Platform();
    // `server::` is needed here: inside the class the plain name finds the method ProjectRecord.
    std::optional<server::ProjectRecord> record = store_.FindProject(projectId, platform);
    if (record && SameSignature(record->signature, signature)) return std::move(*record);
    // Whether the project is there on another platform is told only to a caller holding its
    // signature; every platform is looked at either way, so the time taken tells nothing.
    bool signedElsewhere = false;
    // For "Apple" this asks for Google, Amazon and UDP, and goes on after a match.
    for (std::string_view other : kPlatforms) {
        if (other == platform) continue;
        std::optional<server::ProjectRecord> found = store_.FindProject(projectId, other);
        if (found && SameSignature(found->signature, signature)) signedElsewhere = true;
    }
    // A project that is on this platform under another signature ends in the mismatch sentence,
    // even if the signature fits elsewhere.
    if (!record && signedElsewhere) throw Refusal(Replies::NoPlatformRecord(platform));
    throw Refusal(std::string(Replies::kSignatureMismatch));
}

std::string KitService::ProjectRecord(const Form& form) {
    // The results are dropped: these calls check the fields before the store is asked, and put a
    // bad version ahead of a bad platform, which Authenticate reads later.
    form.Int32("ProjectId");
    form.Text("Signature");
    form.Version();
    return Replies::Project(Authenticate(form));
}

std::string KitService::AdPlacements(const Form& form) {
    server::ProjectRecord project = Authenticate(form);
    return Replies::Placements(store_.Placements(project.projectId, project.platform));
}

std::string KitService::MediationData(const Form& form) {
    server::ProjectRecord project = Authenticate(form);
    // The platform matters only for the signature check; banners and ad ids are asked for by
    // project alone.
    return Replies::MediationData(store_.Banners(project.projectId),
                                  store_.AdIds(project.projectId));
}

std::string KitService::PromotedGames(const Form& form) {
    // Every field is checked before the store is asked anything.
    form.Int32("ProjectId");
    form.Text("Signature");
    form.Platform();
    form.Name("Brand", ProtocolNames::IsBrand);
    form.Name("Category", ProtocolNames::IsCategory);
    server::ProjectRecord project = Authenticate(form);
    std::vector<std::int32_t> promoted = store_.PromotedGames(project.projectId);
    if (promoted.empty()) return Replies::PromotedGames({}, {});
    return Replies::PromotedGames(promoted, store_.PromoTexts(promoted));
}

std::string KitService::CreativeLinks(const Form& form) {
    std::int32_t count = form.Int32("Count");
    // Must come before the reserve below: a negative count cast to size_t would ask for a huge
    // buffer. 64 passes, 65 is refused.
    if (count < 1 || count > kMostListedProjects) {
        throw Refusal("Invalid request: Count must be 1 to " + std::to_string(kMostListedProjects));
    }
    std::vector<std::int32_t> projectIds;
    projectIds.reserve(static_cast<std::size_t>(count));
    // Fields are numbered from 1: Count 3 reads ProjectId1 to ProjectId3. Repeated ids stay in the
    // list.
    for (std::int32_t i = 1; i <= count; ++i) {
        projectIds.push_back(form.Int32("ProjectId" + std::to_string(i)));
    }
    const std::string& signature = form.Text("Signature");
    const std::string& platform = form.Platform();
    // This request names no project of its own: any project's signature admits it.
    if (signature.empty() || !store_.IsKnownSignature(signature)) {
        throw Refusal(std::string(Replies::kSignatureMismatch));
    }
    return Replies::CreativeLinks(store_.Creatives(projectIds, platform));
}

std::string KitService::Region(std::string_view query) {
    Form form = Form::Parse(query);
    std::optional<std::int32_t> projectId;
    // An absent ProjectId leaves the optional empty; one that is present goes through Int32 and is
    // not quietly treated as absent.
    if (form.Find("ProjectId") != nullptr) projectId = form.Int32("ProjectId");
    return Replies::Region(store_.RegionInEea(projectId));
}

}  // namespace server
