#pragma once
// A trigger zone inside the receive and search tasks.
//
// Receive task: the new prisoner ("Enemy") arriving shows the objects of ItemsToOn (his file
// and belongings on the desk), once. Search task: the zone remembers the hiding prisoner
// entering it; when the guard ("Player") enters, the zone is searched: with the prisoner in
// it the search is complete, otherwise the zone shows its message behind a briefing and its
// highlight goes. The flags are set once and never cleared.

#include <string>
#include <vector>

#include "gameplay/SearchPrisonerTaskController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

class SubTaskHandler : public platform::Component {
public:
    bool RcvPrsnrTask = false;
    bool SrchPrsnrTask = false;
    bool TurnObjOnn = false;
    std::string BriefStatement;
    std::vector<platform::Ref<platform::GameObject>> ItemsToOn;
    platform::Ref<SearchPrisonerTaskController> SrchPrsnrCntrlRef;
    platform::Ref<platform::GameObject> ParentRef;
    bool PrisonerDetected = false;
    bool PlayerDetected = false;

    // Listed by type, so the briefing that asks which zone sent a report need not sweep the
    // world for the zones.
    SubTaskHandler();
    ~SubTaskHandler() override;

    void OnTriggerEnter(platform::Collider& other) override;
    void PrisonerFound();
};
