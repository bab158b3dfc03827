/*
 * Plays the receiving-desk task from briefing to verdict: the scheduler places it, the file and
 * the belongings are opened, and finishing leads to success or failure about five seconds later.
 * Load builds the desk's interface while the prison loads and returns the running task; Pack sets
 * whether a forbidden item remains. CheckforDrugs hands its finding to the task through
 * containdrugs, so it has to run before CompleteTask. Tests with timed results call Play first,
 * because the open briefing keeps game time from running at full speed.
 */
#include <gtest/gtest.h>

#include "gameplay/BoxITemsController.h"
#include "gameplay/PrisonerTaskFixture.h"
#include "gameplay/RecvNewPrsnrTaskController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gameplay_test {
namespace {

using platform::GameObject;
using platform::Ref;

// The desk of the receiving area: the prisoner's file with two stamps and their buttons, and
// the belongings view.
class ReceiveTaskTest : public PrisonerTaskTest {
protected:
    RecvNewPrsnrTaskController& Load(int seconds) {
        // The scheduler's list keeps the template after this call returns, so seconds is captured
        // by value.
        GameObject& task = PlaceTask(
            platform::Template("ReceiveTask",
                               [seconds](GameObject& root) {
                                   auto* receive = root.AddComponent<RecvNewPrsnrTaskController>();
                                   receive->TaskStatement = "Receive the new prisoner.";
                                   receive->Seconds = seconds;
                               }),
            [](TMB_GameController& gc) { BuildDesk(gc); });
        // The reference is good only until the task object is destroyed with its verdict.
        return Must(task.GetComponent<RecvNewPrsnrTaskController>());
    }

    static void BuildDesk(TMB_GameController& gc) {
        // The briefing text's parent serves as the canvas, so the desk panels become siblings of
        // that text.
        platform::Transform* canvas = gc.Interface.BriefingText->transform()->parent();
        gc.RecPrsnrUI = GameObject::CreateUI("RecPrsnrUI", canvas);
        gc.RecPrsnrUI->SetActive(false);
        gc.PresonerFileObj = GameObject::CreateUI("PrisonerFile", canvas);
        gc.PresonerFileObj->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            gc.Stamps.emplace_back(
                GameObject::CreateUI("Stamp", gc.PresonerFileObj.Get()->transform()));
            // Stamps begin hidden and their buttons shown, the state CompleteTask is expected to
            // bring back.
            gc.Stamps.back()->SetActive(false);
            gc.StampBtns.emplace_back(
                GameObject::CreateUI("StampButton", gc.PresonerFileObj.Get()->transform()));
        }
        GameObject* belongings = GameObject::CreateUI("Belongings", canvas);
        auto* view = belongings->AddComponent<BoxITemsController>();
        view->Items = BoxITemsController::LoadItemPictures();
        view->BoxItemsBtnTemplate = platform::Template("ItemButton", [](GameObject& button) {
            button.MakeRectTransform();
            button.AddComponent<platform::Image>();
            button.AddComponent<platform::Button>();
            GameObject::CreateUI("Picture", button.transform())->AddComponent<platform::Image>();
            GameObject::CreateUI("Number", button.transform())->AddComponent<platform::Text>();
        });
        view->BoxItemsBtnHolder =
            GameObject::CreateUI("Grid", belongings->transform())->transform();
        view->RemovedItemsBtnHolder =
            GameObject::CreateUI("Removed", belongings->transform())->transform();
        belongings->SetActive(false);
        gc.PresonerBoxObj = belongings;
    }

    static BoxITemsController& Belongings() {
        return Must(GC().PresonerBoxObj->GetComponent<BoxITemsController>());
    }
    // Leaves one forbidden item in the belongings, or takes every one out.
    static void Pack(bool contraband) {
        BoxITemsController& view = Belongings();
        // Walks a copy because Removeitem changes CrntBoxItems during the loop.
        for (std::int32_t item : std::vector<std::int32_t>(view.CrntBoxItems))
            if (BoxITemsController::IsForbidden(item)) {
                // SlctdItemIndx and RmvItemIndx count from one: item 0 is passed as 1 and item 7
                // as 8.
                view.SlctdItemIndx = item + 1;
                view.Removeitem();
            }
        if (contraband) {
            view.RmvItemIndx = 7 + 1;  // put back as the put-back button does
            view.RestoreItem();
        }
        // All forbidden items were taken out above, so a true result can only come from putting
        // item 7 back.
        ASSERT_EQ(BoxITemsController::contain_odd(view.CrntBoxItems), contraband);
    }
};

