// The player selection on a stand-in screen: three characters (always open, open from level
// 5, bought for 500 coins), their models, three attribute bars and the paging, purchase, play
// and back buttons, clicked through the pointer path.

#include "VantorInteractive/Tamber/TMB_PlayerSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/TMB_SFXController.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"
#include "support/StartedAdwright.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using Generic::GameManager;
using Generic::GameMode;
using Generic::ItemPurchaseTypes;
using Generic::PlayerData;
using Generic::SaveData;
using Generic::Scenes;
using platform::GameObject;
using platform::UiBuilder;
using platform::UiQuery;
using Settings::TMBSettings;

// The defaults describe an open character: no purchase type, price 0 and level 0. PlayerObject is
// left unset here, because Build creates the models each time the scene loads.
PlayerAttributes Character(std::string name, std::string info, std::vector<std::int32_t> attributes,
                           ItemPurchaseTypes type = ItemPurchaseTypes::None, int price = 0,
                           int level = 0) {
    PlayerAttributes player;
    player.PlayerName = std::move(name);
    player.PlayerInfo = std::move(info);
    player.Attributes = std::move(attributes);
    player.PurchaseType = type;
    player.VirtualItemPrice = price;
    player.LevelRequired = level;
    return player;
}

// One character per kind of lock, each with as many attributes as Build makes bars. The attributes
// read as percentages: Rookie's third value, 30, is expected as a fill of 0.3.
std::vector<PlayerAttributes> ThreeCharacters() {
    return {
        Character("Rookie", "", {10, 20, 30}),
        Character("Veteran", "Reach level 5", {40, 50, 60}, ItemPurchaseTypes::LevelBased, 0, 5),
        Character("Chief", "Buy the chief", {70, 80, 90}, ItemPurchaseTypes::VirtualItem, 500)};
}

