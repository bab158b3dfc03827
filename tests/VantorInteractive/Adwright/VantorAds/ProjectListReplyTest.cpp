/*
 * Checks the parser of the project list reply, a text whose first line is JSON with the promoted
 * ids and whose second is JSON with the promo messages. Parse reports an outcome and fills the
 * caller's record only when both lines can be read, so a caller can keep using its old record
 * after a failure.
 */
#include "VantorInteractive/Adwright/VantorAds/ProjectListReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VantorInteractive::VantorAds {
namespace {

using Outcome = ProjectListReply::Outcome;

TEST(ProjectListReplyTest, TheGamesLineGivesTheIdsAndTheSecondTheMessages) {
    ProjectListReply reply;
    ASSERT_EQ(ProjectListReply::Parse("{\"Data\":[{\"Id\":12},{\"Id\":31}]}\n"
                                      "{\"Data\":[{\"Project\":12,\"PromoMessage\":\"Sail on\"},"
                                      "{\"Project\":12,\"PromoMessage\":\"Ferry\"}]}\n"
                                      "ignored third line",
                                      reply),
              Outcome::Read);
    EXPECT_EQ(reply.projects, (std::vector<std::int32_t>{12, 31}));
    ASSERT_EQ(reply.promoTexts.size(), 2u);
    EXPECT_EQ(reply.promoTexts[1].Project, 12);
    EXPECT_EQ(reply.promoTexts[1].PromoMessage, "Ferry");

    // An entry may give its id as "Project" instead of "Id", and an empty message list still
    // counts as a successful read.
    ProjectListReply named;
    ASSERT_EQ(ProjectListReply::Parse("{\"Data\":[{\"Project\":5}]}\n{\"Data\":[]}", named),
              Outcome::Read);
    EXPECT_EQ(named.projects, (std::vector<std::int32_t>{5}));
    EXPECT_TRUE(named.promoTexts.empty());
}

TEST(ProjectListReplyTest, ARefusalAShortOrABrokenReplyLeavesTheRecordAsItWas) {
    const struct {
        const char* what;
        std::string body;
        Outcome outcome;
    } cases[] = {
        {"not synced", "No Promo Message Synced", Outcome::NotSynced},
        {"not synced after good lines",
         "{\"Data\":[{\"Id\":12}]}\n{\"Data\":[]}\nNo Promo Message Synced", Outcome::NotSynced},
        {"one line", "{\"Data\":[{\"Id\":12}]}", Outcome::TooShort},
        {"empty", "", Outcome::TooShort},
        {"broken games line", "{\"Data\":[{\"Id\":12}\n{\"Data\":[]}", Outcome::Unreadable},
        {"broken messages line",
         "{\"Data\":[{\"Id\":12}]}\n{\"Data\":[{\"Project\":", Outcome::Unreadable},
        {"no Data member", "{\"Games\":[{\"Id\":12}]}\n{\"Data\":[]}", Outcome::Unreadable},
        {"id not a number", "{\"Data\":[{\"Id\":\"12\"}]}\n{\"Data\":[]}", Outcome::Unreadable},
        {"empty second line", "{\"Data\":[{\"Id\":12}]}\n", Outcome::Unreadable},
    };
    // The marker text wins even after two good lines. A lone line is TooShort, but with a newline
    // after it there is a second, empty line, and that is Unreadable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectListReply reply;
        // The 99 exposes partial writes: in the broken messages case the first line parses well,
        // and storing its 12 at once would overwrite this value.
        reply.projects = {99};
        EXPECT_EQ(ProjectListReply::Parse(c.body, reply), c.outcome);
        EXPECT_EQ(reply.projects, (std::vector<std::int32_t>{99}));
    }
}

}  // namespace
}  // namespace VantorInteractive::VantorAds
