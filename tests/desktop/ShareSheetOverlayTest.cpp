/*
 * Plays mouse and key events through the input pump and checks who receives them: the share sheet,
 * an alert above it, or the game button that fills the screen behind both. Click() and Key() push
 * SDL events, pump them and step the world, so overlays are worked the way a user would. What
 * comes out is gathered in the fixture's click counter, clipboard list and result list, which the
 * tests compare after each action.
 */
#include "desktop/ShareSheetOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/AlertOverlay.h"
#include "desktop/InputPump.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NativeShare.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

namespace desktop::test {
namespace {

using namespace platform;

// The sheet and the alert over a full-screen game button, the pump that feeds them, and a
// clipboard that records what it is given.
class ShareSheetOverlayTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops events already waiting in SDL's queue, so the pump sees only what a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Canvas::SetScreenSize(1280, 720);
        ShareSheetOverlay::Create();
        AlertOverlay::Create();
        Canvas* canvas = MakeCanvas();
        GameObject* object = GameObject::CreateUI("GameButton", canvas->transform());
        // Stretched over the whole canvas, so a click that gets past an overlay lands on the
        // button wherever it was aimed, and is counted.
        UiBuilder::Stretch(*object->MakeRectTransform());
        object->AddComponent<Image>();
        object->AddComponent<Button>()->onClick().AddListener([this] { ++gameClicks; });
        // Stands in for the system clipboard and answers true each time, so no copy is reported as
        // failed.
        NativeShare::SetClipboard([this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        });
        Step();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        DesktopTest::TearDown();
    }

    // Opens the sheet with a fixed text and link; the answer arrives later, through the callback,
    // as one more entry in results.
    void Share() {
        NativeShare::Share("Cellblock Shift\n Get this game now , It is awesome !",
                           "https://example.com/cellblock",
                           [this](ShareResult r) { results.push_back(r); });
    }
    // Sends a full left click in one pump and one step. The motion comes first so that the pointer
    // is already at the spot when the button goes down, and the coordinates go into the union
    // member that matches the event type.
    void Click(glm::vec2 at) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            (type == SDL_MOUSEMOTION ? e.motion.x : e.button.x) = static_cast<int>(at.x);
            (type == SDL_MOUSEMOTION ? e.motion.y : e.button.y) = static_cast<int>(at.y);
            SDL_PushEvent(&e);
        }
        pump.Pump();
        Step();
    }
    // Pumps and steps after the press and again after the release, so each is seen in a frame of
    // its own.
    void Key(SDL_Scancode code) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
            pump.Pump();
            Step();
        }
    }
    // A missing label gives a text that names it, so the comparison fails with a readable message
    // instead of a null access.
    static std::string LabelText(const char* name) {
        GameObject* object = GameObject::Find(name);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text() : "(no label " + std::string(name) + ")";
    }
    static glm::vec2 Centre(const char* name) {
        GameObject* object = GameObject::Find(name);
        // A fatal assertion cannot be used in a function that returns a value, so this records the
        // failure and goes on with a zero position.
        if (!object) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        return object->GetComponent<RectTransform>()->WorldRect().center();
    }

    InputPump pump;
    int gameClicks = 0;
    std::vector<std::string> clipboard;
    std::vector<ShareResult> results;
};

TEST_F(ShareSheetOverlayTest, TheCardShowsWhatIsSharedAndCopyPutsItOnTheClipboard) {
    Share();
    Step();
    ASSERT_NE(GameObject::Find("ShareCard"), nullptr);
    EXPECT_EQ(LabelText("ShareText"), "Cellblock Shift\n Get this game now , It is awesome !");
    EXPECT_EQ(LabelText("ShareUrl"), "https://example.com/cellblock");
    Click({640, 30});  // the shade, far from the card
    EXPECT_EQ(gameClicks, 0) << "the sheet is modal";
    EXPECT_TRUE(clipboard.empty());

    Click(Centre("ShareCopyButton"));
    // The copied text is the message and the link joined by a line break, with the message's own
    // line break and spaces kept.
    EXPECT_EQ(clipboard, std::vector<std::string>{"Cellblock Shift\n Get this game now , It is "
                                                  "awesome !\nhttps://example.com/cellblock"});
    EXPECT_EQ(results, std::vector<ShareResult>{ShareResult::Completed});
    EXPECT_EQ(GameObject::Find("ShareCard"), nullptr);
    Click({640, 30});
    EXPECT_EQ(gameClicks, 1) << "the game has the mouse back";

    Share();
    Step();
    Click(Centre("ShareCancelButton"));
    EXPECT_EQ(results.back(), ShareResult::Cancelled);
    // Still the one entry from the first share: cancelling copies nothing.
    EXPECT_EQ(clipboard.size(), 1u);
}

TEST_F(ShareSheetOverlayTest, KeysAnswerAnAlertOverTheSheetFirstAndThenTheSheet) {
    Share();
    std::vector<int> alertAnswers;
    NativeAlert::Show("Share Successfull", "Thank you for sharing our game.", {"Ok"},
                      [&](int b) { alertAnswers.push_back(b); });
    Step();
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(alertAnswers, std::vector<int>{0});
    EXPECT_TRUE(results.empty()) << "Enter went to the alert on top";
    // The alert has been answered and is gone, so the next key reaches the sheet, where Escape
    // means cancel.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(results, std::vector<ShareResult>{ShareResult::Cancelled});

    Share();
    Step();
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(results.back(), ShareResult::Completed);
    // With no alert above it, Enter on the sheet means copy. The single entry belongs to this
    // second share, as the first was cancelled.
    EXPECT_EQ(clipboard.size(), 1u);
}

}  // namespace
}  // namespace desktop::test
