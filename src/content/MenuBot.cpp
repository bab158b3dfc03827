#include "content/MenuBot.h"

#include <cstdio>

#include "content/BotAdBreak.h"
#include "content/BotConsent.h"
#include "content/DayBot.h"
#include "content/GamePlayScene.h"
#include "content/LevelSelectionScene.h"
#include "content/MainMenuScene.h"
#include "content/PlayerSelectionScene.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"

namespace content {
namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

MenuBot* MenuBot::Spawn() {
    platform::GameObject* holder = platform::GameObject::Create("MenuBot");
    platform::DontDestroyOnLoad(holder);
    return holder->AddComponent<MenuBot>();
}

void MenuBot::Update() {
    if (done_) return;
    const float dt = platform::Time::UnscaledDeltaTime();
    waited_ += dt;
    sincePress_ += dt;
    onScene_ += dt;
    const std::string scene = platform::SceneManager::GetActiveScene().name();
    if (scene != scene_) OnScene(scene);
    if (scene_ == kGamePlayScene) return HandOver();
    if (waited_ > kGiveUpSeconds) return GiveUp();
    if (BotAdBreak::Handle(sincePress_)) return;
    if (BotConsent::Handle(sincePress_)) return;
    if (leaving_ || onScene_ < kLookSeconds) return;
    if (AnswerAlert()) return;
    if (scene_ == kMainMenuScene) return Leave("PlayButton");
    if (scene_ == kLevelSelectionScene) return PlayLevelSelection();
    if (scene_ == kPlayerSelectionScene) return Leave("PlayButton");
}

void MenuBot::OnScene(const std::string& scene) {
    scene_ = scene;
    onScene_ = 0.0f;
    dayPicked_ = false;
    leaving_ = false;
}

void MenuBot::PlayLevelSelection() {
    if (!dayPicked_) {
        dayPicked_ = PickHighestOpenDay();
        return;
    }
    Leave("ContinueButton");
}

// The last day button that takes a click; the later ones carry padlocks.
bool MenuBot::PickHighestOpenDay() {
    platform::GameObject* days = platform::GameObject::Find("LevelsPanel");
    if (!days || !ReadyToPress()) return false;
    platform::Button* highest = nullptr;
    for (platform::Button* day : days->GetComponentsInChildren<platform::Button>())
        if (day->IsInteractable()) highest = day;
    return Pressed(platform::UiQuery::Click(highest));
}

// An alert is modal: it is answered before anything under it. The first start asks whether
// the game may send reminders, and the bot allows them, as a player who wants the reminder
// would; any other alert is answered with its last button, the one that changes nothing.
bool MenuBot::AnswerAlert() {
    const platform::AlertDialog* alert = platform::NativeAlert::Current();
    if (!alert) return false;
    if (!ReadyToPress()) return true;
    const bool reminders = alert->title == platform::LocalNotifications::kPermissionTitle;
    const int button = reminders ? 0 : static_cast<int>(alert->buttons.size()) - 1;
    platform::Log::Info("Bot: answers '" + alert->title + "' with '" +
                        alert->buttons[static_cast<std::size_t>(button)] + "'");
    platform::NativeAlert::Answer(button);
    sincePress_ = 0.0f;
    return true;
}

void MenuBot::Leave(const char* button) {
    if (ReadyToPress() && Pressed(platform::UiQuery::Click(button))) leaving_ = true;
}

bool MenuBot::ReadyToPress() const {
    return sincePress_ >= DayBot::kPressEvery;
}

// A click that did not land (UiQuery has said why) is tried again after another look, so a
// screen that never takes it fills the log slowly until the bot gives up.
bool MenuBot::Pressed(bool clicked) {
    if (clicked)
        sincePress_ = 0.0f;
    else
        onScene_ = 0.0f;
    return clicked;
}

void MenuBot::HandOver() {
    done_ = true;
    platform::Log::Info("Bot: through the menus to the day in " + Seconds(waited_));
    platform::Object::Destroy(gameObject());
}

void MenuBot::GiveUp() {
    done_ = true;
    platform::Log::Error("Bot gave up in the menus: still on '" + scene_ + "' after " +
                         Seconds(waited_) + " of game time");
    platform::Application::Quit();
}

}  // namespace content
