/*
 * Checks the click event of Button: how listeners are added and removed, and when a click is
 * raised. The first test clicks through the pointer path with ClickAt, the second calls Press
 * directly.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class UiButtonTest : public UiTest {};

// A receiver for member-function listeners. log must be set before the first click, since OnPlay
// writes through it unchecked.
struct Menu : Component {
    std::vector<std::string>* log = nullptr;
    void OnPlay() { log->push_back("menu"); }
};

TEST_F(UiButtonTest, ListenersAreAddedRemovedOneAtATimeAndAllAtOnce) {
    Canvas* canvas = MakeCanvas("canvas");
    Button* button =
        MakeImage("play", canvas, 0, 0, 100, 100)->gameObject()->AddComponent<Button>();
    std::vector<std::string> log;
    Menu* menu = canvas->gameObject()->AddComponent<Menu>();
    menu->log = &log;
    auto click = [&] { ClickAt(ScreenPoint(canvas, 50, 50)); };

    // The same pair is registered twice on purpose: duplicates are kept and each one is called, in
    // the order of adding.
    button->onClick().AddListener(menu, &Menu::OnPlay);
    button->onClick().AddListener(menu, &Menu::OnPlay);
    Connection lambda = button->onClick().AddListener([&] { log.push_back("lambda"); });
    click();
    EXPECT_THAT(log, ElementsAre("menu", "menu", "lambda"));

    log.clear();
    // Removing by object and method takes away a single registration per call; the lambda can only
    // be removed through the Connection kept when it was added.
    EXPECT_TRUE(button->onClick().RemoveListener(menu, &Menu::OnPlay));
    button->onClick().RemoveListener(lambda);
    click();
    EXPECT_THAT(log, ElementsAre("menu")) << "one registration of the pair is left";

    log.clear();
    button->onClick().AddListener([&] { log.push_back("again"); });
    // Clears the remaining menu registration together with the new lambda, whichever way each was
    // added.
    button->onClick().RemoveAllListeners();
    click();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->onClick().HasListeners());
}

TEST_F(UiButtonTest, PressRaisesTheClickOnlyWhenInteractable) {
    Canvas* canvas = MakeCanvas("canvas");
    Button* button = MakeButton("b", canvas, 0, 0, 100, 100);
    button->Press();
    button->SetInteractable(false);
    button->Press();
    EXPECT_THAT(clicked, ElementsAre("b"));
}

}  // namespace
}  // namespace platform::test
