/*
 * Registers an empty template object at the analytics path unless one is already there, so
 * repeated calls keep the first registration.
 */
#include "VantorInteractive/Adwright/GameAnalyticsTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace VantorInteractive::Adwright {

void GameAnalyticsTemplate::RegisterIfMissing() {
    if (platform::Template::Find(kPath)) return;
    platform::Template::Register(kPath,
                                 platform::Template("GameAnalytics", [](platform::GameObject&) {}));
}

}  // namespace VantorInteractive::Adwright
