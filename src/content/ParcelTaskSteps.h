#pragma once
// The floor side of the parcel task: the pile, the table and the shelf as zones the guard
// walks into, and the order of the carry steps between them.
//
// At the pile the action takes the next parcel (the guard carries it); walking up to the table
// puts it down and opens it on screen; once its view is closed again the pick-up button shows
// while the guard stands at the table; walking up to the shelf with it puts it away, and the
// table is free for the next one. The task controller judges after the last parcel.

#include "content/TaskZone.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class BoxCheckingTaskController;

namespace content {

class ParcelTaskSteps : public platform::Component {
public:
    static constexpr int kParcels = 3;
    static platform::Template MakeTemplate();

    enum class Step { AtPile, ToTable, OnTable, ToShelf, Done };

    platform::Ref<BoxCheckingTaskController> task;
    platform::Ref<TaskZone> pile;
    platform::Ref<TaskZone> table;
    platform::Ref<TaskZone> shelf;

    void Start() override;
    void Update() override;
    Step step() const { return step_; }

private:
    void TakeFromPile();
    void PutOnTable();
    void PutOnShelf();
    bool ViewOpen() const;

    Step step_ = Step::AtPile;
};

}  // namespace content
