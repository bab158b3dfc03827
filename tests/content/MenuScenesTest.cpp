// The shipped level and player selection scenes, clicked as a player clicks them, and the way
// from them into the prison: the chosen day and guard are the ones on duty.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/TMB_LevelSelection.h"
#include "VantorInteractive/Tamber/TMB_PlayerSelection.h"
#include "content/GamePlayScene.h"
#include "content/GuardRoster.h"
#include "content/LevelSelectionScene.h"
#include "content/LockMark.h"
#include "content/PlayerSelectionScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/character/Health.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/SceneManager.h"
#include "platform/render/WorldShape.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace {

using platform::GameObject;
using platform::UiQuery;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameMode;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::Scenes;

// Fails by exception rather than by ASSERT, since gtest's ASSERT macros need a function that
// returns void. Helpers that return a reference can then be used inside an expression, and a
// missing object ends the test instead of being dereferenced as null.
template <class T>
T& Must(T* object) {
    if (!object) throw std::logic_error("missing scene piece");
    return *object;
}

// Stands in for the loading screen: opens the scene the session names, as the real one does
// once its bar is full.
class StandInLoader : public platform::Component {
public:
    // The session's enum value is turned into its name and used as the scene's name, so the two
    // spellings must match: Scenes::GamePlay opens the scene registered as "GamePlay".
    void Start() override {
        platform::SceneManager::LoadScene(std::string(
            VantorInteractive::Shared::NameOf(GameManager::Instance().NextSceneToLoad)));
    }
};

class MenuScenesTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        content::SetGamePlayLaunch({});
        content::RegisterLevelSelectionScene();
        content::RegisterPlayerSelectionScene();
        content::RegisterGamePlayScene();
        platform::SceneManager::RegisterScene("MainMenu", [](platform::Scene) {});
        platform::SceneManager::RegisterScene("LoadingScreen", [](platform::Scene) {
            GameObject::Create("Loader")->AddComponent<StandInLoader>();
        });
        // Keeps the name of each scene that becomes active, in order, so a test can check the
        // whole route and not just where it ended.
        platform::SceneManager::activeSceneChanged().Connect(
            [this](platform::Scene, platform::Scene to) { opened_.push_back(to.name()); });
        GameManager::Instance().InitializeGame();
    }
    void TearDown() override {
        for (const char* name : {"MainMenu", "LoadingScreen", content::kLevelSelectionScene,
                                 content::kPlayerSelectionScene, content::kGamePlayScene})
            platform::SceneManager::UnregisterScene(name);
        // The purchase test ends with its alert still up.
        platform::NativeAlert::Reset();
        KitTest::TearDown();
    }

    // Dereferences without a check, so the save must exist before a test body calls this.
    static SaveData& Save() { return *SaveData::Instance; }
    // Goes straight to a scene without the menus before it. The record is cleared after the load,
    // so opened_ holds only scenes reached from here on, and the one frame lets the new scene's
    // components start before anything is clicked. A failed ASSERT here returns from this helper
    // only; the calling test carries on.
    void Open(const char* scene) {
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(scene));
        opened_.clear();
        Step();
    }
    // Steps until `scene` is the active one, at most ten seconds of frames, and then until
    // the fade has uncovered it.
    bool StepUntilIn(const std::string& scene) {
        for (int i = 0; i < 600 && platform::SceneManager::GetActiveScene().name() != scene; ++i)
            Step();
        Step(120);
        // The name is read again after the extra frames, so running out of time and moving on to
        // another scene both give false.
        return platform::SceneManager::GetActiveScene().name() == scene;
    }
    // A missing object or one without a text yields a readable placeholder instead of a crash, so
    // the failed comparison names what was not found.
    static std::string TextOf(const char* name) {
        GameObject* object = GameObject::Find(name);
        auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "<no text " + std::string(name) + ">";
    }
    static platform::Button& Named(const char* name) { return Must(UiQuery::FindButton(name)); }
    // False for a button with no lock mark, a mark with no padlock, or a padlock that is hidden;
    // true only when one is there and active.
    static bool Padlocked(const char* day) {
        auto* mark = Named(day).GetComponent<content::LockMark>();
        return mark && mark->padlock && mark->padlock->activeSelf();
    }

    std::vector<std::string> opened_;
};

