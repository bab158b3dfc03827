/*
 * Carries one store platform's ids as plain strings between JSON and the settings. Fields() ties
 * each string to its JSON name, so the record needs no parsing code of its own. A default-built
 * record holds only empty strings.
 */
#pragma once
// The seven ids the kit's server holds for one store platform. The member names are also the
// network names of AdIdData records.

#include <string>
#include <tuple>
#include <utility>

#include "platform/io/Json.h"

namespace VantorInteractive::Adwright {

struct AdIds {
    std::string ISKey;  // the mediation app key
    std::string AdmobAppId;
    std::string FBAppId;
    std::string GAGameKey;
    std::string GASecretKey;
    std::string FPGameId;
    std::string FPAPIKey;

    AdIds() = default;
    // The parameters share one type, so the compiler can't catch two swapped arguments; keep them
    // in declaration order.
    AdIds(std::string isKey, std::string admobAppId, std::string fbAppId, std::string gaGameKey,
          std::string gaSecretKey, std::string fpGameId, std::string fpApiKey)
        : ISKey(std::move(isKey)),
          AdmobAppId(std::move(admobAppId)),
          FBAppId(std::move(fbAppId)),
          GAGameKey(std::move(gaGameKey)),
          GASecretKey(std::move(gaSecretKey)),
          FPGameId(std::move(fpGameId)),
          FPAPIKey(std::move(fpApiKey)) {}

    // Compares member by member, so records differing in one character of one id are unequal.
    bool operator==(const AdIds&) const = default;

    // A new member must be listed here too; operator== picks it up by itself.
    static constexpr auto Fields() {
        return std::tuple{platform::Field("ISKey", &AdIds::ISKey),
                          platform::Field("AdmobAppId", &AdIds::AdmobAppId),
                          platform::Field("FBAppId", &AdIds::FBAppId),
                          platform::Field("GAGameKey", &AdIds::GAGameKey),
                          platform::Field("GASecretKey", &AdIds::GASecretKey),
                          platform::Field("FPGameId", &AdIds::FPGameId),
                          platform::Field("FPAPIKey", &AdIds::FPAPIKey)};
    }
};

}  // namespace VantorInteractive::Adwright
