// Import and every query on both backends: orderings, unset flags, store links per platform,
// the region answer, signatures, a replacing import and a refused one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "RecordText.h"
#include "SampleData.h"
#include "StoreBackends.h"

namespace server {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test runs once for each type in Backends, on a store whose tables exist but hold no
// records, so a test imports whatever data it asks about.
template <typename Backend>
class StoreQueriesTest : public BackendTest<Backend> {
protected:
    void SetUp() override {
        BackendTest<Backend>::SetUp();
        // A fatal failure in the base SetUp leaves only that function. Without this check Migrate
        // could be called on a store that was not set up.
        if (this->HasFatalFailure()) return;
        this->store->Migrate();
    }
};
TYPED_TEST_SUITE(StoreQueriesTest, Backends, BackendNames);

// Everything SampleData holds, as the queries must answer it.
void ExpectSampleAnswers(Store& store) {
    // ASSERT_TRUE leaves only this helper, not the test that called it, so the optional is never
    // read when empty but the caller goes on with its next line.
    std::optional<ProjectRecord> google = store.FindProject(1042, "Google");
    ASSERT_TRUE(google.has_value());
    EXPECT_EQ(Text(*google),
              "1042 Google name=Cellblock Shift signature=sig-1042 brand=Quorlane "
              "category=Simulation link=https://store.example/Google/1042 testAds=true "
              "showAds=false showCrossPromo=true enableLog=false campaignType=3 "
              "campaignOverride=0 inEea=true");

    // Positions are counted per platform: Google holds 0 to 2 and Apple starts again at 0.
    EXPECT_THAT(Texts(store.Placements(1042, "Google")),
                ElementsAre("1042 Google #0 MainMenu Both use=1",
                            "1042 Google #1 LevelComplete CrossPromo use=1",
                            "1042 Google #2 LevelFailed Network use=0"));
    EXPECT_THAT(Texts(store.Placements(1042, "Apple")),
                ElementsAre("1042 Apple #0 PauseScreen Network use=1"));
    // The rows are ordered by platform name. The timers 45.25 and 30.5 are exact in binary
    // floating point, so their printed text is stable.
    EXPECT_THAT(Texts(store.Banners(1042)),
                ElementsAre("1042 Apple size=1 position=1 timer=45.25",
                            "1042 Google size=4 position=2 timer=30.5"));
    // Apple comes before Google, but the keys within Google are not alphabetical: ISKey stands
    // before GAGameKey. A query that sorted by key would fail here.
    EXPECT_THAT(Texts(store.AdIds(1042)),
                ElementsAre("1042 Apple ISKey=is-1042-apple", "1042 Google ISKey=is-1042",
                            "1042 Google GAGameKey=ga-1042", "1042 Google GASecretKey=gs-1042"));
    // The order is that of the promotions, not of the ids, which is why 2002 comes before 2001.
    EXPECT_THAT(store.PromotedGames(1042), ElementsAre(2002, 2001));
    // The texts follow the order of the ids passed in, then the position within a project: {2002,
    // 2001} gives 2002 #0, then 2001 #0 and 2001 #1.
    EXPECT_THAT(Texts(store.PromoTexts({2002, 2001})),
                ElementsAre("2002 #0 Keep the night quiet", "2001 #0 Yard Run: a new season",
                            "2001 #1 Run the yard"));
    // Creatives also keep the order of the ids asked for. Asked with 2001 first, as in the Amazon
    // check further down, Yard Run comes before Night Watch.
    EXPECT_THAT(
        Texts(store.Creatives({2002, 2001}, "Google")),
        ElementsAre("Night Watch 2002 type=4 2002/trailer.webm "
                    "link=https://store.example/Google/2002",
                    "Yard Run 2001 type=1 2001/icon.png link=https://store.example/Google/2001",
                    "Yard Run 2001 type=2 2001/interstitial.png "
                    "link=https://store.example/Google/2001"));
    EXPECT_TRUE(store.IsKnownSignature("sig-2001"));
}

// The expected answers live in one function so that the same checks serve the importing store, a
// second store on its database, and the state after a refused or repeated import.
TYPED_TEST(StoreQueriesTest, AnImportAnswersEveryQueryInTheOrdersGiven) {
    this->store->Import(SampleData());
    ExpectSampleAnswers(*this->store);
    // Another store on the same database (another process) reads the same.
    ExpectSampleAnswers(*this->OpenAnother());
}

TYPED_TEST(StoreQueriesTest, WhatIsNotStoredIsAnsweredEmpty) {
    // Empty tables are a normal state: the lookup gives nullopt and the region answer is false.
    // Missing tables are different and raise StoreError, as the last test shows.
    EXPECT_FALSE(this->store->FindProject(1042, "Google").has_value()) << "before any import";
    EXPECT_FALSE(this->store->RegionInEea(std::nullopt)) << "before any import";

    this->store->Import(SampleData());
    // Both halves of the key must match. Project 1042 is stored, but not for Amazon, and 9999 is
    // not stored at all.
    EXPECT_FALSE(this->store->FindProject(1042, "Amazon").has_value());
    EXPECT_FALSE(this->store->FindProject(9999, "Google").has_value());
    EXPECT_FALSE(this->store->FindProject(1042, "google").has_value()) << "names are exact";
    // A stored project without placements answers with an empty list, the same as an unknown
    // project would.
    EXPECT_THAT(this->store->Placements(2001, "Google"), IsEmpty());
    EXPECT_THAT(this->store->Banners(2002), IsEmpty());
    EXPECT_THAT(this->store->AdIds(9999), IsEmpty());
    EXPECT_THAT(this->store->PromotedGames(2001), IsEmpty());
    // An empty id list is a valid question with an empty answer, neither an error nor a request
    // for the whole table.
    EXPECT_THAT(this->store->PromoTexts({}), IsEmpty());
    // 1042 is stored but has no promo texts, and 9999 is not stored. Neither adds a row or raises
    // an error.
    EXPECT_THAT(this->store->PromoTexts({1042, 9999}), IsEmpty());
    EXPECT_THAT(this->store->Creatives({}, "Google"), IsEmpty());
    EXPECT_THAT(this->store->Creatives({1042, 9999}, "Google"), IsEmpty());
}

TYPED_TEST(StoreQueriesTest, UnsetFlagsComeBackUnsetAndFalseFlagsFalse) {
    this->store->Import(SampleData());
    std::optional<ProjectRecord> apple = this->store->FindProject(1042, "Apple");
    ASSERT_TRUE(apple.has_value());
    // Unset must survive the trip through the database as nullopt. A column read back as false or
    // 0 would fail these checks.
    EXPECT_FALSE(apple->testAds.has_value());
    EXPECT_FALSE(apple->showAds.has_value());
    EXPECT_FALSE(apple->showCrossPromo.has_value());
    EXPECT_FALSE(apple->enableLog.has_value());
    EXPECT_FALSE(apple->campaignType.has_value());
    EXPECT_FALSE(apple->campaignOverride.has_value());

    std::optional<ProjectRecord> google = this->store->FindProject(1042, "Google");
    ASSERT_TRUE(google.has_value());
    // Comparing with an optional that holds false fails for nullopt as well as for true, so a
    // stored false cannot be confused with unset. The same holds for the 0 below.
    EXPECT_EQ(google->showAds, std::optional<bool>(false));
    EXPECT_EQ(google->campaignOverride, std::optional<std::int32_t>(0));

    // This project leaves its region unset, which is the case where RegionInEea falls back to the
    // server's answer.
    std::optional<ProjectRecord> yard = this->store->FindProject(2001, "Google");
    ASSERT_TRUE(yard.has_value());
    EXPECT_FALSE(yard->inEea.has_value());
}

TYPED_TEST(StoreQueriesTest, CreativesCarryTheStoreLinkOfThePlatformAskedAbout) {
    this->store->Import(SampleData());
    // 2001 has no Amazon record: its creatives are listed with an empty link.
    EXPECT_THAT(Texts(this->store->Creatives({2001, 2002}, "Amazon")),
                ElementsAre("Yard Run 2001 type=1 2001/icon.png link=",
                            "Yard Run 2001 type=2 2001/interstitial.png link=",
                            "Night Watch 2002 type=4 2002/trailer.webm "
                            "link=https://store.example/Amazon/2002"));
    // Night Watch has links for Google and Amazon but none for Apple, so the link must stay empty
    // and not be borrowed from another platform.
    EXPECT_THAT(Texts(this->store->Creatives({2002}, "Apple")),
                ElementsAre("Night Watch 2002 type=4 2002/trailer.webm link="));
}

TYPED_TEST(StoreQueriesTest, TheRegionAnswerIsTheProjectsOwnElseTheServers) {
    // The cases come in pairs, one for each server answer. Equal results in a pair mean that the
    // project's own setting wins: 2002 stays false when the server says true. Different results
    // mean that the server's answer is used.
    struct Case {
        bool serverAnswer;
        std::optional<std::int32_t> project;
        bool expected;
    };
    const Case cases[] = {
        {false, std::nullopt, false}, {true, std::nullopt, true},
        {false, 1042, true},          {true, 1042, true},   // its own: true
        {false, 2002, false},         {true, 2002, false},  // its own: false
        {false, 2001, false},         {true, 2001, true},   // none of its own
        {false, 9999, false},         {true, 9999, true},   // not stored
    };
    // The server's answer is part of the imported data set, so each value needs its own import,
    // which replaces the one before.
    for (bool serverAnswer : {false, true}) {
        this->store->Import(SampleData(serverAnswer));
        for (const Case& c : cases) {
            // Only the cases written for the answer now in the database apply.
            if (c.serverAnswer != serverAnswer) continue;
            EXPECT_EQ(this->store->RegionInEea(c.project), c.expected)
                << "server answer " << serverAnswer << ", project "
                << (c.project ? std::to_string(*c.project) : "none");
        }
    }
}

TYPED_TEST(StoreQueriesTest, OnlyAStoredSignatureIsKnown) {
    this->store->Import(SampleData());
    EXPECT_TRUE(this->store->IsKnownSignature("sig-1042"));
    EXPECT_TRUE(this->store->IsKnownSignature("sig-2002"));
    // These are near misses of sig-1042: empty, a prefix, one character short, one too many,
    // another letter case and a leading space. Only the whole, exact text may match.
    for (std::string_view unknown : {"", "sig-", "sig-104", "sig-10422", "SIG-1042", " sig-1042"}) {
        EXPECT_FALSE(this->store->IsKnownSignature(unknown)) << '"' << unknown << '"';
    }
}

TYPED_TEST(StoreQueriesTest, ASecondImportReplacesTheFirstEntirely) {
    // The first set answers false for the region, so a server answer left over from it would
    // differ from the true expected below.
    this->store->Import(SampleData(/*regionInEea=*/false));
    this->store->Import(OtherData());

    // Banners, ad ids and promotions are asked for separately, since rows left behind there would
    // not show in FindProject.
    for (std::int32_t gone : {1042, 2001, 2002}) {
        EXPECT_FALSE(this->store->FindProject(gone, "Google").has_value()) << gone;
        EXPECT_THAT(this->store->Banners(gone), IsEmpty()) << gone;
        EXPECT_THAT(this->store->AdIds(gone), IsEmpty()) << gone;
        EXPECT_THAT(this->store->PromotedGames(gone), IsEmpty()) << gone;
    }
    EXPECT_THAT(this->store->Placements(1042, "Google"), IsEmpty());
    EXPECT_THAT(this->store->PromoTexts({2001, 2002}), IsEmpty());
    EXPECT_THAT(this->store->Creatives({2001, 2002}, "Google"), IsEmpty());
    EXPECT_FALSE(this->store->IsKnownSignature("sig-1042"));
    EXPECT_TRUE(this->store->RegionInEea(1042)) << "the new server answer, no leftover override";

    // The new set must be present, not just the old one gone, so a record of several kinds is read
    // back for 3001.
    std::optional<ProjectRecord> harbour = this->store->FindProject(3001, "UDP");
    ASSERT_TRUE(harbour.has_value());
    EXPECT_EQ(harbour->name, "Harbour Lights");
    EXPECT_EQ(harbour->enableLog, std::optional<bool>(true));
    EXPECT_THAT(Texts(this->store->Placements(3001, "UDP")),
                ElementsAre("3001 UDP #0 LoadingScreen CrossPromo use=1"));
    EXPECT_THAT(Texts(this->store->AdIds(3001)), ElementsAre("3001 UDP FPGameId=fp-3001"));
    EXPECT_THAT(Texts(this->store->Creatives({3001}, "UDP")),
                ElementsAre("Harbour Lights 3001 type=7 3001/video.mp4 "
                            "link=https://store.example/UDP/3001"));

    // And back: nothing of OtherData stays either.
    this->store->Import(SampleData());
    // ExpectSampleAnswers asks only about the sample's own projects and would not notice a
    // leftover 3001.
    EXPECT_FALSE(this->store->FindProject(3001, "UDP").has_value());
    ExpectSampleAnswers(*this->store);
}

TYPED_TEST(StoreQueriesTest, ARefusedImportLeavesThePreviousData) {
    // Each case makes one change to an otherwise valid set. The lambdas capture nothing, so they
    // convert to the plain function pointer.
    struct Case {
        const char* what;
        void (*spoil)(DataSet&);
    };
    const Case cases[] = {
        {"a placement of a platform the project has no record on",
         [](DataSet& d) {
             d.placements.push_back({2001, "Apple", 0, "MainMenu", "Both", 1});
         }},
        {"a promotion of a project not in the set",
         [](DataSet& d) {
             d.promotions.push_back({1042, 7777, 2});
         }},
        {"a creative of a project not in the set",
         [](DataSet& d) {
             d.creatives.push_back({7777, 0, 1, "7777/icon.png"});
         }},
        {"two records of one project and platform",
         [](DataSet& d) { d.projects.push_back(d.projects.front()); }},
        {"two records at one position",
         [](DataSet& d) {
             // Position 0 of project 2001 is already taken by "Yard Run: a new season", so this
             // second text clashes with it.
             d.promoTexts.push_back({2001, 0, "again"});
         }},
        {"a project whose platforms disagree on its name",
         [](DataSet& d) { d.projects[1].name = "Cellblock Shift II"; }},
        {"a text with a NUL byte",
         [](DataSet& d) { d.promoTexts[0].message = std::string("a\0b", 3); }},
        {"a text that is not UTF-8", [](DataSet& d) { d.adIds[0].adKey = "\xC3\x28"; }},
        {"an ad timer that is not a number",
         [](DataSet& d) { d.banners[0].adTimer = std::numeric_limits<double>::quiet_NaN(); }},
    };
    // Imported once, before the loop: each refused import must leave exactly this data, which is
    // also the starting point of the next case.
    this->store->Import(SampleData());
    for (const Case& c : cases) {
        // Both sets are built anew in each pass, so the damage done by one case does not reach the
        // next.
        DataSet spoilt = OtherData();
        DataSet sample = SampleData();
        // The extra project 3001 is a marker: if part of a refused import were kept, it could be
        // found afterwards. It is added at the end so that projects[0] and projects[1], which the
        // cases touch, remain the sample's own.
        sample.projects.insert(sample.projects.end(), spoilt.projects.begin(),
                               spoilt.projects.end());
        c.spoil(sample);
        EXPECT_THROW(this->store->Import(sample), StoreError) << c.what;
        ExpectSampleAnswers(*this->store);
        EXPECT_FALSE(this->store->FindProject(3001, "UDP").has_value()) << c.what;
    }
}

TYPED_TEST(StoreQueriesTest, TextsComeBackByteForByte) {
    DataSet data = OtherData();
    // The name mixes both kinds of quote with multi-byte characters, and the signature below is
    // SQL text. Both must be stored as plain data.
    data.projects[0].name = "O'Brien's \"Harbour\" — 港の灯り ✓";
    data.projects[0].signature = "s'; DROP TABLE projects; --";
    // The special characters follow 1000 plain ones, so a cut-off text, a dropped backslash or a
    // doubled quote folded into one would all show in the comparison.
    data.promoTexts[0].message = std::string(1000, 'x') + "\\ % _ '' \"\"";
    this->store->Import(data);

    std::optional<ProjectRecord> harbour = this->store->FindProject(3001, "UDP");
    ASSERT_TRUE(harbour.has_value());
    EXPECT_EQ(harbour->name, data.projects[0].name);
    EXPECT_EQ(harbour->signature, data.projects[0].signature);
    // The same text must also work as a lookup value, not just come back when read.
    EXPECT_TRUE(this->store->IsKnownSignature("s'; DROP TABLE projects; --"));
    EXPECT_THAT(Texts(this->store->PromoTexts({3001})),
                ElementsAre("3001 #0 " + data.promoTexts[0].message));
}

TYPED_TEST(StoreQueriesTest, AnUnmigratedDatabaseAnswersWithStoreErrors) {
    // The fixture migrated its database; a store on a new one has no tables.
    TypeParam other;
    // Checked before Open, so a backend that reports a problem fails here and shows its message.
    ASSERT_EQ(other.Problem(), "");
    std::unique_ptr<Store> fresh = other.Open();
    // Missing tables raise StoreError for reads and for the import alike, so they cannot be
    // mistaken for a record that is not stored.
    EXPECT_THROW(fresh->FindProject(1042, "Google"), StoreError);
    EXPECT_THROW(fresh->Import(SampleData()), StoreError);
    EXPECT_THROW(fresh->PromoTexts({1042}), StoreError);
    // Ping needs no tables and therefore succeeds before any migration.
    EXPECT_NO_THROW(fresh->Ping());
}

}  // namespace
}  // namespace server