TEST_F(MenuScenesTest, TheDaysOpenAsTheSaveReachesThem) {
    // Set before the scene opens, so that the buttons are set up from this level. With 3 saved,
    // days 1 to 3 take clicks and days 4 to 10 are padlocked.
    Save().Level = 3;
    Open(content::kLevelSelectionScene);
    for (int day = 1; day <= 10; ++day) {
        const std::string name = std::to_string(day);
        SCOPED_TRACE(name);
        EXPECT_EQ(Named(name.c_str()).interactable(), day <= 3);
        EXPECT_EQ(Padlocked(name.c_str()), day > 3) << "a locked day shows its padlock";
    }
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
    // rfind from position 0 is a prefix test. The space after the number matters: "Day 1" alone
    // would also match day 10.
    EXPECT_EQ(TextOf("LevelInfoText").rfind("Day 3 ", 0), 0u) << TextOf("LevelInfoText");
    // The same pointer is used after the next click, so the highlight has to be moved under the
    // chosen day's button, not made anew.
    GameObject* frame = GameObject::Find("LevelHighlight");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parent()->name(), "3");

    ASSERT_TRUE(UiQuery::Click("2"));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_EQ(frame->parent()->name(), "2");
    EXPECT_EQ(TextOf("LevelInfoText").rfind("Day 2 ", 0), 0u) << TextOf("LevelInfoText");
    EXPECT_FALSE(UiQuery::Click("4"));
    EXPECT_NE(Named("BackButton").GetComponent<platform::BackButton>(), nullptr);
}

TEST_F(MenuScenesTest, BackFromTheDaysGoesToTheMainMenu) {
    Open(content::kLevelSelectionScene);
    ASSERT_TRUE(UiQuery::Click("BackButton"));
    EXPECT_TRUE(StepUntilIn("MainMenu"));
}

// Walks the roster in order: the first guard is free to play, the second waits for day 5, the
// third is bought. Paging on must work from a locked guard, and 600 coins must cover the third
// one's price. The amounts are worked out from the roster, so a new price within that limit keeps
// the test valid.
TEST_F(MenuScenesTest, TheRosterUnlocksByDayAndByCoins) {
    Save().Coins = 600;
    Open(content::kPlayerSelectionScene);
    const auto& roster = content::GuardRoster();
    EXPECT_EQ(TextOf("PlayerNameText"), roster[0].name);
    EXPECT_EQ(TextOf("CoinsAmountText"), "600");
    EXPECT_TRUE(Named("PlayButton").interactable());

    ASSERT_TRUE(UiQuery::Click("NextPlayerButton"));
    EXPECT_EQ(TextOf("PlayerNameText"), roster[1].name);
    EXPECT_EQ(TextOf("PlayerInfoText"), roster[1].lockedInfo);
    EXPECT_FALSE(Named("PlayButton").interactable()) << "day 5 is not reached yet";

    ASSERT_TRUE(UiQuery::Click("NextPlayerButton"));
    EXPECT_EQ(TextOf("PlayerNameText"), roster[2].name);
    EXPECT_EQ(TextOf("PurchaseAmount"), std::to_string(roster[2].price));
    ASSERT_TRUE(UiQuery::Click("PurchaseButton"));
    ASSERT_NE(platform::NativeAlert::Current(), nullptr);
    EXPECT_EQ(platform::NativeAlert::Current()->message,
              "You have unlocked " + roster[2].name + ".");
    EXPECT_EQ(TextOf("CoinsAmountText"), std::to_string(600 - roster[2].price));
    EXPECT_TRUE(Named("PlayButton").interactable());
    // The third guard is the last, so there is nothing to page on to.
    EXPECT_FALSE(Named("NextPlayerButton").interactable());
}

// The mode is set before the scene opens, so it is in place however early the back button's target
// is settled.
TEST_F(MenuScenesTest, BackFromTheRosterInSurvivalGoesToTheMainMenu) {
    GameManager::Instance().CurrentGameMode = GameMode::SurvivalMode;
    Open(content::kPlayerSelectionScene);
    ASSERT_TRUE(UiQuery::Click("BackButton"));
    EXPECT_TRUE(StepUntilIn("MainMenu"));
}

