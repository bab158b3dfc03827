#pragma once
// The schema, as an ordered list of versioned steps that both backends run.
//
// Tables (every one keyed on the project, so a request touches one index range):
//   region(id = 1, in_eea)                      the server-wide region answer
//   projects(project_id, name, signature, brand, category)
//   project_platforms(project_id, platform, store_link, test_ads, show_ads, show_cross_promo,
//                     enable_log, campaign_type, campaign_override, in_eea)
//   placements(project_id, platform, position, placement, placement_type, use_ads)
//   banners(project_id, platform, position, banner_size, banner_position, ad_timer)
//   ad_ids(project_id, platform, position, network, ad_key)
//   promotions(project_id, position, promoted_id)
//   promo_texts(project_id, position, message)
//   creatives(project_id, position, ad_type, file_link)
//   analytics_events(game_key, session_id, sequence_id, project_id, platform, category,
//                    client_time, event_day, received_at, status, progression1..3, ad_action,
//                    ad_type, sdk_name, placement)   what the analytics collector took in
//   schema_migrations(version, applied_at)      what ran, applied_at in Unix seconds
//
// The SQL is the subset both SQLite and PostgreSQL accept: INTEGER, BIGINT, TEXT and DOUBLE
// PRECISION columns, booleans as INTEGER 0/1 and NULL for a flag the data leaves unset.
//
// Each step runs in its own transaction that first takes the database's writer lock (SQLite:
// BEGIN IMMEDIATE; PostgreSQL: an advisory transaction lock), then reads the applied version,
// so processes starting together apply a step once: the second one waits, then finds it done.
// A step is never edited once released; a change to the schema is a new step at the end.

#include <cstdint>
#include <span>
#include <string_view>

namespace server {

class Migrations {
public:
    struct Step {
        int version;
        std::string_view summary;
        std::span<const std::string_view> statements;
    };

    // What the runner needs of a backend's connection; the backend supplies the locking.
    class Database {
    public:
        virtual ~Database() = default;
        // Starts a transaction holding the lock that keeps other migrators out until it ends.
        virtual void BeginLocked() = 0;
        virtual void Execute(std::string_view sql) = 0;
        // The highest version in schema_migrations, 0 when there is none.
        virtual int AppliedVersion() = 0;
        virtual void RecordApplied(int version, std::int64_t appliedAt) = 0;
        virtual void Commit() = 0;
        // Called on the way out of a failed step; must not throw.
        virtual void Rollback() noexcept = 0;
    };

    static std::span<const Step> Steps();
    static int LatestVersion();

    // Applies the missing steps one transaction each; returns the version now in force.
    // Throws StoreError when the database is newer than this program (it would misread it).
    static int Run(Database& db);

    // Shared by both backends so the table they read the version from is the same one.
    static constexpr std::string_view kCreateVersionTable =
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " version INTEGER PRIMARY KEY,"
        " applied_at BIGINT NOT NULL)";

private:
    // Returns false once there is nothing left to apply.
    static bool ApplyNext(Database& db, int& version);
};

}  // namespace server
