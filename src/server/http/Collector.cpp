/*
 * Answers the two collector requests, init and events, for a game key named in the path. Answer
 * parses the path, looks the key up in the store, checks the signature, unpacks the body and hands
 * it to Init or Events; the first check that fails settles the reply. Events sends the body
 * through AnalyticsBatch::Read and the good records on to the store. Both read the time from now_,
 * so the server_ts a client is told and the receipt time of its events come from one clock.
 */
#include "server/http/Collector.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "server/http/AnalyticsBatch.h"
#include "server/http/BodySignature.h"
#include "server/http/GzipBody.h"
#include "server/http/JsonText.h"

namespace server {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxInitText = 64;

Collector::Reply Error(int status, std::string_view message) {
    JsonText json;
    json.Raw("{").Member("error").Name(message).Raw("}");
    return {status, json.Take()};
}

// Game keys travel in the path, so they are held to characters that need no escaping there.
bool GameKeyCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_' || c == '.';
}

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Fails on a member that is absent, not a string or over 64 bytes; an empty string passes.
bool ShortText(const Json& body, const char* name) {
    auto found = body.find(name);
    return found != body.end() && found->is_string() &&
           found->get_ref<const std::string&>().size() <= kMaxInitText;
}

// Content codings are names without case, maybe with spaces around.
std::string ContentCoding(std::string_view header) {
    // Spaces are dropped wherever they stand, so " GZIP " becomes "gzip". A list such as "gzip,
    // br" becomes "gzip,br", which Answer refuses with 415.
    std::string coding;
    for (char c : header) {
        if (c == ' ' || c == '\t') continue;
        coding += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return coding;
}

// index is the event's place in the uploaded array, so the sender can tell which ones were
// refused; no rejections give [].
std::string RejectedList(const std::vector<AnalyticsBatch::Rejection>& rejected) {
    JsonText json;
    json.Raw("[");
    for (std::size_t i = 0; i < rejected.size(); ++i) {
        if (i > 0) json.Raw(",");
        json.Raw("{")
            .Member("index")
            .Int(static_cast<std::int64_t>(rejected[i].index))
            .Raw(",")
            .Member("reason")
            .String(rejected[i].reason)
            .Raw("}");
    }
    json.Raw("]");
    return json.Take();
}

}  // namespace

Collector::Collector(Store& store, std::function<std::int64_t()> now)
    : store_(store), now_(now ? std::move(now) : std::function<std::int64_t()>(SystemNow)) {}

std::optional<Collector::Target> Collector::ParseTarget(std::string_view path) {
    // substr throws when the path is shorter than the prefix, so this test has to come first.
    if (!Handles(path)) return std::nullopt;
    std::string_view rest = path.substr(kPathPrefix.size());
    std::size_t slash = rest.find('/');
    // slash is also the key's length, so this refuses an empty key and one that is too long. After
    // the prefix, "abc/init" gives key abc and action init; "abc/init/" fails on its action.
    if (slash == std::string_view::npos || slash == 0 || slash > kMaxGameKeyLength) {
        return std::nullopt;
    }
    std::string_view key = rest.substr(0, slash);
    std::string_view action = rest.substr(slash + 1);
    if (action != "init" && action != "events") return std::nullopt;
    for (char c : key) {
        if (!GameKeyCharacter(c)) return std::nullopt;
    }
    return Target{std::string(key), std::string(action)};
}

Collector::Reply Collector::Answer(const Request& request) {
    std::optional<Target> target = ParseTarget(request.path);
    if (!target) return Error(404, "no such collector address");
    std::optional<AnalyticsKeyRecord> key = store_.FindAnalyticsKey(target->gameKey);
    if (!key) return Error(404, "unknown game key");
    // An empty secret means collection is off. There is nothing to check a signature with, so init
    // is answered unsigned and reports enabled as false, while events get 403.
    if (key->secretKey.empty()) {
        if (target->action == "init") return Init(*key, request.body);
        return Error(403, "collection is switched off for this game key");
    }
    // The signature covers the bytes as they arrived, so it is checked before unpacking; a body
    // with a wrong one is never inflated.
    if (!BodySignature::Matches(key->secretKey, request.body, request.authorization)) {
        return Error(401, "unauthorized");
    }
    // Declared out here because body may become a view of it, which must stay valid until the
    // reply is built.
    std::string inflated;
    std::string_view body = request.body;
    const std::string encoding = ContentCoding(request.contentEncoding);
    if (!encoding.empty() && encoding != "identity") {
        if (encoding != "gzip" && encoding != "x-gzip") return Error(415, "only gzip is taken");
        GzipBody::Result result = GzipBody::Inflate(request.body, kMaxInflatedBytes);
        if (result.outcome == GzipBody::Outcome::TooLarge) {
            return Error(413, "the inflated body is larger than 1 MiB");
        }
        if (result.outcome == GzipBody::Outcome::Corrupt) return Error(400, "the body is not gzip");
        inflated = std::move(result.bytes);
        body = inflated;
    }
    if (target->action == "init") return Init(*key, body);
    return Events(*target, *key, body);
}

Collector::Reply Collector::Init(const AnalyticsKeyRecord& key, std::string_view body) {
    Json hello = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    // Broken JSON gives a discarded value, which is not an object, so this test covers it too.
    if (!hello.is_object() || !ShortText(hello, "platform") || !ShortText(hello, "sdk_version") ||
        !ShortText(hello, "session_id")) {
        return Error(400, "init takes platform, sdk_version and session_id as short texts");
    }
    JsonText json;
    json.Raw("{")
        .Member("enabled")
        .Bool(!key.secretKey.empty())
        .Raw(",")
        .Member("server_ts")
        .Int(now_())
        .Raw("}");
    return {200, json.Take()};
}

Collector::Reply Collector::Events(const Target& target, const AnalyticsKeyRecord& key,
                                   std::string_view body) {
    std::string problem;
    std::optional<AnalyticsBatch::Parsed> batch =
        AnalyticsBatch::Read(body, target.gameKey, key, now_(), problem);
    if (!batch) return Error(400, problem);
    AnalyticsBatchOutcome outcome = store_.AddAnalyticsEvents(batch->events);
    JsonText json;
    // Repeated events count as accepted too: of 5 events with 1 rejected, 1 repeated and 3 stored,
    // the reply says accepted 4 and repeated 1. The status is 200 even when every event was
    // rejected.
    json.Raw("{")
        .Member("accepted")
        .Int(outcome.stored + outcome.repeated)
        .Raw(",")
        .Member("repeated")
        .Int(outcome.repeated)
        .Raw(",")
        .Member("rejected")
        .Raw(RejectedList(batch->rejected))
        .Raw("}");
    return {200, json.Take()};
}

}  // namespace server
