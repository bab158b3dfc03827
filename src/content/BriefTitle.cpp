#include "content/BriefTitle.h"

#include "gameplay/SubTaskHandler.h"
#include "platform/core/GameObject.h"

namespace content {

void BriefTitle::OnEnable() {
    if (title && body) title->SetText(TitleFor(body->text()));
}

const char* BriefTitle::TitleFor(const std::string& text) {
    // Inactive zones too: the zone that raised the report may hide itself in the same call.
    for (const SubTaskHandler* zone : platform::GameObject::FindObjectsOfType<SubTaskHandler>(true))
        if (zone->SrchPrsnrTask && !text.empty() && zone->BriefStatement == text)
            return kSearchReport;
    return kBriefing;
}

}  // namespace content
