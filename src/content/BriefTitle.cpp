#include "content/BriefTitle.h"

#include "gameplay/SubTaskHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace content {

void BriefTitle::OnEnable() {
    if (title && body) title->SetText(TitleFor(body->text()));
}

const char* BriefTitle::TitleFor(const std::string& text) {
    if (text.empty()) return kBriefing;
    // Inactive zones too: the zone that raised the report may hide itself in the same call.
    const platform::World& world = platform::World::Instance();
    for (const SubTaskHandler* zone : platform::TypeRegistry<SubTaskHandler>::All())
        if (zone->SrchPrsnrTask && zone->BriefStatement == text &&
            world.IsInLoadedScene(*zone->gameObject()))
            return kSearchReport;
    return kBriefing;
}

}  // namespace content
