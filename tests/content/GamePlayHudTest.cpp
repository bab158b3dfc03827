// The real "GamePlay" scene's HUD and prompts: they name the control of the device in use,
// the on-screen controls show only on touch, the coin total follows the save, and nothing of
// the HUD covers a place a task sends the guard to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlayFixture.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "content/AttendanceMachine.h"
#include "content/GamePlayScene.h"
#include "content/HealthBar.h"
#include "content/PrisonMap.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/character/Health.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

namespace {

using platform::ControllerLayout;
using platform::Input;
using platform::InputDevice;
using platform::Rect;
using VantorInteractive::Tamber::Generic::SaveData;

class GamePlayHudTest : public GamePlayTest {
protected:
    void TearDown() override {
        content::SetGamePlayLaunch({});
        platform::Canvas::ResetScreenSize();
        KitTest::TearDown();
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }

    // The day under way without the first play's tutorial: the sign-in station placed and
    // briefed.
    platform::WorldShape* SignInMark() {
        SaveData::Instance->PlayTutorial = false;
        EXPECT_TRUE(StepUntil([] { return Up(GC().Interface.LevelBrief); }, 5.0f));
        EXPECT_TRUE(platform::UiQuery::Click("BriefOkButton"));
        auto station = [] {
            auto& task = GC().SchedulerInstance->CrntSchdTaskRef;
            return task ? task->GetComponent<content::AttendanceMachine>() : nullptr;
        };
        EXPECT_TRUE(StepUntil([&] { return station() != nullptr; }, 10.0f));
        if (StepUntil([] { return Up(GC().Interface.LevelBrief); }, 1.0f)) {
            EXPECT_TRUE(platform::UiQuery::Click("BriefOkButton"));
        }
        Step();
        content::AttendanceMachine* machine = station();
        return machine ? machine->gameObject()->GetComponent<platform::WorldShape>() : nullptr;
    }

    // Shown or waiting for its moment.
    static platform::GameObject* Named(const char* name) {
        for (auto* rect : platform::GameObject::FindObjectsOfType<platform::RectTransform>(true))
            if (rect->gameObject()->name() == name) return rect->gameObject();
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    static float Alpha(const char* name) {
        platform::GameObject* object = Named(name);
        return object ? platform::CanvasGroup::EffectiveAlpha(*object) : -1.0f;
    }
    // Seen and clickable, as the player's pointer finds it.
    static bool Usable(const char* name) {
        platform::GameObject* object = Named(name);
        return object && platform::CanvasGroup::EffectiveAlpha(*object) > 0.0f &&
               platform::CanvasGroup::BlocksRaycasts(*object);
    }
    static Rect ScreenRect(const char* name) {
        platform::GameObject* object = Named(name);
        auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
        return rect ? rect->WorldRect() : Rect{};
    }
};

// Switching hands changes every prompt at once, on the floor and on the HUD, and the touch
// buttons come and go with the finger.
TEST_F(GamePlayHudTest, PromptsAndTouchButtonsFollowTheDeviceInUse) {
    platform::WorldShape* mark = SignInMark();
    ASSERT_NE(mark, nullptr);
    GC().SetObjectiveText("Count Each Prisoner In The Line: Press {act}.");
    struct Case {
        InputDevice device;
        ControllerLayout layout;
        const char* key;
        bool touchButtons;
    };
    const Case cases[] = {
        {InputDevice::Keyboard, ControllerLayout::Xbox, "E", false},
        {InputDevice::Controller, ControllerLayout::Xbox, "A", false},
        {InputDevice::Controller, ControllerLayout::PlayStation, "\u00d7", false},
        {InputDevice::Controller, ControllerLayout::Nintendo, "A", false},
        {InputDevice::Touch, ControllerLayout::Xbox, "A", true},
        {InputDevice::Keyboard, ControllerLayout::Xbox, "E", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("the ") + c.key + " device");
        Input::SetDevice(c.device, c.layout);
        Step();
        const std::string cap = std::string("[") + c.key + "]";
        EXPECT_EQ(mark->label(), "Sign in: press " + cap);
        EXPECT_EQ(GC().Interface.ObjectiveText->text(),
                  "Count Each Prisoner In The Line: Press " + cap + ".");
        EXPECT_EQ(Usable("A"), c.touchButtons);
        EXPECT_EQ(Usable("Punch"), c.touchButtons);
        // A hidden button lets the pointer through: a click there presses nothing.
        EXPECT_EQ(platform::UiQuery::Click("Punch"), c.touchButtons);
    }
    // A task setting its next line is filled for the device in use too.
    Input::SetDevice(InputDevice::Controller, ControllerLayout::PlayStation);
    GC().SetObjectiveText("Open The Prisoner's File: Press {act}.");
    Step();
    EXPECT_EQ(GC().Interface.ObjectiveText->text(), "Open The Prisoner's File: Press [\u00d7].");
}

TEST_F(GamePlayHudTest, TheWalkHintShowsOnTouchUntilTheGuardHasWalked) {
    ASSERT_NE(SignInMark(), nullptr);
    EXPECT_FALSE(Usable("MovePad")) << "the keyboard's own keys are in sight";
    Input::SetDevice(InputDevice::Touch);
    Step();
    EXPECT_TRUE(Usable("MovePad"));
    StepSeconds(3.0);
    EXPECT_TRUE(Usable("MovePad")) << "it waits for the player";
    Input::SetAnalog(platform::Axis::Horizontal, 1.0f);
    StepSeconds(0.3);
    Input::SetAnalog(platform::Axis::Horizontal, 0.0f);
    Step();
    const float fading = Alpha("MovePad");
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    StepSeconds(1.0);
    EXPECT_FALSE(Usable("MovePad"));
    Input::SetDevice(InputDevice::Keyboard);
    Step();
    Input::SetDevice(InputDevice::Touch);
    StepSeconds(1.0);
    EXPECT_FALSE(Usable("MovePad")) << "gone for good once walked";
}

// The bar keeps the health it shows between frames; it must follow a change of player and a
// health that is replaced, not keep reading the one it found first.
TEST_F(GamePlayHudTest, TheHealthBarFollowsThePlayersHealth) {
    auto bars = platform::GameObject::FindObjectsOfType<content::HealthBar>(true);
    ASSERT_EQ(bars.size(), 1u);
    bars[0]->gameObject()->SetActive(true);
    const platform::Ref<platform::Image> fill = bars[0]->fill;
    ASSERT_TRUE(fill);
    platform::GameObject* guard = GC().MainPlayer.Get();
    ASSERT_NE(guard, nullptr);
    auto* health = guard->GetComponent<platform::Health>();
    ASSERT_NE(health, nullptr);
    health->TakeDamage(health->maxHealth() * 0.5f);
    Step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f) << "the player's own health";

