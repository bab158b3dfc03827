/*
 * Brings a database's schema up to the newest version by running the SQL of each missing step in
 * order. Run repeats ApplyNext, which applies at most one step per call and reports whether it
 * did. The version is read from the database on every call, so an interrupted migration resumes
 * after the last committed step. The SQL lives in constant arrays that the step list only views,
 * and within a step the statements run in array order, so a table must come before those that
 * reference it.
 */
#include "server/store/Migrations.h"

#include <array>
#include <chrono>
#include <string>

#include "server/store/Store.h"

namespace server {
namespace {

// Flags are nullable INTEGER 0/1: NULL is "the data leaves it unset".
constexpr std::array<std::string_view, 9> kRecords = {
    "CREATE TABLE region ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " in_eea INTEGER NOT NULL CHECK (in_eea IN (0, 1)))",

    "CREATE TABLE projects ("
    " project_id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " signature TEXT NOT NULL,"
    " brand TEXT NOT NULL,"
    " category TEXT NOT NULL)",

    "CREATE TABLE project_platforms ("
    " project_id INTEGER NOT NULL REFERENCES projects (project_id),"
    " platform TEXT NOT NULL,"
    " store_link TEXT NOT NULL,"
    " test_ads INTEGER CHECK (test_ads IN (0, 1)),"
    " show_ads INTEGER CHECK (show_ads IN (0, 1)),"
    " show_cross_promo INTEGER CHECK (show_cross_promo IN (0, 1)),"
    " enable_log INTEGER CHECK (enable_log IN (0, 1)),"
    " campaign_type INTEGER,"
    " campaign_override INTEGER,"
    " in_eea INTEGER CHECK (in_eea IN (0, 1)),"
    " PRIMARY KEY (project_id, platform))",

    "CREATE TABLE placements ("
    " project_id INTEGER NOT NULL,"
    " platform TEXT NOT NULL,"
    " position INTEGER NOT NULL,"
    " placement TEXT NOT NULL,"
    " placement_type TEXT NOT NULL,"
    " use_ads INTEGER NOT NULL,"
    " PRIMARY KEY (project_id, platform, position),"
    " FOREIGN KEY (project_id, platform) REFERENCES project_platforms (project_id, platform))",

    "CREATE TABLE banners ("
    " project_id INTEGER NOT NULL,"
    " platform TEXT NOT NULL,"
    " position INTEGER NOT NULL,"
    " banner_size INTEGER NOT NULL,"
    " banner_position INTEGER NOT NULL,"
    " ad_timer DOUBLE PRECISION NOT NULL,"
    " PRIMARY KEY (project_id, platform),"
    " FOREIGN KEY (project_id, platform) REFERENCES project_platforms (project_id, platform))",

    "CREATE TABLE ad_ids ("
    " project_id INTEGER NOT NULL,"
    " platform TEXT NOT NULL,"
    " position INTEGER NOT NULL,"
    " network TEXT NOT NULL,"
    " ad_key TEXT NOT NULL,"
    " PRIMARY KEY (project_id, platform, position),"
    " UNIQUE (project_id, platform, network),"
    " FOREIGN KEY (project_id, platform) REFERENCES project_platforms (project_id, platform))",

    "CREATE TABLE promotions ("
    " project_id INTEGER NOT NULL REFERENCES projects (project_id),"
    " position INTEGER NOT NULL,"
    " promoted_id INTEGER NOT NULL REFERENCES projects (project_id),"
    " PRIMARY KEY (project_id, position))",

    "CREATE TABLE promo_texts ("
    " project_id INTEGER NOT NULL REFERENCES projects (project_id),"
    " position INTEGER NOT NULL,"
    " message TEXT NOT NULL,"
    " PRIMARY KEY (project_id, position))",

