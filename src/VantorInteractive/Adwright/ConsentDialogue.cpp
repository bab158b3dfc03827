/*
 * Carries out the four buttons of the consent dialogue. Accepting stores the consent value and
 * then has the privacy component hide the dialogue; closing hides it and stores nothing. The two
 * link buttons pick the address by the brand in the settings and open it, or do nothing when the
 * brand has no entry. The privacy component must be set beforehand, because accept and close skip
 * the hiding without it.
 */
#include "VantorInteractive/Adwright/ConsentDialogue.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "platform/app/Application.h"
#include "platform/io/StoredSettings.h"

namespace VantorInteractive::Adwright {
namespace {

struct BrandLinks {
    std::string_view privacy;
    std::string_view terms;
};

// Indexed by the Brands value.
constexpr std::array<BrandLinks, 4> kBrandLinks{{
    {"https://www.quorlane-games.example/privacy-policy",
     "https://www.quorlane-games.example/terms-of-service"},
    {"https://www.vessimo-games.example/privacy-policy",
     "https://www.vessimo-games.example/terms-of-service"},
    {"https://www.tarnwick-games.example/privacy-policy",
     "https://www.tarnwick-games.example/terms-of-service"},
    {"https://www.brindlemoor-games.example/privacy-policy",
     "https://www.brindlemoor-games.example/terms-of-service"},
}};

// A negative brand wraps to a huge index in the cast, so the single upper bound rejects it too.
// With four entries, 3 is the last value that gives links and 4 gives null.
const BrandLinks* LinksOf(Shared::Brands brand) {
    auto index = static_cast<std::size_t>(brand);
    return index < kBrandLinks.size() ? &kBrandLinks[index] : nullptr;
}

}  // namespace

void ConsentDialogue::SetConsentComponent(AW_PrivacyConsent* privacy) {
    _Privacy = privacy;
}

void ConsentDialogue::AcceptConsentStatus() {
    // Stored before the dialogue is hidden and outside the check below, so the choice is kept even
    // when no privacy component is set.
    platform::StoredSettings::SetInt(AW_PrivacyConsent::kConsentKey,
                                     AW_PrivacyConsent::kConsentGiven);
    if (_Privacy) _Privacy->HideConsent();
}

void ConsentDialogue::CloseConsentDialogue() {
    if (_Privacy) _Privacy->HideConsent();
}

void ConsentDialogue::OpenPrivacyURL() {
    std::string_view url = PrivacyURL(AWSettings::Instance().Brand);
    if (!url.empty()) platform::Application::OpenURL(url);
}

void ConsentDialogue::OpenTermsofServiceURL() {
    std::string_view url = TermsOfServiceURL(AWSettings::Instance().Brand);
    if (!url.empty()) platform::Application::OpenURL(url);
}

std::string_view ConsentDialogue::PrivacyURL(Shared::Brands brand) {
    const BrandLinks* links = LinksOf(brand);
    return links ? links->privacy : std::string_view{};
}

std::string_view ConsentDialogue::TermsOfServiceURL(Shared::Brands brand) {
    const BrandLinks* links = LinksOf(brand);
    return links ? links->terms : std::string_view{};
}

}  // namespace VantorInteractive::Adwright
