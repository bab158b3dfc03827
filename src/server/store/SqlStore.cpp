/*
 * Reads and replaces the kit data and collects analytics events, with one set of SQL statements
 * for the backends behind SqlSession. Methods that are given texts check them first, then pass a
 * function to WithSession, which supplies the session it runs on. That function may be called a
 * second time after a broken connection, so it resets its result before filling it. Where several
 * statements have to agree they share a ScopedTransaction; the single queries run without one.
 * Import checks the whole data set before it opens the transaction that deletes the old rows and
 * writes the new ones.
 */
#include "server/store/SqlStore.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "server/store/Migrations.h"

namespace server {
namespace {

// --- Statements ---------------------------------------------------------------------------

constexpr std::string_view kFindProject =
    "SELECT p.name, p.signature, p.brand, p.category, pp.store_link, pp.test_ads, pp.show_ads,"
    " pp.show_cross_promo, pp.enable_log, pp.campaign_type, pp.campaign_override, pp.in_eea"
    " FROM project_platforms pp JOIN projects p ON p.project_id = pp.project_id"
    " WHERE pp.project_id = $1 AND pp.platform = $2";
constexpr std::string_view kKnownSignature = "SELECT 1 FROM projects WHERE signature = $1 LIMIT 1";
constexpr std::string_view kPlacements =
    "SELECT position, placement, placement_type, use_ads FROM placements"
    " WHERE project_id = $1 AND platform = $2 ORDER BY position";
// Sorted by platform first, so each platform's rows come as one block, in import order.
constexpr std::string_view kBanners =
    "SELECT platform, banner_size, banner_position, ad_timer FROM banners"
    " WHERE project_id = $1 ORDER BY platform, position";
constexpr std::string_view kAdIds =
    "SELECT platform, network, ad_key FROM ad_ids WHERE project_id = $1"
    " ORDER BY platform, position";
constexpr std::string_view kPromoted =
    "SELECT promoted_id FROM promotions WHERE project_id = $1 ORDER BY position";
constexpr std::string_view kPromoTexts =
    "SELECT position, message FROM promo_texts WHERE project_id = $1 ORDER BY position";
// The platform is tested in the join, not in WHERE: a creative of a game without a record on that
// platform is still listed, with an empty link.
constexpr std::string_view kCreatives =
    "SELECT p.name, c.ad_type, c.file_link, COALESCE(pp.store_link, '')"
    " FROM creatives c JOIN projects p ON p.project_id = c.project_id"
    " LEFT JOIN project_platforms pp ON pp.project_id = c.project_id AND pp.platform = $2"
    " WHERE c.project_id = $1 ORDER BY c.position";
// A NULL project id matches no row, which leaves the server-wide answer.
constexpr std::string_view kRegion =
    "SELECT COALESCE((SELECT in_eea FROM project_platforms"
    " WHERE project_id = $1 AND in_eea IS NOT NULL ORDER BY platform LIMIT 1),"
    " (SELECT in_eea FROM region WHERE id = 1), 0)";
constexpr std::string_view kPing = "SELECT 1";

// The left join keeps a game key that has no secret, giving it the empty text. Should several
// projects hold the same key, the order makes the lowest project id win each time.
constexpr std::string_view kFindAnalyticsKey =
    "SELECT g.project_id, g.platform, COALESCE(s.ad_key, '') FROM ad_ids g"
    " LEFT JOIN ad_ids s ON s.project_id = g.project_id AND s.platform = g.platform"
    " AND s.network = 'GASecretKey'"
    " WHERE g.network = 'GAGameKey' AND g.ad_key = $1 ORDER BY g.project_id, g.platform LIMIT 1";
// A repeat matches the key and changes nothing, so RETURNING gives it no row.
constexpr std::string_view kInsertAnalyticsEvent =
    "INSERT INTO analytics_events (game_key, session_id, sequence_id, project_id, platform,"
    " category, client_time, event_day, received_at, status, progression1, progression2,"
    " progression3, ad_action, ad_type, sdk_name, placement)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17)"
    " ON CONFLICT (game_key, session_id, sequence_id) DO NOTHING RETURNING 1";
constexpr std::string_view kCountAnalyticsEvents =
    "SELECT COUNT(*) FROM analytics_events WHERE game_key = $1";
// A status other than these three adds to no column, yet its level still gets a row. The sums over
// 32-bit constants are bigint in PostgreSQL, so they arrive as integers and not as text.
constexpr std::string_view kProgressionCounts =
    "SELECT progression1,"
    " SUM(CASE WHEN status = 'Start' THEN 1 ELSE 0 END),"
    " SUM(CASE WHEN status = 'Complete' THEN 1 ELSE 0 END),"
    " SUM(CASE WHEN status = 'Fail' THEN 1 ELSE 0 END)"
    " FROM analytics_events WHERE event_day = $1 AND category = 'progression'"
    " GROUP BY progression1 ORDER BY progression1";

// An empty table has no maximum; COALESCE turns that into version 0.
constexpr std::string_view kAppliedVersion =
    "SELECT COALESCE(MAX(version), 0) FROM schema_migrations";
constexpr std::string_view kRecordApplied =
    "INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)";

// Children before the rows their foreign keys point at.
constexpr std::array<std::string_view, 9> kDeleteAll = {
    "DELETE FROM placements",        "DELETE FROM banners",     "DELETE FROM ad_ids",
    "DELETE FROM promotions",        "DELETE FROM promo_texts", "DELETE FROM creatives",
    "DELETE FROM project_platforms", "DELETE FROM projects",    "DELETE FROM region",
};
constexpr std::string_view kInsertRegion = "INSERT INTO region (id, in_eea) VALUES (1, $1)";
constexpr std::string_view kInsertProject =
    "INSERT INTO projects (project_id, name, signature, brand, category)"
    " VALUES ($1, $2, $3, $4, $5)";
constexpr std::string_view kInsertPlatform =
    "INSERT INTO project_platforms (project_id, platform, store_link, test_ads, show_ads,"
    " show_cross_promo, enable_log, campaign_type, campaign_override, in_eea)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)";
constexpr std::string_view kInsertPlacement =
    "INSERT INTO placements (project_id, platform, position, placement, placement_type,"
    " use_ads) VALUES ($1, $2, $3, $4, $5, $6)";
constexpr std::string_view kInsertBanner =
    "INSERT INTO banners (project_id, platform, position, banner_size, banner_position,"
    " ad_timer) VALUES ($1, $2, $3, $4, $5, $6)";
constexpr std::string_view kInsertAdId =
    "INSERT INTO ad_ids (project_id, platform, position, network, ad_key)"
    " VALUES ($1, $2, $3, $4, $5)";
constexpr std::string_view kInsertPromotion =
    "INSERT INTO promotions (project_id, position, promoted_id) VALUES ($1, $2, $3)";
constexpr std::string_view kInsertPromoText =
    "INSERT INTO promo_texts (project_id, position, message) VALUES ($1, $2, $3)";
constexpr std::string_view kInsertCreative =
    "INSERT INTO creatives (project_id, position, ad_type, file_link) VALUES ($1, $2, $3, $4)";

// --- Values -------------------------------------------------------------------------------

SqlParam Int(std::int64_t value) {
    return value;
}
SqlParam Bool(bool value) {
    return std::int64_t{value ? 1 : 0};
}
// Unset goes in as NULL and comes back as unset through OptionalBool, so it stays apart from
// false.
SqlParam Flag(std::optional<bool> value) {
    return value ? Bool(*value) : SqlParam{std::monostate{}};
}
SqlParam Number(std::optional<std::int32_t> value) {
    return value ? Int(*value) : SqlParam{std::monostate{}};
}

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one
// (a stray continuation byte, an overlong form, a UTF-16 surrogate, past U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // Read as unsigned: char may be signed, and a byte such as 0xC3 would then be negative and
    // pass the test for ASCII below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start an overlong form of
    // ASCII, and from 0xF5 on the value would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return 0;
    // The lead byte sets the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. For the euro sign,
    // E2 82 AC, both following bytes have 10 as their top bits and 3 is returned.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A sequence cut off by the end of the text is invalid; this test also keeps the reads below
    // within the text.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    unsigned char second = byte(i + 1);
    // Four leads allow only part of the range for the second byte. E0 80 80 would be an overlong
    // form, ED A0 80 is the surrogate U+D800, F0 80 80 80 is overlong again, and F4 90 80 80 would
    // be U+110000, one past the last code point.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// Valid UTF-8 without NUL: what both databases store and compare byte for byte.
bool Storable(std::string_view text) {
    // The loop head has no step: the index moves by a whole sequence, and a length of 0 ends the
    // loop before it could stand still. An empty text passes.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = text[i] == '\0' ? 0 : SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void RequireStorable(std::string_view text, const std::string& what) {
    if (!Storable(text)) {
        throw StoreError("cannot import " + what + ": it holds a NUL byte or is not UTF-8");
    }
}

std::string ProjectName(std::int32_t projectId) {
    return "project " + std::to_string(projectId);
}
std::string OnPlatform(std::int32_t projectId, std::string_view platform) {
    return ProjectName(projectId) + " on " + std::string(platform);
}

// --- Import checks --------------------------------------------------------------------------

void RequireSameProject(const ProjectRecord& first, const ProjectRecord& other) {
    // The projects table has one row per project, so a text that varied by platform would lose one
    // of its values. The first difference found is the one reported.
    auto differs = [&](const std::string& a, const std::string& b, const char* field) {
        if (a != b) {
            throw StoreError("cannot import " + ProjectName(first.projectId) + ": its " + field +
                             " differs between " + first.platform + " and " + other.platform);
        }
    };
    differs(first.name, other.name, "name");
    differs(first.signature, other.signature, "signature");
    differs(first.brand, other.brand, "brand");
    differs(first.category, other.category, "category");
}

void CheckProjectTexts(const ProjectRecord& project) {
    std::string where = OnPlatform(project.projectId, project.platform);
    // This message names only the project, since the platform is the very text being judged; the
    // later ones may quote it because it has passed by then.
    RequireStorable(project.platform, "the platform of " + ProjectName(project.projectId));
    RequireStorable(project.name, "the name of " + where);
    RequireStorable(project.signature, "the signature of " + where);
    RequireStorable(project.brand, "the brand of " + where);
    RequireStorable(project.category, "the category of " + where);
    RequireStorable(project.storeLink, "the store link of " + where);
}

// Covers the lists besides the projects that hold texts; promotions consist of numbers alone and
// need no check.
void CheckOtherTexts(const DataSet& data) {
    for (const PlacementRecord& p : data.placements) {
        std::string where = OnPlatform(p.projectId, p.platform);
        RequireStorable(p.platform, "a placement's platform of " + ProjectName(p.projectId));
        RequireStorable(p.placement, "a placement of " + where);
        RequireStorable(p.placementType, "a placement type of " + where);
    }
    for (const BannerRecord& b : data.banners) {
        RequireStorable(b.platform, "a banner's platform of " + ProjectName(b.projectId));
        if (!std::isfinite(b.adTimer)) {
            throw StoreError("cannot import the ad timer of " +
                             OnPlatform(b.projectId, b.platform) + ": it is not a finite number");
        }
    }
    for (const AdIdRecord& a : data.adIds) {
        RequireStorable(a.platform, "an ad id's platform of " + ProjectName(a.projectId));
        RequireStorable(a.network, "an ad id's network of " + OnPlatform(a.projectId, a.platform));
        RequireStorable(a.adKey, "an ad key of " + OnPlatform(a.projectId, a.platform));
    }
    for (const PromoTextRecord& t : data.promoTexts) {
        RequireStorable(t.message, "a promo message of " + ProjectName(t.projectId));
    }
    for (const CreativeRecord& c : data.creatives) {
        RequireStorable(c.fileLink, "a creative's file link of " + ProjectName(c.projectId));
    }
}

// One record per project id (its first platform's), after checking that the platforms of a
// project agree on what the projects table holds once.
std::vector<const ProjectRecord*> DistinctProjects(const DataSet& data) {
    // The map finds a project's first record, the vector keeps the order of the data set. Both
    // point into data.projects, so the data set must outlive the result unchanged. Project 2001 on
    // Google and Apple gives one entry, Google's if it comes first, and the Apple record is
    // compared with it.
    std::map<std::int32_t, const ProjectRecord*> seen;
    std::vector<const ProjectRecord*> distinct;
    for (const ProjectRecord& project : data.projects) {
        CheckProjectTexts(project);
        auto [at, inserted] = seen.emplace(project.projectId, &project);
        if (inserted) {
            distinct.push_back(&project);
        } else {
            RequireSameProject(*at->second, project);
        }
    }
    return distinct;
}

// --- Import -----------------------------------------------------------------------------------

// Rolls back unless committed, so an exception anywhere inside leaves the old data.
class ScopedTransaction {
public:
    // If Begin throws, the object never comes to exist and no rollback is sent from here; the
    // session has to clean up after its own Begin.
    ScopedTransaction(SqlSession& session, SqlSession::Transaction kind) : session_(session) {
        session_.Begin(kind);
    }
    ~ScopedTransaction() {
        if (!done_) session_.Rollback();
    }
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;
    void Commit() {
        session_.Commit();
        // Set only after the session has committed, so a COMMIT that throws still leads to a
        // rollback.
        done_ = true;
    }

private:
    SqlSession& session_;
    bool done_ = false;
};

// The callers name N themselves, because it cannot be deduced from a braced list. It has to equal
// the number of parameters in the statement: a list that is one value short still compiles, and
// the last parameter is then sent as NULL.
template <std::size_t N>
std::vector<SqlRow> Run(SqlSession& session, std::string_view sql,
                        const std::array<SqlParam, N>& params) {
    return session.Run(sql, params);
}

// Project rows go in before platform rows, the reverse of kDeleteAll, because a platform row
// refers to its project. The first loop writes one row per project, the second one per project and
// platform. Texts are bound as views of the data set and are not copied here.
void InsertProjects(SqlSession& s, const DataSet& data,
                    const std::vector<const ProjectRecord*>& distinct) {
    for (const ProjectRecord* p : distinct) {
        Run<5>(s, kInsertProject,
               {Int(p->projectId), p->name, p->signature, p->brand, p->category});
    }
    for (const ProjectRecord& p : data.projects) {
        Run<10>(s, kInsertPlatform,
                {Int(p.projectId), p.platform, p.storeLink, Flag(p.testAds), Flag(p.showAds),
                 Flag(p.showCrossPromo), Flag(p.enableLog), Number(p.campaignType),
                 Number(p.campaignOverride), Flag(p.inEea)});
    }
}

// Placements bring their own position. Banners and ad ids have none, so their index in the whole
// list is stored: two ad ids of one project at indexes 3 and 7 get positions 3 and 7. The gaps do
// no harm, since the queries only sort by position.
void InsertMediation(SqlSession& s, const DataSet& data) {
    for (const PlacementRecord& p : data.placements) {
        Run<6>(s, kInsertPlacement,
               {Int(p.projectId), p.platform, Int(p.position), p.placement, p.placementType,
                Int(p.use)});
    }
    for (std::size_t i = 0; i < data.banners.size(); ++i) {
        const BannerRecord& b = data.banners[i];
        Run<6>(s, kInsertBanner,
               {Int(b.projectId), b.platform, Int(static_cast<std::int64_t>(i)), Int(b.bannerSize),
                Int(b.bannerPosition), b.adTimer});
    }
    for (std::size_t i = 0; i < data.adIds.size(); ++i) {
        const AdIdRecord& a = data.adIds[i];
        Run<5>(
            s, kInsertAdId,
            {Int(a.projectId), a.platform, Int(static_cast<std::int64_t>(i)), a.network, a.adKey});
    }
}

// Runs after InsertProjects, when every project is stored, so a promotion may name a game that
// comes later in the data set.
void InsertPromotion(SqlSession& s, const DataSet& data) {
    for (const PromotionRecord& p : data.promotions) {
        Run<3>(s, kInsertPromotion, {Int(p.projectId), Int(p.position), Int(p.promotedId)});
    }
    for (const PromoTextRecord& t : data.promoTexts) {
        Run<3>(s, kInsertPromoText, {Int(t.projectId), Int(t.position), t.message});
    }
    for (const CreativeRecord& c : data.creatives) {
        Run<4>(s, kInsertCreative, {Int(c.projectId), Int(c.position), Int(c.adType), c.fileLink});
    }
}

// --- Migrations -------------------------------------------------------------------------------

class SessionSchema : public Migrations::Database {
public:
    explicit SessionSchema(SqlSession& session) : session_(session) {}
    // On PostgreSQL a write transaction makes a second migrating process wait on the advisory lock
    // until the first one has ended its transaction.
    void BeginLocked() override { session_.Begin(SqlSession::Transaction::Write); }
    void Execute(std::string_view sql) override { session_.Execute(sql); }
    int AppliedVersion() override {
        std::vector<SqlRow> rows = session_.Run(kAppliedVersion, {});
        // MAX without GROUP BY yields one row even for an empty table, so any other count means
        // the statement did not behave as written.
        if (rows.size() != 1) throw StoreError("schema_migrations gave no version");
        return rows[0].Int(0);
    }
    void RecordApplied(int version, std::int64_t appliedAt) override {
        Run<2>(session_, kRecordApplied, {Int(version), Int(appliedAt)});
    }
    void Commit() override { session_.Commit(); }
    void Rollback() noexcept override { session_.Rollback(); }

private:
    SqlSession& session_;
};

// --- Reading rows ---------------------------------------------------------------------------

ProjectRecord ReadProject(const SqlRow& row, std::int32_t projectId, std::string_view platform) {
    // The numbers below are column positions in kFindProject; a column added in the middle of its
    // list shifts those after it. The project id and platform are not selected but taken from the
    // question.
    ProjectRecord p;
    p.projectId = projectId;
    p.platform = std::string(platform);
    p.name = row.Text(0);
    p.signature = row.Text(1);
    p.brand = row.Text(2);
    p.category = row.Text(3);
    p.storeLink = row.Text(4);
    p.testAds = row.OptionalBool(5);
    p.showAds = row.OptionalBool(6);
    p.showCrossPromo = row.OptionalBool(7);
    p.enableLog = row.OptionalBool(8);
    p.campaignType = row.OptionalInt(9);
    p.campaignOverride = row.OptionalInt(10);
    p.inEea = row.OptionalBool(11);
    return p;
}

// Adds to the list rather than replacing it, so the caller's order of projects is kept and, within
// each, the stored position.
void AppendPromoTexts(SqlSession& s, std::int32_t projectId, std::vector<PromoTextRecord>& out) {
    for (const SqlRow& row : Run<1>(s, kPromoTexts, {Int(projectId)})) {
        out.push_back({projectId, row.Int(0), row.Text(1)});
    }
}

void AppendCreatives(SqlSession& s, std::int32_t projectId, SqlParam platform,
                     std::vector<CreativeListing>& out) {
    for (const SqlRow& row : Run<2>(s, kCreatives, {Int(projectId), platform})) {
        out.push_back({row.Text(0), projectId, row.Int(1), row.Text(2), row.Text(3)});
    }
}

// --- Analytics events ---------------------------------------------------------------------

// An empty optional text is stored as NULL, so a column tells "not given" from any value.
SqlParam OptionalText(const std::string& text) {
    return text.empty() ? SqlParam{std::monostate{}} : SqlParam{std::string_view(text)};
}

// Every text field of the record is in this list; a new one has to be added here too, or it goes
// to the database unchecked.
void CheckEventTexts(const AnalyticsEventRecord& e) {
    for (const std::string* text :
         {&e.gameKey, &e.sessionId, &e.platform, &e.category, &e.clientTime, &e.eventDay, &e.status,
          &e.progression1, &e.progression2, &e.progression3, &e.adAction, &e.adType, &e.sdkName,
          &e.placement}) {
        if (!Storable(*text)) {
            throw StoreError(
                "cannot store an analytics event: a text holds a NUL byte or is "
                "not UTF-8");
        }
    }
}

// The values follow the column list of kInsertAnalyticsEvent. The result has one row for a new
// event and none for a repeat, which is how AddAnalyticsEvents tells them apart.
std::vector<SqlRow> InsertEvent(SqlSession& s, const AnalyticsEventRecord& e) {
    return Run<17>(s, kInsertAnalyticsEvent,
                   {e.gameKey, e.sessionId, Int(e.sequenceId), Int(e.projectId), e.platform,
                    e.category, e.clientTime, e.eventDay, Int(e.receivedAt), OptionalText(e.status),
                    OptionalText(e.progression1), OptionalText(e.progression2),
                    OptionalText(e.progression3), OptionalText(e.adAction), OptionalText(e.adType),
                    OptionalText(e.sdkName), OptionalText(e.placement)});
}

}  // namespace

int SqlStore::Migrate() {
    int version = 0;
    WithSession([&](SqlSession& session) {
        SessionSchema schema(session);
        version = Migrations::Run(schema);
    });
    return version;
}

void SqlStore::Import(const DataSet& data) {
    // The checks come before the session, so a data set that fails them is refused without waiting
    // for the write lock. The pointers in distinct refer to data, which stays alive through the
    // call, a repeat included.
    std::vector<const ProjectRecord*> distinct = DistinctProjects(data);
    CheckOtherTexts(data);
    WithSession([&](SqlSession& session) {
        ScopedTransaction transaction(session, SqlSession::Transaction::Write);
        // Old rows go out and new ones come in under one transaction: readers on PostgreSQL see
        // the old set until the commit, and an exception in between restores it.
        for (std::string_view statement : kDeleteAll) session.Run(statement, {});
        Run<1>(session, kInsertRegion, {Bool(data.regionInEea)});
        InsertProjects(session, data, distinct);
        InsertMediation(session, data);
        InsertPromotion(session, data);
        transaction.Commit();
    });
}

std::optional<ProjectRecord> SqlStore::FindProject(std::int32_t projectId,
                                                   std::string_view platform) {
    // Import admits no such platform, so the answer is known without asking the database.
    if (!Storable(platform)) return std::nullopt;
    std::optional<ProjectRecord> found;
    WithSession([&](SqlSession& session) {
        std::vector<SqlRow> rows = Run<2>(session, kFindProject, {Int(projectId), platform});
        found.reset();
        if (!rows.empty()) found = ReadProject(rows.front(), projectId, platform);
    });
    return found;
}

bool SqlStore::IsKnownSignature(std::string_view signature) {
    if (!Storable(signature)) return false;
    bool known = false;
    WithSession([&](SqlSession& session) {
        known = !Run<1>(session, kKnownSignature, {signature}).empty();
    });
    return known;
}

std::vector<PlacementRecord> SqlStore::Placements(std::int32_t projectId,
                                                  std::string_view platform) {
    std::vector<PlacementRecord> placements;
    if (!Storable(platform)) return placements;
    WithSession([&](SqlSession& session) {
        placements.clear();
        for (const SqlRow& row : Run<2>(session, kPlacements, {Int(projectId), platform})) {
            placements.push_back({projectId, std::string(platform), row.Int(0), row.Text(1),
                                  row.Text(2), row.Int(3)});
        }
    });
    return placements;
}

std::vector<BannerRecord> SqlStore::Banners(std::int32_t projectId) {
    std::vector<BannerRecord> banners;
    WithSession([&](SqlSession& session) {
        banners.clear();
        for (const SqlRow& row : Run<1>(session, kBanners, {Int(projectId)})) {
            banners.push_back({projectId, row.Text(0), row.Int(1), row.Int(2), row.Double(3)});
        }
    });
    return banners;
}

std::vector<AdIdRecord> SqlStore::AdIds(std::int32_t projectId) {
    std::vector<AdIdRecord> adIds;
    WithSession([&](SqlSession& session) {
        adIds.clear();
        for (const SqlRow& row : Run<1>(session, kAdIds, {Int(projectId)})) {
            adIds.push_back({projectId, row.Text(0), row.Text(1), row.Text(2)});
        }
    });
    return adIds;
}

std::vector<std::int32_t> SqlStore::PromotedGames(std::int32_t projectId) {
    std::vector<std::int32_t> promoted;
    WithSession([&](SqlSession& session) {
        promoted.clear();
        for (const SqlRow& row : Run<1>(session, kPromoted, {Int(projectId)})) {
            promoted.push_back(row.Int(0));
        }
    });
    return promoted;
}

std::vector<PromoTextRecord> SqlStore::PromoTexts(const std::vector<std::int32_t>& projectIds) {
    std::vector<PromoTextRecord> texts;
    if (projectIds.empty()) return texts;
    WithSession([&](SqlSession& session) {
        texts.clear();
        // There is one query per project; the read transaction lets all of them see the same state
        // even if an import commits in between.
        ScopedTransaction snapshot(session, SqlSession::Transaction::Read);
        for (std::int32_t projectId : projectIds) AppendPromoTexts(session, projectId, texts);
        snapshot.Commit();
    });
    return texts;
}

std::vector<CreativeListing> SqlStore::Creatives(const std::vector<std::int32_t>& projectIds,
                                                 std::string_view platform) {
    std::vector<CreativeListing> creatives;
    if (projectIds.empty()) return creatives;
    // No stored platform holds such a text: NULL joins no record, so every link is empty.
    SqlParam asked = Storable(platform) ? SqlParam{platform} : SqlParam{std::monostate{}};
    WithSession([&](SqlSession& session) {
        creatives.clear();
        ScopedTransaction snapshot(session, SqlSession::Transaction::Read);
        for (std::int32_t projectId : projectIds) {
            AppendCreatives(session, projectId, asked, creatives);
        }
        snapshot.Commit();
    });
    return creatives;
}

bool SqlStore::RegionInEea(std::optional<std::int32_t> projectId) {
    bool inEea = false;
    // kRegion tries in turn the project's first platform, by name, that has an answer, then the
    // server-wide row, then 0. With Amazon unset, Apple 1 and Google 0 the result is true.
    SqlParam project = projectId ? Int(*projectId) : SqlParam{std::monostate{}};
    WithSession([&](SqlSession& session) {
        std::vector<SqlRow> rows = Run<1>(session, kRegion, {project});
        if (rows.size() != 1) throw StoreError("the region lookup returned no row");
        inEea = rows[0].Int64(0) != 0;
    });
    return inEea;
}

std::optional<AnalyticsKeyRecord> SqlStore::FindAnalyticsKey(std::string_view gameKey) {
    if (!Storable(gameKey)) return std::nullopt;
    std::optional<AnalyticsKeyRecord> found;
    WithSession([&](SqlSession& session) {
        std::vector<SqlRow> rows = Run<1>(session, kFindAnalyticsKey, {gameKey});
        found.reset();
        if (!rows.empty())
            found = AnalyticsKeyRecord{rows[0].Int(0), rows[0].Text(1), rows[0].Text(2)};
    });
    return found;
}

AnalyticsBatchOutcome SqlStore::AddAnalyticsEvents(
    const std::vector<AnalyticsEventRecord>& events) {
    // The whole batch is checked first, so one bad event refuses it before anything is stored.
    for (const AnalyticsEventRecord& e : events) CheckEventTexts(e);
    AnalyticsBatchOutcome outcome;
    if (events.empty()) return outcome;
    WithSession([&](SqlSession& session) {
        // A broken-off attempt may already have counted events; without this the repeat would
        // count them twice.
        outcome = {};
        // Append takes no advisory lock, so uploads do not queue behind an import. An exception
        // between the inserts still undoes those of the batch made so far.
        ScopedTransaction transaction(session, SqlSession::Transaction::Append);
        for (const AnalyticsEventRecord& e : events) {
            // Sequence ids 7, 8 and 7 of one game key and session, none of them held yet, count as
            // two stored and one repeated, since the third insert meets the first one's row in the
            // same transaction.
            bool stored = !InsertEvent(session, e).empty();
            ++(stored ? outcome.stored : outcome.repeated);
        }
        transaction.Commit();
    });
    return outcome;
}

std::int64_t SqlStore::CountAnalyticsEvents(std::string_view gameKey) {
    if (!Storable(gameKey)) return 0;
    std::int64_t count = 0;
    WithSession([&](SqlSession& session) {
        std::vector<SqlRow> rows = Run<1>(session, kCountAnalyticsEvents, {gameKey});
        // COUNT gives one row with 0 for an unknown key, so a missing row is an error and not a
        // zero.
        if (rows.size() != 1) throw StoreError("counting analytics events returned no row");
        count = rows[0].Int64(0);
    });
    return count;
}

std::vector<ProgressionCount> SqlStore::ProgressionCounts(std::string_view day) {
    std::vector<ProgressionCount> counts;
    if (!Storable(day)) return counts;
    WithSession([&](SqlSession& session) {
        counts.clear();
        // A day without progression events forms no groups and so gives an empty list.
        for (const SqlRow& row : Run<1>(session, kProgressionCounts, {day})) {
            counts.push_back({row.Text(0), row.Int64(1), row.Int64(2), row.Int64(3)});
        }
    });
    return counts;
}

void SqlStore::Ping() {
    // The row is ignored: what matters is that the statement ran, since a database that cannot be
    // reached shows up as an exception to the caller.
    WithSession([](SqlSession& session) { session.Run(kPing, {}); });
}

}  // namespace server
