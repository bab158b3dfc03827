// Consent and mediation start-up against the real kit-server program on 127.0.0.1: the region
// lookup, the dialogue by region and stored answer, the mediation-data request and what the
// wrapper does with each kind of reply, and the server sync starting the wrapper.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdwrightFixture.h"
#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/ConsentDialogue.h"
#include "VantorInteractive/Adwright/ConsentTemplates.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/io/StoredSettings.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "server/support/KitServerProcess.h"
#include "support/SpawnRecorder.h"
#include "support/TempFolder.h"

namespace VantorInteractive::Adwright::test {
namespace {

using nlohmann::json;
using Tamber::Settings::TMBServerSettings;
using Tamber::Settings::TMBSettings;

// The signature Serve gives the project unless told otherwise. Tests that need a refusal pass a
// different one, so the served project no longer matches what the game sends.
constexpr const char* kSignature = "QvLmTrWbXeNcYkHsPdGaJuZoRiFtMlBnVcEqKwSx";
// Settings key of the player's answer: the cases below expect 1 after accepting and 2 after
// closing.
constexpr const char* kConsent = "ConsentGiven";

// A platform entry of project 1042; `ids` and `banner` become its mediation data.
json PlatformEntry(const std::string& name, json ids = nullptr, json banner = nullptr) {
    // A null argument leaves its field out of the entry altogether, so the data file can describe
    // a platform with banner values but no ids, or with neither.
    json entry = {{"StoreLink", "https://store.example/cellblock-shift/" + name}};
    if (!ids.is_null()) entry["AdIds"] = std::move(ids);
    if (!banner.is_null()) entry["Banner"] = std::move(banner);
    return entry;
}

json GoogleWithKey(const std::string& key = "server-key") {
    return {{"Google",
             PlatformEntry(
                 "Google",
                 {{"ISKey", key}, {"GAGameKey", "server-game"}, {"GASecretKey", "server-secret"}},
                 {{"BannerSize", 1}, {"BannerPosition", 1}, {"AdTimer", 30}})}};
}

// A test first calls Serve, then sets any stored answer or asset key, and only then starts the
// wrapper, because start-up reads them. From there it steps the game until a flag or a log line
// shows how far start-up has come.
class ConsentServerTest : public AdwrightTest {
protected:
    void SetUp() override {
        AdwrightTest::SetUp();
        // Serve writes its data for project 1042, so a game with any other id would fail later for
        // an unrelated reason. A failed assertion here keeps the test body from running.
        TMBSettings::OverrideSharedData();
        ASSERT_EQ(Shared::SharedUtils::ProjectID, 1042);
    }

    // Imports a data file of one project into a fresh database and serves it; the game is
    // pointed at it for the kit server and the region lookup alike.
    void Serve(bool inEea, json platforms, const std::string& signature = kSignature) {
        // The assertions in this method only return from the method itself, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        const json project = {{"ProjectId", 1042},        {"Name", "Cellblock Shift"},
                              {"Signature", signature},   {"Brand", "Quorlane"},
                              {"Category", "Simulation"}, {"Platforms", std::move(platforms)}};
        // The explicit json::array keeps Projects a list even though it holds a single project.
        const json data = {{"Region", {{"InEEA", inEea}}}, {"Projects", json::array({project})}};
        const std::filesystem::path file = folder_ / "data.json";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the import reads it.
        std::ofstream(file) << data.dump(2);
        const std::string db = "sqlite:" + (folder_ / "kit.db").string();
        // The import is a run of its own that has to finish with exit code 0 before the server
        // below opens the same database. Its output is printed on failure.
        KitServerProcess::Outcome imported =
            KitServerProcess::Run(KIT_SERVER_PROGRAM, {"--db", db, "--import", file.string()});
        ASSERT_EQ(imported.exitCode, 0) << imported.standardOutput << imported.standardError;
        // Port 0 lets the system pick a free port, so the address is only known once the server
        // runs and is read back through Port().
        server_ = std::make_unique<KitServerProcess>(
            KIT_SERVER_PROGRAM,
            std::vector<std::string>{"--db", db, "--port", "0", "--rate-limit", "0"});
        ASSERT_EQ(TMBServerSettings::PointAt("http://127.0.0.1:" + std::to_string(server_->Port())),
                  "");
    }

