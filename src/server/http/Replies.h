#pragma once
// The reply bodies of the protocol, built from stored records, and its fixed sentences.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Records.h"

namespace server {

class Replies {
public:
    // The same sentence for an unknown project and a wrong signature, so that a prober cannot
    // tell which projects exist.
    static constexpr std::string_view kSignatureMismatch = "Invalid project or signature mismatch";
    static constexpr std::string_view kNoMediationData = "No Data";
    static constexpr std::string_view kNoPromoMessage = "No Promo Message Synced";
    static constexpr std::string_view kStoreFault = "Sorry, the server failed to answer";

    static std::string NoPlatformRecord(std::string_view platform);

    // Only the flags the record sets, so the game keeps its own default for the others.
    static std::string Project(const ProjectRecord& record);
    static std::string Placements(const std::vector<PlacementRecord>& placements);
    // Two lines (banners, then ids), or kNoMediationData when there are neither.
    static std::string MediationData(const std::vector<BannerRecord>& banners,
                                     const std::vector<AdIdRecord>& adIds);
    // Two lines (the promoted ids, then their messages); kNoPromoMessage when games are
    // promoted but none has a message.
    static std::string PromotedGames(const std::vector<std::int32_t>& promotedIds,
                                     const std::vector<PromoTextRecord>& messages);
    static std::string CreativeLinks(const std::vector<CreativeListing>& creatives);
    static std::string Region(bool inEea);
};

}  // namespace server
