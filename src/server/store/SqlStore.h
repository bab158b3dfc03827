#pragma once
// The Store's queries, written once over SqlSession for both backends.
//
// Orderings the interface promises come from ORDER BY on the stored positions: placements,
// promotions, promo texts and creatives keep the position their record carries; banners and
// ad ids, which carry none, keep their place in the imported list. "Platform order" is the
// names' text order (Amazon, Apple, Google, UDP), the same in any collation for those names.
//
// Reads that take more than one statement (promo texts and creatives of several projects) run
// in one read transaction, so an import committing meanwhile is seen entirely or not at all.
//
// Text the database cannot hold as it is (a NUL byte, broken UTF-8) is refused by Import; a
// lookup by such a text therefore finds nothing and is answered without asking the database,
// which PostgreSQL would otherwise answer with an encoding error.

#include <functional>

#include "server/store/SqlSession.h"
#include "server/store/Store.h"

namespace server {

class SqlStore : public Store {
public:
    int Migrate() override;
    void Import(const DataSet& data) override;

    std::optional<ProjectRecord> FindProject(std::int32_t projectId,
                                             std::string_view platform) override;
    bool IsKnownSignature(std::string_view signature) override;
    std::vector<PlacementRecord> Placements(std::int32_t projectId,
                                            std::string_view platform) override;
    std::vector<BannerRecord> Banners(std::int32_t projectId) override;
    std::vector<AdIdRecord> AdIds(std::int32_t projectId) override;
    std::vector<std::int32_t> PromotedGames(std::int32_t projectId) override;
    std::vector<PromoTextRecord> PromoTexts(const std::vector<std::int32_t>& projectIds) override;
    std::vector<CreativeListing> Creatives(const std::vector<std::int32_t>& projectIds,
                                           std::string_view platform) override;
    bool RegionInEea(std::optional<std::int32_t> projectId) override;
    std::optional<AnalyticsKeyRecord> FindAnalyticsKey(std::string_view gameKey) override;
    AnalyticsBatchOutcome AddAnalyticsEvents(
        const std::vector<AnalyticsEventRecord>& events) override;
    std::int64_t CountAnalyticsEvents(std::string_view gameKey) override;
    std::vector<ProgressionCount> ProgressionCounts(std::string_view day) override;
    void Ping() override;

protected:
    // Runs `work` on a connection checked out for it. A backend may run it once more on a
    // fresh connection when the first one broke: every store call is safe to repeat, and
    // `work` replaces (never appends to) what it returns.
    virtual void WithSession(const std::function<void(SqlSession&)>& work) = 0;
};

}  // namespace server