    // The wrapper as the session makes it, with its start-up begun.
    Adwright* StartWrapper() {
        // The session comes first because it copies the project's values into the settings; the
        // wrapper is fetched and started after that.
        Tamber::Generic::GameManager::Instance();
        Adwright* wrapper = Adwright::Instance.Get();
        // ASSERT_NE needs a void function and this one returns the wrapper, so a null is recorded
        // as a failure and then guarded against by hand.
        EXPECT_NE(wrapper, nullptr);
        if (wrapper) wrapper->Initialize();
        return wrapper;
    }
    // Until mediation start-up has run (with or without a key), at most a minute.
    bool UntilMediationRan() {
        return StepUntil([&] { return AW("Mediation key is empty") + MediationStarts() > 0; },
                         60.0);
    }
    // Counts fetches by their log line, which lets a test show that none went out while the
    // dialogue was open, or that a repeated call did not cause another.
    int MediationStarts() const { return Lines("Pursewell: Fetching mediation data"); }
    bool UntilDialogueDecided(Adwright* wrapper) {
        return StepUntil(
            [&] {
                // _Privacy is empty until start-up has begun, so it is checked before the region
                // is read. The path test looks for the dialogue right after this wait without
                // another step, so the region and the dialogue must be settled in the same step.
                return wrapper->_Privacy && wrapper->_Privacy->Region != EEARegionStatus::Unknown;
            },
            60.0);
    }
    // Used as a wait condition from the first step on, when the wrapper, its privacy part or the
    // dialogue may not exist yet. Each of them is checked in turn, and a missing one counts as not
    // shown.
    static bool DialogueShown() {
        Adwright* wrapper = Adwright::Instance.Get();
        return wrapper && wrapper->_Privacy && wrapper->_Privacy->ConsentDialogue &&
               wrapper->_Privacy->ConsentDialogue->activeSelf();
    }
    // The default of -1 is neither of the stored answers, so an absent key can be told from a
    // given one.
    static int Stored() { return platform::StoredSettings::GetInt(kConsent, -1); }

    platform::TempFolder folder_;
    // Declared after the folder so that it is destroyed first: the server is gone before the
    // folder that holds its database.
    std::unique_ptr<KitServerProcess> server_;
};

// ---- The dialogue by region and stored answer ----

enum class Answer { None, Accept, Close };

// The first three fields after the name set up the start and the click, the rest are what must
// come out, except that answer is only used when dialogue is true.
struct ConsentCase {
    const char* name;
    bool inEea;
    int storedBefore;  // -1: absent
    bool dialogue;
    Answer answer;
    bool consent;
    int storedAfter;
};

class ConsentPathTest : public ConsentServerTest,
                        public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentPathTest, TheRegionAndTheStoredAnswerDecideTheDialogueAndTheConsent) {
    const ConsentCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Serve(c.inEea, GoogleWithKey()));
    // For -1 nothing is written, because a stored -1 would be a present key and not a first start.
    // It has to happen before the wrapper starts and reads the key.
    if (c.storedBefore >= 0) platform::StoredSettings::SetInt(kConsent, c.storedBefore);
    Adwright* wrapper = StartWrapper();
    ASSERT_TRUE(UntilDialogueDecided(wrapper));
    EXPECT_EQ(AW(std::string("Region Status : ") + (c.inEea ? "InEEA" : "NotInEEA")), 1);

    if (c.dialogue) {
        ASSERT_TRUE(DialogueShown());
        EXPECT_FLOAT_EQ(platform::Time::TimeScale(), AW_PrivacyConsent::kConsentTimeScale);
        // Nothing is asked of the network while the question is open.
        StepRealSeconds(2.0);
        EXPECT_EQ(MediationStarts(), 0);
        EXPECT_FALSE(platform::AdNetwork::IsInitialised());
        // The not-given value is already stored while the question is open, even if the key was
        // absent at the start, so a player who quits without answering has not consented.
        EXPECT_EQ(Stored(), AW_PrivacyConsent::kConsentNotGiven);
        // The click goes through the laid-out screen, so it needs a size first. The dialogue must
        // be gone straight after the click, with no step in between.
        platform::Canvas::SetScreenSize(1280, 720);
        ASSERT_TRUE(platform::UiQuery::Click(c.answer == Answer::Accept ? "Accept" : "Close"));
        EXPECT_FALSE(DialogueShown());
    } else {
        EXPECT_FALSE(DialogueShown());
    }
    // Checked on both paths: a dialogue that was shown has to give back full speed, and one that
    // was not shown must never have slowed the game.
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    EXPECT_EQ(MediationStarts(), 1);
    EXPECT_EQ(wrapper->ConsentGiven, c.consent);
    EXPECT_EQ(platform::AdNetwork::Consent(), c.consent);
    EXPECT_EQ(Stored(), c.storedAfter);
}

