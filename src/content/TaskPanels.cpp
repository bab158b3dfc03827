#include "content/TaskPanels.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "VantorInteractive/Shared/ModalCard.h"
#include "content/ActionShortcut.h"
#include "content/PanelStyle.h"
#include "gameplay/BoxITemsController.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Ref;
using platform::Text;
using platform::TextAnchor;
using platform::UiBuilder;

// Colours of the task cards beyond the shared ones.
const glm::vec4 kHudBacking = kDim;
const glm::vec4 kQuiet{0.30f, 0.32f, 0.36f, 1.0f};
const glm::vec4 kStampRed{0.86f, 0.16f, 0.14f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.82f, 0.45f, 1.0f};
const glm::vec4 kCaption{0.70f, 0.74f, 0.80f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kTray{0.03f, 0.04f, 0.06f, 1.0f};
const glm::vec4 kItemFace{0.22f, 0.24f, 0.28f, 1.0f};
const glm::vec4 kItemNumber{0.22f, 0.16f, 0.10f, 1.0f};

constexpr int kParcelViews = 4;
// The shipped pictures are 128 px square: one cell shows them pixel for pixel.
constexpr float kCell = 128.0f;
constexpr float kCellGap = 12.0f;
constexpr float kTrayPadding = 4.0f;
// Items only move between the two grids, so one row holds either grid's share.
constexpr int kCellsPerRow = BoxITemsController::kMaxItems;

RectTransform& RectOf(GameObject& object) {
    return *object.MakeRectTransform();
}

// Stretches the object over its parent with a margin of `by` on each side. The anchors span the
// whole parent, so the lower left offset is positive and the upper right one negative; equal signs
// would shift the object instead of shrinking it.
void Inset(GameObject& object, float by) {
    RectTransform& rect = RectOf(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({by, by});
    rect.SetOffsetMax({-by, -by});
}

// A HUD card: a see-through backing that lets clicks through to the world and controls.
GameObject* HudCard(UiBuilder& ui, const char* name, const char* backing,
                    const platform::UiPlace& place) {
    GameObject* card = ui.AddNode(name, place);
    UiBuilder(card->transform())
        .AddPanel(backing, {.size = place.size}, kHudBacking)
        ->SetRaycastTarget(false);
    return card;
}

// A button without a Text child is left as it is.
void SetLabelSize(Button& button, int size) {
    if (Text* label = button.gameObject()->GetComponentInChildren<Text>()) label->SetFontSize(size);
}

// ---- Counters and hints ------------------------------------------------------------------

struct Counter {
    // Plain pointers are enough here: a Counter only carries the widgets from CounterCard to
    // BuildHud, which puts them in the controller's fields straight away.
    GameObject* card;
    GameObject* backing;
    Text* done;
    Text* total;
};

// The task cards keep to the left column the camera leaves clear of the hall, above the
// roll-call tablet: narrow, so titles and hints wrap.
constexpr float kColumnCard = 124.0f;

// "<title>" over "<done> / <total>", at the top of the left column.
Counter CounterCard(UiBuilder& ui, const char* name, const char* backing, const char* title,
                    const char* doneName, const char* totalName) {
    const glm::vec2 size{kColumnCard, 104.0f};
    GameObject* card =
        HudCard(ui, name, backing, {.anchor = {0, 1}, .position = {65, -142}, .size = size});
    UiBuilder in(card->transform());
    in.AddLabel("Title", {.position = {0, 24}, .size = {116, 48}}, title, 17, kCaption);
    Text* done = in.AddLabel(doneName, {.position = {-30, -26}, .size = {50, 40}}, "0", 28, kWhite,
                             TextAnchor::MiddleRight);
    in.AddLabel("Slash", {.position = {0, -26}, .size = {16, 40}}, "/", 28, kCaption);
    Text* total = in.AddLabel(totalName, {.position = {30, -26}, .size = {50, 40}}, "0", 28, kWhite,
                              TextAnchor::MiddleLeft);
    return {card, card->transform()->Find(backing)->gameObject(), done, total};
}

GameObject* HintCard(UiBuilder& ui, const char* name, const char* title, const char* hint) {
    const glm::vec2 size{kColumnCard, 236.0f};
    GameObject* card =
        HudCard(ui, name, "HintBacking", {.anchor = {0, 1}, .position = {65, -208}, .size = size});
    UiBuilder in(card->transform());
    in.AddLabel("Title", {.position = {0, 96}, .size = {116, 32}}, title, 18, kAccent);
    in.AddLabel("Hint", {.position = {0, -16}, .size = {116, 188}}, hint, 15, kWhite);
    return card;
}

void BuildHud(TMB_GameController& gc, UiBuilder& ui) {
    Counter attendance = CounterCard(ui, "AttendancePanel", "AttendanceBacking",
                                     "Prisoners counted", "CountedPrisoners", "TotalPrisoners");
    gc.AttandanceUI = attendance.card;
    gc.CountedPrisoners = attendance.done;
    gc.TotalPrisoners = attendance.total;

    Counter riot = CounterCard(ui, "RiotPanel", "RiotBacking", "Rioters stopped", "StoppedRioters",
                               "TotalRioters");
    gc.StopRiotUI = riot.card;
    gc.StoppedPrsnrBG = riot.backing;
    gc.StpdPrsrns = riot.done;
    gc.TotalPrsnrs = riot.total;

    gc.RecPrsnrUI = HintCard(ui, "ReceivePrisonerPanel", "New prisoner",
                             "Meet the new prisoner in the waiting area, read the file, check "
                             "the belongings, stamp the file");
    gc.BoxCheckUI = HintCard(ui, "ParcelPanel", "Parcels",
                             "Carry each parcel from the pile to the table, take the contraband "
                             "out, then put the parcel on the shelf");
    gc.SrchPrisonerUI = HintCard(ui, "SearchPanel", "Search", "Search the highlighted areas");

    // In the right column, between the sound button and the on-screen "A" and "Punch".
    Button* pickUp = ui.AddButton("PickUpBoxButton",
                                  {.anchor = {1, 0}, .position = {-65, 330}, .size = {110, 84}},
                                  "Pick up parcel", kGood);
    SetLabelSize(*pickUp, 20);
    pickUp->onClick().AddListener(&gc, &TMB_GameController::PickUpBox);
    // Shown while the guard walks: the keys stay his, and the action presses it.
    pickUp->SetNavigable(false);
    pickUp->gameObject()->AddComponent<ActionShortcut>();
    gc.PickUpBoxBtn = pickUp->gameObject();
}

// ---- Parcel views ------------------------------------------------------------------------

// Picture (child 0) and item number (child 1) on a button face, as the parcel view reads them.
platform::Template ItemButtonTemplate() {
    return platform::Template("ItemButton", [](GameObject& root) {
        root.SetName("ItemButton");
        root.MakeRectTransform();
        root.AddComponent<Image>()->SetColor(kItemFace);
        root.AddComponent<Button>();
        UiBuilder in(root.transform());
        Image* picture = in.AddPanel("Picture", {}, kWhite);
        picture->SetRaycastTarget(false);
        picture->SetPreserveAspect(true);
        Inset(*picture->gameObject(), 4.0f);
        // The panel's logic reads which item a tile is from this label; to the player it is a
        // bare index that explains nothing, so it is kept but not shown.
        in.AddLabel("Number", {.anchor = {1, 0}, .position = {-20, 16}, .size = {30, 22}}, "", 17,
                    kItemNumber, TextAnchor::MiddleRight)
            ->gameObject()
            ->SetActive(false);
    });
}

// A dark tray with the grid of item buttons on it; returns the grid's holder.
platform::Transform* ItemGrid(UiBuilder& in, const char* holder, glm::vec2 at) {
    // For n cells the width is n * 128 + (n - 1) * 12 + 2 * 4, so four cells would come to 512 +
    // 36 + 8 = 556. The height is that of a single row, 128 + 8 = 136.
    const glm::vec2 size{kCellsPerRow * kCell + (kCellsPerRow - 1) * kCellGap + 2 * kTrayPadding,
                         kCell + 2 * kTrayPadding};
    // The tray is a sibling of the grid and is added first, so it lies behind it. As a child of
    // the grid it would be arranged like one of the items.
    in.AddPanel(std::string(holder) + "Tray", {.position = at, .size = size}, kTray)
        ->SetRaycastTarget(false);
    GameObject* grid = in.AddNode(holder, {.position = at, .size = size});
    auto* layout = grid->AddComponent<platform::GridLayoutGroup>();
    layout->SetCellSize({kCell, kCell});
    layout->SetSpacing({kCellGap, kCellGap});
    layout->SetPadding({kTrayPadding, kTrayPadding, kTrayPadding, kTrayPadding});
    layout->SetConstraint(platform::GridConstraint::FixedColumnCount, kCellsPerRow);
    return grid->transform();
}

// What differs from one parcel view to the next. The callers fill the fields by position in a
// brace list, and six of them are strings, so swapping two would compile and mix up titles and
// object names.
struct ParcelViewNames {
    std::string root;
    std::string title;
    std::string contents;
    std::string remove;
    std::string restore;
    std::string check;
    // Which verdict the check records: the parcel task's or the receive task's.
    void (BoxITemsController::*verdict)(GameObject*);
};

GameObject* ParcelView(UiBuilder& ui, const ParcelViewNames& names) {
    ModalCard modal = AddModalCard(ui, names.root, {940, 600});
    UiBuilder& in = modal.inside;
    in.AddLabel("Title", {.position = {0, 262}, .size = {880, 44}}, names.title, 32);
    in.AddLabel("Caption", {.position = {0, 214}, .size = {880, 52}},
                "Contraband must be taken out: drugs, syringes, knives, phones and guns. Select "
                "an item, then Take out.",
                21, kAccent);

    auto* view = modal.root->AddComponent<BoxITemsController>();
    view->Items = BoxITemsController::LoadItemPictures();
    view->BoxItemsBtnTemplate = ItemButtonTemplate();

    in.AddLabel("ContentsLabel", {.position = {-100, 166}, .size = {700, 30}}, names.contents, 22,
                kCaption, TextAnchor::MiddleLeft);
    view->BoxItemsBtnHolder = ItemGrid(in, "Parcel", {-100, 82});
    in.AddLabel("RemovedLabel", {.position = {-100, -6}, .size = {700, 30}}, "Taken out", 22,
                kCaption, TextAnchor::MiddleLeft);
    view->RemovedItemsBtnHolder = ItemGrid(in, "Removed", {-100, -90});
    view->BoxItemsHiglight = AddSelectionFrame(modal.root->transform(), "ParcelFrame");
    view->RmvdItemsHighlight = AddSelectionFrame(modal.root->transform(), "RemovedFrame");

    in.AddButton(names.remove, {.position = {355, 82}, .size = {190, 64}}, "Take out", kPlain)
        ->onClick()
        .AddListener(view, &BoxITemsController::Removeitem);
    in.AddButton(names.restore, {.position = {355, -90}, .size = {190, 64}}, "Put back", kQuiet)
        ->onClick()
        .AddListener(view, &BoxITemsController::RestoreItem);
    Ref<BoxITemsController> self(view);
    Ref<GameObject> panel(modal.root);
    auto verdict = names.verdict;
    in.AddButton(names.check, {.position = {0, -236}, .size = {300, 64}}, "Done checking", kGood)
        ->onClick()
        .AddListener([self, panel, verdict] {
            if (self) (self.Get()->*verdict)(panel.Get());
        });
    modal.root->SetActive(false);
    return modal.root;
}

void BuildParcelViews(TMB_GameController& gc, UiBuilder& ui) {
    // Emptied first, so that the list ends up with exactly kParcelViews entries in parcel order.
    gc.BoxItemsObj.clear();
    for (int i = 0; i < kParcelViews; ++i) {
        // Object names count from 0 and titles from 1: the first card is ParcelView0 with the
        // title "Parcel 1".
        const std::string n = std::to_string(i);
        gc.BoxItemsObj.push_back(
            ParcelView(ui, {"ParcelView" + n, "Parcel " + std::to_string(i + 1), "In the parcel",
                            "RemoveItemButton" + n, "RestoreItemButton" + n,
                            "ParcelCheckButton" + n, &BoxITemsController::CheckDrugsCall}));
    }
}

// ---- Prisoner file -----------------------------------------------------------------------

struct PrisonerRecord {
    const char* name;
    const char* number;
    const char* offence;
    const char* cell;
};

// The draw in PrisonerFileCard takes its range from this array's size, so a further record is
// picked up once the 8 is raised with it.
constexpr std::array<PrisonerRecord, 8> kRecords{{
    {"Harlan Voss", "CB-40217", "Armed robbery", "Block A, cell 12"},
    {"Marco Delgrano", "CB-51873", "Car theft", "Block B, cell 4"},
    {"Edwin Tallow", "CB-33906", "Forgery", "Block A, cell 7"},
    {"Rufus Kettering", "CB-62451", "Smuggling", "Block C, cell 2"},
    {"Silas Brandt", "CB-48120", "Bank fraud", "Block B, cell 9"},
    {"Tobias Wren", "CB-57734", "Burglary", "Block C, cell 11"},
    {"Jonah Pike", "CB-29065", "Assault", "Block A, cell 3"},
    {"Felix Crowe", "CB-70388", "Arson", "Block B, cell 15"},
}};

// Fills the file when it is shown and keeps its hand-in button locked until it is stamped.
// Within one receiving task the file stays the same prisoner's: the guard closes it to check
// the belongings and opens it again to stamp it.
class PrisonerFileCard : public platform::Component {
public:
    // The order must match `values` in DrawForCurrentTask and the captions in BuildPrisonerFile,
    // since all of them are paired by index.
    std::array<Ref<Text>, 4> fields;  // name, number, offence, cell
    Ref<GameObject> stamp;
    Ref<Button> submit;

    // Runs each time the file is shown. The record may stay as it was, but the button state is set
    // again so that it is right before the first Update.
    void OnEnable() override {
        DrawForCurrentTask();
        Refresh();
    }
    // The stamp is also reset from outside (the receive task's clean-up).
    void Update() override { Refresh(); }
    // The stamp object being active is the only record that the file is stamped, so the button
    // follows it directly. With no stamp set, the button stays locked.
    void Refresh() {
        if (submit) submit->SetInteractable(stamp && stamp->activeSelf());
    }

private:
    void DrawForCurrentTask() {
        Ref<GameObject> task = CurrentTask();
        // The same task keeps its record. Without a current task the test fails, so a new record
        // is drawn at each showing.
        if (task && task == drawnFor_) return;
        drawnFor_ = task;
        // The code relies on Range leaving out its upper bound: 8 records give indexes 0 to 7.
        const PrisonerRecord& record = kRecords[static_cast<std::size_t>(
            platform::Random::Range(0, static_cast<int>(kRecords.size())))];
        const char* values[] = {record.name, record.number, record.offence, record.cell};
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i]) fields[i]->SetText(values[i]);
    }
    // An empty handle means there is no task to go by, be it for want of a controller, a scheduler
    // or a current task.
    static Ref<GameObject> CurrentTask() {
        TMB_GameController* gc = TMB_GameController::Current();
        if (!gc || !gc->SchedulerInstance) return {};
        return gc->SchedulerInstance->CrntRandmTaskRef;
    }

    Ref<GameObject> drawnFor_;
};

