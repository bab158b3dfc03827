#pragma once
// The task panels of the gameplay screen: the small HUD cards of the running task (attendance
// and riot counters, the hints of the receive, parcel and search tasks, the parcel pick-up
// button) and the modal cards the guard works in (the new prisoner's file, the belongings
// view and the four parcel views). Every panel starts hidden; the task controllers show them
// through the gameplay controller, whose fields BuildTaskPanels fills.
//
// Object names (the bot and the tests click and find by them):
//   HUD:   AttendancePanel (CountedPrisoners, TotalPrisoners), RiotPanel (StoppedRioters,
//          TotalRioters, RiotBacking), ReceivePrisonerPanel, ParcelPanel, SearchPanel,
//          PickUpBoxButton.
//   File:  PrisonerFile with PrisonerName, PrisonerNumber, PrisonerOffence, PrisonerCell,
//          StampButton, AdmittedStamp, CheckBelongingsButton, SubmitFileButton,
//          CloseFileButton.
//   Views: BelongingsView (RemoveBelongingButton, RestoreBelongingButton,
//          BelongingsCheckButton) and ParcelView0..3 (RemoveItemButton{i},
//          RestoreItemButton{i}, ParcelCheckButton{i}); each holds a "Parcel" and a "Removed"
//          grid of "ItemButton" objects.
//
// The belongings view is reached from the file and takes its place in the modal queue while
// it is up, so the file's text never reads through it.
//
// The modal cards sit above the HUD and below the controller's briefing, pause, settings and
// result cards: those already on the canvas are moved above the task panels (their own order
// kept), and those built later land above them anyway.

#include "gameplay/TMB_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace content {

// Buttons whose action belongs to the running task; the scene wires them.
struct TaskPanelButtons {
    // In the prisoner file: hand the stamped file in. Interactable only while the file shows
    // its stamp.
    platform::Button* submitFile = nullptr;
};

TaskPanelButtons BuildTaskPanels(TMB_GameController& gc, platform::GameObject& canvasRoot);

}  // namespace content
