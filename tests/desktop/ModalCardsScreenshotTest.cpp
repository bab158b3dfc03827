// Pictures of the modal cards in a real window, checked against the frame's record of what it
// drew: never two cards at once, whoever asks first. A first start (the reminders question and
// the consent card both want the screen) and a lost day with the review prompt due.
//
// The shots are taken on whatever video driver the run has and once more under Xvfb, in a
// run of this same program. With CELLBLOCK_CARD_SHOTS set to a folder they are written there
// (docs/screenshots keeps the Xvfb ones of the result cards), else into a temporary folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <SDL.h>

#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Shared/ModalCard.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "content/GamePlayScene.h"
#include "content/TaskTemplates.h"
#include "desktop/AlertOverlay.h"
#include "desktop/Renderer.h"
#include "desktop/ReviewPromptOverlay.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "desktop/WindowedKitTest.h"
#include "gameplay/SearchPrisonerTaskController.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/World.h"
#include "platform/io/Storage.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NativeReview.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"
#include "support/StartedAdwright.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using VantorInteractive::Shared::ModalCard;

constexpr const char* kDayFailedShot = "32-day-failed.png";
constexpr const char* kDayWonShot = "33-day-won.png";
constexpr const char* kTaskFailedShot = "34-task-failed.png";
constexpr const char* kRemindersShot = "first-start-reminders.png";
constexpr const char* kConsentShot = "first-start-consent.png";
constexpr const char* kReviewShot = "review-after-result.png";
constexpr const char* kBelongingsShot = "belongings-over-file.png";

// The card a drawn graphic belongs to, or null for one outside every card.
const ModalCard* CardOf(const platform::Graphic& graphic) {
    for (platform::Transform* t = graphic.transform(); t; t = t->parent())
        if (const auto* card = t->gameObject()->GetComponent<ModalCard>()) return card;
    return nullptr;
}

class ModalCardsScreenshotTest : public WindowedKitTest {
protected:
    ModalCardsScreenshotTest() : WindowedKitTest("CELLBLOCK_CARD_SHOTS") {}

    template <class F>
    bool StepUntil(F condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) Step();
        return condition();
    }

    // Draws a frame and returns the names of the cards it drew anything of.
    std::set<std::string> Draw(const char* shot = nullptr) {
        renderer_->DrawFrame();
        std::set<std::string> drawn;
        for (const platform::UiDrawItem& item : platform::BuildDrawList()) {
            const platform::Graphic* graphic = item.graphic.Get();
            const ModalCard* card = graphic ? CardOf(*graphic) : nullptr;
            if (card) drawn.insert(card->gameObject()->name());
        }
        if (shot) {
            EXPECT_TRUE(Screenshot::Save(renderer_->handle(), (shots_ / shot).string()));
        }
        renderer_->Present();
        return drawn;
    }

    static TMB_GameController& GC() { return *TMB_GameController::Current(); }

    void StartDay() {
        content::RegisterGamePlayScene();
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
        Step();
        VantorInteractive::Tamber::Generic::SaveData::Instance->PlayTutorial = false;
        // The tasks are placed by hand: closing the welcome must not start the schedule.
        VantorInteractive::Tamber::Generic::GameManager::Instance().StartRoutine = true;
        ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
    }

    // A search placed as the scheduler does, its briefing answered.
    SearchPrisonerTaskController& PlaceSearch() {
        TaskScheduler& scheduler = *GC().SchedulerInstance;
        scheduler.CancelInvoke();
        scheduler.RandomTasksList = {content::SearchTaskTemplate()};
        scheduler.TotalTaskCount = 1;
        scheduler.SetRandomTask();
        EXPECT_TRUE(platform::UiQuery::Click("BriefOkButton"));
        Step();
        return *scheduler.CrntRandmTaskRef->GetComponent<SearchPrisonerTaskController>();
    }
};

TEST_F(ModalCardsScreenshotTest, OnAFirstStartTheRemindersQuestionAndTheConsentCardTakeTurns) {
    AlertOverlay::Create();
    VantorInteractive::Adwright::Adwright& ads = *support::StartAdwright();
    ads.Initialize();
    // The reminders question first, then the consent card a frame later, as a first start in
    // the EEA asks them.
    platform::LocalNotifications::RequestPermission(0, nullptr);
    Step();
    ads._Privacy->Region = VantorInteractive::Adwright::EEARegionStatus::InEEA;
    ads._Privacy->InitializeConsent();
    ASSERT_TRUE(ads._Privacy->ConsentDialogue);
    ASSERT_TRUE(ads._Privacy->ConsentDialogue->activeInHierarchy()) << "the consent card is up";
    ASSERT_NE(platform::NativeAlert::Current(), nullptr) << "and so is the question";
    Step();
    EXPECT_EQ(Draw(kRemindersShot), std::set<std::string>{"AlertLayer"})
        << "the question asked first stays alone on the screen";

    platform::NativeAlert::Answer(0);
    Step();
    const std::string consent = ads._Privacy->ConsentDialogue->name();
    EXPECT_EQ(Draw(kConsentShot), std::set<std::string>{consent}) << "then the consent card";
}