// An identity photo's stand-in: head and shoulders on a pale backdrop.
void PhotoPlaceholder(UiBuilder& in, glm::vec2 at) {
    Image* photo =
        in.AddPanel("Photo", {.position = at, .size = {180, 220}}, {0.56f, 0.60f, 0.64f, 1});
    photo->SetRaycastTarget(false);
    UiBuilder p(photo->transform());
    const glm::vec4 silhouette{0.24f, 0.27f, 0.31f, 1};
    // Anchored to the photo's bottom edge: 80 high and centred 40 up, the shoulders rise from the
    // edge to 80. The head is placed from the photo's middle and starts at 110 + 30 - 43 = 97,
    // which leaves a gap of 17 as the neck.
    p.AddPanel("Shoulders", {.anchor = {0.5f, 0}, .position = {0, 40}, .size = {140, 80}},
               silhouette)
        ->SetRaycastTarget(false);
    p.AddPanel("Head", {.position = {0, 30}, .size = {74, 86}}, silhouette)
        ->SetRaycastTarget(false);
}

// A red framed "ADMITTED" across the stamp box.
GameObject* AdmittedStamp(UiBuilder& in, glm::vec2 at) {
    Image* outer = in.AddPanel("AdmittedStamp", {.position = at, .size = {270, 76}}, kStampRed);
    outer->SetRaycastTarget(false);
    UiBuilder s(outer->transform());
    // The frame is what shows of the red outer panel around this one, which has the card's colour.
    // An inset of 5 in 270 by 76 leaves 260 by 66, the size given to the word.
    Image* inner = s.AddPanel("Inside", {}, kCard);
    inner->SetRaycastTarget(false);
    Inset(*inner->gameObject(), 5.0f);
    s.AddLabel("Word", {.size = {260, 66}}, "ADMITTED", 42, kStampRed);
    outer->gameObject()->SetActive(false);
    return outer->gameObject();
}