// In the EEA only a stored 1 skips the dialogue; an absent answer or a 2 asks again. Outside it
// the dialogue stays away and consent is recorded, even over an earlier refusal: a stored 2 with
// inEea false ends as consent true and a stored 1. The lambda turns each name into a test name, so
// the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Regions, ConsentPathTest,
    ::testing::Values(
        ConsentCase{"FirstStartInTheEeaAccepted", true, -1, true, Answer::Accept, true, 1},
        ConsentCase{"FirstStartInTheEeaClosed", true, -1, true, Answer::Close, false, 2},
        ConsentCase{"InTheEeaAskedBeforeAndClosed", true, 2, true, Answer::Close, false, 2},
        ConsentCase{"InTheEeaAcceptedBefore", true, 1, false, Answer::None, true, 1},
        ConsentCase{"FirstStartOutsideTheEea", false, -1, false, Answer::None, true, 1},
        ConsentCase{"OutsideTheEeaClosedBefore", false, 2, false, Answer::None, true, 1}),
    [](const ::testing::TestParamInfo<ConsentCase>& param) { return param.param.name; });

TEST_F(ConsentServerTest, WithNoNetworkConsentIsRecordedAfterOneLogLine) {
    // The socket is opened to obtain a local address and closed again, so that nothing listens
    // there and both the region lookup and the mediation request fail.
    Tamber::Controllers::test::LoopbackSocket closed;
    ASSERT_EQ(TMBServerSettings::PointAt(closed.Url()), "");
    closed.Close();
    // With no server to supply a key, this is the only one start-up can use, and without a key
    // IsInitialized would stay false and the wait below would run out.
    AWSettings::Instance().MEDKEY_Google = "asset-key";
    Adwright* wrapper = StartWrapper();
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    // Together the two counts show that the error line is the only region line: no InEEA or
    // NotInEEA result follows it.
    EXPECT_EQ(Lines("Region Status"), 1);
    EXPECT_EQ(AW("Region Status : Validate EEA region status via Google service error: "), 1);
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(Stored(), 1);
    // The mediation request failed too: the asset's key, with consent.
    EXPECT_EQ(platform::AdNetwork::AppKey(), "asset-key");
    EXPECT_EQ(platform::AdNetwork::Consent(), true);
}

// ---- Reopening the dialogue later ----

TEST_F(ConsentServerTest, AcceptingFromTheMenuLaterUpdatesConsentWithoutASecondStart) {
    ASSERT_NO_FATAL_FAILURE(Serve(true, GoogleWithKey()));
    // An earlier refusal in the EEA brings the dialogue back at start-up. It is closed again
    // below, so the run begins initialized but without consent.
    platform::StoredSettings::SetInt(kConsent, 2);
    Adwright* wrapper = StartWrapper();
    ASSERT_TRUE(StepUntil([] { return DialogueShown(); }, 60.0));
    wrapper->_Privacy->_consent->CloseConsentDialogue();
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    EXPECT_FALSE(wrapper->ConsentGiven);

    // From a paused screen: the dialogue gives back the paused scale, not full speed.
    platform::Time::SetTimeScale(0.01f);
    wrapper->ShowConsentDialogue();
    EXPECT_TRUE(DialogueShown());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), AW_PrivacyConsent::kConsentTimeScale);
    wrapper->_Privacy->_consent->AcceptConsentStatus();
    EXPECT_FALSE(DialogueShown());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.01f);
    EXPECT_TRUE(wrapper->ConsentGiven);
    EXPECT_EQ(Stored(), 1);
    // Gives a second start time to reach the log before the counts are compared with 1.
    StepRealSeconds(2.0);
    EXPECT_EQ(AW("Initializing Mediation!"), 1);
    EXPECT_EQ(MediationStarts(), 1);
    // The network heard the answer of the start; it is not told again during the run.
    EXPECT_EQ(platform::AdNetwork::Consent(), false);
}