    platform::GameObject* other = platform::GameObject::Create("OtherGuard");
    other->AddComponent<platform::Health>(40.0f)->TakeDamage(30.0f);
    GC().MainPlayer = other;
    Step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f) << "a new player's health";

    platform::Object::DestroyImmediate(other->GetComponent<platform::Health>());
    other->AddComponent<platform::Health>(80.0f)->TakeDamage(20.0f);
    Step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f) << "a health that replaced the first";

    GC().MainPlayer = guard;
    Step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f) << "back to the first player";
}

TEST_F(GamePlayHudTest, TheCoinTotalFollowsTheSave) {
    auto coins = [] {
        platform::GameObject* text = platform::GameObject::Find("CoinText");
        auto* label = text ? text->GetComponent<platform::Text>() : nullptr;
        return label ? label->text() : std::string("missing");
    };
    const std::int32_t before = SaveData::Instance->Coins;
    EXPECT_EQ(coins(), std::to_string(before));
    SaveData::Instance->AddCoins(70);
    Step();
    EXPECT_EQ(coins(), std::to_string(before + 70));
}

// The day's reward lands in the save when the day is won: the total on the HUD shows it.
TEST_F(GamePlayHudTest, TheCoinTotalShowsTheDaysRewardOnceItIsAdded) {
    content::SetGamePlayLaunch({1, false, content::Autoplay::Play});
    ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
    content::SetGamePlayLaunch({});
    Step();
    const std::int32_t before = SaveData::Instance->Coins;
    ASSERT_TRUE(StepUntil([] { return Up(GC().Interface.LevelComplete); }, 300.0f));
    Step();
    platform::GameObject* text = Named("CoinText");
    ASSERT_NE(text, nullptr);
    EXPECT_GT(SaveData::Instance->Coins, before) << "the day paid";
    EXPECT_EQ(text->GetComponent<platform::Text>()->text(),
              std::to_string(SaveData::Instance->Coins));
}