TEST_F(ModalCardsScreenshotTest, TheReviewPromptWaitsForTheDaysResultAndNeverReachesTheNextDay) {
    ReviewPromptOverlay::Create();
    StartDay();
    // A failed task first, so the day's card has a list to show.
    SearchPrisonerTaskController& search = PlaceSearch();
    search.CompleteTask(false);
    ASSERT_TRUE(StepUntil([] { return GC().Interface.TaskFailed->activeInHierarchy(); }, 10.0f));
    EXPECT_EQ(Draw(kTaskFailedShot), std::set<std::string>{"TaskFailed"});
    // The card is opaque: its corner is the card's own colour, whatever the day behind it.
    auto bytes = platform::Storage::ReadBytes(shots_ / kTaskFailedShot);
    ASSERT_TRUE(bytes);
    auto picture = platform::Texture::Decode(*bytes);
    ASSERT_TRUE(picture);
    for (auto [x, y] : {std::pair{410, 240}, std::pair{870, 480}}) {
        const auto p = picture->PixelAt(x, y);
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{20, 26, 36}))
            << x << "," << y;
    }
    ASSERT_TRUE(platform::UiQuery::Click("TaskFailedContinue"));

    // The first day lost: its result asks for a review.
    PlaceSearch();
    GC().OnPlayerDead();
    ASSERT_TRUE(StepUntil([] { return platform::NativeReview::HasPendingPrompt(); }, 10.0f));
    Step();
    EXPECT_EQ(Draw(kDayFailedShot), std::set<std::string>{"LevelFailed"})
        << "the review prompt waits behind the day's result";

    // The next attempt starts with no prompt left over.
    ASSERT_TRUE(platform::UiQuery::Click("FailedReplayButton"));
    ASSERT_TRUE(StepUntil([] { return GC().Interface.LevelBrief->activeInHierarchy(); }, 5.0f));
    Step();
    EXPECT_FALSE(platform::NativeReview::HasPendingPrompt());
    EXPECT_EQ(Draw(), std::set<std::string>{"LevelBrief"});
}

TEST_F(ModalCardsScreenshotTest, TheReviewPromptComesUpOnceTheResultCardCloses) {
    ReviewPromptOverlay::Create();
    StartDay();
    GC().TtlTaskCount = 2;
    PlaceSearch().CompleteTask(false);
    ASSERT_TRUE(StepUntil([] { return GC().Interface.TaskFailed->activeInHierarchy(); }, 10.0f));
    ASSERT_TRUE(platform::UiQuery::Click("TaskFailedContinue"));
    PlaceSearch().CompleteTask(true);
    ASSERT_TRUE(StepUntil([] { return GC().Interface.TaskComplete->activeInHierarchy(); }, 10.0f));
    ASSERT_TRUE(platform::UiQuery::Click("TaskCompleteContinue"));
    GC().SchedulerInstance->CancelInvoke();
    // Won, day 2 unlocks day 3: every third day asks for a review.
    VantorInteractive::Tamber::Generic::SaveData::Instance->Level = 2;
    GC().DayComplete();
    ASSERT_TRUE(StepUntil([] { return platform::NativeReview::HasPendingPrompt(); }, 10.0f));
    Step();
    EXPECT_EQ(Draw(kDayWonShot), std::set<std::string>{"LevelComplete"});
    // Closed without leaving the scene (the menu's way back does the same to it).
    GC().Interface.LevelComplete->SetActive(false);
    Step();
    EXPECT_EQ(Draw(kReviewShot), std::set<std::string>{"ReviewCard"});
}

TEST_F(ModalCardsScreenshotTest, TheBelongingsViewTakesTheFilesPlaceWhileItIsUp) {
    StartDay();
    TaskScheduler& scheduler = *GC().SchedulerInstance;
    scheduler.CancelInvoke();
    scheduler.RandomTasksList = {content::RandomTaskTemplates()[1]};
    scheduler.TotalTaskCount = 1;
    scheduler.SetRandomTask();
    ASSERT_TRUE(platform::UiQuery::Click("BriefOkButton"));
    GC().ActivateTaskUI(0);
    Step();
    EXPECT_EQ(Draw(), std::set<std::string>{"PrisonerFile"});
    ASSERT_TRUE(platform::UiQuery::Click("CheckBelongingsButton"));
    Step();
    EXPECT_EQ(Draw(kBelongingsShot), std::set<std::string>{"BelongingsView"})
        << "nothing of the file shows through";
    ASSERT_TRUE(platform::UiQuery::Click("BelongingsCheckButton"));
    Step();
    EXPECT_EQ(Draw(), std::set<std::string>{"PrisonerFile"});
}

// The same frames from a real X server: this program runs the tests above under xvfb-run.
TEST(ModalCardsScreenshotXvfbTest, UnderXvfbTheCardsStillTakeTurns) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    platform::TempFolder folder;
    const XvfbRun run =
        RunUnderXvfb("ModalCardsScreenshotTest.*", "CELLBLOCK_CARD_SHOTS", folder.Path(), 340);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("[  PASSED  ] 4 tests"), std::string::npos) << run.log;
    for (const char* name : {kDayFailedShot, kDayWonShot, kTaskFailedShot, kRemindersShot,
                             kConsentShot, kReviewShot, kBelongingsShot})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

}  // namespace
}  // namespace desktop::test