TEST_F(ConsentServerTest, AfterAStartWithoutAKeyHidingTheDialogueAsksTheServerAgain) {
    // Banner values but no ids: the reply leaves every key empty.
    ASSERT_NO_FATAL_FAILURE(Serve(
        false,
        {{"Google", PlatformEntry("Google", nullptr,
                                  {{"BannerSize", 4}, {"BannerPosition", 2}, {"AdTimer", 20}})}}));
    Adwright* wrapper = StartWrapper();
    // IsInitialized stays false without a key, so the log line is the only sign that this start
    // has ended.
    ASSERT_TRUE(StepUntil([&] { return AW("Mediation key is empty") > 0; }, 60.0));
    EXPECT_FALSE(wrapper->IsInitialized);

    // Because the wrapper is not initialized, hiding the dialogue begins a new request. No step
    // runs between these four calls, so the second hide comes while the first request is still
    // out. The expected total is two: one from the start and one from here.
    wrapper->ShowConsentDialogue();
    wrapper->HideConsentDialogue();
    // Hidden twice while the request is out: still one request.
    wrapper->ShowConsentDialogue();
    wrapper->HideConsentDialogue();
    ASSERT_TRUE(StepUntil([&] { return AW("Mediation key is empty") == 2; }, 60.0));
    EXPECT_EQ(MediationStarts(), 2);
}

// ---- The templates ----

TEST_F(ConsentServerTest, WithoutItsTemplateTheLogSaysWhyAndMediationStartsWithoutConsent) {
    ASSERT_NO_FATAL_FAILURE(Serve(true, GoogleWithKey()));
    Tamber::Generic::GameManager::Instance();
    // The steps of StartWrapper are written out here so that the template can be removed after the
    // session exists and before start-up looks for it.
    platform::Template::Unregister(ConsentTemplates::kLandscapePath);
    Adwright* wrapper = Adwright::Instance.Get();
    wrapper->Initialize();
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    EXPECT_EQ(AW("Consent dialogue template 'VantorInteractive/Adwright/Consent-Dialogue "
                 "(Landscape)' is missing"),
              1);
    // In the EEA with no stored answer the dialogue would have asked. Since nobody could reply,
    // mediation goes on with consent false, and the time scale is left alone because no dialogue
    // would ever restore it.
    EXPECT_FALSE(wrapper->ConsentGiven);
    EXPECT_EQ(platform::AdNetwork::Consent(), false);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);

    // The menu's privacy button then has nothing to show, and the game keeps its pace.
    wrapper->ShowConsentDialogue();
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(AW("Consent dialogue is not available to show."), 1);
}

// The size serves both as the screen and as the expected reference resolution of the canvas, so
// each layout is checked at the size it was drawn for.
struct OrientationCase {
    Shared::Orientation orientation;
    int width;
    int height;
};

class ConsentLayoutTest : public ConsentServerTest,
                          public ::testing::WithParamInterface<OrientationCase> {};

