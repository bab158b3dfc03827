/*
 * Finds out over HTTP whether the player is in the EEA, then either asks for consent or goes on to
 * mediation. InitializePrivacy seeds the stored answer and starts the lookup routine, which sets
 * Region and calls InitializeConsent whether or not the request succeeded. That step builds the
 * dialogue, settles the stored answer by region and picks ShowConsent or HideConsent. HideConsent
 * is also where mediation is started, so it runs even when no dialogue was up.
 */
#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"

#include <string>
#include <string_view>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/ConsentDialogue.h"
#include "VantorInteractive/Adwright/ConsentTemplates.h"
#include "VantorInteractive/Adwright/GoogleServiceResponse.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/ModalCard.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/io/Json.h"
#include "platform/io/StoredSettings.h"
#include "platform/net/AbortUnlessDone.h"
#include "platform/net/HttpRequest.h"

namespace VantorInteractive::Adwright {

using Shared::SharedUtils;

namespace {

constexpr std::string_view kLookupError =
    "Region Status : Validate EEA region status via Google service error: ";

// Also true for an empty string, where the search finds nothing either.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

void AW_PrivacyConsent::InitializePrivacy() {
    // Written only when the key is absent, so an answer from an earlier run survives.
    if (!platform::StoredSettings::HasKey(kConsentKey))
        platform::StoredSettings::SetInt(kConsentKey, kConsentNotGiven);
    StartRoutine(DetectRegionViaGoogleService());
}

platform::Routine AW_PrivacyConsent::DetectRegionViaGoogleService() {
    platform::HttpRequest request = platform::HttpRequest::Get(
        Tamber::Settings::TMBServerSettings::GetRegionLookupHost() + kRegionPath);
    // Declared after the request, so it is destroyed first and the request still exists when the
    // guard ends, also if the routine is dropped while waiting.
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success) {
        SharedUtils::ShowMessage_AW(std::string(kLookupError) + request.Error());
        Region = EEARegionStatus::Unknown;
    } else {
        ReadRegion(request.Text());
    }
    // Reached after a failed lookup too, so a player without a connection is not left waiting.
    InitializeConsent();
}

void AW_PrivacyConsent::ReadRegion(const std::string& body) {
    // An empty reply carries no record: the region stays unknown.
    if (IsBlank(body)) {
        Region = EEARegionStatus::Unknown;
    } else {
        GoogleServiceResponse response;
        platform::JsonReadResult read = platform::FromJsonOverwrite(body, response);
        if (!read) {
            Region = EEARegionStatus::Unknown;
            // Puts the offending member in front of the reason when the reader names one: member
            // "a" with message "b" logs "a: b", and no member logs just "b".
            std::string where = read.member.empty() ? "" : read.member + ": ";
            SharedUtils::ShowMessage_AW(std::string(kLookupError) + where + read.message);
            return;
        }
        Region = response.IsFromEEA() ? EEARegionStatus::InEEA : EEARegionStatus::NotInEEA;
    }
    SharedUtils::ShowMessage_AW("Region Status : " + std::string(Shared::NameOf(Region)));
}

void AW_PrivacyConsent::InitializeConsent() {
    CreateDialogue();
    // Called for its effect on the stored answer, so it must precede the read below. For a new
    // player outside the EEA the seeded kConsentNotGiven becomes kConsentGiven here and
    // HideConsent follows; inside the EEA it stays and the dialogue is shown.
    isConsentRequired();
    if (platform::StoredSettings::GetInt(kConsentKey, 0) == kConsentNotGiven && ConsentDialogue)
        ShowConsent();
    else
        HideConsent();
}

void AW_PrivacyConsent::CreateDialogue() {
    const char* path = ConsentTemplates::PathFor(SharedUtils::GameOrientation);
    // PathFor may give null for an orientation; that is treated like a template that is not found.
    const platform::Template* dialogue = path ? platform::Template::Find(path) : nullptr;
    if (!dialogue) {
        // Nothing else could ever start mediation: go on without asking, and say so.
        SharedUtils::ShowError_AW(std::string("Consent dialogue template '") + (path ? path : "?") +
                                  "' is missing: mediation starts without asking for consent.");
        return;
    }
    platform::GameObject* root = platform::Instantiate(*dialogue, transform());
    ConsentDialogue = root;
    // The full qualification is needed because the member ConsentDialogue hides the type of the
    // same name inside this class.
    _consent =
        root ? root->GetComponent<::VantorInteractive::Adwright::ConsentDialogue>() : nullptr;
    if (!_consent) {
        SharedUtils::ShowError_AW(std::string("Consent dialogue template '") + path +
                                  "' has no ConsentDialogue: mediation starts without asking "
                                  "for consent.");
        return;
    }
    _consent->SetConsentComponent(this);
    // It shares the first start with the reminders question: one of them at a time.
    Shared::ModalCard::Attach(*root);
    // The dialogue stays hidden until ShowConsent activates it, since InitializeConsent has not
    // yet decided whether to ask.
    root->SetActive(false);
}

// Only InEEA leaves the stored answer alone. NotInEEA and Unknown both overwrite it with
// kConsentGiven, whatever was stored before.
bool AW_PrivacyConsent::isConsentRequired() {
    if (Region == EEARegionStatus::InEEA) return true;
    platform::StoredSettings::SetInt(kConsentKey, kConsentGiven);
    return false;
}

void AW_PrivacyConsent::ShowConsent() {
    if (!ConsentDialogue || !_consent) {
        SharedUtils::ShowWarning_AW("Consent dialogue is not available to show.");
        return;
    }
    // Saved only on the first show. A second call while the dialogue is up would otherwise save
    // kConsentTimeScale itself, and HideConsent would then restore that instead of, say, the 1.0
    // the game ran at.
    if (!shown_) timeScaleBeforeConsent_ = platform::Time::TimeScale();
    shown_ = true;
    ConsentDialogue->SetActive(true);
    platform::Time::SetTimeScale(kConsentTimeScale);
}

void AW_PrivacyConsent::HideConsent() {
    if (ConsentDialogue) ConsentDialogue->SetActive(false);
    // Only a dialogue that was up gives the time back, and it gives back what it took: opened
    // from a paused screen, the game stays paused.
    if (shown_) {
        shown_ = false;
        platform::Time::SetTimeScale(timeScaleBeforeConsent_);
    }
    // The time scale is already restored by now, so a missing wrapper skips only the mediation
    // part.
    Adwright* wrapper = Adwright::Instance.Get();
    if (!wrapper) return;
    // Mediation is started at most until the wrapper reports itself initialized, while
    // SetGDPRConsent runs on every hide, including when the dialogue is closed again later.
    if (!wrapper->IsInitialized) wrapper->StartMediation();
    wrapper->SetGDPRConsent();
}

}  // namespace VantorInteractive::Adwright