// Each test sets the save and session first, then calls Open, which loads a scene assembled by
// Build and runs one frame. After that it clicks buttons by name, or calls the screen directly
// where a button would be disabled.
class PlayerSelectionTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Has to come before the lines below, since Save() dereferences SaveData::Instance without
        // a check.
        GameManager::Instance().InitializeGame();  // the save record, fresh
        // Level 3 is below the Veteran's 5, and 400 coins are 100 short of the Chief's price, so
        // both start out locked unless a test raises these values.
        Save().Level = 3;
        Save().Coins = 400;
        // Empty scenes are enough here: Play and Back need somewhere to go, and the tests look at
        // nothing but the name of the scene that opened.
        for (const char* name : kOtherScenes)
            platform::SceneManager::RegisterScene(name, [](platform::Scene) {});
        // Build runs during the load, not here, so it picks up whatever players_ holds at that
        // moment. The callback captures the fixture, which is why TearDown unregisters it.
        platform::SceneManager::RegisterScene("PlayerSelection",
                                              [this](platform::Scene) { Build(); });
        platform::SceneManager::activeSceneChanged().Connect(
            [this](platform::Scene, platform::Scene to) { scenesOpened_.push_back(to.name()); });
        // Registration comes first because the result of Find is dereferenced on the next line.
        // The purchase test later reads the clip and playing state from this audio player.
        TMB_SFXController::RegisterTemplate();
        platform::Instantiate(*platform::Template::Find(TMB_SFXController::kTemplatePath));
    }
    void TearDown() override {
        for (const char* name : kOtherScenes) platform::SceneManager::UnregisterScene(name);
        platform::SceneManager::UnregisterScene("PlayerSelection");
        platform::NativeAlert::Reset();
        KitTest::TearDown();
    }

    static SaveData& Save() { return *SaveData::Instance; }

    // The list is stored before the load because Build reads it from players_. The load itself
    // makes PlayerSelection the active scene, so the record is cleared afterwards and holds just
    // what the test causes. The final Step lets the screen start; until then it is created but has
    // not filled in its labels. A failed assertion here leaves Open, not the calling test.
    void Open(std::vector<PlayerAttributes> players = ThreeCharacters()) {
        players_ = std::move(players);
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow("PlayerSelection"));
        scenesOpened_.clear();
        Step();
    }

    void Build() {
        GameObject* canvas = GameObject::Create("Canvas");
        UiBuilder::MakeCanvas(*canvas, platform::Canvas::kLandscape, 0);
        UiBuilder ui(canvas->transform());
        Selection_UI face;
        face.PlayerName = ui.AddLabel("Name", {.position = {0, 300}}, "");
        GameObject* info = ui.AddNode("Info", {.position = {0, 240}});
        face.PlayerInfoObject = info;
        face.PlayerInfoText = UiBuilder(info->transform()).AddLabel("InfoText", {}, "");
        face.CoinsAmount = ui.AddLabel("Coins", {.position = {400, 300}}, "");
        // This button gets no listener in Build, unlike the paging, play and back buttons. The
        // tests' clicks on it still reach the purchase, so the screen connects it itself.
        face.PurchaseButton_Virtual = ui.AddButton("Purchase", {.position = {0, -200}}, "Buy");
        face.PurchaseAmount_Virtual = ui.AddLabel("Amount", {.position = {0, -260}}, "");
        // One bar per attribute, stacked downwards at heights 100, 60 and 20. A character whose
        // attribute count differs from these three triggers the mismatch report.
        for (int k = 0; k < 3; ++k) {
            platform::Image* bar =
                ui.AddPanel("Bar" + std::to_string(k), {.position = {400, 100.0f - 40 * k}}, {});
            bar->SetType(platform::ImageType::Filled);
            face.AtrributeFillBars.emplace_back(bar);
        }
        face.PlayLevel = ui.AddButton("Play", {.position = {500, -300}}, "Play");
        face.NextPlayer = ui.AddButton("Next", {.position = {300, 0}}, ">");
        face.PreviousPlayer = ui.AddButton("Previous", {.position = {-300, 0}}, "<");
        platform::Button* back = ui.AddButton("Back", {.position = {-500, -300}}, "Back");
        // The models go into the fixture's own list before it is copied to the screen, so both
        // refer to the same objects and a test can check through players_ which model is active.
        for (std::size_t i = 0; i < players_.size(); ++i)
            players_[i].PlayerObject = GameObject::Create("Model" + std::to_string(i + 1));

        auto* screen = GameObject::Create("Screen")->AddComponent<TMB_PlayerSelection>();
        // The fields are assigned after AddComponent has created the component but before the
        // first frame, so they are in place when the screen starts.
        screen->SelectionUI = face;
        screen->Players = players_;
        face.NextPlayer->onClick().AddListener(screen, &TMB_PlayerSelection::SelectNext);
        face.PreviousPlayer->onClick().AddListener(screen, &TMB_PlayerSelection::SelectPrevious);
        face.PlayLevel->onClick().AddListener(screen, &TMB_PlayerSelection::NextButton);
        back->onClick().AddListener(screen, &TMB_PlayerSelection::BackButton);
    }

    // Looked up afresh on each call, because every Open builds another screen and a reference kept
    // from an earlier one would be stale. It needs a loaded selection scene, as the result is
    // dereferenced unchecked.
    static TMB_PlayerSelection& Screen() {
        return *GameObject::FindObjectOfType<TMB_PlayerSelection>();
    }
    static const Selection_UI& Face() { return Screen().SelectionUI; }
    static bool Shown(const platform::Ref<GameObject>& object) { return object->activeSelf(); }
    static bool PurchaseShown() {
        return Face().PurchaseButton_Virtual->gameObject()->activeSelf();
    }
    static bool Playable() { return Face().PlayLevel->interactable(); }
    // Besides comparing the text, this answers the alert with button 0, its single "Ok", so that
    // the next alert can be examined in turn. With no alert up, it fails and returns before
    // dereferencing the pointer.
    static void ExpectAlert(const std::string& title, const std::string& message) {
        const platform::AlertDialog* alert = platform::NativeAlert::Current();
        ASSERT_NE(alert, nullptr) << title;
        EXPECT_EQ(alert->title, title);
        EXPECT_EQ(alert->message, message);
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"Ok"});
        platform::NativeAlert::Answer(0);
    }
    // The save file as the next run would read it.
    static SaveData SavedFile() {
        // The live record is set aside and a default one put in its place, so the values read come
        // from the file and not from memory. The copy is taken before the live record returns,
        // since that assignment destroys the temporary one. The live object itself is the same
        // afterwards.
        auto live = std::move(SaveData::Instance);
        SaveData::Instance = std::make_unique<SaveData>();
        Generic::TMB_SaveSystem::LoadProgress();
        SaveData read = *SaveData::Instance;
        SaveData::Instance = std::move(live);
        return read;
    }
    // 300 frames at 60 a second are 5 seconds of game time, enough for the fade to end and the
    // next scene to open.
    void StepThroughFade() { Step(300); }

    static constexpr const char* kOtherScenes[] = {"MainMenu", "LevelSelection", "GamePlay",
                                                   "LoadingScreen"};
    // Kept in the fixture because the scene callback takes no list of its own; after Open the
    // entries also carry their models.
    std::vector<PlayerAttributes> players_;
    std::vector<std::string> scenesOpened_;
};

