/*
 * Turns the text of a JSON data file into a DataSet, or throws a StoreError naming the place of
 * the first fault found, such as "Projects[0].Name: is missing". Parsing builds the whole tree
 * first, refusing deep nesting and repeated members. The Read functions then walk it from the top
 * down, passing along the value, its place as text and the DataSet they append to. Promotes lists
 * wait until all projects are read, because they may name a later one. Nothing is returned for a
 * file that is only partly valid.
 */
#include "server/store/DataFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "server/store/Store.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// --- The game's names -------------------------------------------------------------------------

constexpr std::array<std::string_view, 4> kPlatforms = {"Google", "Apple", "Amazon", "UDP"};
constexpr std::array<std::string_view, 4> kBrands = {"Quorlane", "Vessimo", "Tarnwick",
                                                     "Brindlemoor"};
constexpr std::array<std::string_view, 17> kCategories = {
    "Action",     "Adventure", "Arcade",   "Board",  "Card",   "Casino",
    "Casual",     "Education", "Music",    "Puzzle", "Racing", "RolePlaying",
    "Simulation", "Sports",    "Strategy", "Trivia", "Word"};
// "LevelFailed" contains a refusal word, but these names go through ReadName, which does not look
// for such words; only ReadText does.
constexpr std::array<std::string_view, 7> kPlacements = {
    "MainMenu",    "LevelSelection", "PlayerSelection", "LoadingScreen",
    "PauseScreen", "LevelComplete",  "LevelFailed"};
constexpr std::array<std::string_view, 3> kPlacementTypes = {"Network", "CrossPromo", "Both"};
constexpr std::array<std::string_view, 7> kNetworks = {
    "ISKey", "AdmobAppId", "FBAppId", "GAGameKey", "GASecretKey", "FPGameId", "FPAPIKey"};
// The message in ReadCreative spells these numbers out, so the two must change together.
constexpr std::array<int, 4> kAdTypes = {1, 2, 4, 7};
// The platform the game shows no banner on.
constexpr std::string_view kBannerless = "UDP";

// What the game takes for a refused request: anywhere in a reply, or as the whole reply.
constexpr std::array<std::string_view, 4> kRefusalWords = {"failed", "sorry", "invalid",
                                                           "mismatch"};
// Written in lower case, as the refusal words are, because CheckNotRefusal lowers the text before
// it compares.
constexpr std::array<std::string_view, 2> kRefusalReplies = {"no data", "no promo message synced"};

// The members each object of the format may have.
constexpr std::array<std::string_view, 2> kTopMembers = {"Region", "Projects"};
constexpr std::array<std::string_view, 1> kRegionMembers = {"InEEA"};
// A member that a reader below learns to read must be added to its list here too; otherwise
// RequireObject refuses the file before the reader sees it.
constexpr std::array<std::string_view, 10> kProjectMembers = {
    "ProjectId", "Name",      "Signature", "Brand",     "Category",
    "InEEA",     "Platforms", "Promotes",  "Creatives", "PromoMessages"};
constexpr std::array<std::string_view, 10> kPlatformMembers = {
    "StoreLink",    "TestAds",          "ShowAds",    "ShowCrossPromo", "EnableLog",
    "CampaignType", "CampaignOverride", "Placements", "Banner",         "AdIds"};
constexpr std::array<std::string_view, 3> kPlacementMembers = {"Placement", "PlacementType", "Use"};
constexpr std::array<std::string_view, 3> kBannerMembers = {"BannerSize", "BannerPosition",
                                                            "AdTimer"};
