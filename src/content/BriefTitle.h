#pragma once
// The title over the brief card. The card shows the day's and each task's orders, and also
// what a searched room turned out to hold; a room's report under "Briefing" reads as a new
// order, so the title follows what the card says each time it opens.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace content {

class BriefTitle : public platform::Component {
public:
    static constexpr const char* kBriefing = "Briefing";
    static constexpr const char* kSearchReport = "Search report";

    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> body;

    void OnEnable() override;

    // The title for a card saying `text`: a search zone's own report, or a briefing.
    static const char* TitleFor(const std::string& text);
};

}  // namespace content