TEST_F(PlayerSelectionTest, ThreeCharactersLockedByLevelAndByCoins) {
    Open();
    EXPECT_EQ(Face().PlayerName->text(), "Rookie");
    EXPECT_EQ(Face().CoinsAmount->text(), "400");
    EXPECT_TRUE(Playable());
    EXPECT_FALSE(Shown(Face().PlayerInfoObject));
    EXPECT_FALSE(PurchaseShown());

    ASSERT_TRUE(UiQuery::Click("Next"));
    EXPECT_EQ(Face().PlayerName->text(), "Veteran");
    EXPECT_TRUE(Shown(Face().PlayerInfoObject));
    EXPECT_EQ(Face().PlayerInfoText->text(), "Reach level 5");
    EXPECT_FALSE(PurchaseShown()) << "a level-based character cannot be bought";
    EXPECT_FALSE(Playable());

    ASSERT_TRUE(UiQuery::Click("Next"));
    EXPECT_EQ(Face().PlayerName->text(), "Chief");
    EXPECT_EQ(Face().PlayerInfoText->text(), "Buy the chief");
    ASSERT_TRUE(PurchaseShown());
    EXPECT_EQ(Face().PurchaseAmount_Virtual->text(), "500");
    EXPECT_FALSE(Playable());

    // At 400 coins the click is accepted but the purchase refused, so coins, entry and play button
    // must all stay as they were.
    ASSERT_TRUE(UiQuery::Click("Purchase"));
    ExpectAlert("Purchase Failed", "You need 500 coins to buy this item.");
    EXPECT_EQ(Save().Coins, 400);
    EXPECT_FALSE(Save().PlayersData.at(2).isUnlocked);
    EXPECT_FALSE(Playable());

    // Changed in memory behind the screen's back. The purchase then takes 600 - 500 = 100, and the
    // coin label must follow without a separate refresh.
    Save().Coins = 600;
    TMB_SFXController& audio = *TMB_SFXController::Instance;
    ASSERT_TRUE(UiQuery::Click("Purchase"));
    ExpectAlert("Player Unlocked", "You have unlocked Chief.");
    EXPECT_EQ(Save().Coins, 100);
    EXPECT_EQ(Face().CoinsAmount->text(), "100");
    EXPECT_EQ(audio.SFXAudioSource->clip(), audio.VirtualItemPurchase);
    EXPECT_TRUE(audio.SFXAudioSource->isPlaying());
    EXPECT_TRUE(Playable());
    EXPECT_FALSE(PurchaseShown());
    EXPECT_FALSE(Shown(Face().PlayerInfoObject));

    const SaveData file = SavedFile();
    EXPECT_EQ(file.Coins, 100) << "the purchase is in the file at once";
    // Index 2 is the one bought; the Veteran's entry at index 1 stays closed, so the purchase
    // opened nothing else.
    EXPECT_EQ(file.PlayersData,
              (std::vector<PlayerData>{PlayerData(true), PlayerData(false), PlayerData(true)}));
}

TEST_F(PlayerSelectionTest, AFailedPurchaseStillRewritesTheFileAndChangesNothing) {
    Open();
    Screen().currentPlayer = 2;
    // Setting currentPlayer alone does not redraw anything, so the refresh is called by hand.
    Screen().GetPlayerInfo();
    Save().Level = 9;  // in memory only, until the purchase saves
    Screen().PurchasePlayer(ItemPurchaseTypes::VirtualItem);
    platform::NativeAlert::Answer(0);
    const SaveData file = SavedFile();
    // Level 9 was set after the screen opened, so finding it in the file proves that the refused
    // purchase saved as well.
    EXPECT_EQ(file.Level, 9);
    EXPECT_EQ(file.Coins, 400);
    EXPECT_FALSE(file.PlayersData.at(2).isUnlocked);
}

