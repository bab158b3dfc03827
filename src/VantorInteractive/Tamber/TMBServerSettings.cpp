/*
 * Keeps one in-memory record of three server addresses and vets each address before it is used.
 * The first Instance() call loads the shipped JSON into a record that starts from the defaults,
 * then passes the three members one by one through CheckAddress. PointAt goes through the same
 * check before it redirects the record at run time, so shipped and run-time addresses obey one set
 * of rules.
 */
#include "VantorInteractive/Tamber/TMBServerSettings.h"

#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/HttpUrlPolicy.h"

namespace VantorInteractive::Tamber::Settings {

std::unique_ptr<TMBServerSettings> TMBServerSettings::instance;

namespace {

// A shipped address that fails the check is a packaging fault: say so and fall back, rather
// than let every start-up request fail on it.
void KeepValidOrDefault(std::string& address, std::string_view member, std::string_view fallback) {
    // A separate output string leaves `address` untouched until the check has passed.
    std::string normalised;
    std::string problem = TMBServerSettings::CheckAddress(address, &normalised);
    if (problem.empty()) {
        address = std::move(normalised);
        return;
    }
    platform::Log::Warning("TMBServerSettings: " + std::string(member) + " " + problem +
                           "; using " + std::string(fallback));
    address = std::string(fallback);
}

std::unique_ptr<TMBServerSettings> Load() {
    auto record = std::make_unique<TMBServerSettings>();
    std::optional<nlohmann::json> document =
        platform::Resources::LoadJson(TMBServerSettings::kResourcePath);
    // Without a shipped document the record keeps its member initialisers, which are the default
    // addresses, so there is nothing to check.
    if (!document) return record;
    platform::JsonReadResult result = platform::FromJsonOverwrite(document->dump(), *record);
    if (!result) {
        platform::Log::Warning("TMBServerSettings: the shipped record does not fit (" +
                               result.member + ": " + result.message + "); using the defaults");
        return record;
    }
    KeepValidOrDefault(record->KitServer, "KitServer", TMBServerSettings::kDefaultKitServer);
    KeepValidOrDefault(record->ConnectivityCheck, "ConnectivityCheck",
                       TMBServerSettings::kDefaultConnectivityCheck);
    KeepValidOrDefault(record->RegionLookupHost, "RegionLookupHost",
                       TMBServerSettings::kDefaultRegionLookupHost);
    return record;
}

}  // namespace

TMBServerSettings& TMBServerSettings::Instance() {
    if (!instance) instance = Load();
    return *instance;
}

// References obtained earlier from Instance() or the getters dangle after this call.
void TMBServerSettings::ResetForTests() {
    instance.reset();
}

std::string TMBServerSettings::CheckAddress(std::string_view url, std::string* normalised) {
    // '?' and '#' can only ever be delimiters in an address; curl silently drops an empty
    // fragment, so the text is checked as written.
    if (url.find_first_of("?#") != std::string_view::npos)
        return "address '" + std::string(url) + "' has a query or fragment";
    platform::HttpUrlPolicy::Verdict verdict = platform::HttpUrlPolicy::Check(url);
    if (!verdict.allowed) return verdict.reason;
    std::string address = std::move(verdict.url);
    while (!address.empty() && address.back() == '/') address.pop_back();
    *normalised = std::move(address);
    return {};
}

std::string TMBServerSettings::PointAt(std::string_view baseUrl) {
    std::string base;
    if (std::string problem = CheckAddress(baseUrl, &base); !problem.empty()) return problem;
    // The record is fetched after the check, so a refused address changes nothing. `base` is moved
    // into KitServer last because the two assignments before it still read it.
    TMBServerSettings& settings = Instance();
    settings.ConnectivityCheck = base + std::string(kHealthPath);
    settings.RegionLookupHost = base;
    settings.KitServer = std::move(base);
    return {};
}

}  // namespace VantorInteractive::Tamber::Settings