// Builds the file card, registers it with its stamp in the controller, and returns the hand-in
// button without a click handler, so that whoever calls BuildTaskPanels can bind it.
Button* BuildPrisonerFile(TMB_GameController& gc, UiBuilder& ui) {
    ModalCard modal = AddModalCard(ui, "PrisonerFile", {720, 500});
    UiBuilder& in = modal.inside;
    in.AddLabel("Title", {.position = {0, 212}, .size = {660, 44}}, "Prisoner file", 32);
    PhotoPlaceholder(in, {-230, 60});

    const char* captions[] = {"Name", "Number", "Offence", "Cell"};
    const char* names[] = {"PrisonerName", "PrisonerNumber", "PrisonerOffence", "PrisonerCell"};
    std::array<Ref<Text>, 4> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Rows run downwards 50 apart: 140, 90, 40 and -10.
        const float y = 140.0f - 50.0f * static_cast<float>(i);
        in.AddLabel(std::string(captions[i]) + "Caption", {.position = {-60, y}, .size = {90, 40}},
                    captions[i], 20, kCaption, TextAnchor::MiddleLeft);
        fields[i] = in.AddLabel(names[i], {.position = {160, y}, .size = {340, 40}}, "", 26, kWhite,
                                TextAnchor::MiddleLeft);
    }

    in.AddLabel("FileHint", {.position = {-170, -108}, .size = {320, 64}},
                "Check the belongings, then stamp the file and hand it in.", 20, kCaption);
    // Button and stamp share this place and size, so that pressing the button looks like the stamp
    // landing where it was. A change to one size has to be made in AdmittedStamp too.
    const glm::vec2 stampAt{175, -108};
    Button* stampButton = in.AddButton("StampButton", {.position = stampAt, .size = {270, 76}},
                                       "Stamp file", {0.62f, 0.22f, 0.20f, 1});
    SetLabelSize(*stampButton, 28);
    GameObject* stamp = AdmittedStamp(in, stampAt);

    in.AddButton("CheckBelongingsButton", {.position = {-210, -205}, .size = {260, 60}},
                 "Check belongings", kPlain)
        ->onClick()
        .AddListener([gcRef = Ref<TMB_GameController>(&gc)] {
            if (gcRef) gcRef->ActivateTaskUI(1);
        });
    Button* submit = in.AddButton("SubmitFileButton", {.position = {60, -205}, .size = {220, 60}},
                                  "Hand in file", kGood);
    Ref<GameObject> file(modal.root);
    Button* close = in.AddButton("CloseFileButton", {.position = {255, -205}, .size = {130, 60}},
                                 "Close", kQuiet);
    // Closing only hides the card. The handler leaves the record and the stamp alone, so the guard
    // can reopen the file and carry on.
    close->onClick().AddListener([file] {
        if (file) file->SetActive(false);
    });
    close->gameObject()->AddComponent<platform::BackButton>();

    modal.root->SetActive(false);
    // Added hidden, so the first record is drawn when the file is first shown.
    auto* card = modal.root->AddComponent<PrisonerFileCard>();
    // These references go in before the card is first shown, because OnEnable writes the record
    // through them and reads the stamp.
    card->fields = fields;
    card->stamp = stamp;
    card->submit = submit;
    // Locks the hand-in button now, as the stamp starts inactive and a hidden card gets no Update
    // to do it.
    card->Refresh();

    stampButton->onClick().AddListener([gcRef = Ref<TMB_GameController>(&gc),
                                        self = Ref<GameObject>(stampButton->gameObject()),
                                        cardRef = Ref<PrisonerFileCard>(card)] {
        if (gcRef) gcRef->SetStampActive(0);
        if (self) self->SetActive(false);
        // Done here as well as in Update, so the hand-in button does not wait a frame to unlock.
        if (cardRef) cardRef->Refresh();
    });
    gc.PresonerFileObj = modal.root;
    // One button and one stamp, so index 0 in either list belongs to this file.
    gc.StampBtns = {stampButton->gameObject()};
    gc.Stamps = {stamp};
    return submit;
}