TEST_F(PlayerSelectionTest, AnOpenCharacterIsNeverChargedAgain) {
    Open();
    // Enough for two purchases, so a second charge would leave 200. The expected 700 shows that
    // the open entry, not a lack of coins, stopped the second call.
    Save().Coins = 1200;
    Screen().currentPlayer = 2;
    Screen().PurchasePlayer(ItemPurchaseTypes::VirtualItem);
    platform::NativeAlert::Answer(0);
    Screen().PurchasePlayer(ItemPurchaseTypes::VirtualItem);
    EXPECT_EQ(Save().Coins, 700);
    // The second call raises no alert either; the first one's was answered above.
    EXPECT_EQ(platform::NativeAlert::Pending(), 0u);
}

// Previous is enabled when the index is above 0, and Next when it is below the count minus 1. With
// a single character both are off.
TEST_F(PlayerSelectionTest, PagingStopsAtBothEnds) {
    const struct {
        std::size_t characters;
        int startAt;
        bool previous;
        bool next;
    } cases[] = {
        {3, 0, false, true}, {3, 1, true, true}, {3, 2, true, false}, {1, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.characters << " characters, at " << c.startAt);
        std::vector<PlayerAttributes> players = ThreeCharacters();
        players.resize(c.characters);
        Open(players);
        for (int i = 0; i < c.startAt; ++i) ASSERT_TRUE(UiQuery::Click("Next"));
        EXPECT_EQ(Face().PreviousPlayer->interactable(), c.previous);
        EXPECT_EQ(Face().NextPlayer->interactable(), c.next);
        // Reads players_ and not the local list, since the models were created in the fixture's
        // copy.
        for (std::size_t i = 0; i < c.characters; ++i)
            EXPECT_EQ(players_[i].PlayerObject->activeSelf(), static_cast<int>(i) == c.startAt)
                << "only the shown character's model is out";
    }
    // Asked to page past the ends anyway (a key, say), the screen stays where it is.
    Open();
    // Called directly, because at an end the button is disabled and a click would not test the
    // method's own limit.
    Screen().SelectPrevious();
    EXPECT_EQ(Screen().currentPlayer, 0);
    Screen().currentPlayer = 2;
    Screen().SelectNext();
    EXPECT_EQ(Screen().currentPlayer, 2);
}

TEST_F(PlayerSelectionTest, WithoutThePlayerLockEveryCharacterPlays) {
    // Set before Open so the first refresh already sees it. Level 3 and 400 coins would otherwise
    // lock the second and third characters.
    TMBSettings::Instance().LockPlayers = false;
    Open();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Playable());
        EXPECT_FALSE(PurchaseShown());
        EXPECT_FALSE(Shown(Face().PlayerInfoObject));
        if (i < 2) {
            ASSERT_TRUE(UiQuery::Click("Next"));
        }
    }
}

// An empty list is padded to three with its first entry open. An existing first entry keeps its
// value, even when closed, and five entries stay five though there are three characters.
TEST_F(PlayerSelectionTest, TheSaveGainsOneEntryPerCharacterAndNeverShrinks) {
    const struct {
        std::vector<PlayerData> before;
        std::vector<PlayerData> after;
    } cases[] = {
        {{}, {PlayerData(true), PlayerData(false), PlayerData(false)}},
        {{PlayerData(false)}, {PlayerData(false), PlayerData(false), PlayerData(false)}},
        {{PlayerData(true), PlayerData(false), PlayerData(true), PlayerData(true),
          PlayerData(false)},
         {PlayerData(true), PlayerData(false), PlayerData(true), PlayerData(true),
          PlayerData(false)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.size());
        Save().PlayersData = c.before;
        // A deliberately wrong count: the 3 expected below can then come from nowhere but the
        // screen's own list.
        TMBSettings::Instance().TotalPlayers = 7;
        Open();
        EXPECT_EQ(Save().PlayersData, c.after);
        EXPECT_EQ(SavedFile().PlayersData, c.after);
        EXPECT_EQ(TMBSettings::GetTotalPlayers(), 3);
    }
}

TEST_F(PlayerSelectionTest, ABarCountThatDoesNotMatchIsReportedAndTheRestRefreshes) {
    std::vector<PlayerAttributes> players = ThreeCharacters();
    // Two values against three bars, on the second character, so the screen opens normally and the
    // mismatch appears on paging.
    players[1].Attributes = {40, 50};
    Open(players);
    EXPECT_FLOAT_EQ(Face().AtrributeFillBars[2]->fillAmount(), 0.3f);
    platform::ScopedLogCapture log;
    ASSERT_TRUE(UiQuery::Click("Next"));
    // The message counts characters from 1, so index 1 is reported as # 2.
    EXPECT_TRUE(log->Contains(
        "Quanitity of UI attribute fillbars and Player # 2 atrributes do not match !"));
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 1);
    // The 0.3 is still Rookie's third value, 30; the refresh skips the bars but goes on to the
    // name and the lock.
    EXPECT_FLOAT_EQ(Face().AtrributeFillBars[2]->fillAmount(), 0.3f) << "the bars are left";
    EXPECT_EQ(Face().PlayerName->text(), "Veteran");
    EXPECT_FALSE(Playable());
}

