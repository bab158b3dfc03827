// The intake desk of the new-prisoner task: the file opens there only while the prisoner is
// in and his file not yet handed in, and the objective follows each step.

#include "content/ReceiveTaskSteps.h"

#include <gtest/gtest.h>

#include "content/TaskPanels.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/RecvNewPrsnrTaskController.h"
#include "gameplay/SubTaskHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;

// Drives the desk of the receive task by raising its zone events by hand, and reads the result
// from the prisoner file's visibility and the objective line. The fixture puts the task controller
// and the steps on one root, with the desk and waiting zones as children. Arrival and hand-in are
// then set as state on those objects, and a frame is stepped so the steps can react.
class ReceiveTaskStepsTest : public gameplay_test::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Assigned before LoadPrison so that the file panel is there when the prison comes up.
        Configure = [](TMB_GameController& gc) {
            content::BuildTaskPanels(
                gc, *gc.Interface.BriefingText->transform()->parent()->gameObject());
        };
        LoadPrison();
        Resume();
        GameObject* root = GameObject::Create("ReceiveTask");
        task_ = root->AddComponent<RecvNewPrsnrTaskController>();
        steps_ = root->AddComponent<content::ReceiveTaskSteps>();
        steps_->task = task_;
        steps_->desk =
            GameObject::Create("Desk zone", root->transform())->AddComponent<content::TaskZone>();
        waiting_ =
            GameObject::Create("Waiting zone", root->transform())->AddComponent<SubTaskHandler>();
        steps_->waiting = waiting_;
        // The steps get their references after AddComponent, so the first frame that can use them
        // is this one.
        Step();
    }

    // Invokes the action event directly, so no guard has to stand in the zone.
    void PressAAtTheDesk() {
        steps_->desk->OnAction().Invoke();
        Step();
    }
    static bool FileShown() { return Shown(GC().PresonerFileObj); }
    static std::string Objective() { return GC().Interface.ObjectiveText->text(); }

    RecvNewPrsnrTaskController* task_ = nullptr;
    content::ReceiveTaskSteps* steps_ = nullptr;
    SubTaskHandler* waiting_ = nullptr;
};

TEST_F(ReceiveTaskStepsTest, TheFileOpensOnlyBetweenArrivalAndHandIn) {
    steps_->desk->OnGuardEnter().Invoke();
    EXPECT_EQ(Objective(), "Wait For The New Prisoner At The Desk.");
    PressAAtTheDesk();
    EXPECT_FALSE(FileShown()) << "nobody has arrived yet";

    // Setting the flag replaces the walk to the waiting area; the objective follows on the next
    // frame.
    waiting_->TurnObjOnn = true;  // he reached the waiting area
    Step();
    EXPECT_EQ(Objective(), "The Prisoner Is Here: Open His File At The Desk.");
    PressAAtTheDesk();
    ASSERT_TRUE(FileShown());
    EXPECT_EQ(Objective(), "Check The Belongings, Then Stamp And Hand In The File.");

    // Hiding the file first matters for the last press: if it were still open, the check that it
    // does not come back would prove nothing.
    GC().PresonerFileObj->SetActive(false);  // what handing the file in does
    task_->CompleteTask();
    Step();
    EXPECT_EQ(Objective(), "File Handed In: Wait For The Verdict.");
    PressAAtTheDesk();
    EXPECT_FALSE(FileShown()) << "a handed-in file does not come back";
    // Entering the zone again must not rewind the objective to the waiting text it gave at the
    // start.
    steps_->desk->OnGuardEnter().Invoke();
    EXPECT_EQ(Objective(), "File Handed In: Wait For The Verdict.");
}

}  // namespace
