// The brief card's title follows what the card says: a searched room's report is not a
// briefing.

#include "content/BriefTitle.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/SubTaskHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using content::BriefTitle;
using platform::GameObject;

// The cases depend on two zones that differ in their search flag, so both the flag and the
// matching text have to count towards the title.
class BriefTitleTest : public platform::test::WorldTest {
protected:
    SubTaskHandler* Zone(const std::string& report, bool search) {
        auto* zone = GameObject::Create("Zone")->AddComponent<SubTaskHandler>();
        zone->SrchPrsnrTask = search;
        zone->BriefStatement = report;
        return zone;
    }
};

TEST_F(BriefTitleTest, ASearchedRoomsReportIsTitledAsOneAndEverythingElseIsABriefing) {
    const std::string laundry = "Nobody is hiding in the Laundry. Keep looking.";
    SubTaskHandler* searched = Zone(laundry, true);
    // This zone's text is also one of the cases below. A title chosen by matching text alone,
    // without looking at SrchPrsnrTask, would call it a search report and fail there.
    Zone("Take the file to the desk.", false);
    struct Case {
        const char* name;
        std::string text;
        bool zoneHidden;
        const char* title;
    };
    const Case cases[] = {
        {"a room's report", laundry, false, BriefTitle::kSearchReport},
        {"the room hid itself after reporting", laundry, true, BriefTitle::kSearchReport},
        {"a task's orders", "Find the hiding prisoner.", false, BriefTitle::kBriefing},
        {"a zone that is no search zone", "Take the file to the desk.", false,
         BriefTitle::kBriefing},
        {"nothing said yet", "", false, BriefTitle::kBriefing},
    };
    GameObject* card = GameObject::Create("Card");
    auto* title = GameObject::CreateUI("Title", card->transform())->AddComponent<platform::Text>();
    auto* body = GameObject::CreateUI("Body", card->transform())->AddComponent<platform::Text>();
    auto* titling = card->AddComponent<BriefTitle>();
    titling->title = title;
    titling->body = body;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The card goes off before the zone and body change and comes back on after them, so each
        // case starts from a fresh activation. No frame is stepped before the check: the title
        // must already be right when SetActive(true) returns.
        card->SetActive(false);
        searched->gameObject()->SetActive(!c.zoneHidden);
        body->SetText(c.text);
        card->SetActive(true);
        EXPECT_EQ(title->text(), c.title);
    }

    // The zones are kept in a list by type: a destroyed one must leave it.
    GameObject::DestroyImmediate(searched->gameObject());
    // The text is the one that gave kSearchReport in the first case, so only the zone's
    // destruction can account for the different title.
    card->SetActive(false);
    body->SetText(laundry);
    card->SetActive(true);
    EXPECT_EQ(title->text(), BriefTitle::kBriefing) << "the room that reported is gone";
}

}  // namespace