// The save stands at 6 while day 5 is picked, so a prison that opened on the saved day instead of
// the chosen one would fail. Reaching day 5 also unlocks the second guard, which lets Play take
// the click.
TEST_F(MenuScenesTest, TheChosenDayAndGuardGoOnDuty) {
    Save().Level = 6;
    Open(content::kLevelSelectionScene);
    ASSERT_TRUE(UiQuery::Click("5"));
    ASSERT_TRUE(UiQuery::Click("ContinueButton"));
    ASSERT_TRUE(StepUntilIn(content::kPlayerSelectionScene));
    // A reference to the live session, so the checks after the later clicks see its new values.
    const GameManager& session = GameManager::Instance();
    EXPECT_EQ(session.SessionStartScene, Scenes::LevelSelection);
    EXPECT_EQ(session.CurrentLevel, 5);

    ASSERT_TRUE(UiQuery::Click("NextPlayerButton"));
    ASSERT_TRUE(UiQuery::Click("PlayButton"));
    ASSERT_TRUE(StepUntilIn(content::kGamePlayScene));
    EXPECT_EQ(opened_, (std::vector<std::string>{"PlayerSelection", "LoadingScreen", "GamePlay"}));
    EXPECT_EQ(session.SessionStartScene, Scenes::PlayerSelection);
    EXPECT_EQ(session.NextSceneToLoad, Scenes::GamePlay);
    // The session counts guards from 1 and the roster from 0: player 2 is "Guard 2" and roster
    // entry 1.
    EXPECT_EQ(session.CurrentPlayer, 2);

    TMB_GameController& gc = Must(TMB_GameController::Current());
    EXPECT_EQ(gc.currentLevel, 5);
    GameObject* guard = gc.MainPlayer.Get();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->name(), "Guard 2");
    const content::GuardProfile& sergeant = content::GuardRoster()[1];
    EXPECT_EQ(Must(guard->GetComponent<platform::WorldShape>()).color(), sergeant.uniform);
    EXPECT_FLOAT_EQ(Must(guard->GetComponent<platform::ThirdPersonController>()).walkSpeed(),
                    content::StatsOf(sergeant).walkSpeed);
}

// Each guard is told apart in the prison by its art, uniform, trim and badge, and plays by the
// attributes the selection shows.
TEST_F(MenuScenesTest, EveryGuardLooksAndPlaysAsItsProfileSays) {
    // Opened directly, since every guard in the controller's list is inspected, not just the one
    // on duty.
    Open(content::kGamePlayScene);
    TMB_GameController& gc = Must(TMB_GameController::Current());
    const auto& roster = content::GuardRoster();
    ASSERT_EQ(gc.Players.size(), roster.size());
    // The defaulted comparison covers all four fields, so two looks are equal only if uniform,
    // art, trim and badge all agree.
    struct Look {
        glm::vec4 uniform;
        std::string art;
        bool trim, badge;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        GameObject& guard = *gc.Players[i].PlayerObject;
        auto has = [&](const char* part) { return guard.transform()->Find(part) != nullptr; };
        const platform::WorldShape& body = Must(guard.GetComponent<platform::WorldShape>());
        looks.push_back({body.color(), body.art(), has("Trim"), has("Badge")});
        EXPECT_FALSE(body.art().empty()) << roster[i].name;
        // A trim or badge colour with zero alpha in the profile means the guard has no such part
        // at all, not an invisible one.
        EXPECT_EQ(looks.back().trim, roster[i].trim.a > 0) << roster[i].name;
        EXPECT_EQ(looks.back().badge, roster[i].badge.a > 0) << roster[i].name;
        EXPECT_FLOAT_EQ(Must(guard.GetComponent<platform::Health>()).maxHealth(),
                        content::StatsOf(roster[i]).health);
        // Compares each guard with those before it, so every pair is met once: guard 2 with 0 and
        // 1, for example.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(looks[i] == looks[j])
                << roster[i].name << " looks like " << roster[j].name;
            // Stricter than the check above: a different uniform or badge is not enough, the art
            // itself must differ.
            EXPECT_NE(looks[i].art, looks[j].art)
                << roster[i].name << " is drawn like " << roster[j].name;
            const float speed = gc.Players[i]
                                    .PlayerObject->GetComponent<platform::ThirdPersonController>()
                                    ->walkSpeed();
            const float other = gc.Players[j]
                                    .PlayerObject->GetComponent<platform::ThirdPersonController>()
                                    ->walkSpeed();
            // Compares the two orderings, not the speeds themselves. If the later guard is rated
            // higher it must be faster; if it is rated lower or the same it must not be.
            EXPECT_EQ(speed > other, roster[i].attributes[0] > roster[j].attributes[0])
                << "a faster-rated guard walks faster";
        }
    }
}

}  // namespace