// Every place a task sends the guard to, and the hall floor he crosses between them, against
// every HUD element that shows during the day, at the ends of the camera's drift, in a few
// window shapes (the canvas fits the window with bars, and the world is drawn inside them).
TEST_F(GamePlayHudTest, NoHudElementCoversATaskPlaceOrTheHall) {
    struct Place {
        std::string name;
        glm::vec2 centre;  // ground x, z
        glm::vec2 size;
    };
    namespace map = content::map;
    auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };
    std::vector<Place> places = {
        {"the hall", {0, 0}, {2 * map::kHalfWidth, 2 * map::kHalfDepth}},
        {"the attendance machine", flat(map::kMachineZone), {2.5f, 2.5f}},
        {"the attendance counter", flat(map::kCounterSpot), {4.6f, 2.0f}},
        {"the line-up", flat(map::LineUpSpot(2)), {6.0f, 1.2f}},
        {"the intake desk", flat(map::kIntakeDeskSpot), {3.0f, 1.4f}},
        {"the waiting area", flat(map::kWaitingArea), {3.0f, 2.0f}},
        {"the gate", flat(map::kGateInside), {2.0f, 2.0f}},
        {"the parcel pile", flat(map::kParcelPile), {2.0f, 2.0f}},
        {"the parcel table", flat(map::kParcelTable), {2.0f, 2.0f}},
        {"the parcel shelf", flat(map::kParcelShelf), {3.0f, 1.4f}},
        {"the west door", flat(map::kWestDoor), {map::kDoorwayWidth, 3.6f}},
        {"the east door", flat(map::kEastDoor), {map::kDoorwayWidth, 3.6f}},
    };
    // A cell from the spot in front of its door to the north wall.
    for (int i = 0; i < map::kCells; ++i) {
        const float front = map::CellFront(i).z - 0.5f;
        places.push_back({"cell " + std::to_string(i + 1),
                          {map::CellCentre(i).x, (front + map::kHalfDepth) * 0.5f},
                          {map::kCellWidth, map::kHalfDepth - front}});
    }
    for (const map::SearchRoom& room : map::kSearchRooms)
        places.push_back({room.name, flat(room.centre), room.size});
    int riot = 0;
    for (glm::vec3 at : map::kRiotPlaces)
        places.push_back({"riot place " + std::to_string(++riot), flat(at), {3.0f, 3.0f}});

    // Each of these shows at some point of a day; those waiting for their moment are shown.
    const char* const hud[] = {"DayCounter",
                               "HealthBar",
                               "HelmetNote",
                               "ObjectivePanel",
                               "GameTimer",
                               "CoinTotal",
                               "PauseButton",
                               "SettingsButton",
                               "Overtime",
                               "OvertimeButton",
                               "MovePad",
                               "PlayerTablet",
                               "A",
                               "Punch",
                               "AttendancePanel",
                               "RiotPanel",
                               "ReceivePrisonerPanel",
                               "ParcelPanel",
                               "SearchPanel",
                               "PickUpBoxButton"};
    for (const char* name : hud)
        if (platform::GameObject* object = Named(name)) object->SetActive(true);

    platform::GameObject* guard = GC().MainPlayer.Get();
    ASSERT_NE(guard, nullptr);
    platform::GameObject* pause = Named("PauseButton");
    auto* pauseRect = pause ? pause->GetComponent<platform::RectTransform>() : nullptr;
    const platform::Canvas* canvas = pauseRect ? pauseRect->rootCanvas() : nullptr;
    ASSERT_NE(canvas, nullptr);
    const glm::ivec2 windows[] = {{1280, 720}, {800, 450}, {1024, 768}, {1280, 600}};
    for (glm::ivec2 window : windows) {
        platform::Canvas::SetScreenSize(window.x, window.y);
        for (float side : {-1.0f, 1.0f}) {
            // The guard at the hall's far end pulls the camera as far as it drifts.
            guard->transform()->SetPosition({side * map::kHalfWidth, 0.0f, 0.0f});
            Step();
            const glm::vec2 reference = canvas->referenceResolution();
            const Rect picture = canvas->RectToScreen({0, 0, reference.x, reference.y});
            const platform::Camera& camera = *platform::Camera::main();
            auto onScreen = [&](const Place& place) {
                glm::vec2 a = picture.min() + camera.WorldToScreen(place.centre - place.size * 0.5f,
                                                                   picture.size());
                glm::vec2 b = picture.min() + camera.WorldToScreen(place.centre + place.size * 0.5f,
                                                                   picture.size());
                return Rect::MinMax(glm::min(a, b), glm::max(a, b));
            };
            for (const char* name : hud) {
                const Rect item = ScreenRect(name);
                for (const Place& place : places) {
                    const Rect area = onScreen(place);
                    const bool overlap =
                        item.x < area.x + area.width && area.x < item.x + item.width &&
                        item.y < area.y + area.height && area.y < item.y + item.height;
                    EXPECT_FALSE(overlap)
                        << name << " covers " << place.name << " in a " << window.x << "x"
                        << window.y << " window with the camera drifted "
                        << (side < 0 ? "west" : "east");
                }
            }
        }
    }
}

}  // namespace
