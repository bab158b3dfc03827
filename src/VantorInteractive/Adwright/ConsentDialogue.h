#pragma once
// The consent dialogue's root component: its buttons accept, close, or open the brand's
// privacy policy or terms of service; accepting and closing report back to the privacy step.
//
// Main thread only.

#include <string_view>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace VantorInteractive::Adwright {

class AW_PrivacyConsent;

class ConsentDialogue : public platform::Component {
public:
    platform::Ref<AW_PrivacyConsent> _Privacy;

    void SetConsentComponent(AW_PrivacyConsent* privacy);
    void AcceptConsentStatus();
    void CloseConsentDialogue();
    void OpenPrivacyURL();
    void OpenTermsofServiceURL();

    // The brand's links; empty for a value that names no brand.
    static std::string_view PrivacyURL(Shared::Brands brand);
    static std::string_view TermsOfServiceURL(Shared::Brands brand);
};

}  // namespace VantorInteractive::Adwright