TEST_F(PlayerSelectionTest, PlayHandsTheCharacterOnThroughTheLoadingScreenOnce) {
    // Exactly the level the Veteran requires, which is enough to open it.
    Save().Level = 5;
    GameManager::Instance().CurrentPlayer = 3;
    Open();
    EXPECT_EQ(Face().PlayerName->text(), "Rookie") << "the screen opens on the first character";
    ASSERT_TRUE(UiQuery::Click("Next"));
    ASSERT_TRUE(UiQuery::Click("Play"));
    // A second Play and a Back during the fade must both be ignored; otherwise another scene would
    // show up in the record.
    Screen().NextButton();
    Screen().BackButton();
    StepThroughFade();
    const GameManager& session = GameManager::Instance();
    // The session counts characters from 1, so the screen's index 1 is handed on as 2.
    EXPECT_EQ(session.CurrentPlayer, 2);
    EXPECT_EQ(session.SessionStartScene, Scenes::PlayerSelection);
    // The game scene is left as the target for the loading screen, which is the one scene this
    // screen opens itself.
    EXPECT_EQ(session.NextSceneToLoad, Scenes::GamePlay);
    EXPECT_EQ(scenesOpened_, std::vector<std::string>{"LoadingScreen"});
}

TEST_F(PlayerSelectionTest, ALockedCharacterCannotBePlayedFromAnywhere) {
    Open();
    Screen().currentPlayer = 1;
    Screen().GetPlayerInfo();
    // Bypasses the disabled play button, so the method's own lock check is what refuses.
    Screen().NextButton();
    // Waits out a whole fade, so a load that had been started by mistake would have shown itself
    // by now.
    StepThroughFade();
    EXPECT_TRUE(scenesOpened_.empty());
    EXPECT_FALSE(Screen().StartLoadNextScene);
    // Playing index 1 would have handed over 2.
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
}

TEST_F(PlayerSelectionTest, BackReturnsByTheGameMode) {
    const struct {
        GameMode mode;
        const char* opens;
    } cases[] = {{GameMode::LevelMode, "LevelSelection"}, {GameMode::SurvivalMode, "MainMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        GameManager::Instance().CurrentGameMode = c.mode;
        Open();
        ASSERT_TRUE(UiQuery::Click("Back"));
        // Rookie is open, so no lock holds this call back; it has no effect because Back has
        // already begun to leave.
        Screen().NextButton();
        StepThroughFade();
        EXPECT_EQ(scenesOpened_, std::vector<std::string>{c.opens});
    }
}

// The screen asks for its placement as soon as it is made, so a ready interstitial covers it
// from its first frame, and reports itself to the analytics once it starts.
TEST_F(PlayerSelectionTest, CreationAsksItsPlacementAndTheStartReportsTheScene) {
    VantorInteractive::Adwright::Adwright* wrapper = support::StartAdwright();
    wrapper->RequestInterstitial();
    // Gives the requested interstitial one second of unscaled time to become ready before the
    // scene is created.
    const double ready = platform::Time::UnscaledTimeAsDouble() + 1.0;
    while (platform::Time::UnscaledTimeAsDouble() < ready) Step();
    ASSERT_TRUE(platform::AdNetwork::IsInterstitialReady());
    platform::ScopedLogCapture log;

    // Open is not used here because it also steps a frame, and the checks below need the moment
    // between creation and start.
    players_ = ThreeCharacters();
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow("PlayerSelection"));
    EXPECT_TRUE(
        log->Contains(support::ShowAdvertisementLine(Shared::PlacementNames::PlayerSelection)));
    ASSERT_NE(platform::AdNetwork::ShownAd(), nullptr);
    EXPECT_TRUE(support::QueuedProgressions().empty()) << "not started yet";
    Step();
    EXPECT_EQ(support::QueuedProgressions(), std::vector<std::string>{"Start:PlayerSelection"});
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Controllers