// The same card as a parcel's, but with CheckforDrugs as its verdict, so the result counts for the
// receive task and not for the parcel task.
void BuildBelongingsView(TMB_GameController& gc, UiBuilder& ui) {
    gc.PresonerBoxObj =
        ParcelView(ui, {"BelongingsView", "The new prisoner's belongings", "In the bag",
                        "RemoveBelongingButton", "RestoreBelongingButton", "BelongingsCheckButton",
                        &BoxITemsController::CheckforDrugs});
}

// ---- Draw order --------------------------------------------------------------------------

// The controller's full-screen cards (briefing, pause, settings, results) that are already on
// the canvas move from under the task panels to just above them, in their own order. Everything
// else on the canvas stays under the task panels; cards built later land on top anyway.
void LiftOverlaysAbove(const GamePlayUI& face, GameObject& canvasRoot, std::size_t firstBuilt) {
    // Nothing was added after the first `firstBuilt` children, so there is nothing to lift the
    // overlays over.
    if (firstBuilt >= canvasRoot.childCount()) return;
    const std::array<const Ref<GameObject>*, 7> overlays{
        &face.LevelBrief,  &face.PauseScreen,  &face.SettingsScreen, &face.LevelComplete,
        &face.LevelFailed, &face.TaskComplete, &face.TaskFailed};
    std::vector<GameObject*> below;
    // Collected first and moved afterwards, because moving a child during this walk would shift
    // the indexes still to come. An overlay that is unset or has another parent matches no child
    // here and is left where it is.
    for (std::size_t i = 0; i < firstBuilt; ++i) {
        GameObject* child = canvasRoot.GetChild(i);
        for (const auto* overlay : overlays)
            if (*overlay == child) below.push_back(child);
    }
    // Each overlay goes behind the one moved before it, which keeps their order. With children
    // Hud, Pause, Brief, P1, P2 and firstBuilt 3, `after` is P2 at index 4: Pause moves to 4, P2
    // slips to 3, then Brief moves to 4 behind Pause, giving Hud, P1, P2, Pause, Brief.
    GameObject* after = canvasRoot.GetChild(canvasRoot.childCount() - 1);
    for (GameObject* overlay : below) {
        // Taken out before it goes back in, so the index of `after` is the slot behind it.
        overlay->transform()->SetSiblingIndex(after->transform()->GetSiblingIndex());
        after = overlay;
    }
}

}  // namespace

TaskPanelButtons BuildTaskPanels(TMB_GameController& gc, GameObject& canvasRoot) {
    const std::size_t before = canvasRoot.childCount();
    UiBuilder ui(canvasRoot.transform());
    BuildHud(gc, ui);
    for (GameObject* hud : {gc.AttandanceUI.Get(), gc.StopRiotUI.Get(), gc.RecPrsnrUI.Get(),
                            gc.BoxCheckUI.Get(), gc.SrchPrisonerUI.Get(), gc.PickUpBoxBtn.Get()})
        hud->SetActive(false);
    // The belongings view opens over the file it is reached from.
    TaskPanelButtons buttons{BuildPrisonerFile(gc, ui)};
    BuildBelongingsView(gc, ui);
    using VantorInteractive::Shared::ModalCard;
    if (auto* belongings = gc.PresonerBoxObj->GetComponent<ModalCard>())
        belongings->opensOver = gc.PresonerFileObj->GetComponent<ModalCard>();
    BuildParcelViews(gc, ui);

    LiftOverlaysAbove(gc.Interface, canvasRoot, before);
    return buttons;
}

}  // namespace content
