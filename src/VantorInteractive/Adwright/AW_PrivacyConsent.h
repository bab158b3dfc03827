#pragma once
// The privacy step of the wrapper's start-up: a region lookup and, only in the EEA, the
// consent dialogue, which nearly stops the game until it is answered. Outside the EEA, and
// whenever the region cannot be told, consent is recorded without asking. Hiding the dialogue
// (or not needing it) starts the wrapper's mediation start-up.
//
// The stored setting "ConsentGiven" holds 2 until consent is given and 1 once it is (accepted,
// or recorded because none was needed); a first start finds it absent and stores 2.
//
// The dialogue is made once, when the lookup ends, from the template of the game's
// orientation (ConsentTemplates); afterwards it is only shown and hidden. Without its template
// the reason is logged and mediation starts all the same, without asking.
//
// Lives on the wrapper's object. Main thread only.

#include <string>

#include "VantorInteractive/Adwright/EEARegionStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace VantorInteractive::Adwright {

class ConsentDialogue;

class AW_PrivacyConsent : public platform::Component {
public:
    static constexpr const char* kConsentKey = "ConsentGiven";
    static constexpr int kConsentGiven = 1;
    static constexpr int kConsentNotGiven = 2;
    static constexpr const char* kRegionPath = "/getconfig/pubvendors";
    // The game nearly stops, without stopping, while the dialogue is up.
    static constexpr float kConsentTimeScale = 0.001f;

    platform::Ref<platform::GameObject> ConsentDialogue;
    platform::Ref<::VantorInteractive::Adwright::ConsentDialogue> _consent;
    EEARegionStatus Region = EEARegionStatus::Unknown;

    void InitializePrivacy();
    platform::Routine DetectRegionViaGoogleService();
    void InitializeConsent();
    bool isConsentRequired();
    void ShowConsent();
    void HideConsent();

    bool IsConsentShown() const { return shown_; }

private:
    void CreateDialogue();
    // The region from a lookup reply that arrived.
    void ReadRegion(const std::string& body);

    bool shown_ = false;
    // What the game's time scale was when the dialogue came up (a paused screen keeps its own).
    float timeScaleBeforeConsent_ = 1.0f;
};

}  // namespace VantorInteractive::Adwright