    "CREATE TABLE creatives ("
    " project_id INTEGER NOT NULL REFERENCES projects (project_id),"
    " position INTEGER NOT NULL,"
    " ad_type INTEGER NOT NULL,"
    " file_link TEXT NOT NULL,"
    " PRIMARY KEY (project_id, position))",
};

// The primary keys serve the per-project lookups; these serve the two that are not by
// project: a signature on its own, and the foreign key a deleted project is checked against.
constexpr std::array<std::string_view, 2> kLookupIndexes = {
    "CREATE INDEX projects_by_signature ON projects (signature)",
    "CREATE INDEX promotions_by_promoted ON promotions (promoted_id)",
};

// No foreign key to the projects: an import replaces every project, and the events it had
// collected stay. The key is what tells a repeated upload from a new event.
constexpr std::array<std::string_view, 3> kAnalytics = {
    "CREATE TABLE analytics_events ("
    " game_key TEXT NOT NULL,"
    " session_id TEXT NOT NULL,"
    " sequence_id BIGINT NOT NULL,"
    " project_id INTEGER NOT NULL,"
    " platform TEXT NOT NULL,"
    " category TEXT NOT NULL CHECK (category IN ('progression', 'ad')),"
    " client_time TEXT NOT NULL,"
    " event_day TEXT NOT NULL,"
    " received_at BIGINT NOT NULL,"
    " status TEXT,"
    " progression1 TEXT,"
    " progression2 TEXT,"
    " progression3 TEXT,"
    " ad_action TEXT,"
    " ad_type TEXT,"
    " sdk_name TEXT,"
    " placement TEXT,"
    " PRIMARY KEY (game_key, session_id, sequence_id))",
    // The report reads one day's progressions.
    "CREATE INDEX analytics_events_by_day ON analytics_events (event_day, category)",
    // Every collector request looks its game key up among the ad ids.
    "CREATE INDEX ad_ids_by_key ON ad_ids (network, ad_key)",
};

// A new step needs its own SQL array, an entry at the end and a larger count here. A count raised
// without an entry leaves a step with version 0, which the check below rejects.
constexpr std::array<Migrations::Step, 3> kSteps = {{
    {1, "the project records, placements, mediation data and promotions", kRecords},
    {2, "indexes for the signature lookup and the promoted-game key", kLookupIndexes},
    {3, "the analytics collector's events", kAnalytics},
}};

// Steps are numbered 1, 2, 3… in order, so the step after version v is kSteps[v].
constexpr bool NumberedInOrder() {
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        // At i = 2 the version must be 3, so a gap, a duplicate or two swapped entries stops the
        // build.
        if (kSteps[i].version != static_cast<int>(i) + 1) return false;
    }
    return true;
}
// ApplyNext indexes the list by version and LatestVersion takes the last entry as the highest;
// both rely on this order.
static_assert(NumberedInOrder());

// Wall-clock time, truncated to whole seconds. It is only recorded with a step and plays no part
// in choosing the next one.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The span views a constant with static storage, so it stays valid for the life of the program.
std::span<const Migrations::Step> Migrations::Steps() {
    return kSteps;
}

int Migrations::LatestVersion() {
    return kSteps.back().version;
}

int Migrations::Run(Database& db) {
    int version = 0;
    // The condition does all the work. An empty database takes four calls: three apply steps 1 to
    // 3, and the fourth finds version 3 and ends the loop. An exception leaves the steps already
    // committed in place.
    while (ApplyNext(db, version)) {
    }
    return version;
}

bool Migrations::ApplyNext(Database& db, int& version) {
    // Stays outside the try block, so a failure to begin does not lead to a rollback of a
    // transaction that never started.
    db.BeginLocked();
    try {
        // Has to come before the version is read, since a new database has no such table yet.
        db.Execute(kCreateVersionTable);
        // Read again under the lock because another process may have moved on since the last pass:
        // after step 1 here, the version may already be 2, and step 3 is next.
        version = db.AppliedVersion();
        // Must precede the indexing below, where a version of 4 would read past the end of the
        // list.
        if (version > LatestVersion()) {
            throw StoreError("the database's schema is at version " + std::to_string(version) +
                             ", newer than this program knows (" + std::to_string(LatestVersion()) +
                             "); run a kit-server at least as new as the one that migrated it");
        }
        if (version == LatestVersion()) {
            // Ends the transaction, and with it the lock, even though no step ran.
            db.Commit();
            return false;
        }
        const Step& step = kSteps[static_cast<std::size_t>(version)];
        for (std::string_view statement : step.statements) db.Execute(statement);
        // Recorded in the same transaction as the step's statements, so both take effect or
        // neither does. Otherwise a retry could run CREATE TABLE on a table that already exists.
        db.RecordApplied(step.version, NowSeconds());
        db.Commit();
        // Set only after the commit succeeds, so the caller's version does not count a step that
        // was rolled back.
        version = step.version;
        return true;
    } catch (...) {
        // Reached by a failed statement, a failed commit or the version error above. Rollback
        // cannot throw, so the original exception reaches the caller unchanged.
        db.Rollback();
        throw;
    }
}

}  // namespace server
