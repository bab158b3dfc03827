#pragma once
// The floor side of receiving a new prisoner: he comes in through the gate carrying his
// belongings and waits by the intake desk, where his file and his box appear on the desk.
// The guard, standing at the desk, opens the file with the action; the file's panel leads on
// to the belongings check and the stamp, and handing the file in judges the task; the desk
// then has nothing more to open while the verdict comes in.

#include "content/TaskZone.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class RecvNewPrsnrTaskController;
class SubTaskHandler;

namespace content {

class ReceiveTaskSteps : public platform::Component {
public:
    static platform::Template MakeTemplate();

    platform::Ref<RecvNewPrsnrTaskController> task;
    platform::Ref<TaskZone> desk;
    // The waiting area's zone: it knows when the prisoner has arrived.
    platform::Ref<SubTaskHandler> waiting;

    void Start() override;
    // Tells the guard waiting at the desk that the prisoner is here.
    void Update() override;
    bool PrisonerArrived() const;

private:
    void GuardAtDesk();
    void OpenFile();

    bool announced_ = false;
    bool handedIn_ = false;
};

}  // namespace content