// Every control and text lies on the screen, the controls apart from one another, and each
// button answers a click where the player sees it.
TEST_P(ConsentLayoutTest, TheOrientationsDialogueFitsItsScreenAndItsButtonsWork) {
    const OrientationCase& c = GetParam();
    // The session copies the project's values in first; the build's come on top.
    Tamber::Generic::GameManager::Instance();
    Shared::SharedUtils::GameOrientation = c.orientation;
    // Serve names Quorlane in the project record, but the links expected below are those of this
    // brand, so the buttons follow the setting.
    AWSettings::Instance().Brand = Shared::Brands::Tarnwick;
    ASSERT_NO_FATAL_FAILURE(Serve(true, GoogleWithKey()));
    platform::Canvas::SetScreenSize(c.width, c.height);
    // Made before any click, because the commands of the two link buttons are read back from it.
    support::SpawnRecorder spawns;
    Adwright* wrapper = StartWrapper();
    ASSERT_TRUE(StepUntil([] { return DialogueShown(); }, 60.0));

    platform::GameObject* root = wrapper->_Privacy->ConsentDialogue.Get();
    // The instance carries its template's name with a suffix, for example "Consent-Dialogue
    // (Landscape)(Clone)", which shows that the template of the right orientation was used.
    EXPECT_EQ(root->name(),
              "Consent-Dialogue (" + std::string(Shared::NameOf(c.orientation)) + ")(Clone)");
    const auto* canvas = root->GetComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->referenceResolution(),
              glm::vec2(static_cast<float>(c.width), static_cast<float>(c.height)));

    const platform::Rect screen{0.0f, 0.0f, static_cast<float>(c.width),
                                static_cast<float>(c.height)};
    // Touching an edge still counts as inside. The far edges can be compared with width and height
    // alone because the screen starts at 0, 0.
    auto inside = [&](const platform::Rect& r) {
        return r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.width &&
               r.y + r.height <= screen.height;
    };
    std::vector<platform::Rect> buttons;
    for (platform::Button* button : root->GetComponentsInChildren<platform::Button>()) {
        platform::Rect r = button->rectTransform()->WorldRect();
        EXPECT_TRUE(inside(r)) << button->name();
        // Each button is compared with those before it, which covers every pair once. The
        // comparisons are strict, so neighbours that share an edge pass: with one ending at x 100
        // and the next starting at 100, 100 < 100 is false.
        for (const platform::Rect& other : buttons)
            EXPECT_FALSE(r.x < other.x + other.width && other.x < r.x + r.width &&
                         r.y < other.y + other.height && other.y < r.y + r.height)
                << button->name() << " overlaps another button";
        buttons.push_back(r);
    }
    // Also keeps the loop above from passing because it found no buttons.
    EXPECT_EQ(buttons.size(), 4u);
    for (platform::Text* text : root->GetComponentsInChildren<platform::Text>()) {
        const auto* rect = text->gameObject()->GetComponent<platform::RectTransform>();
        EXPECT_TRUE(inside(rect->WorldRect())) << text->gameObject()->name();
    }

    // Both links are opened before accepting, since the dialogue has to stay open after them and
    // accepting closes it.
    ASSERT_TRUE(platform::UiQuery::Click("Privacy Policy"));
    ASSERT_TRUE(platform::UiQuery::Click("Terms of Service"));
    EXPECT_EQ(spawns.Commands(),
              (std::vector<std::vector<std::string>>{
                  {"xdg-open", "https://www.tarnwick-games.example/privacy-policy"},
                  {"xdg-open", "https://www.tarnwick-games.example/terms-of-service"}}));
    EXPECT_TRUE(DialogueShown());
    ASSERT_TRUE(platform::UiQuery::Click("Accept"));
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(Stored(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, ConsentLayoutTest,
    ::testing::Values(OrientationCase{Shared::Orientation::Landscape, 1280, 720},
                      OrientationCase{Shared::Orientation::Portrait, 720, 1280}));

// ---- The mediation-data request ----

TEST_F(ConsentServerTest, TheServersIdsBannerAndTimerReplaceTheAssetsAndReachTheSdks) {
    // The key is served with a space on either side and expected without them, both in the wrapper
    // and in the network.
    ASSERT_NO_FATAL_FAILURE(Serve(false, GoogleWithKey(" server-key ")));
    // Differs from the served key, so the checks show which of the two won.
    AWSettings::Instance().MEDKEY_Google = "asset-key";
    Adwright* wrapper = StartWrapper();
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    EXPECT_EQ(AW("Mediation data fetched from server !"), 1);
    EXPECT_EQ(wrapper->MED_KEY, "server-key");
    EXPECT_EQ(platform::AdNetwork::AppKey(), "server-key");
    EXPECT_FLOAT_EQ(wrapper->adTimer, 30.0f);

    // Three seconds of game time later: the banner of the server's size and place, and the
    // analytics SDK with the server's keys.
    ASSERT_TRUE(StepUntil([&] { return wrapper->isBannerLoaded; }, 60.0));
    // The data file holds BannerSize 1 and BannerPosition 1, which must arrive as LARGE and TOP.
    EXPECT_EQ(platform::AdNetwork::Banner().size, platform::AdBannerSize::LARGE);
    EXPECT_EQ(platform::AdNetwork::Banner().position, platform::AdBannerPosition::TOP);
    EXPECT_TRUE(platform::Analytics::IsStarted());
    EXPECT_EQ(platform::Analytics::GameKey(), "server-game");
}

TEST_F(ConsentServerTest, ARefusedRequestIsLoggedAndStartUpGoesOnWithTheAssetsKey) {
    // The project is served under another signature, so the request is answered with a refusal;
    // the server itself is reachable.
    ASSERT_NO_FATAL_FAILURE(
        Serve(false, GoogleWithKey(), "AnotherSignatureOfTheRightLength123456"));
    AWSettings::Instance().MEDKEY_Google = "asset-key";
    Adwright* wrapper = StartWrapper();
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    EXPECT_EQ(AW("Invalid project or signature mismatch"), 1);
    EXPECT_EQ(platform::AdNetwork::AppKey(), "asset-key");
}

class NoDataTest : public ConsentServerTest,
                   public ::testing::WithParamInterface<Shared::Platforms> {};

TEST_P(NoDataTest, NoDataStillInitializesWithTheAssetsGoogleKey) {
    const std::string name(Shared::NameOf(GetParam()));
    // The platform is known to the server, but its entry has neither ids nor banner values, which
    // is the reply for no data.
    ASSERT_NO_FATAL_FAILURE(Serve(false, {{name, PlatformEntry(name)}}));
    Tamber::Generic::GameManager::Instance();
    // Set after the session exists, because the session copies the project's values in and would
    // overwrite it.
    AWSettings::Instance().Platform = GetParam();
    AWSettings::Instance().MEDKEY_Google = "asset-google";
    // Different from the Google key, so the last check can tell that the Google one is used even
    // when the platform is Amazon.
    AWSettings::Instance().MEDKEY_Amazon = "asset-amazon";
    Adwright* wrapper = StartWrapper();
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    EXPECT_EQ(AW("Mediation data is not available on the server for this project!"), 1);
    EXPECT_EQ(platform::AdNetwork::AppKey(), "asset-google");
}

INSTANTIATE_TEST_SUITE_P(Stores, NoDataTest,
                         ::testing::Values(Shared::Platforms::UDP, Shared::Platforms::Amazon));

// ---- The server sync starts the wrapper ----

TEST_F(ConsentServerTest, TheServerSyncStartsTheWrapperOnlyWithTheProjectRecord) {
    ASSERT_NO_FATAL_FAILURE(Serve(false, GoogleWithKey()));
    Tamber::Generic::GameManager::Instance();
    Adwright* wrapper = Adwright::Instance.Get();
    // The test never calls Initialize itself, so an initialized wrapper can only be the work of
    // the sync. The wrapper is fetched beforehand so that the sync finds an instance.
    AddInitializer();
    ASSERT_TRUE(StepUntil([&] { return wrapper->IsInitialized; }, 60.0));
    EXPECT_TRUE(wrapper->_Privacy);
    EXPECT_EQ(TMB("Adwright Instance Not Initialized !"), 0);
}

TEST_F(ConsentServerTest, ARefusedProjectRecordLeavesTheWrapperUnstarted) {
    ASSERT_NO_FATAL_FAILURE(
        Serve(false, GoogleWithKey(), "AnotherSignatureOfTheRightLength123456"));
    Tamber::Generic::GameManager::Instance();
    Adwright* wrapper = Adwright::Instance.Get();
    AddInitializer();
    ASSERT_TRUE(StepUntil([&] { return TMB("Project record not synced") > 0; }, 60.0));
    // The extra second would let a wrongly started wrapper show itself. An empty _Privacy proves
    // that start-up never began, as start-up is what fills it.
    StepRealSeconds(1.0);
    EXPECT_FALSE(wrapper->_Privacy);
}

}  // namespace
}  // namespace VantorInteractive::Adwright::test