TEST_F(ReceiveTaskTest, ActivationBriefsAndFillsTheBelongings) {
    RecvNewPrsnrTaskController& task = Load(0);
    EXPECT_EQ(GC().Interface.BriefingText->text(), "Receive the new prisoner.");
    EXPECT_TRUE(Shown(GC().Interface.LevelBrief));
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Reach Prisoners Waiting Area.");
    EXPECT_TRUE(Shown(GC().RecPrsnrUI));
    EXPECT_EQ(GC().CrnTask, TaskTypes::ReceiveNewPrisonerTask);
    EXPECT_GE(Belongings().CrntBoxItems.size(), 3u);
    EXPECT_LE(Belongings().CrntBoxItems.size(), 5u);

    EXPECT_FALSE(Shown(GC().PresonerFileObj));
    task.OpenPrisonerFile();
    EXPECT_TRUE(Shown(GC().PresonerFileObj));
    EXPECT_FALSE(Shown(GC().PresonerBoxObj));
    task.OpenBoxPanel();
    EXPECT_TRUE(Shown(GC().PresonerBoxObj));
}

TEST_F(ReceiveTaskTest, TheBelongingsCheckDecidesTheTaskFiveSecondsLater) {
    for (bool contraband : {true, false}) {
        SCOPED_TRACE(contraband ? "contraband left" : "contraband removed");
        RecvNewPrsnrTaskController& task = Load(0);
        // The task object is destroyed with the verdict, which leaves the plain reference
        // dangling; this Ref tests false then.
        Ref<GameObject> taskObject = task.gameObject();
        Play();
        task.OpenPrisonerFile();
        // Shows one stamp and hides its button, so the reset made by CompleteTask has something to
        // undo.
        GC().SetStampActive(1);
        GC().StampBtns[1]->SetActive(false);
        task.OpenBoxPanel();
        Pack(contraband);
        Belongings().CheckforDrugs(GC().PresonerBoxObj.Get());
        EXPECT_EQ(task.containdrugs, contraband);
        EXPECT_FALSE(Shown(GC().PresonerBoxObj)) << "the check closes the view";

        task.CompleteTask();
        for (const auto& stamp : GC().Stamps) EXPECT_FALSE(Shown(stamp));
        for (const auto& button : GC().StampBtns) EXPECT_TRUE(Shown(button));
        Step();
        EXPECT_TRUE(Belongings().CrntBoxItems.empty());
        EXPECT_EQ(Belongings().BoxItemsBtnHolder->childCount(), 0u);

        // 4.9 s is 294 frames plus 2, and with the step above 297, under the 300 of five seconds.
        // The next call adds 12 + 2 and reaches 311, so the verdict must fall between the two
        // checks.
        RunSeconds(4.9f);
        EXPECT_FALSE(Shown(GC().Interface.TaskFailed) || Shown(GC().Interface.TaskComplete));
        RunSeconds(0.2f);
        EXPECT_EQ(Shown(GC().Interface.TaskFailed), contraband);
        EXPECT_EQ(Shown(GC().Interface.TaskComplete), !contraband);
        EXPECT_FLOAT_EQ(GC().SucsTaskCount, contraband ? 0.0f : 1.0f);
        EXPECT_FALSE(taskObject);
        EXPECT_FALSE(Shown(GC().RecPrsnrUI)) << "the panel goes with the task";
    }
}

TEST_F(ReceiveTaskTest, TheTaskIsJudgedOnce) {
    RecvNewPrsnrTaskController& task = Load(0);
    Play();
    Pack(false);
    task.CompleteTask();
    // Changes the finding after the first finish; if the second press judged the task again, it
    // would fail instead of succeeding.
    task.containdrugs = true;
    task.CompleteTask();  // a second press of the finish button
    RunSeconds(6.0f);
    EXPECT_FLOAT_EQ(GC().SucsTaskCount, 1.0f);
    EXPECT_FALSE(Shown(GC().Interface.TaskFailed));
}

TEST_F(ReceiveTaskTest, CountdownLosesTheDayUnlessTheTaskIsJudgedInTime) {
    struct Case {
        int seconds;
        bool judged;
        bool timerShown;
        bool lost;
    };
    // Two seconds without judgement lose the day, judging in time stops the countdown, and zero
    // seconds means no countdown at all, so nothing shows and nothing is lost.
    for (const Case& c :
         {Case{2, false, true, true}, Case{2, true, true, false}, Case{0, false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s, judged " << c.judged);
        RecvNewPrsnrTaskController& task = Load(c.seconds);
        Play();
        EXPECT_EQ(Shown(GC().Interface.GameTimer), c.timerShown);
        if (c.judged) {
            Pack(false);
            task.CompleteTask();
            EXPECT_FALSE(TimerRunning());
        }
        // These 242 frames outlast the two-second limit yet stay short of the five-second verdict,
        // so the check sees the countdown's effect alone.
        RunSeconds(4.0f);
        EXPECT_EQ(Session().CurrentGameState == GameState::GameLoose, c.lost);
    }
}

}  // namespace
}  // namespace gameplay_test