constexpr std::array<std::string_view, 2> kCreativeMembers = {"AdType", "FileLink"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Gives the allowed names for a message, such as "Network, CrossPromo, Both".
template <std::size_t N>
std::string Listed(const std::array<std::string_view, N>& list) {
    std::string text;
    for (std::string_view name : list) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// --- Places and refusals ----------------------------------------------------------------------

std::string Member(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : where + "." + std::string(name);
}
// Indexes count from 0, so the first project is "Projects[0]".
std::string Element(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// An empty place stands for the top of the document. Since this never returns, callers go on as if
// the check had passed: Required dereferences its pointer right after a call.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw StoreError((where.empty() ? std::string("the file") : where) + ": " + what);
}

// A short, printable quote of a value for a message.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    std::string shown;
    for (char c : text.substr(0, kShown)) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters. The cast keeps UTF-8 text readable.
        auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return "\"" + shown + (text.size() > kShown ? "…\"" : "\"");
}

// --- The parse: a DOM built from SAX events, to bound depth and catch repeated members -----

class DomBuilder {
public:
    // The root must outlive the builder, which writes into it and keeps pointers to its parts.
    explicit DomBuilder(Json& root) : root_(root) {}

    // The parser calls these handlers in the order of the text. Returning true tells it to go on;
    // faults leave by exception instead, so none of them returns false.
    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t&) { return Add(nullptr); }  // not produced by JSON text
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // A name comes only inside an open object, so there is a frame to look at.
    bool key(std::string& name) {
        Frame& frame = frames_.back();
        // This must be caught while parsing: in the finished tree the later value would have
        // replaced the earlier one without a trace.
        if (!frame.keys.insert(name).second) Refuse(Member(frame.place, name), "is given twice");
        frame.key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        std::string what = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: …"
        if (std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        throw StoreError("the file is not JSON: " + what);
    }

private:
    // One container that is still open: where it sits in the tree and its place as text. For an
    // object, `key` is the member whose value comes next and `keys` the names met so far; for a
    // list, `count` does the work.
    struct Frame {
        Json* node;
        std::string place;
        std::string key;
        std::size_t count = 0;  // elements so far, when an array
        std::set<std::string> keys;
    };

    // The place of the next value: an array's next element or an object's current member.
    std::string NextPlace() const {
        if (frames_.empty()) return {};
        const Frame& frame = frames_.back();
        // A list at "Projects" with two elements so far gives "Projects[2]"; an object there whose
        // last key was "Name" gives "Projects[2].Name".
        return frame.node->is_array() ? Element(frame.place, frame.count)
                                      : Member(frame.place, frame.key);
    }

    // Puts a value where the parser stands: as the root, at the end of the open list, or under the
    // open object's current key. It returns the stored value's address, so that Open can go on
    // filling it.
    template <typename V>
    Json* Insert(V&& value) {
        if (frames_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.node->is_array()) {
            ++frame.count;
            // Parentheses, not braces: with braces the library may take the value as the only
            // element of a new list.
            frame.node->push_back(Json(std::forward<V>(value)));
            return &frame.node->back();
        }
        // ordered_json keeps its members in a vector, so a later member of this object can move
        // this one. The address returned holds only until the parent gets its next member.
        Json& slot = (*frame.node)[frame.key];
        slot = Json(std::forward<V>(value));
        return &slot;
    }

    template <typename V>
    bool Add(V&& value) {
        Insert(std::forward<V>(value));
        return true;
    }

    bool Open(Json container) {
        // The place is taken before Insert, which raises a list's count; afterwards it would name
        // the element after this one.
        std::string place = NextPlace();
        // With kMaxDepth containers open one more is refused, but plain values at that depth still
        // pass. The limit also bounds how deep the finished tree can be.
        if (frames_.size() >= DataFile::kMaxDepth) {
            Refuse(place,
                   "is nested deeper than " + std::to_string(DataFile::kMaxDepth) + " levels");
        }
        // The parent cannot grow while this child is open, so the pointer stays good.
        Json* node = Insert(std::move(container));
        frames_.push_back({node, std::move(place), {}, 0, {}});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Frame> frames_;
};

Json ParseJson(std::string_view text) {
    // Read has its own check, but Parse can be called with a text that never came through Read.
    if (text.size() > DataFile::kMaxBytes) {
        throw StoreError("the file is " + std::to_string(text.size()) +
                         " bytes long, over the limit of " + std::to_string(DataFile::kMaxBytes));
    }
    Json root;
    DomBuilder builder(root);
    // The result can be ignored: the handlers never return false, and a syntax error throws from
    // parse_error.
    Json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

// --- Reading values ---------------------------------------------------------------------------

const char* TypeName(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    return "null";
}

// Produces messages such as "Projects: is a text, not a list".
[[noreturn]] void WrongType(const Json& value, const std::string& where, const char* wanted) {
    Refuse(where, std::string("is ") + TypeName(value) + ", not " + wanted);
}

template <std::size_t N>
void RequireObject(const Json& value, const std::string& where,
                   const std::array<std::string_view, N>& members, const char* what) {
    // The type is checked first because items() also walks a list, with the indexes as names.
    if (!value.is_object()) WrongType(value, where, "an object");
    for (const auto& [name, member] : value.items()) {
        // Unknown members are refused rather than skipped, so a misspelt optional one such as
        // "ShowAd" is reported instead of silently having no effect.
        if (!Contains(members, name)) {
            Refuse(Member(where, name),
                   std::string("is not a member of ") + what + " (" + Listed(members) + ")");
        }
    }
}

// Null means the member is absent. A member given as JSON null is present, so it reaches the type
// checks and is refused there. The pointer leads into the tree and lasts as long as the tree does.
const Json* Optional(const Json& object, std::string_view name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

const Json& Required(const Json& object, const std::string& where, std::string_view name) {
    const Json* member = Optional(object, name);
    if (member == nullptr) Refuse(Member(where, name), "is missing");
    return *member;
}

const Json& RequireArray(const Json& value, const std::string& where) {
    if (!value.is_array()) WrongType(value, where, "a list");
    return value;
}

// The bounds are inclusive and must lie within 32 bits, as those of the callers here do, since the
// result is narrowed at the end.
std::int32_t ReadInt(const Json& value, const std::string& where, std::int64_t low,
                     std::int64_t high) {
    // Goes by how the number is written: 2 passes, while 2.0 is stored as a floating-point number
    // and refused.
    if (!value.is_number_integer()) WrongType(value, where, "a whole number");
    // An unsigned number past the signed range is over any bound given here.
    bool fits = !(value.is_number_unsigned() &&
                  value.get<std::uint64_t>() >
                      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    // The && keeps an oversized unsigned number from being converted. 18446744073709551615 would
    // turn into -1, which ReadInt32 would accept.
    fits = fits && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
    if (!fits) {
        Refuse(where,
               value.dump() + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

std::int32_t ReadInt32(const Json& value, const std::string& where) {
    return ReadInt(value, where, std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max());
}

bool ReadBool(const Json& value, const std::string& where) {
    if (!value.is_boolean()) WrongType(value, where, "true or false");
    return value.get<bool>();
}

// An absent flag stays unset rather than becoming false, and Replies::Project then leaves it out
// of its reply.
std::optional<bool> OptionalBool(const Json& object, const std::string& where,
                                 std::string_view name) {
    const Json* member = Optional(object, name);
    if (member == nullptr) return std::nullopt;
    return ReadBool(*member, Member(where, name));
}

std::optional<std::int32_t> OptionalInt32(const Json& object, const std::string& where,
                                          std::string_view name) {
    const Json* member = Optional(object, name);
    if (member == nullptr) return std::nullopt;
    return ReadInt32(*member, Member(where, name));
}

// Changes only the ASCII letters, whatever the locale; the bytes of other characters stay as they
// are.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The words are refused anywhere and in any case, even inside a longer word: "Invalidated" holds
// "invalid". The replies are refused only as the whole text, so "No Data" fails while "No Data
// Yet" passes.
void CheckNotRefusal(std::string_view text, const std::string& where) {
    std::string lower = Lowercase(text);
    for (std::string_view word : kRefusalWords) {
        if (lower.find(word) != std::string::npos) {
            Refuse(where, "contains \"" + std::string(word) +
                              "\", which the game reads as a refused request");
        }
    }
    for (std::string_view reply : kRefusalReplies) {
        if (lower == reply) {
            Refuse(where, "is " + Quoted(text) + ", which the game reads as a refused request");
        }
    }
}

// A text the game is sent: not empty, bounded, printable, and never one it takes for a
// refusal.
std::string ReadText(const Json& value, const std::string& where, std::size_t maxBytes) {
    if (!value.is_string()) WrongType(value, where, "a text");
    const std::string& text = value.get_ref<const std::string&>();
    // CheckFileLink counts on this check: it looks at the first character of the link without
    // testing for an empty one.
    if (text.empty()) Refuse(where, "is empty");
    if (text.size() > maxBytes) {
        Refuse(where, "is " + std::to_string(text.size()) + " bytes long, over the limit of " +
                          std::to_string(maxBytes));
    }
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // A NUL is below 0x20 as well; it is tested first only to get its own message.
        if (byte == 0) Refuse(where, "holds a NUL character");
        if (byte < 0x20 || byte == 0x7F) Refuse(where, "holds a control character");
    }
    CheckNotRefusal(text, where);
    return text;
}

// Accepts nothing but an exact entry of the list, so ReadText's checks for length, control
// characters and refusal words are not needed.
template <std::size_t N>
std::string ReadName(const Json& value, const std::string& where,
                     const std::array<std::string_view, N>& names, const char* what) {
    if (!value.is_string()) WrongType(value, where, "a text");
    const std::string& name = value.get_ref<const std::string&>();
    if (!Contains(names, name)) {
        Refuse(where, Quoted(name) + " is not " + what + " (" + Listed(names) + ")");
    }
    return name;
}

// --- The records ------------------------------------------------------------------------------

void CheckFileLink(const std::string& link, const std::string& where, std::int32_t projectId) {
    // The slash is part of the prefix: for project 12, "123/icon.png" does not start with "12/"
    // and is refused.
    std::string folder = std::to_string(projectId) + "/";
    if (link.front() == '/') Refuse(where, Quoted(link) + " is not a relative path");
    // Two dots are refused anywhere, so "12/a..b.png" fails as well as "12/../7/icon.png".
    if (link.find("..") != std::string::npos) Refuse(where, Quoted(link) + " contains \"..\"");
    if (link.find('\\') != std::string::npos) Refuse(where, Quoted(link) + " holds a backslash");
    // Once decoded, an escape could spell what the checks above refuse: "%2e%2e" stands for "..".
    if (link.find('%') != std::string::npos) Refuse(where, Quoted(link) + " holds a % escape");
    if (link.compare(0, folder.size(), folder) != 0) {
        Refuse(where,
               Quoted(link) + " does not start with its project's folder \"" + folder + "\"");
    }
    // For project 12 this catches both "12/" alone and a deeper folder such as "12/art/".
    if (link.size() == folder.size() || link.back() == '/') {
        Refuse(where, Quoted(link) + " names a folder, not a file");
    }
}

void ReadCreative(const Json& value, const std::string& where, std::int32_t projectId,
                  std::int32_t position, DataSet& out) {
    RequireObject(value, where, kCreativeMembers, "a creative");
    // The place is built once, for the two messages that may need it: a wrong type from ReadInt32
    // and a number outside the list.
    std::string typePlace = Member(where, "AdType");
    std::int32_t adType = ReadInt32(Required(value, where, "AdType"), typePlace);
    if (std::find(kAdTypes.begin(), kAdTypes.end(), adType) == kAdTypes.end()) {
        Refuse(typePlace, std::to_string(adType) +
                              " is not an ad type (1 icon image, 2 interstitial image, 4 "
                              "video, 7 interstitial video)");
    }
    std::string linkPlace = Member(where, "FileLink");
    std::string link =
        ReadText(Required(value, where, "FileLink"), linkPlace, DataFile::kMaxLinkBytes);
    CheckFileLink(link, linkPlace, projectId);
    out.creatives.push_back({projectId, position, adType, std::move(link)});
}

void ReadPlacements(const Json& list, const std::string& where, const ProjectRecord& project,
                    DataSet& out) {
    // Holds the names met in this one list. The same placement may thus appear again on another
    // platform of the project.
    std::set<std::string> seen;
    std::size_t index = 0;
    for (const Json& entry : RequireArray(list, where)) {
        std::string place = Element(where, index);
        RequireObject(entry, place, kPlacementMembers, "a placement");
        // The values in braces are evaluated from left to right, so an entry with several faults
        // is reported for Placement first, then PlacementType, then Use.
        PlacementRecord record{
            project.projectId,
            project.platform,
            static_cast<std::int32_t>(index),
            ReadName(Required(entry, place, "Placement"), Member(place, "Placement"), kPlacements,
                     "a placement name"),
            ReadName(Required(entry, place, "PlacementType"), Member(place, "PlacementType"),
                     kPlacementTypes, "a placement type"),
            ReadInt32(Required(entry, place, "Use"), Member(place, "Use"))};
        // The set takes a copy of the name, so the record can still be moved into the data set
        // below.
        if (!seen.insert(record.placement).second) {
            Refuse(Member(place, "Placement"),
                   Quoted(record.placement) + " is listed twice on this platform");
        }
        out.placements.push_back(std::move(record));
        ++index;
    }
}

void ReadBanner(const Json& banner, const std::string& where, const ProjectRecord& project,
                DataSet& out) {
    // Refused before the banner's content is looked at, so on UDP even an empty object is an
    // error; the member has to be left out.
    if (project.platform == kBannerless) Refuse(where, "the game shows no banner on UDP");
    RequireObject(banner, where, kBannerMembers, "a banner");
    BannerRecord record{project.projectId, project.platform, 0, 0, 0.0};
    record.bannerSize = ReadInt(Required(banner, where, "BannerSize"), Member(where, "BannerSize"),
                                0, std::numeric_limits<std::int32_t>::max());
    record.bannerPosition =
        ReadInt(Required(banner, where, "BannerPosition"), Member(where, "BannerPosition"), 1, 2);
    const Json& timer = Required(banner, where, "AdTimer");
    // Any JSON number will do, unlike for the two fields above: 30 is read as 30.0, and 2.5 is
    // kept.
    if (!timer.is_number()) WrongType(timer, Member(where, "AdTimer"), "a number of seconds");
    record.adTimer = timer.get<double>();
    // Put as "not at least 0" rather than "below 0" so that a NaN, for which every comparison is
    // false, would be refused too.
    if (!(record.adTimer >= 0.0) || !std::isfinite(record.adTimer)) {
        Refuse(Member(where, "AdTimer"), timer.dump() + " is not a number of seconds, 0 or more");
    }
    out.banners.push_back(std::move(record));
}

void ReadAdIds(const Json& adIds, const std::string& where, const ProjectRecord& project,
               DataSet& out) {
    // The member names are data here, one network to each id, so they are checked in the loop
    // against the network list instead of through RequireObject.
    if (!adIds.is_object()) WrongType(adIds, where, "an object");
    for (const auto& [network, key] : adIds.items()) {
        std::string place = Member(where, network);
        if (!Contains(kNetworks, network)) {
            Refuse(place, Quoted(network) + " is not an ad network id (" + Listed(kNetworks) + ")");
        }
        // An id passes the same test as other texts, so one that happens to contain "failed" is
        // refused.
        out.adIds.push_back({project.projectId, project.platform, network,
                             ReadText(key, place, DataFile::kMaxTextBytes)});
    }
}

// Takes its own copy of the project, with the identity and platform already set, and fills in what
// this platform adds.
void ReadPlatform(const Json& value, const std::string& where, ProjectRecord project,
                  DataSet& out) {
    RequireObject(value, where, kPlatformMembers, "a platform");
    project.storeLink = ReadText(Required(value, where, "StoreLink"), Member(where, "StoreLink"),
                                 DataFile::kMaxLinkBytes);
    project.testAds = OptionalBool(value, where, "TestAds");
    project.showAds = OptionalBool(value, where, "ShowAds");
    project.showCrossPromo = OptionalBool(value, where, "ShowCrossPromo");
    project.enableLog = OptionalBool(value, where, "EnableLog");
    project.campaignType = OptionalInt32(value, where, "CampaignType");
    project.campaignOverride = OptionalInt32(value, where, "CampaignOverride");
    // These three parts may be left out and then add no records. Their readers take the project id
    // and platform from `project`.
    if (const Json* list = Optional(value, "Placements")) {
        ReadPlacements(*list, Member(where, "Placements"), project, out);
    }
    if (const Json* banner = Optional(value, "Banner")) {
        ReadBanner(*banner, Member(where, "Banner"), project, out);
    }
    if (const Json* adIds = Optional(value, "AdIds")) {
        ReadAdIds(*adIds, Member(where, "AdIds"), project, out);
    }
    // Moved only at the end, because the readers above still use it.
    out.projects.push_back(std::move(project));
}

void ReadPlatforms(const Json& value, const std::string& where, const ProjectRecord& project,
                   DataSet& out) {
    if (!value.is_object()) WrongType(value, where, "an object");
    if (value.empty()) Refuse(where, "names no platform (" + Listed(kPlatforms) + ")");
    // ordered_json keeps the members in the order of the file, so the records come out in that
    // order too.
    for (const auto& [name, platform] : value.items()) {
        std::string place = Member(where, name);
        if (!Contains(kPlatforms, name)) {
            Refuse(place, Quoted(name) + " is not a platform name (" + Listed(kPlatforms) + ")");
        }
        // Each platform gets a full record of its own: a project on Google and Apple gives two,
        // with the same id, name and signature.
        ProjectRecord onPlatform = project;
        onPlatform.platform = name;
        ReadPlatform(platform, place, std::move(onPlatform), out);
    }
}

void ReadPromoMessages(const Json& list, const std::string& where, std::int32_t projectId,
                       DataSet& out) {
    std::int32_t position = 0;
    for (const Json& message : RequireArray(list, where)) {
        // The position counts from 0 and keeps the list's order in the records. An empty list is
        // accepted and adds nothing.
        out.promoTexts.push_back(
            {projectId, position,
             ReadText(message, Element(where, static_cast<std::size_t>(position)),
                      DataFile::kMaxTextBytes)});
        ++position;
    }
}

void ReadCreatives(const Json& list, const std::string& where, std::int32_t projectId,
                   DataSet& out) {
    std::int32_t position = 0;
    for (const Json& creative : RequireArray(list, where)) {
        ReadCreative(creative, Element(where, static_cast<std::size_t>(position)), projectId,
                     position, out);
        ++position;
    }
}

// A Promotes list, read once every project id of the file is known.
struct PendingPromotes {
    std::int32_t projectId;
    std::string where;
    // Points into the parsed tree, so it must be used before that tree goes away.
    const Json* list;
};

// Reads what is the same on all of a project's platforms. The platform, its store link and its
// flags are left for ReadPlatforms and ReadPlatform to fill in.
ProjectRecord ReadIdentity(const Json& value, const std::string& where) {
    ProjectRecord project;
    project.projectId = ReadInt(Required(value, where, "ProjectId"), Member(where, "ProjectId"), 1,
                                std::numeric_limits<std::int32_t>::max());
    project.name =
        ReadText(Required(value, where, "Name"), Member(where, "Name"), DataFile::kMaxTextBytes);
    project.signature = ReadText(Required(value, where, "Signature"), Member(where, "Signature"),
                                 DataFile::kMaxSignatureBytes);
    project.brand =
        ReadName(Required(value, where, "Brand"), Member(where, "Brand"), kBrands, "a brand name");
    project.category = ReadName(Required(value, where, "Category"), Member(where, "Category"),
                                kCategories, "a project category");
    project.inEea = OptionalBool(value, where, "InEEA");
    return project;
}

// `ids` maps each project id read so far to where it was given.
void ReadProject(const Json& value, const std::string& where, DataSet& out,
                 std::map<std::int32_t, std::string>& ids, std::vector<PendingPromotes>& promotes) {
    RequireObject(value, where, kProjectMembers, "a project");
    ProjectRecord project = ReadIdentity(value, where);
    // emplace leaves an existing entry alone, so `at` leads to where the id was first given:
    // "Projects[3].ProjectId: 7 is already the id of Projects[0]".
    if (auto [at, fresh] = ids.emplace(project.projectId, where); !fresh) {
        Refuse(Member(where, "ProjectId"),
               std::to_string(project.projectId) + " is already the id of " + at->second);
    }
    ReadPlatforms(Required(value, where, "Platforms"), Member(where, "Platforms"), project, out);
    if (const Json* list = Optional(value, "PromoMessages")) {
        ReadPromoMessages(*list, Member(where, "PromoMessages"), project.projectId, out);
    }
    if (const Json* list = Optional(value, "Creatives")) {
        ReadCreatives(*list, Member(where, "Creatives"), project.projectId, out);
    }
    if (const Json* list = Optional(value, "Promotes")) {
        // Only noted here, without even checking that it is a list; ReadPromotes does that later.
        // A fault in a Promotes list is therefore reported only when the projects themselves are
        // in order.
        promotes.push_back({project.projectId, Member(where, "Promotes"), list});
    }
}

void ReadPromotes(const PendingPromotes& pending, const std::map<std::int32_t, std::string>& ids,
                  DataSet& out) {
    std::set<std::int32_t> seen;
    std::int32_t position = 0;
    for (const Json& entry : RequireArray(*pending.list, pending.where)) {
        std::string place = Element(pending.where, static_cast<std::size_t>(position));
        std::int32_t promoted = ReadInt(entry, place, 1, std::numeric_limits<std::int32_t>::max());
        // Needs the ids of the whole file, which is why this runs after the last project has been
        // read.
        if (ids.count(promoted) == 0) {
            Refuse(place, std::to_string(promoted) + " is not a project of this file");
        }
        if (promoted == pending.projectId) Refuse(place, "a project cannot promote itself");
        if (!seen.insert(promoted).second)
            Refuse(place, std::to_string(promoted) + " is listed twice");
        // The position keeps the order of the list, so the order in which games are promoted is
        // not lost.
        out.promotions.push_back({pending.projectId, promoted, position});
        ++position;
    }
}

void ReadProjects(const Json& list, DataSet& out) {
    std::map<std::int32_t, std::string> ids;  // id → where it was first given
    std::vector<PendingPromotes> promotes;
    std::size_t index = 0;
    for (const Json& project : RequireArray(list, "Projects")) {
        ReadProject(project, Element("Projects", index++), out, ids, promotes);
    }
    // The second pass: by now Projects[0] may promote a game that is first given in Projects[1].
    for (const PendingPromotes& pending : promotes) ReadPromotes(pending, ids, out);
}

DataSet ReadDataSet(const Json& root) {
    RequireObject(root, "", kTopMembers, "a data file");
    DataSet data;
    // The region may be left out, and the data set then keeps its initial value; once given, it
    // must hold InEEA.
    if (const Json* region = Optional(root, "Region")) {
        RequireObject(*region, "Region", kRegionMembers, "the region");
        data.regionInEea = ReadBool(Required(*region, "Region", "InEEA"), "Region.InEEA");
    }
    // The member is required, but its list may be empty, which gives a data set without projects.
    ReadProjects(Required(root, "", "Projects"), data);
    return data;
}

}  // namespace

DataSet DataFile::Parse(std::string_view text) {
    // The tree is a temporary that lives until this whole expression is done, so the pointers kept
    // in PendingPromotes stay valid throughout ReadDataSet.
    return ReadDataSet(ParseJson(text));
}

DataSet DataFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw StoreError(path.string() + ": cannot be opened");
    // One byte more than allowed: if the buffer fills up, the file is too long. That settles it
    // without asking for the file's size, and no more than this is ever held in memory.
    std::string text(kMaxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the end and fail flags set, which is the
    // normal case. Only bad() signals a real read error.
    if (file.bad()) throw StoreError(path.string() + ": cannot be read");
    // Cuts off the part of the buffer the file did not fill, whose NUL bytes would otherwise be
    // parsed as text.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxBytes) {
        throw StoreError(path.string() + ": is longer than the limit of " +
                         std::to_string(kMaxBytes) + " bytes");
    }
    try {
        return Parse(text);
    } catch (const StoreError& error) {
        // Parse knows places only inside the text, so the path is put in front here: "demo.json:
        // Projects[0].Name: is missing".
        throw StoreError(path.string() + ": " + error.what());
    }
}

}  // namespace server
