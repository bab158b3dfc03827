#pragma once
// The kit server's storage: one small interface, two backends (SQLite embedded, PostgreSQL for
// several server processes sharing one database). The HTTP side asks only these questions.
//
// Every implementation is safe to call from many request threads at once, uses parameterised
// statements only, and reports a database fault by throwing StoreError (the HTTP side turns it
// into a 500 and a log line; it never reaches a client as text).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Records.h"

namespace server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Store {
public:
    virtual ~Store() = default;

    // Runs the migrations the database has not had yet; safe when several processes start
    // at once. Returns the schema version now in force.
    virtual int Migrate() = 0;
    // Replaces every stored record with `data` in one transaction: a reader sees the old set or
    // the new one, and an import cut off half-way leaves the old set.
    virtual void Import(const DataSet& data) = 0;

    virtual std::optional<ProjectRecord> FindProject(std::int32_t projectId,
                                                     std::string_view platform) = 0;
    // Whether any stored project carries this signature (the creative-links request names no
    // project of its own).
    virtual bool IsKnownSignature(std::string_view signature) = 0;
    virtual std::vector<PlacementRecord> Placements(std::int32_t projectId,
                                                    std::string_view platform) = 0;
    // All platforms of the project, in platform then position order.
    virtual std::vector<BannerRecord> Banners(std::int32_t projectId) = 0;
    virtual std::vector<AdIdRecord> AdIds(std::int32_t projectId) = 0;
    // The promoted project ids, in position order.
    virtual std::vector<std::int32_t> PromotedGames(std::int32_t projectId) = 0;
    // The messages of these projects, grouped by project in the order given, then position.
    virtual std::vector<PromoTextRecord> PromoTexts(
        const std::vector<std::int32_t>& projectIds) = 0;
    // The creatives of these projects (in the order given, then position), with each game's
    // name and its store link on `platform` (empty when it has no record there).
    virtual std::vector<CreativeListing> Creatives(const std::vector<std::int32_t>& projectIds,
                                                   std::string_view platform) = 0;
    // The region lookup's answer: the project's own when it sets one on any platform, else
    // the server-wide answer.
    virtual bool RegionInEea(std::optional<std::int32_t> projectId) = 0;
    // The analytics keys behind a game key, or nothing when no project platform has it. When
    // several carry the same game key, the first in project and platform order answers.
    virtual std::optional<AnalyticsKeyRecord> FindAnalyticsKey(std::string_view gameKey) = 0;
    // Stores the events in one transaction, ignoring repeats; all or nothing.
    virtual AnalyticsBatchOutcome AddAnalyticsEvents(
        const std::vector<AnalyticsEventRecord>& events) = 0;
    // The stored events of a game key (the collector's tests and operators).
    virtual std::int64_t CountAnalyticsEvents(std::string_view gameKey) = 0;
    // The progression events of a day (YYYY-MM-DD, UTC), counted per first progression in
    // text order (the report orders levels itself).
    virtual std::vector<ProgressionCount> ProgressionCounts(std::string_view day) = 0;
    // A cheap query that fails when the database is unreachable (/healthz).
    virtual void Ping() = 0;
};

}  // namespace server
