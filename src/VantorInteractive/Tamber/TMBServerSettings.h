#pragma once
// Where the kit talks to: the kit server's base address, the address that answers the start-up
// connectivity check, and the host of the region lookup.
//
// One record ships as JSON at the resource path "VantorInteractive/Tamber/TMBServerSettings"
// and is loaded on first use. Every address passes the same check as PointAt; one that fails
// is logged and its default used, so a bad shipped file cannot send the game's requests
// somewhere the HTTP client would refuse anyway, or quietly nowhere. Changes are in memory
// only.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Settings {

class TMBServerSettings {
public:
    static constexpr std::string_view kResourcePath = "VantorInteractive/Tamber/TMBServerSettings";
    static constexpr std::string_view kDefaultKitServer = "http://127.0.0.1:8470";
    static constexpr std::string_view kDefaultConnectivityCheck = "http://127.0.0.1:8470/healthz";
    static constexpr std::string_view kDefaultRegionLookupHost = "http://127.0.0.1:8470";
    // The kit server's own health route, which PointAt makes the connectivity check.
    static constexpr std::string_view kHealthPath = "/healthz";

    // Base addresses carry no trailing slash: request paths are appended to them.
    std::string KitServer{kDefaultKitServer};
    std::string ConnectivityCheck{kDefaultConnectivityCheck};
    std::string RegionLookupHost{kDefaultRegionLookupHost};

    // The held record, loaded on the first call.
    static TMBServerSettings& Instance();
    // Drops the held record so the next Instance() loads again (tests).
    static void ResetForTests();

    static const std::string& GetKitServer() { return Instance().KitServer; }
    static const std::string& GetConnectivityCheck() { return Instance().ConnectivityCheck; }
    static const std::string& GetRegionLookupHost() { return Instance().RegionLookupHost; }

    // Points all three addresses at one kit server for the rest of the run (its health route
    // becomes the connectivity check). Returns why the address was refused, leaving the
    // settings as they were, or an empty text when it was taken.
    static std::string PointAt(std::string_view baseUrl);

    // Why `url` cannot be one of these addresses (empty when it can): it must be http or
    // https with a host and no query or fragment, and plain http only to this machine.
    // `normalised` receives the address as the HTTP client reads it, trailing slashes dropped.
    static std::string CheckAddress(std::string_view url, std::string* normalised);

    static constexpr auto Fields() {
        using T = TMBServerSettings;
        using platform::Field;
        return std::tuple{Field("KitServer", &T::KitServer),
                          Field("ConnectivityCheck", &T::ConnectivityCheck),
                          Field("RegionLookupHost", &T::RegionLookupHost)};
    }

private:
    static std::unique_ptr<TMBServerSettings> instance;
};

}  // namespace VantorInteractive::Tamber::Settings
